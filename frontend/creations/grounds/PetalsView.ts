import type { Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import type { WindVector } from '../contract/CreationView';
import { ellipsePolygon } from './groundScheme';
import { petalShape, posed } from './leafShapes';
import { freshPose, LitterView, setPose, type LitterPose, type PoseBuffer } from './LitterView';
import { petalsLayout, type Petal, type PetalsLayout } from './petalsLayout';

/** (petal A, petal B, vein) by palette. */
const palettes = [
  [0xf6c3d0, 0xfbe3e8, 0xeba3bb],
  [0xd9c3ec, 0xeadcf6, 0xbfa6e0],
  [0xf8cdb4, 0xfbe0cf, 0xf2b393],
  [0xfdf2e6, 0xffffff, 0xf0d9bd],
] as const;
const shape = petalShape();
/** A swirl lasts this long, s. */
const swirlS = 3.4;

/** Where a petal is drawn at elapsed e ms in a stroke of swirl period `period` s, or none while it rests. */
export function petalPose(p: Petal, e: number, world: number, wind: WindVector, period: number, out: PoseBuffer = freshPose()): LitterPose | undefined {
  const gusty = Math.hypot(wind.x, wind.y);
  if (e < p.born + p.fall) {
    const t = clamp((e - p.born) / p.fall);
    const s = p.sway * Math.sin(2 * Math.PI * t * p.loops + p.phase) * (1 - 0.85 * t);
    return setPose(
      out,
      p.fromX + (p.x - p.fromX) * t + s + 65 * t * wind.x,
      p.fromY + (p.y - p.fromY) * (0.35 * t * (2 - t) + 0.65 * t) + 45 * t * wind.y,
      p.angle + 3 * t * p.turn + 0.03 * s,
      clamp(8 * t),
      Math.max(0.22, Math.abs(Math.cos(2 * Math.PI * t * p.turn + p.phase))),
      1 - t,
    );
  }
  if (p.swirl === 0 && wind.x === 0 && wind.y === 0) return undefined;
  const q = (((e / 1000 - p.lag + 4 * period) % period) + period) % period;
  const u = p.swirl > 0 && q < swirlS ? q / swirlS : 0;
  const c = (u > 0 ? Math.sin(Math.PI * u) : 0) + gusty * (0.7 + 0.3 * Math.sin(1.8 * world + p.phase));
  return setPose(
    out,
    p.x + 0.5 * p.swirl * c * Math.cos(2 * Math.PI * u + p.phase) + 60 * wind.x,
    p.y - c * (0.8 * p.swirl + 14 * gusty) + 5 * c * Math.sin(2 * Math.PI * u + p.phase) + 40 * wind.y,
    p.angle + 5 * u + gusty * Math.sin(2.7 * world + p.phase),
    1,
    u > 0 ? Math.max(0.25, Math.abs(Math.cos(3 * Math.PI * u + p.phase))) : 1,
    Math.min(1, c),
  );
}

export class PetalsView extends LitterView<Petal, PetalsLayout> {
  constructor(stroke: Stroke) {
    super(stroke, petalsLayout);
  }

  /** Petals do not respond to moisture. */
  protected override wetness(): number {
    return 0;
  }

  protected poseAt(p: Petal, e: number, world: number, wind: WindVector, out: PoseBuffer): LitterPose | undefined {
    return petalPose(p, e, world, wind, this.layout.period, out);
  }

  protected paint(g: Graphics, p: Petal, at: LitterPose, _w: number, shadow: boolean): void {
    const outline = posed(shape, at.x, at.y, at.angle, p.size, at.narrow);
    if (shadow) return void g.poly(outline, true).fill({ color: 0x3f3a30, alpha: 0.12 });
    const [a, b, vein] = palettes[this.layout.palette]!;
    g.poly(outline, true)
      .fill({ color: p.tone % 2 === 0 ? a : b, alpha: 0.95 })
      .stroke({ color: vein, width: 0.7, alpha: 0.6 });
    const pt = (u: number, v: number) => posed([u, v], at.x, at.y, at.angle, p.size, at.narrow) as [number, number];
    g.moveTo(...pt(-0.45, 0))
      .lineTo(...pt(0.2, 0))
      .stroke({ color: vein, width: 0.6, alpha: 0.55 });
    // The sheen is 0.2 by 0.08 of the petal's size, along the petal.
    const [sx, sy] = pt(-0.1, -0.08);
    g.poly(ellipsePolygon(sx, sy, 0.1 * p.size, 0.04 * p.size * at.narrow, at.angle, 10), true).fill({ color: 0xffffff, alpha: 0.22 });
  }
}
