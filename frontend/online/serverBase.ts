// The root address of every online feature, fixed when the program is built.

import { chooseServerBase } from './serverAddress';

export const serverBase: string = chooseServerBase(import.meta.env.VITE_VORN_SERVER as string | undefined, import.meta.env.DEV);

/** The live connection's address: "http" becomes "ws" (so "https" becomes "wss"). */
export function connectionUrl(base: string = serverBase): string {
  return `${base.replace(/^http/, 'ws')}/vorn/connection`;
}
