import type { BodySample } from './bodySampleAt';

/** A stretch of a path between two samples that a part crosses within one window of its cycle. */
export interface PathStretch {
  /** The window of the cycle, 0..1. */
  readonly from: number;
  readonly to: number;
  readonly start: BodySample;
  readonly end: BodySample;
}

/**
 * The stretches a part crosses when, over its cycle t = 0..1, it runs along
 * the samples from distance `begin` (px after the first sample) for `span`
 * px. A part that moves along a path becomes one part per stretch, each
 * drifting in a straight line from sample to sample while its window lasts.
 */
export function alongPath(samples: readonly BodySample[], begin: number, span: number): PathStretch[] {
  const first = samples[0];
  if (!first || span <= 0) return [];
  const out: PathStretch[] = [];
  for (let i = 1; i < samples.length; i += 1) {
    const start = samples[i - 1]!;
    const end = samples[i]!;
    const from = (start.distance - first.distance - begin) / span;
    const to = (end.distance - first.distance - begin) / span;
    if (to <= 0 || from >= 1 || to <= from) continue;
    out.push({ from, to, start, end });
  }
  return out;
}
