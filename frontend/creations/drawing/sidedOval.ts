/**
 * The corners of an oval of `sides` sides round (x, y) of radii (rx, ry),
 * flat x, y pairs for `poly`. PixiJS traces even a 2 px circle with 40 points
 * and draws a Graphics of 400 vertices or more on its own: a small oval of a
 * dozen or twenty sides looks as round and keeps its shape in the batch.
 */
export function sidedOval(x: number, y: number, rx: number, ry: number, sides: number): number[] {
  const points: number[] = [];
  for (let k = 0; k < sides; k += 1) {
    const a = (2 * Math.PI * k) / sides;
    points.push(x + rx * Math.cos(a), y + ry * Math.sin(a));
  }
  return points;
}
