import type { FinishId } from './finishIds';
import type { MaterialId } from './materialIds';
import type { Surface } from './Surface';

/** One point of a stroke's path; every number is finite. */
export interface StrokePoint {
  /** world px */
  readonly x: number;
  /** world px */
  readonly y: number;
  /** ms since the stroke's `startedAt`; never decreases along the stroke */
  readonly time: number;
  /** 0 to 1; 0.5 for mouse input */
  readonly pressure: number;
  /** 0 to 1, the smoothed painting speed */
  readonly speed: number;
  /** px along the stroke from its first point; never decreases */
  readonly distance: number;
}

/** A point along a stroke with its direction of travel. */
export interface StrokeSample extends StrokePoint {
  /** radians, -pi to pi */
  readonly angle: number;
}

/**
 * One brush stroke. Optional fields are left out when they do not apply,
 * never stored as their default.
 */
export interface Stroke {
  /** > 0, unique in the document for this run; never stored in files */
  readonly id: number;
  readonly material: MaterialId;
  /** the painter's user name, or `local` */
  readonly author: string;
  /** > 0, per-author counter; (author, serial) names a stroke between peers */
  readonly serial: number;
  /** always 1 */
  readonly recipe: number;
  /** unsigned 32-bit */
  readonly seed: number;
  /** ms on the page's monotonic clock */
  readonly startedAt: number;
  /** at least one */
  readonly points: readonly StrokePoint[];
  /** 0.25 to 4; only when not 1 */
  readonly size?: number;
  /** 0 to 1; only when not 1 and the material allows opacity */
  readonly opacity?: number;
  /** legacy whole-object finish */
  readonly finish?: FinishId;
  readonly surface?: Surface;
}

/** A stroke as readers return it, before the document names it. */
export type StrokeBody = Omit<Stroke, 'id' | 'author' | 'serial'>;
