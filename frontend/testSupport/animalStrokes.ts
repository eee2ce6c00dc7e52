import type { StrokePoint } from '../model/Stroke';
import { points } from './plantStrokes';

export { points, stroke } from './plantStrokes';

/** A straight stroke from (100, 200) to the right, `step` px between points. */
export const straight = (count: number, step = 6, speed = 0.4): StrokePoint[] => points(count, (i) => ({ x: 100 + i * step, y: 200 }), speed);
