/** Most strokes and scene parts one eraser gesture touches (as many as a surface layer holds). */
export const eraseTargetCap = 4096;
/** Finishes are heavier to preview, so a finish gesture reaches fewer targets. */
export const finishStrokeCap = 200;
export const finishSceneCap = 50;
/** Most dabs one target takes from one gesture (the limit of a paint record). */
export const dabCap = 20000;

export interface GestureCaps {
  readonly strokes: number;
  readonly scene: number;
}

export function gestureCaps(erasing: boolean): GestureCaps {
  return erasing ? { strokes: eraseTargetCap, scene: eraseTargetCap } : { strokes: finishStrokeCap, scene: finishSceneCap };
}
