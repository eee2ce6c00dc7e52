// The typed client of the desktop shell's commands.

export { isDesktopShell, invoke, Channel, ShellCommandError, type ChannelRef, type ShellGlobal } from './shell';
export * from './commands';
export * as fs from './fs';
export * as path from './path';
export * as dialog from './dialog';
export * as opener from './opener';
export * as updater from './updater';
export { listen, emit, type Unlisten } from './event';
export { currentWindow, ShellWindow, type CloseRequestedEvent } from './window';
export { relaunch } from './process';
export * as native from './nativeCommands';
