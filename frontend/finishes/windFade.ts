import { clamp } from '../model/clamp';
import type { Stroke } from '../model/Stroke';
import { smoothstep } from '../creations/drawing/easing';

/** A wind creation stays this long after its last point, ms. */
const windStayMs = 600;
/** ...and then fades out over this long, ms. */
const windFadeMs = 1400;

/** The opacity of a wind creation at `strokeTime` (ms on its stroke clock). */
export function windFade(stroke: Stroke, strokeTime: number, live = false): number {
  if (live) return 1;
  const lastTime = stroke.points.at(-1)?.time ?? 0;
  const k = clamp((strokeTime - stroke.startedAt - lastTime - windStayMs) / windFadeMs);
  return 1 - smoothstep(k);
}
