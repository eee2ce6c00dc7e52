/** What a path is drawn into: a Graphics or a shared GraphicsContext. */
export interface PathSink {
  moveTo(x: number, y: number): unknown;
  lineTo(x: number, y: number): unknown;
  quadraticCurveTo(cx: number, cy: number, x: number, y: number): unknown;
}

/** Adds an open polyline of flat [x0, y0, x1, y1 ...] points to the path. */
export function polyline<T extends PathSink>(g: T, flat: readonly number[]): T {
  if (flat.length < 2) return g;
  g.moveTo(flat[0]!, flat[1]!);
  for (let i = 2; i + 1 < flat.length; i += 2) g.lineTo(flat[i]!, flat[i + 1]!);
  return g;
}

/** Adds a smooth open curve through flat points: quadratics to each midpoint, then to the last. */
export function smoothLine<T extends PathSink>(g: T, flat: readonly number[]): T {
  const n = flat.length / 2;
  if (n < 3) return polyline(g, flat);
  g.moveTo(flat[0]!, flat[1]!);
  for (let i = 1; i < n - 1; i += 1) {
    const x = flat[2 * i]!;
    const y = flat[2 * i + 1]!;
    g.quadraticCurveTo(x, y, (x + flat[2 * i + 2]!) / 2, (y + flat[2 * i + 3]!) / 2);
  }
  g.lineTo(flat[2 * n - 2]!, flat[2 * n - 1]!);
  return g;
}
