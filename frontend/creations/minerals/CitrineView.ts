import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { easeOutCubic } from '../drawing/easing';
import { citrineLayout, citrineSettlesAt, moundGrowMs, pointGrowMs, pointsFromMs, pointStepMs, type CitrineMound } from './citrineLayout';
import { cross, facet, softCubic } from './mineralScheme';
import type { MovingPart } from '../drawing/movingPart';
import { crossPart, itemWave } from './sparkleParts';
import { ageAt, MineralView, type MineralFrame } from './MineralView';
import { pointedCrystal, type CrystalShape } from './pointedCrystal';

const palettes = [
  { dark: 0xa8600a, light: 0xfdc84e, tip: 0xffeea0 },
  { dark: 0xb86a0a, light: 0xffd96a, tip: 0xfff0b0 },
  { dark: 0xc07a14, light: 0xffe08a, tip: 0xfff6c8 },
];
const shape: CrystalShape = { shoulder: 0.74, facetAt: 0.76, facetAlpha: 0.6, ridgeAlpha: 0.4 };
/** Ms taken as the age of everything under reduced motion. */
const grownAgeMs = 1e6;
/** The sweep's fixed angle under reduced motion, rad. */
export const citrineStillSweep = 0.2;

/** Where a point stands on a mound of radius r: its base and its heading (rad, screen). */
const pointBase = (m: CitrineMound, angle: number, r: number) => [m.x + Math.sin(angle) * 0.94 * r, m.y - Math.cos(angle) * 0.86 * r, angle - Math.PI / 2] as const;

/** Druse mounds with golden points that grow outermost first, under a sun halo, a light sweeping across them. */
export class CitrineView extends MineralView<CitrineMound[]> {
  private readonly sun = this.layer(true, true, true);
  private readonly body = this.layer(false);
  private readonly light = this.layer(true, true);

  constructor(stroke: Stroke) {
    super(stroke, citrineLayout);
  }

  get mounds(): readonly CitrineMound[] {
    return this.layout;
  }

  protected settlesAt(): number {
    return citrineSettlesAt(this.layout);
  }

  protected drawBody(frame: MineralFrame): void {
    const g = this.body;
    for (const m of this.layout) {
      const shown = ageAt(frame, m.bornAt);
      if (shown === undefined) continue;
      const age = frame.reduced ? grownAgeMs : shown;
      const k = easeOutCubic(clamp(age / moundGrowMs));
      const r = m.radius * (0.5 + 0.5 * k);
      g.ellipse(m.x, m.y + 1, 1.15 * r, 0.22 * r).fill({ color: 0x2e2112, alpha: 0.2 });
      const dome: number[] = [];
      const inner: number[] = [];
      for (let j = 0; j <= 18; j += 1) {
        const a = Math.PI + (Math.PI * j) / 18;
        dome.push(m.x + Math.cos(a) * r, m.y + Math.sin(a) * 0.9 * r);
        inner.push(m.x - 0.1 * r + Math.cos(a) * r * 0.78, m.y + 0.05 * r + Math.sin(a) * 0.9 * r * 0.78);
      }
      facet(g, dome, 0x9b7a52, 1, [0x5f4528, 1, 0.85]);
      facet(g, inner, 0xb89466, 0.6);
      for (const [px, py, pr] of [
        [-0.45, -0.32, 0.1],
        [0.3, -0.5, 0.08],
        [0.55, -0.18, 0.07],
      ] as const) {
        g.circle(m.x + px * r, m.y + py * r, pr * r).fill({ color: 0x6f5232, alpha: 0.5 });
      }
      const order = m.points.map((p, e) => ({ p, e })).sort((a, b) => Math.abs(b.p.angle) - Math.abs(a.p.angle));
      for (const { p, e } of order) {
        const grow = softCubic(clamp((age - pointsFromMs - pointStepMs * e) / pointGrowMs), 0.15);
        if (grow <= 0) continue;
        const [bx, by, heading] = pointBase(m, p.angle, r);
        pointedCrystal(g, bx, by, heading, p.length * grow, p.width * (0.55 + 0.45 * grow), palettes[p.tone]!, 0.5 + 0.5 * Math.cos(p.angle - Math.PI / 2 + Math.PI / 4), shape);
      }
    }
  }

  protected drawSparkle(frame: MineralFrame): void {
    for (const m of this.layout) {
      const age = ageAt(frame, m.bornAt);
      if (age === undefined) continue;
      const a = frame.reduced ? 1 : clamp((age - moundGrowMs) / 500);
      if (a <= 0) continue;
      const s = age / 1000;
      const pulse = frame.reduced ? 0.8 : 0.75 + 0.25 * Math.sin(1.1 * s + m.phase);
      for (let j = 0; j < 16; j += 1) this.sun.circle(m.x, m.y - 0.5 * m.radius, m.radius * (3.2 - 0.17 * j)).fill({ color: 0xffc94a, alpha: 0.009 * pulse * a });
      if (a < 1) continue;
      const c = frame.reduced ? citrineStillSweep : -1.5 + ((s * m.rate + m.phase / 6.28) % 1.5) * 3.2;
      for (const p of m.points) {
        const n = 1 - Math.abs(p.angle - c) / 0.4;
        if (n <= 0) continue;
        const [bx, by, heading] = pointBase(m, p.angle, m.radius);
        const tx = bx + Math.cos(heading) * p.length;
        const ty = by + Math.sin(heading) * p.length;
        const tip = palettes[p.tone]!.tip;
        this.light.circle(tx, ty, 2 + 3.4 * n).fill({ color: tip, alpha: 0.3 * n });
        this.light
          .moveTo(bx, by)
          .lineTo(tx, ty)
          .stroke({ color: tip, width: 0.5 * p.width, alpha: 0.3 * n, cap: 'round' });
        if (n > 0.5) cross(this.light, tx, ty, 2.4 + 3.4 * n, 1, 0xffffff, n);
      }
    }
  }

  /** The pulsing sun halo, and the sweep as each point's window of its cycle. */
  protected override settledParts(): readonly MovingPart[] {
    const parts: MovingPart[] = [];
    for (const m of this.layout) {
      const pulse = { wave: itemWave(1.1, m.phase, m.bornAt, 0, -2), alphaBase: 0.75, alphaGain: 0.25 };
      for (let j = 0; j < 16; j += 1) {
        const r = m.radius * (3.2 - 0.17 * j);
        parts.push(this.shapes.traced(m.x, m.y - 0.5 * m.radius, (c) => c.circle(0, 0, r).fill({ color: 0xffc94a }), 0.009, pulse));
      }
      // The sweep's angle runs -1.5 to 3.3 rad once every 1.5 / rate s.
      const period = 1.5 / m.rate;
      const phase = ((((m.phase / 6.28 - (m.rate * m.bornAt) / 1000) / 1.5) % 1) + 1) % 1;
      const share = (c: number) => Math.min(1, Math.max(0, (c + 1.5) / 4.8));
      for (const p of m.points) {
        const [bx, by, heading] = pointBase(m, p.angle, m.radius);
        const tx = bx + Math.cos(heading) * p.length;
        const ty = by + Math.sin(heading) * p.length;
        const tip = palettes[p.tone]!.tip;
        const passing = (reach: number) => ({ period, phase, from: share(p.angle - reach), to: share(p.angle + reach), fade: 'arch', scaleCurve: 'arch' }) as const;
        parts.push(
          this.shapes.traced(tx, ty, (c) => c.circle(0, 0, 5.4).fill({ color: tip }), 0.3, { ...passing(0.4), scale0: 2 / 5.4, scale1: 3.4 / 5.4 }),
          this.shapes.traced(
            bx,
            by,
            (c) =>
              c
                .moveTo(0, 0)
                .lineTo(tx - bx, ty - by)
                .stroke({ color: tip, width: 0.5 * p.width, cap: 'round' }),
            0.3,
            passing(0.4),
          ),
          crossPart(tx, ty, 5.8, 1, 0xffffff, 1, { ...passing(0.2), scale0: 2.4 / 5.8 + (0.5 * 3.4) / 5.8, scale1: (0.5 * 3.4) / 5.8 }),
        );
      }
    }
    return parts;
  }
}
