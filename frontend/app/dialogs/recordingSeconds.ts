/** How often the recording indicator recounts its seconds, in ms. */
export const recordingTickMs = 200;

/** Whole seconds left of a recording of `durationMs` that began at `startedAt` (ms, same clock as `now`); never negative. */
export function recordingSeconds(durationMs: number, startedAt: number, now: number): number {
  return Math.max(0, Math.ceil((durationMs - (now - startedAt)) / 1000));
}
