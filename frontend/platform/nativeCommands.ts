// The program's own commands.

import type { ChannelRef } from './shell';
import { commands } from './commands';
import { invoke } from './shell';

const c = commands.program;

/** Download progress of a store update step: bytes so far and in total (null when unknown). */
export interface StoreDownloadProgress {
  readonly received: number;
  readonly total: number | null;
}

export async function accountTokenSave(token: string): Promise<void> {
  await invoke<null>(c.accountTokenSave, { token });
}

/** The stored token, or null when none is stored. */
export function accountTokenLoad(): Promise<string | null> {
  return invoke<string | null>(c.accountTokenLoad);
}

export async function accountTokenDelete(): Promise<void> {
  await invoke<null>(c.accountTokenDelete);
}

export function updatesManagedByStore(): Promise<boolean> {
  return invoke<boolean>(c.updatesManagedByStore);
}

/** An update id, or null when current. */
export function checkStoreUpdates(): Promise<string | null> {
  return invoke<string | null>(c.checkStoreUpdates);
}

/** "completed", "cancelled" or another text. */
export function storeUpdateStep(id: string, install: boolean, onProgress: ChannelRef): Promise<string> {
  return invoke<string>(c.storeUpdateStep, { id, install, onProgress });
}

export async function dismissStoreUpdate(id: string): Promise<void> {
  await invoke<null>(c.dismissStoreUpdate, { id });
}

/** Opens the web inspector of the window. */
export async function inspectApp(): Promise<void> {
  await invoke<null>(c.inspectApp);
}

export function greet(name: string): Promise<string> {
  return invoke<string>(c.greet, { name });
}
