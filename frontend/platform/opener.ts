// Opens http, https, mailto and tel addresses with the desktop's default handler.

import { commands } from './commands';
import { invoke } from './shell';

export async function openUrl(url: string): Promise<void> {
  await invoke<null>(commands.opener.openUrl, { url });
}
