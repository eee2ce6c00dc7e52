/** Zoom factors the canvas steps through; index 1 (factor 1) is the start. */
export const zoomSteps: readonly number[] = [0.75, 1, 1.25, 1.5, 2, 3];

export const startZoomStep = 1;

/** The step `by` steps away from `step`, kept within the table. */
export function stepZoom(step: number, by: number): number {
  return Math.min(zoomSteps.length - 1, Math.max(0, step + by));
}

/** The zoom factor of a step (the start factor for a step out of range). */
export function zoomFactor(step: number): number {
  return zoomSteps[step] ?? 1;
}
