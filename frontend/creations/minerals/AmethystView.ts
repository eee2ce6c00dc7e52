import type { Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { amethystLayout, crystalGrowMs, crystalStepPx, type AmethystLayout, type CrackPoint } from './amethystLayout';
import { cross, latestOf, softCubic } from './mineralScheme';
import type { MovingPart } from '../drawing/movingPart';
import { crossPart } from './sparkleParts';
import { ageAt, MineralView, type MineralFrame } from './MineralView';
import { amethystShape, pointedCrystal } from './pointedCrystal';

const palettes = [
  { dark: 0x3f1a6c, light: 0xb98be3, tip: 0xe6cffa },
  { dark: 0x4b1d7a, light: 0xc89ae8, tip: 0xeed6ff },
  { dark: 0x5a2a86, light: 0xd7b0f0, tip: 0xf3e2ff },
];

const trace = (g: Graphics, points: readonly CrackPoint[], shift: (p: CrackPoint) => number, dy = 0) => {
  points.forEach((p, i) => {
    const d = shift(p);
    const x = p.x - Math.sin(p.angle) * d;
    const y = p.y + Math.cos(p.angle) * d + dy;
    if (i === 0) g.moveTo(x, y);
    else g.lineTo(x, y);
  });
};
const jag = (p: CrackPoint) => 0.9 * Math.sin(0.47 * p.distance) + 1.1 * Math.sin(0.19 * p.distance);

/** A split geode: a dark crack lined with crystal points, a light travelling along it. */
export class AmethystView extends MineralView<AmethystLayout> {
  private readonly rock = this.layer(false);
  private readonly body = this.layer(false);
  private readonly glow = this.layer(true, true);

  constructor(stroke: Stroke) {
    super(stroke, amethystLayout);
  }

  get made(): AmethystLayout {
    return this.layout;
  }

  protected settlesAt(): number {
    const crack = this.layout.crack;
    return (
      Math.max(
        latestOf(this.layout.crystals, (c) => c.bornAt),
        crack[crack.length - 1]?.time ?? 0,
      ) +
      crystalGrowMs +
      40
    );
  }

  private revealed(frame: MineralFrame): readonly CrackPoint[] {
    const crack = this.layout.crack;
    if (frame.reduced) return crack;
    let r = 0;
    while (r < crack.length && crack[r]!.time <= frame.elapsed) r += 1;
    return crack.slice(0, r);
  }

  protected drawBody(frame: MineralFrame): void {
    const shown = this.revealed(frame);
    const g = this.rock;
    if (shown.length === 1) g.circle(shown[0]!.x, shown[0]!.y, 3).fill({ color: 0x2a2030, alpha: 0.9 });
    else if (shown.length > 1) {
      const mean = shown.reduce((sum, p) => sum + p.width, 0) / shown.length;
      const line = { cap: 'round', join: 'round' } as const;
      trace(g, shown, jag, 1);
      g.stroke({ ...line, color: 0x4a3a52, width: mean + 7, alpha: 0.35 });
      trace(g, shown, jag);
      g.stroke({ ...line, color: 0x2a2030, width: mean + 3 });
      trace(g, shown, jag);
      g.stroke({ ...line, color: 0x120c18, width: 0.6 * mean });
    }
    for (const c of this.layout.crystals) {
      const age = ageAt(frame, c.bornAt);
      if (age === undefined) continue;
      const k = softCubic(clamp(age / crystalGrowMs), 0.18);
      const v = 0.5 + 0.5 * Math.cos(c.angle + Math.PI / 2 - 1.25 * Math.PI);
      pointedCrystal(this.body, c.x, c.y, c.angle, c.length * k, c.width * (0.5 + 0.5 * k), palettes[c.tone]!, v, amethystShape);
    }
  }

  protected drawSparkle(frame: MineralFrame): void {
    const shown = this.revealed(frame);
    if (shown.length < 2) return;
    const g = this.glow;
    trace(g, shown, () => 0);
    g.stroke({ color: 0x9b59d0, width: 9, alpha: 0.12, cap: 'round', join: 'round' });
    trace(g, shown, () => 0);
    g.stroke({ color: 0xc89ae8, width: 3, alpha: 0.3, cap: 'round', join: 'round' });
    const { length } = this.layout;
    const s = frame.elapsed / 1000;
    const l = frame.reduced ? length / 2 : ((70 * s + (this.stroke.seed % 200)) % (length + 120)) - 40;
    for (const c of this.layout.crystals) {
      const age = ageAt(frame, c.bornAt);
      if (age === undefined || age < crystalGrowMs) continue;
      const i = 1 - Math.abs(c.distance - l) / 42;
      const seventh = frame.reduced && Math.floor(c.distance / crystalStepPx) % 7 === 0;
      if (i <= 0 && !seventh) continue;
      const a = frame.reduced ? 0.6 : i * i;
      const tip = palettes[c.tone]!.tip;
      const tx = c.x + Math.cos(c.angle) * c.length;
      const ty = c.y + Math.sin(c.angle) * c.length;
      g.circle(tx, ty, 2 + 4 * a).fill({ color: tip, alpha: 0.25 * a });
      if (a > 0.35) cross(g, tx, ty, 2.4 + 3.6 * a, 1, 0xffffff, 0.85 * a);
    }
    if (frame.reduced) return;
    const at = shown.find((p) => p.distance >= l) ?? shown[shown.length - 1]!;
    for (let j = 0; j < 5; j += 1) g.circle(at.x, at.y, 22 - 4 * j).fill({ color: 0xc89ae8, alpha: 0.05 });
  }

  /**
   * The still crack glow, and the travelling light as parts on its cycle:
   * each tip lights while the light passes within 42 px of its place, and
   * the halo runs along the crack.
   */
  protected override settledParts(): readonly MovingPart[] {
    const { crack, crystals, length } = this.layout;
    if (crack.length < 2) return [];
    const span = length + 120;
    const period = span / 70;
    const phase = (this.stroke.seed % 200) / span;
    /** The share of the cycle at which the light stands at crack distance d. */
    const at = (d: number) => Math.min(1, Math.max(0, (d + 40) / span));
    const parts: MovingPart[] = [
      this.shapes.traced(0, 0, (c) => {
        trace(c as never, crack, () => 0);
        c.stroke({ color: 0x9b59d0, width: 9, alpha: 0.12, cap: 'round', join: 'round' });
        trace(c as never, crack, () => 0);
        c.stroke({ color: 0xc89ae8, width: 3, alpha: 0.3, cap: 'round', join: 'round' });
      }),
    ];
    for (const c of crystals) {
      const tx = c.x + Math.cos(c.angle) * c.length;
      const ty = c.y + Math.sin(c.angle) * c.length;
      const tip = palettes[c.tone]!.tip;
      const passing = (reach: number) => ({ period, phase, from: at(c.distance - reach), to: at(c.distance + reach), fade: 'arch', scaleCurve: 'arch' }) as const;
      parts.push(this.shapes.traced(tx, ty, (g) => g.circle(0, 0, 6).fill({ color: tip }), 0.25, { ...passing(42), scale0: 1 / 3, scale1: 2 / 3 }));
      parts.push(crossPart(tx, ty, 6, 1, 0xffffff, 0.85, { ...passing(17.2), scale0: 0.4, scale1: 0.6 }));
    }
    // The halo moves along the crack, four points at a time.
    for (let j = 0; j < crack.length - 1; j += 4) {
      const p = crack[j]!;
      const q = crack[Math.min(crack.length - 1, j + 4)]!;
      const from = j === 0 ? 0 : at(p.distance);
      const to = q === crack[crack.length - 1] ? 1 : at(q.distance);
      for (let k = 0; k < 5; k += 1) {
        const r = 22 - 4 * k;
        parts.push(this.shapes.traced(p.x, p.y, (g) => g.circle(0, 0, r).fill({ color: 0xc89ae8 }), 0.05, { period, phase, from, to, drift: { x: q.x - p.x, y: q.y - p.y } }));
      }
    }
    return parts;
  }
}
