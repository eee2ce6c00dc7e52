import { useCallback, useEffect, useRef, useState } from 'react';
import { translate } from '../i18n/translate';
import { isDesktopShell } from '../platform/shell';
import { currentWindow } from '../platform/window';

export interface WindowControl {
  /** the window's fullscreen state (desktop shell) */
  readonly fullscreen: boolean;
  readonly minimize: () => Promise<void>;
  readonly toggleFullscreen: () => Promise<void>;
  readonly exit: () => Promise<void>;
}

/**
 * Window control through the shell: fullscreen state kept up after every resize, the close
 * request turned into Exit, and Exit ending the canvas session before the window closes.
 */
export function useWindowControl(
  showNotice: (text: string) => void,
  endSession: () => Promise<boolean>,
  askToSave: (what: string, proceed: () => void, endFailed?: () => void) => void,
): WindowControl {
  const [fullscreen, setFullscreen] = useState(false);
  const closing = useRef(false);
  const mounted = useRef(true);
  const fullscreenRef = useRef(false);
  fullscreenRef.current = fullscreen;

  const act = useCallback(
    async (action: () => Promise<void>) => {
      try {
        await action();
      } catch {
        showNotice(translate("Couldn't change the window"));
      }
    },
    [showNotice],
  );

  // Closing after a session that could not end: the next request closes at once.
  const closeAnyway = useRef(false);
  const close = useCallback(async () => {
    closing.current = true;
    try {
      await currentWindow().close();
    } catch {
      closing.current = false;
      showNotice(translate("Couldn't close Vorn"));
    }
  }, [showNotice]);

  const exit = useCallback(async () => {
    if (!isDesktopShell()) return;
    if (closeAnyway.current) {
      await close();
      return;
    }
    // The autosave checkpoint stays when the session cannot end, so the next start offers it back.
    const endFailed = () => {
      closeAnyway.current = true;
      showNotice(translate("Couldn't end this session. Close Vorn again to close it anyway."));
    };
    askToSave(
      'Exiting will close Vorn',
      () => {
        void (async () => {
          if (await endSession()) await close();
          else endFailed();
        })();
      },
      endFailed,
    );
  }, [askToSave, close, endSession, showNotice]);

  const exitRef = useRef(exit);
  exitRef.current = exit;

  useEffect(() => {
    mounted.current = true;
    if (!isDesktopShell()) return;
    const window = currentWindow();
    const readState = () =>
      void window.isFullscreen().then(
        (value) => mounted.current && setFullscreen(value),
        () => undefined,
      );
    readState();
    const unlisten: (() => unknown)[] = [];
    const keep = (off: () => unknown): void => {
      if (mounted.current) unlisten.push(off);
      else void off();
    };
    void window.onResized(readState).then(keep, () => undefined);
    void window
      .onCloseRequested((event) => {
        if (closing.current) return;
        event.preventDefault();
        void exitRef.current();
      })
      .then(keep, () => undefined);
    return () => {
      mounted.current = false;
      for (const off of unlisten) void off();
    };
  }, []);

  const minimize = useCallback(() => act(() => currentWindow().minimize()), [act]);
  const toggleFullscreen = useCallback(
    () =>
      act(async () => {
        const window = currentWindow();
        const next = !(await window.isFullscreen());
        await window.setFullscreen(next);
        if (!next) await window.maximize();
        if (mounted.current) setFullscreen(next);
      }),
    [act],
  );

  return { fullscreen, minimize, toggleFullscreen, exit };
}
