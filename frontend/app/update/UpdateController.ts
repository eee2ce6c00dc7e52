import { useCallback, useEffect, useRef, useState } from 'react';
import { translate } from '../../i18n/translate';
import { updatesManagedByStore } from '../../platform/nativeCommands';
import { isDesktopShell } from '../../platform/shell';
import { checkForUpdate, UpdateCancelled, type PendingUpdate } from './checkForUpdate';
import { zeroProgress, type DownloadProgress } from './downloadProgress';
import { refusedPackage } from './refusedPackage';

/** `refused`: the shell would not install the package (it failed its signature check). */
export type UpdateStage = 'offer' | 'downloading' | 'ready' | 'installing' | 'installed' | 'failed' | 'refused' | 'current' | 'unreachable';

/** What the update dialog shows. */
export interface UpdateView {
  readonly version: string;
  readonly notes: string;
  readonly stage: UpdateStage;
  readonly progress: DownloadProgress;
  /** The dialog stays closed while a silent download runs. */
  readonly hidden: boolean;
}

export interface UpdateHost {
  /** `vorn.autoUpdate`: direct updates found by the automatic check install without asking. */
  readonly auto: boolean;
  /** The running program's version. */
  readonly current: string;
  readonly say: (text: string, hold?: boolean) => void;
  readonly clear: () => void;
  /** Makes the world safe and ends the session, then runs `proceed`; or leaves it. */
  readonly confirmRestart: (proceed: () => void) => void;
  readonly isDirty: () => boolean;
  /** Kept by the interface's root for the life of the page. */
  readonly automaticCheck: AutomaticUpdateCheck;
}

export interface UpdateControls {
  readonly view: UpdateView | undefined;
  /** No store manages updates: the program updates itself. */
  readonly directUpdates: boolean;
  /** A check; `manual` when the user asked for it. */
  readonly check: (manual: boolean) => Promise<void>;
  readonly retry: () => void;
  readonly start: () => void;
  readonly restart: () => void;
  readonly dismiss: () => void;
}

/** The first automatic check waits this long after start, ms, so that it never slows the first frames. */
export const firstUpdateCheckDelay = 4000;

/** Whether the automatic check has run: it runs once in its owner's life, however often the controller mounts. */
export class AutomaticUpdateCheck {
  private done = false;

  get ran(): boolean {
    return this.done;
  }

  markRan(): void {
    this.done = true;
  }
}

/**
 * The update flow: the automatic check once after start, manual checks, download
 * progress, the questions at the right moments, and the view that the dialog shows.
 * Every step applies its result only while its update is still the pending one.
 */
export function UpdateController(host: UpdateHost): UpdateControls {
  const latest = useRef(host);
  latest.current = host;
  const [view, setView] = useState<UpdateView | undefined>(undefined);
  const [directUpdates, setDirectUpdates] = useState(false);
  const shown = useRef<UpdateView | undefined>(undefined);
  const pending = useRef<PendingUpdate | undefined>(undefined);
  const downloading = useRef(new Set<PendingUpdate>());
  const checking = useRef<Promise<void> | undefined>(undefined);
  const announced = useRef(false);

  const show = useCallback((next: UpdateView | undefined) => {
    shown.current = next;
    setView(next);
  }, []);
  /** Changes the view of `update` while it is still pending. */
  const patch = useCallback(
    (update: PendingUpdate, change: Partial<UpdateView>) => {
      if (pending.current === update && shown.current) show({ ...shown.current, ...change });
    },
    [show],
  );
  /** Forgets `update` without a word and releases it. */
  const drop = useCallback(
    (update: PendingUpdate) => {
      if (pending.current !== update) return;
      pending.current = undefined;
      show(undefined);
      void update.dismiss();
    },
    [show],
  );

  const install = useCallback(
    async (update: PendingUpdate, automatic: boolean) => {
      if (pending.current !== update) return;
      patch(update, { stage: 'installing', hidden: false });
      try {
        await update.install();
      } catch (error) {
        if (error instanceof UpdateCancelled) {
          patch(update, { stage: 'ready', hidden: false });
          return;
        }
        console.error('Vorn could not install the update:', error);
        if (automatic) drop(update);
        else patch(update, { stage: refusedPackage(error) ? 'refused' : 'failed', hidden: false });
        return;
      }
      if (update.channel === 'store' && pending.current === update) {
        pending.current = undefined;
        void update.dismiss();
        show({ version: '', notes: '', stage: 'installed', progress: zeroProgress, hidden: false });
      }
    },
    [drop, patch, show],
  );

  // The relaunch loses whatever the session has not written, so an automatic install
  // checks again, after the session ended (and a stroke in progress with it), that
  // the world is saved.
  const installAutomatically = useCallback(
    (update: PendingUpdate) => {
      patch(update, { stage: 'ready' });
      latest.current.confirmRestart(() => {
        if (pending.current !== update) return;
        if (latest.current.isDirty()) {
          patch(update, { stage: 'ready', hidden: false });
          return;
        }
        latest.current.say(translate('Updating Vorn to version {{version}}…', { version: update.version }));
        void install(update, true);
      });
    },
    [install, patch],
  );

  const askToRestart = useCallback(
    (update: PendingUpdate) => {
      patch(update, { stage: 'ready', hidden: false });
      latest.current.confirmRestart(() => void install(update, false));
    },
    [install, patch],
  );

  const download = useCallback(
    async (update: PendingUpdate, automatic: boolean) => {
      if (pending.current !== update || downloading.current.has(update)) return;
      patch(update, { stage: 'downloading', progress: zeroProgress });
      downloading.current.add(update);
      try {
        await update.download((progress) => patch(update, { progress }));
      } catch (error) {
        const cancelled = error instanceof UpdateCancelled;
        if (!cancelled) console.error('Vorn could not download the update:', error);
        if (pending.current !== update) void update.dismiss();
        else if (cancelled) patch(update, { stage: 'offer', hidden: false, progress: zeroProgress });
        else if (automatic) drop(update);
        else patch(update, { stage: 'failed', hidden: false });
        return;
      } finally {
        downloading.current.delete(update);
      }
      // Closed during the download: released now that it ended.
      if (pending.current !== update) {
        void update.dismiss();
        return;
      }
      if (!automatic) askToRestart(update);
      else if (latest.current.isDirty()) patch(update, { stage: 'ready', hidden: false });
      else installAutomatically(update);
    },
    [askToRestart, drop, installAutomatically, patch],
  );

  const check = useCallback(
    (manual: boolean): Promise<void> => {
      if (pending.current) {
        if (manual && shown.current) show({ ...shown.current, hidden: false });
        return Promise.resolve();
      }
      if (manual && !announced.current) {
        latest.current.say(translate('Checking for updates…'), true);
        announced.current = true;
      }
      if (checking.current) return checking.current;
      const running = (async () => {
        try {
          const result = await checkForUpdate();
          const asked = announced.current;
          if (result.status === 'available') {
            const update = result.update;
            pending.current = update;
            const silent = update.channel === 'direct' && !asked && latest.current.auto;
            if (asked) latest.current.clear();
            show({ version: update.version, notes: update.notes, stage: silent ? 'downloading' : 'offer', progress: zeroProgress, hidden: silent });
            if (silent) void download(update, true);
          } else if (asked) {
            latest.current.clear();
            const stage = result.status === 'current' ? 'current' : 'unreachable';
            show({ version: latest.current.current, notes: '', stage, progress: zeroProgress, hidden: false });
          }
        } finally {
          checking.current = undefined;
          announced.current = false;
        }
      })();
      checking.current = running;
      return running;
    },
    [download, show],
  );

  const start = useCallback(() => {
    if (pending.current) void download(pending.current, false);
  }, [download]);

  const restart = useCallback(() => {
    if (pending.current) askToRestart(pending.current);
  }, [askToRestart]);

  const retry = useCallback(() => {
    show(undefined);
    void check(true);
  }, [check, show]);

  const dismiss = useCallback(() => {
    const update = pending.current;
    if (!update) {
      show(undefined);
      return;
    }
    if (shown.current?.stage === 'installing') return;
    pending.current = undefined;
    show(undefined);
    // A download still running releases the update when it ends.
    if (!downloading.current.has(update)) void update.dismiss();
  }, [show]);

  useEffect(() => {
    if (!isDesktopShell()) return;
    let mounted = true;
    updatesManagedByStore().then(
      (managed) => mounted && setDirectUpdates(!managed),
      () => undefined,
    );
    const automatic = latest.current.automaticCheck;
    const timer = automatic.ran
      ? undefined
      : window.setTimeout(() => {
          automatic.markRan();
          void check(false);
        }, firstUpdateCheckDelay);
    return () => {
      mounted = false;
      window.clearTimeout(timer);
    };
  }, [check]);

  return { view, directUpdates, check, retry, start, restart, dismiss };
}
