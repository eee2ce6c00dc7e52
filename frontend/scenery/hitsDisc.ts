import { Graphics, type Container, type PointData } from 'pixi.js';
import { hitsPoint, isPicture, shownWithAncestors, type CanvasPixels } from './hitsPoint';
import type { SceneGeometry } from './SceneGeometry';
import { forEachEdge, nearestOnSegment } from './shapeContains';

const rimPoints = 12;
const gridSteps = 5;

function graphicsCandidates(graphics: Graphics, centre: PointData, geometry: SceneGeometry): PointData[] {
  const shapes = geometry.recordedShapes(graphics) ?? [];
  const out: PointData[] = [];
  const local = graphics.toLocal(centre);
  for (const shape of shapes) {
    if (shape.kind === 'ellipse') continue;
    for (let i = 0; i + 1 < shape.points.length; i += 2) {
      out.push(graphics.toGlobal({ x: shape.points[i]!, y: shape.points[i + 1]! }));
    }
    forEachEdge(shape, (ax, ay, bx, by) => {
      const [x, y] = nearestOnSegment(ax, ay, bx, by, local.x, local.y);
      out.push(graphics.toGlobal({ x, y }));
    });
  }
  return out;
}

/**
 * Whether a disc (global centre and radius) touches something the node
 * draws at a point that `accept` takes; `pixels` reads the pictures,
 * `geometry` holds what the scene drew.
 */
export function hitsDisc(
  node: Container,
  centre: PointData,
  radius: number,
  pixels: CanvasPixels,
  geometry: SceneGeometry,
  accept: (point: PointData) => boolean = () => true,
): boolean {
  if (!shownWithAncestors(node)) return false;
  const bounds = node.getBounds();
  const nx = Math.min(bounds.maxX, Math.max(bounds.minX, centre.x));
  const ny = Math.min(bounds.maxY, Math.max(bounds.minY, centre.y));
  if (Math.hypot(nx - centre.x, ny - centre.y) > radius) return false;

  const limit = radius * radius + 0.001;
  const counts = (p: PointData) => {
    const dx = p.x - centre.x;
    const dy = p.y - centre.y;
    return dx * dx + dy * dy <= limit && accept(p) && hitsPoint(node, p, pixels, geometry);
  };
  if (counts(centre)) return true;
  for (let i = 0; i < rimPoints; i += 1) {
    const a = (i * Math.PI * 2) / rimPoints;
    if (counts({ x: centre.x + Math.cos(a) * radius, y: centre.y + Math.sin(a) * radius })) return true;
  }
  if (node instanceof Graphics && graphicsCandidates(node, centre, geometry).some(counts)) return true;
  const x0 = Math.max(bounds.minX, centre.x - radius);
  const x1 = Math.min(bounds.maxX, centre.x + radius);
  const y0 = Math.max(bounds.minY, centre.y - radius);
  const y1 = Math.min(bounds.maxY, centre.y + radius);
  for (let i = 0; i < gridSteps; i += 1) {
    for (let j = 0; j < gridSteps; j += 1) {
      const p = { x: x0 + ((x1 - x0) * i) / (gridSteps - 1), y: y0 + ((y1 - y0) * j) / (gridSteps - 1) };
      if (counts(p)) return true;
    }
  }
  if (node instanceof Graphics || isPicture(node)) return false;
  return node.children.some((child) => hitsDisc(child, centre, radius, pixels, geometry, accept));
}
