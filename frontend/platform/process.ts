// Restarts the program (into the version just installed).

import { commands } from './commands';
import { invoke } from './shell';

export async function relaunch(): Promise<void> {
  await invoke<null>(commands.process.restart);
}
