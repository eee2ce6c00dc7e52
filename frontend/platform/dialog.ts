// The shell's native open and save dialogs. A picked path is granted to the
// file commands for the rest of the run.

import { commands, type OpenDialogOptions, type SaveDialogOptions } from './commands';
import { invoke } from './shell';

/** The chosen path (a list with `multiple`), or null when cancelled. */
export function open(options: OpenDialogOptions = {}): Promise<string | string[] | null> {
  return invoke<string | string[] | null>(commands.dialog.open, { options });
}

/** The chosen path, or null when cancelled. */
export function save(options: SaveDialogOptions = {}): Promise<string | null> {
  return invoke<string | null>(commands.dialog.save, { options });
}
