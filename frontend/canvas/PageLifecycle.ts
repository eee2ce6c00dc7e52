import { isDesktopShell } from '../platform/shell';
import type { CanvasInput } from './CanvasInput';
import { reducedMotionQuery } from './reducedMotionQuery';

/** What the page's comings and goings ask of the canvas. */
export interface PageLife {
  /** the page was hidden: end the press, keep the work, pause sound and frames */
  hidden(): void;
  shown(): void;
  /** keep the work now */
  checkpoint(): void;
  /** a plain browser page was closed by the user */
  closed(): void;
  /** a plain browser page came back from the back-forward cache */
  reopened(): void;
  /** whether leaving would lose unsaved work */
  losesWork(): boolean;
  /** the user pressed, moved, scrolled or typed, or changed the reduced-motion preference: the picture may change */
  input(): void;
}

type Handler = (event: never) => void;

/**
 * The page around the canvas: the input listeners on the drawing surface and
 * the window, the host's resize watch, visibility, page hide and the
 * before-unload question; `detach` removes every one of them.
 */
export class PageLifecycle {
  private readonly unlisten: (() => void)[] = [];
  private resizeWatch: ResizeObserver | undefined;

  constructor(private readonly life: PageLife) {}

  private listen(target: EventTarget, kind: string, handler: Handler, options?: AddEventListenerOptions): void {
    target.addEventListener(kind, handler as EventListener, options);
    this.unlisten.push(() => target.removeEventListener(kind, handler as EventListener, options));
  }

  /** Pointer, wheel, key and blur input, the reduced-motion preference, visibility and the host's resizes. */
  attach(surface: HTMLCanvasElement, input: CanvasInput, host: HTMLElement, resized: () => void): void {
    const woken =
      (handler: Handler): Handler =>
      (event) => {
        this.life.input();
        handler(event);
      };
    this.listen(surface, 'pointerdown', woken(input.pointerDown));
    this.listen(surface, 'pointermove', woken(input.pointerMove));
    this.listen(surface, 'pointerup', woken(input.pointerUp));
    this.listen(surface, 'pointercancel', woken(input.pointerCancel));
    this.listen(surface, 'lostpointercapture', woken(input.pointerCancel));
    this.listen(surface, 'wheel', woken(input.wheel), { passive: false });
    this.listen(window, 'keydown', woken(input.keyDown));
    this.listen(window, 'blur', woken(input.finish));
    this.listen(document, 'visibilitychange', this.visibilityChanged);
    // A resting canvas reads the preference again only once woken.
    const motion = globalThis.matchMedia?.(reducedMotionQuery);
    if (motion) this.listen(motion, 'change', () => this.life.input());
    this.resizeWatch = new ResizeObserver(resized);
    this.resizeWatch.observe(host);
  }

  /** Page hide and before-unload, once autosave has started. */
  attachLeaving(): void {
    this.listen(window, 'pagehide', this.pageHidden);
    this.listen(window, 'pageshow', this.pageShown);
    this.listen(window, 'beforeunload', this.beforeUnload);
  }

  detach(): void {
    this.resizeWatch?.disconnect();
    for (const off of this.unlisten.splice(0)) off();
  }

  private readonly visibilityChanged = (): void => {
    if (document.hidden) this.life.hidden();
    else this.life.shown();
  };

  private readonly pageHidden = (): void => {
    if (isDesktopShell()) this.life.checkpoint();
    else this.life.closed();
  };

  /** A page brought back from the back-forward cache keeps autosaving. */
  private readonly pageShown = (event: PageTransitionEvent): void => {
    if (event.persisted && !isDesktopShell()) this.life.reopened();
  };

  private readonly beforeUnload = (event: BeforeUnloadEvent): void => {
    if (isDesktopShell() || !this.life.losesWork()) return;
    event.preventDefault();
    event.returnValue = '';
  };
}
