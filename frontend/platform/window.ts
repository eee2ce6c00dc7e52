// The program's window: fullscreen, maximize, minimize, close, resize events
// and the close request that the page may prevent.

import { commands, shellEvents, type WindowSize } from './commands';
import { emit, listen, type Unlisten } from './event';
import { invoke } from './shell';

const c = commands.window;

/** Handed to close-request handlers. */
export interface CloseRequestedEvent {
  preventDefault(): void;
  readonly defaultPrevented: boolean;
}

export class ShellWindow {
  readonly label = 'main';

  isFullscreen(): Promise<boolean> {
    return invoke<boolean>(c.isFullscreen, { label: this.label });
  }

  async setFullscreen(value: boolean): Promise<void> {
    await invoke<null>(c.setFullscreen, { label: this.label, value });
  }

  async maximize(): Promise<void> {
    await invoke<null>(c.maximize, { label: this.label });
  }

  async minimize(): Promise<void> {
    await invoke<null>(c.minimize, { label: this.label });
  }

  /** Asks to close, as the title bar's button does: close-request handlers run first. */
  async close(): Promise<void> {
    await invoke<null>(c.close, { label: this.label });
  }

  /** Closes at once. */
  async destroy(): Promise<void> {
    await invoke<null>(c.destroy, { label: this.label });
  }

  onResized(handler: (size: WindowSize) => void): Promise<Unlisten> {
    return listen<WindowSize>(shellEvents.resized, (message) => handler(message.payload));
  }

  /**
   * Runs `handler` when the window is asked to close. Unless it prevents the
   * close, the window is destroyed once it returns (or its promise settles);
   * a prevented close is reported so the shell keeps the window open.
   */
  onCloseRequested(handler: (event: CloseRequestedEvent) => void | Promise<void>): Promise<Unlisten> {
    return listen<null>(shellEvents.closeRequested, () => {
      void this.answerCloseRequest(handler);
    });
  }

  private async answerCloseRequest(handler: (event: CloseRequestedEvent) => void | Promise<void>): Promise<void> {
    let prevented = false;
    const event: CloseRequestedEvent = {
      preventDefault: () => {
        prevented = true;
      },
      get defaultPrevented() {
        return prevented;
      },
    };
    try {
      await handler(event);
    } catch (error) {
      console.error(error);
    }
    if (prevented) await emit(shellEvents.closePrevented);
    else await this.destroy();
  }
}

const mainWindow = new ShellWindow();

/** The window the page runs in. */
export function currentWindow(): ShellWindow {
  return mainWindow;
}
