// The shell's path commands.

import { commands } from './commands';
import { invoke } from './shell';

/** The user's home folder. */
export function homeDir(): Promise<string> {
  return invoke<string>(commands.path.resolveDirectory, { directory: 'home' });
}

/** The parts joined by "/"; a part starting with "/" starts over. */
export function join(...paths: string[]): Promise<string> {
  return invoke<string>(commands.path.join, { paths });
}
