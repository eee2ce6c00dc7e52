import type { HitShape } from './SceneGeometry';

function insidePolygon(points: readonly number[], x: number, y: number): boolean {
  let inside = false;
  const n = points.length / 2;
  for (let i = 0, j = n - 1; i < n; j = i, i += 1) {
    const xi = points[i * 2]!;
    const yi = points[i * 2 + 1]!;
    const xj = points[j * 2]!;
    const yj = points[j * 2 + 1]!;
    if (yi > y !== yj > y && x < ((xj - xi) * (y - yi)) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

/** The point of segment a-b nearest to p. */
export function nearestOnSegment(ax: number, ay: number, bx: number, by: number, px: number, py: number): [number, number] {
  const dx = bx - ax;
  const dy = by - ay;
  const length2 = dx * dx + dy * dy;
  const t = length2 > 0 ? Math.min(1, Math.max(0, ((px - ax) * dx + (py - ay) * dy) / length2)) : 0;
  return [ax + dx * t, ay + dy * t];
}

/** Calls `visit` with the ends of every edge of the shape's outline. */
export function forEachEdge(shape: HitShape, visit: (ax: number, ay: number, bx: number, by: number) => void): void {
  if (shape.kind === 'ellipse') return;
  const p = shape.points;
  const n = p.length / 2;
  for (let i = 1; i < n; i += 1) visit(p[i * 2 - 2]!, p[i * 2 - 1]!, p[i * 2]!, p[i * 2 + 1]!);
  const closed = shape.kind === 'fill' || shape.closed;
  if (closed && n > 2) visit(p[n * 2 - 2]!, p[n * 2 - 1]!, p[0]!, p[1]!);
}

/** Whether a local point lies on the drawn shape. */
export function shapeContains(shape: HitShape, x: number, y: number): boolean {
  switch (shape.kind) {
    case 'ellipse': {
      if (shape.rx <= 0 || shape.ry <= 0) return false;
      const dx = (x - shape.x) / shape.rx;
      const dy = (y - shape.y) / shape.ry;
      return dx * dx + dy * dy <= 1;
    }
    case 'fill':
      return shape.points.length >= 6 && insidePolygon(shape.points, x, y);
    case 'line': {
      const half = shape.width / 2;
      if (shape.points.length === 2) return Math.hypot(x - shape.points[0]!, y - shape.points[1]!) <= half;
      let hit = false;
      forEachEdge(shape, (ax, ay, bx, by) => {
        if (hit) return;
        const [nx, ny] = nearestOnSegment(ax, ay, bx, by, x, y);
        hit = Math.hypot(x - nx, y - ny) <= half;
      });
      return hit;
    }
  }
}
