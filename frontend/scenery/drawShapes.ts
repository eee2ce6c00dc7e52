import { Graphics, type Container } from 'pixi.js';
import { glowSprite } from './glowSprite';
import type { SceneShape, ScenePoint } from '../model/Scene';
import type { SceneGeometry } from './SceneGeometry';
import { toneColour } from './toneColour';

/** Curves are flattened into this many pieces for the hit tests. */
const curveSteps = 16;
/** Turned ellipses are drawn as polygons of this many points. */
const ellipsePoints = 32;

type Flat = number[];

function cubicPoints(out: Flat, p0: ScenePoint, p1: ScenePoint, p2: ScenePoint, p3: ScenePoint): void {
  for (let i = 1; i <= curveSteps; i += 1) {
    const t = i / curveSteps;
    const s = 1 - t;
    out.push(
      s * s * s * p0[0] + 3 * s * s * t * p1[0] + 3 * s * t * t * p2[0] + t * t * t * p3[0],
      s * s * s * p0[1] + 3 * s * s * t * p1[1] + 3 * s * t * t * p2[1] + t * t * t * p3[1],
    );
  }
}

function quadraticPoints(out: Flat, p0: ScenePoint, c: ScenePoint, p1: ScenePoint): void {
  for (let i = 1; i <= curveSteps; i += 1) {
    const t = i / curveSteps;
    const s = 1 - t;
    out.push(s * s * p0[0] + 2 * s * t * c[0] + t * t * p1[0], s * s * p0[1] + 2 * s * t * c[1] + t * t * p1[1]);
  }
}

function ellipseOutline(x: number, y: number, rx: number, ry: number, turn: number, count: number): Flat {
  const points: Flat = [];
  const cos = Math.cos(turn);
  const sin = Math.sin(turn);
  for (let i = 0; i < count; i += 1) {
    const a = (i / count) * Math.PI * 2;
    const ex = Math.cos(a) * rx;
    const ey = Math.sin(a) * ry;
    points.push(x + ex * cos - ey * sin, y + ex * sin + ey * cos);
  }
  return points;
}

function drawPath(g: Graphics, pts: readonly ScenePoint[]): Flat {
  const [first] = pts;
  if (!first) return [];
  const flat: Flat = [first[0], first[1]];
  g.moveTo(first[0], first[1]);
  let last = first;
  for (let i = 1; i + 2 < pts.length; i += 3) {
    const [c1, c2, end] = [pts[i]!, pts[i + 1]!, pts[i + 2]!];
    g.bezierCurveTo(c1[0], c1[1], c2[0], c2[1], end[0], end[1]);
    cubicPoints(flat, last, c1, c2, end);
    last = end;
  }
  g.closePath();
  return flat;
}

function drawLine(g: Graphics, pts: readonly ScenePoint[], curve: boolean, originalCurves: boolean): Flat {
  const [first] = pts;
  if (!first) return [];
  const flat: Flat = [first[0], first[1]];
  g.moveTo(first[0], first[1]);
  if (originalCurves && curve && pts.length === 4) {
    const [, c1, c2, end] = pts as [ScenePoint, ScenePoint, ScenePoint, ScenePoint];
    g.bezierCurveTo(c1[0], c1[1], c2[0], c2[1], end[0], end[1]);
    cubicPoints(flat, first, c1, c2, end);
  } else if (originalCurves && curve && pts.length === 3) {
    const [, c, end] = pts as [ScenePoint, ScenePoint, ScenePoint];
    g.quadraticCurveTo(c[0], c[1], end[0], end[1]);
    quadraticPoints(flat, first, c, end);
  } else if (curve && pts.length > 2) {
    let from = first;
    for (let i = 1; i < pts.length - 1; i += 1) {
      const c = pts[i]!;
      const next = pts[i + 1]!;
      const mid: ScenePoint = [(c[0] + next[0]) / 2, (c[1] + next[1]) / 2];
      g.quadraticCurveTo(c[0], c[1], mid[0], mid[1]);
      quadraticPoints(flat, from, c, mid);
      from = mid;
    }
    const end = pts[pts.length - 1]!;
    g.lineTo(end[0], end[1]);
    flat.push(end[0], end[1]);
  } else {
    for (const p of pts.slice(1)) {
      g.lineTo(p[0], p[1]);
      flat.push(p[0], p[1]);
    }
  }
  return flat;
}

/**
 * Draws a shape list into a container: one shared Graphics at a time, a new
 * one above each glow sprite. Records every shape for the hit tests.
 */
export function drawShapes(geometry: SceneGeometry, container: Container, shapes: readonly SceneShape[], tone = 0, originalCurves = false): void {
  let g: Graphics | undefined;
  const graphics = (): Graphics => {
    if (!g) g = container.addChild(new Graphics());
    return g;
  };
  for (const shape of shapes) {
    if (shape.k === 'glow') {
      const sprite = glowSprite(geometry, shape.rgb, shape.rx * 2, shape.ry * 2, shape.a ?? 1);
      sprite.position.set(shape.x, shape.y);
      container.addChild(sprite);
      g = undefined;
      continue;
    }
    const target = graphics();
    const style = { color: toneColour(shape.c, tone), alpha: shape.a ?? 1 };
    switch (shape.k) {
      case 'poly': {
        const flat = shape.pts.flatMap(([x, y]) => [x, y]);
        target.poly(flat).fill(style);
        geometry.recordShape(target, { kind: 'fill', points: flat });
        break;
      }
      case 'path': {
        const flat = drawPath(target, shape.pts);
        target.fill(style);
        geometry.recordShape(target, { kind: 'fill', points: flat });
        break;
      }
      case 'ell': {
        if (shape.r) {
          const flat = ellipseOutline(shape.x, shape.y, shape.rx, shape.ry, shape.r, ellipsePoints);
          target.poly(flat).fill(style);
          geometry.recordShape(target, { kind: 'fill', points: flat });
        } else {
          target.ellipse(shape.x, shape.y, shape.rx, shape.ry).fill(style);
          geometry.recordShape(target, { kind: 'ellipse', x: shape.x, y: shape.y, rx: shape.rx, ry: shape.ry });
        }
        break;
      }
      case 'ring': {
        target.ellipse(shape.x, shape.y, shape.rx, shape.ry).stroke({ ...style, width: shape.w });
        const flat = ellipseOutline(shape.x, shape.y, shape.rx, shape.ry, 0, 48);
        geometry.recordShape(target, { kind: 'line', points: flat, width: shape.w, closed: true });
        break;
      }
      case 'line': {
        const flat = drawLine(target, shape.pts, shape.curve === true, originalCurves);
        target.stroke({ ...style, width: shape.w, cap: 'round', join: 'round' });
        geometry.recordShape(target, { kind: 'line', points: flat, width: shape.w, closed: false });
        break;
      }
    }
  }
}
