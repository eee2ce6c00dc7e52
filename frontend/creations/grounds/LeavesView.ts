import type { Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import type { WindVector } from '../contract/CreationView';
import { mixColour } from '../drawing/mixColour';
import { ellipsePolygon } from './groundScheme';
import { leafShape, posed } from './leafShapes';
import { leavesLayout, type Leaf, type LeavesLayout } from './leavesLayout';
import { freshPose, LitterView, setPose, type LitterPose, type PoseBuffer } from './LitterView';

const colours = [0x7fb36a, 0xa9c45a, 0xe2b24a, 0xdb8a42, 0xc65a42, 0x9a6f4c];
const shapes = [0, 1, 2, 3].map(leafShape);

/** Where a leaf is drawn at elapsed e ms, or none while it lies at rest. */
export function leafPose(l: Leaf, e: number, world: number, wind: WindVector, out: PoseBuffer = freshPose()): LitterPose | undefined {
  const gusty = Math.hypot(wind.x, wind.y);
  if (e < l.born + l.fall) {
    const a = clamp((e - l.born) / l.fall);
    const s = l.sway * Math.sin(Math.PI * a * (1.6 + 0.7 * l.flips) + l.phase) * (1 - a) ** 1.3;
    return setPose(
      out,
      l.fromX + (l.x - l.fromX) * a + s + 55 * a * wind.x,
      l.fromY + (l.y - l.fromY) * a ** 1.35 + 40 * a * wind.y,
      l.angle + l.spin * (1 - a) + 0.03 * s + gusty * Math.sin(3 * world + l.phase),
      clamp(6 * a),
      Math.max(0.18, Math.abs(Math.cos(1.7 * Math.PI * a * l.flips + l.phase))),
      1 - a,
    );
  }
  if (l.gust === 0 && wind.x === 0 && wind.y === 0) return undefined;
  const t = l.gust === 0 ? Infinity : (((e / 1000 + 3 * l.phase) % l.gust) + l.gust) % l.gust;
  const u = t < 1.5 ? t / 1.5 : 0;
  const o = Math.sin(Math.PI * u) + gusty * (0.65 + 0.35 * Math.sin(2.4 * world + l.phase));
  return setPose(
    out,
    l.x + 3.5 * o + 50 * wind.x,
    l.y - o * (2.5 + 12 * gusty) + 35 * wind.y,
    l.angle + 0.5 * Math.sin(1.4 * Math.PI * u) + gusty * Math.sin(3 * world + l.phase),
    1,
    1 - 0.25 * Math.min(1, o),
    Math.min(1, 0.5 * o + 0.6 * gusty),
  );
}

export class LeavesView extends LitterView<Leaf, LeavesLayout> {
  constructor(stroke: Stroke) {
    super(stroke, leavesLayout);
  }

  protected poseAt(l: Leaf, e: number, world: number, wind: WindVector, out: PoseBuffer): LitterPose | undefined {
    return leafPose(l, e, world, wind, out);
  }

  protected paint(g: Graphics, l: Leaf, at: LitterPose, w: number, shadow: boolean): void {
    const outline = posed(shapes[l.shape]!, at.x, at.y, at.angle, l.size, at.narrow);
    if (shadow) return void g.poly(outline, true).fill({ color: 0x3f3a30, alpha: 0.12 });
    const colour = mixColour(mixColour(colours[l.tone]!, 0x5b4a30, 0.22 * w), 0xffffff, 0.08 * (0.5 + 0.5 * Math.sin(5 * l.phase)));
    const edge = mixColour(colour, 0x40301e, 0.45);
    g.poly(outline, true).fill({ color: colour, alpha: 0.96 }).stroke({ color: edge, width: 0.8, alpha: 0.5 });
    const p = (u: number, v: number) => posed([u, v], at.x, at.y, at.angle, l.size, at.narrow) as [number, number];
    if (l.shape === 2)
      g.moveTo(...p(0, 0))
        .lineTo(...p(-0.62, 0))
        .stroke({ color: edge, width: 0.8, alpha: 0.8 });
    else {
      g.moveTo(...p(-0.56, 0)).lineTo(...p(0.42, 0));
      for (const [u, side] of [
        [-0.2, 1],
        [-0.2, -1],
        [0.1, 1],
        [0.1, -1],
      ] as const)
        g.moveTo(...p(u, 0)).lineTo(...p(u + 0.16, 0.14 * side));
      g.stroke({ color: edge, width: 0.6, alpha: 0.6 });
    }
    // The sheen is 0.2 by 0.08 of the leaf's size, along the leaf.
    const [sx, sy] = p(-0.08, -0.06);
    g.poly(ellipsePolygon(sx, sy, 0.1 * l.size, 0.04 * l.size * at.narrow, at.angle, 10), true).fill({ color: 0xffffff, alpha: 0.22 + 0.2 * w });
  }
}
