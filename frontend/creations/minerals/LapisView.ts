import type { Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { facet, strongBack } from './mineralScheme';
import { chunkGrowMs, lapisLayout, type LapisChunk } from './lapisLayout';
import type { MovingPart } from '../drawing/movingPart';
import { crossPart, glinting, itemWave } from './sparkleParts';
import { MineralItemsView } from './MineralItemsView';
import { ageAt, type MineralFrame } from './MineralView';

const palettes = [
  { dark: 0x101f66, main: 0x1d3790, light: 0x3558c4 },
  { dark: 0x131c70, main: 0x24399e, light: 0x4066d2 },
  { dark: 0x0e2a62, main: 0x1a4488, light: 0x3274c0 },
];

/** Deep blue chunks veined with white, their gold flecks twinkling. */
export class LapisView extends MineralItemsView<LapisChunk> {
  private readonly stars = this.layer(true, true);

  constructor(stroke: Stroke) {
    super(stroke, lapisLayout, chunkGrowMs);
  }

  protected drawItem(g: Graphics, chunk: LapisChunk, age: number): void {
    const c = palettes[chunk.tone]!;
    const k = clamp(age / chunkGrowMs);
    const q = clamp(strongBack(k), 0, 1.12);
    const { x, y, r } = chunk;
    const n = chunk.corners.length / 2;
    const corner = (j: number) => [x + chunk.corners[2 * (j % n)]! * q, y + chunk.corners[2 * (j % n) + 1]! * q] as const;
    g.ellipse(x + 0.1 * r, y + 0.8 * r, 0.95 * r, 0.26 * r).fill({ color: 0x080d30, alpha: 0.22 * k });
    const all: number[] = [];
    for (let j = 0; j < n; j += 1) all.push(...corner(j));
    facet(g, all, c.main, 1, [0x0a1250, 0.9, 0.9]);
    facet(g, [...corner(chunk.cut), ...corner(chunk.cut + 1), ...corner(chunk.cut + 2)], c.light, 0.75);
    const far = chunk.cut + Math.floor(n / 2);
    facet(g, [...corner(far), ...corner(far + 1), ...corner(far + 2)], c.dark, 0.7);
    const [ax, ay] = corner(chunk.cut);
    const [bx, by] = corner(chunk.cut + 2);
    g.moveTo(ax, ay).lineTo(bx, by).stroke({ color: 0x8aa6f0, width: 0.6, alpha: 0.4 });
    for (const [sx, sy, ex, ey] of chunk.veins as number[][]) {
      const mx = (sx! + ex!) / 2 + 0.12 * (ey! - sy!);
      const my = (sy! + ey!) / 2 - 0.12 * (ex! - sx!);
      g.moveTo(x + sx! * q, y + sy! * q)
        .lineTo(x + mx * q, y + my * q)
        .lineTo(x + ex! * q, y + ey! * q)
        .stroke({ color: 0xe6ecfa, width: 0.9, alpha: 0.75, cap: 'round', join: 'round' });
    }
    for (const f of chunk.flecks) g.circle(x + f.dx * q, y + f.dy * q, f.size).fill({ color: 0xc9a23a, alpha: 0.95 });
  }

  protected drawSparkle(frame: MineralFrame): void {
    const g = this.stars;
    for (const chunk of this.layout) {
      const age = ageAt(frame, chunk.bornAt);
      if (age === undefined || age < chunkGrowMs) continue;
      const s = age / 1000;
      chunk.flecks.forEach((f, j) => {
        const o = frame.reduced ? (j % 3 === 0 ? 0.7 : 0) : Math.max(0, Math.sin(s * f.rate + f.phase)) ** 14;
        if (o < 0.1) return;
        const x = chunk.x + f.dx;
        const y = chunk.y + f.dy;
        g.circle(x, y, 1.3 * f.size).fill({ color: 0xffe28a, alpha: o });
        const h = 2 * f.size + 3.4 * o;
        g.moveTo(x - h, y)
          .lineTo(x + h, y)
          .moveTo(x, y - h)
          .lineTo(x, y + h)
          .stroke({ color: 0xfff0b0, width: 0.9, alpha: 0.85 * o, cap: 'round' });
      });
    }
  }

  /** Each gold fleck's twinkle: a disc and a cross that swell with its wave. */
  protected override settledParts(): readonly MovingPart[] {
    const parts: MovingPart[] = [];
    for (const chunk of this.layout) {
      for (const f of chunk.flecks) {
        const wave = itemWave(f.rate, f.phase, chunk.bornAt, 14, 0.1);
        const x = chunk.x + f.dx;
        const y = chunk.y + f.dy;
        parts.push(this.shapes.traced(x, y, (c) => c.circle(0, 0, 1.3 * f.size).fill({ color: 0xffe28a }), 1, glinting(wave)));
        parts.push(crossPart(x, y, 2 * f.size, 0.9, 0xfff0b0, 0.85, glinting(wave, 3.4 / (2 * f.size))));
      }
    }
    return parts;
  }
}
