import { Ticker, type Application } from 'pixi.js';

/** One frame of the ticker at its 60 frames a second, ms. */
const frameMs = 1000 / 60;
/**
 * The canvas rests between the steps of slow scenery only when a step is at
 * least this far off, ms: for quicker ones the start and stop of the tickers
 * cost about as much as the frames saved.
 */
const restStepMs = 3 * frameMs;

/**
 * The canvas's frames at rest: stops the ticker after a frame that left
 * nothing changing by itself, or only scenery too slow to show a change in the
 * next frames; the frame's own render still runs. Slow scenery wakes the
 * frames again when an item would have moved by a screen pixel, so it moves in
 * steps of at most a pixel. The renderer's own housekeeping ticker (its
 * scheduled tasks and pointer-over checks) rests with it.
 */
export class FrameRest {
  /** Whether the ticker is stopped because nothing on the stage changes by itself, or only slow scenery does. */
  resting = false;
  /** While resting, what wakes the frames for the scenery's next step. */
  private stepTimer: ReturnType<typeof setTimeout> | undefined;
  private stopped = false;

  constructor(private readonly app: () => Application | undefined) {}

  /** Rests after this frame when the stage next changes `stillMs` from now (Infinity: only when woken). */
  rest(stillMs: number): void {
    const app = this.app();
    if (!app?.ticker.started || this.stopped || stillMs < restStepMs) return;
    this.resting = true;
    app.ticker.stop();
    Ticker.system.stop();
    // the woken ticker draws at its next animation frame, up to a frame later
    if (Number.isFinite(stillMs)) this.stepTimer = setTimeout(() => this.wake(), stillMs - frameMs);
  }

  /** Starts the frames again after a rest, unless the page is hidden. */
  wake(): void {
    if (!this.resting || this.stopped || document.hidden) return;
    this.start();
  }

  /** Runs the frames, resting or not. */
  start(): void {
    clearTimeout(this.stepTimer);
    this.stepTimer = undefined;
    this.resting = false;
    Ticker.system.start();
    this.app()?.ticker.start();
  }

  /** For good: hands the renderer's housekeeping ticker back running. */
  stop(): void {
    if (this.resting) Ticker.system.start();
    clearTimeout(this.stepTimer);
    this.stopped = true;
  }
}
