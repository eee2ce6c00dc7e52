/**
 * One point of a glyph cloud: a position in the normalised box (centre at 0,
 * each axis about -0.5 to 0.5) and `a`, the local direction of the drawing
 * there, radians.
 */
export interface CloudPoint {
  readonly x: number;
  readonly y: number;
  readonly a: number;
}

/** The weight of a direction difference of a right angle in the template distance, in box units. */
export const directionWeight = 0.36 / (Math.PI / 2);
