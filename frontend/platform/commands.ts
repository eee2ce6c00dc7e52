// Names, arguments and answers of every command the frontend invokes.

const service = (name: string) => (command: string) => `plugin:${name}|${command}`;
const fsCommand = service('fs');
const pathCommand = service('path');
const dialogCommand = service('dialog');
const windowCommand = service('window');
const eventCommand = service('event');
const updaterCommand = service('updater');

export const commands = {
  fs: {
    readTextFile: fsCommand('read_text_file'),
    readFile: fsCommand('read_file'),
    writeFile: fsCommand('write_file'),
    mkdir: fsCommand('mkdir'),
    readDir: fsCommand('read_dir'),
    stat: fsCommand('stat'),
    rename: fsCommand('rename'),
    remove: fsCommand('remove'),
    exists: fsCommand('exists'),
  },
  path: { resolveDirectory: pathCommand('resolve_directory'), join: pathCommand('join') },
  dialog: { open: dialogCommand('open'), save: dialogCommand('save') },
  opener: { openUrl: 'plugin:opener|open_url' },
  window: {
    isFullscreen: windowCommand('is_fullscreen'),
    setFullscreen: windowCommand('set_fullscreen'),
    maximize: windowCommand('maximize'),
    minimize: windowCommand('minimize'),
    close: windowCommand('close'),
    destroy: windowCommand('destroy'),
  },
  event: { listen: eventCommand('listen'), unlisten: eventCommand('unlisten'), emit: eventCommand('emit') },
  updater: { check: updaterCommand('check'), download: updaterCommand('download'), install: updaterCommand('install') },
  resources: { close: 'plugin:resources|close' },
  process: { restart: 'plugin:process|restart' },
  program: {
    accountTokenSave: 'account_token_save',
    accountTokenLoad: 'account_token_load',
    accountTokenDelete: 'account_token_delete',
    updatesManagedByStore: 'updates_managed_by_store',
    checkStoreUpdates: 'check_store_updates',
    storeUpdateStep: 'store_update_step',
    dismissStoreUpdate: 'dismiss_store_update',
    inspectApp: 'inspect_app',
    greet: 'greet',
  },
} as const;

/** Events the shell emits to the page. */
export const shellEvents = {
  /** Payload `WindowSize`. */
  resized: 'vorn://resize',
  /** Payload null; the page may prevent the close. */
  closeRequested: 'vorn://close-requested',
  /** Emitted by the page: it has prevented a close request. */
  closePrevented: 'vorn://close-prevented',
} as const;

/** One entry of a folder listing. */
export interface DirEntry {
  readonly name: string;
  readonly isFile: boolean;
  readonly isDirectory: boolean;
  readonly isSymlink: boolean;
}

/** A file's status; `mtime` in ms since the epoch, `size` in bytes. */
export interface FileInfo {
  readonly isFile: boolean;
  readonly isDirectory: boolean;
  readonly isSymlink: boolean;
  readonly size: number;
  readonly mtime: number;
}

/** A dialog filter: a label and extensions without the dot. */
export interface DialogFilter {
  readonly name: string;
  readonly extensions: readonly string[];
}

export interface OpenDialogOptions {
  readonly title?: string;
  readonly defaultPath?: string;
  readonly filters?: readonly DialogFilter[];
  readonly multiple?: boolean;
  readonly directory?: boolean;
}

export interface SaveDialogOptions {
  readonly title?: string;
  readonly defaultPath?: string;
  readonly filters?: readonly DialogFilter[];
}

/** The window's inner size in physical pixels. */
export interface WindowSize {
  readonly width: number;
  readonly height: number;
}

/** What `plugin:updater|check` answers for a newer version. */
export interface UpdateMetadata {
  readonly rid: number;
  readonly currentVersion: string;
  readonly version: string;
  readonly date?: string;
  readonly body?: string;
  readonly rawJson: Record<string, unknown>;
}

/** Messages on the download channel of `plugin:updater|download`. */
export type DownloadEvent =
  | { readonly event: 'Started'; readonly data: { readonly contentLength?: number } }
  | { readonly event: 'Progress'; readonly data: { readonly chunkLength: number } }
  | { readonly event: 'Finished' };

/** A message on an event listener's channel. */
export interface ShellEventMessage<P> {
  readonly event: string;
  readonly id: number;
  readonly payload: P;
}
