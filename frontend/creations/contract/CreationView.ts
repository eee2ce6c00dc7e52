import type { Container } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';

/** A wind vector: its direction is where the wind blows, its length (up to about 3) how hard. */
export interface WindVector {
  readonly x: number;
  readonly y: number;
}

/** The read-only surroundings handed to creation and scene views. */
export interface Environment {
  /** Wetness 0 to 1 at a world point. */
  moisture(x: number, y: number): number;
  /** The wind at a world point at world time `t` seconds. */
  wind(x: number, y: number, t: number): WindVector;
}

/** The per-stroke view that a material's factory returns. */
export interface CreationView {
  /** Everything the view draws; the view owns and destroys it. */
  readonly container: Container;
  /**
   * Once a frame. `strokeTime`: ms on the clock of the stroke's `startedAt`
   * (the page clock for sound strokes); `worldTime`: seconds, pauses excluded.
   */
  update(strokeTime: number, worldTime: number, reducedMotion: boolean): void;
  /**
   * Told before every update whether the stroke is still being drawn: a pen
   * held still adds no points, so views that wait for the stroke's end ask this.
   */
  strokeLive?(live: boolean): void;
  /** Views that respond to moisture or wind keep the object and sample it. */
  environment?(env: Environment): void;
  /** Frees every display object, filter and texture the view made. */
  destroy(): void;
  /** The node that takes the finish filter; only the opacity wrapper sets it. */
  readonly finishTarget?: Container;
  /**
   * How far the drawing reaches past the stroke's points, world px. A view
   * that gives it draws the right picture for any stroke time however many
   * frames it missed, so the canvas skips it while it lies out of sight.
   */
  readonly reach?: number;
  /**
   * Whether the picture the last update drew stays as it is at later times,
   * until the stroke, the environment or the reduced-motion flag changes.
   */
  resting?(): boolean;
  /**
   * Whether the picture the last update drew goes on moving by itself (drawn
   * by a shared batch on the layer's clock), so that the view needs no update
   * until the stroke, its clock against the world's, the environment or the
   * reduced-motion flag changes, or this answer turns false. Asked every frame
   * the view is not updated, so it must be cheap.
   */
  animates?(): boolean;
}

export type ViewFactory = (stroke: Stroke) => CreationView;
