import type { Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { mixColour } from '../drawing/mixColour';
import { garnetLayout, grainGrowMs, type GarnetGrain } from './garnetLayout';
import { cross, strongBack } from './mineralScheme';
import type { MovingPart } from '../drawing/movingPart';
import { crossPart, glinting, itemWave } from './sparkleParts';
import { MineralItemsView } from './MineralItemsView';
import { ageAt, type MineralFrame } from './MineralView';

const palettes = [
  { dark: 0x3f0a18, main: 0x741228, light: 0xb02844, glint: 0xff9fb0 },
  { dark: 0x4f0c1e, main: 0x8c1830, light: 0xcc3a56, glint: 0xffb3bd },
  { dark: 0x5e1122, main: 0xa5213b, light: 0xe0506a, glint: 0xffc4cc },
];

/** Under reduced motion one grain in four, by its phase, glints. */
export const garnetStillGlint = (grain: GarnetGrain): boolean => Math.floor(10 * grain.phase) % 4 === 0;

/** Clusters of deep red faceted grains that pop up with an overshoot and glint. */
export class GarnetView extends MineralItemsView<GarnetGrain> {
  private readonly glints = this.layer(true, true);

  constructor(stroke: Stroke) {
    super(stroke, garnetLayout, grainGrowMs, true);
  }

  protected drawItem(g: Graphics, grain: GarnetGrain, age: number): void {
    const c = palettes[grain.tone]!;
    const k = clamp(age / grainGrowMs);
    const q = clamp(strongBack(k), 0, 1.12);
    const corner = (j: number) => {
      const a = grain.turn + ((j % 6) * Math.PI) / 3 - Math.PI / 6;
      return [grain.x + Math.cos(a) * grain.r * q, grain.y + Math.sin(a) * grain.r * q * 0.96] as const;
    };
    g.ellipse(grain.x + 0.1 * grain.r, grain.y + 0.8 * grain.r, 0.9 * grain.r, 0.26 * grain.r).fill({ color: 0x2a0710, alpha: 0.2 * k });
    for (let j = 0; j < 3; j += 1) {
      const [ax, ay] = corner(2 * j);
      const [bx, by] = corner(2 * j + 1);
      const [cx, cy] = corner(2 * j + 2);
      const a = Math.atan2((ay + by + cy) / 3 - grain.y, (ax + bx + cx) / 3 - grain.x);
      const l = 0.5 + 0.5 * Math.cos(a + 0.75 * Math.PI);
      const colour = l > 0.5 ? mixColour(c.main, c.light, 2 * (l - 0.5)) : mixColour(c.dark, c.main, 2 * l);
      g.poly([grain.x, grain.y, ax, ay, bx, by, cx, cy], true).fill({ color: colour }).stroke({ color: c.dark, width: 0.6, alpha: 0.8, join: 'round' });
    }
    const [p3x, p3y] = corner(3);
    const [p4x, p4y] = corner(4);
    const [p5x, p5y] = corner(5);
    g.moveTo(p3x, p3y).lineTo(p4x, p4y).lineTo(p5x, p5y).stroke({ color: c.glint, width: 0.6, alpha: 0.45 });
  }

  protected drawSparkle(frame: MineralFrame): void {
    const g = this.glints;
    for (const grain of this.layout) {
      const age = ageAt(frame, grain.bornAt);
      if (age === undefined || age < grainGrowMs) continue;
      const s = age / 1000;
      const o = frame.reduced ? (garnetStillGlint(grain) ? 0.6 : 0) : Math.max(0, Math.sin(s * grain.rate + grain.phase)) ** 10;
      if (o < 0.1) continue;
      const w = frame.reduced ? 0.25 : 0.3 * Math.sin(0.5 * s * grain.rate + grain.phase);
      const x = grain.x - grain.r * (0.3 + 0.4 * w);
      const y = grain.y - grain.r * (0.35 - 0.2 * w);
      g.ellipse(x, y, 0.22 * grain.r, 0.14 * grain.r).fill({ color: 0xffffff, alpha: 0.8 * o });
      g.circle(x, y, 0.7 * grain.r).fill({ color: palettes[grain.tone]!.glint, alpha: 0.1 * o });
      if (o > 0.75) cross(g, x, y, grain.r * (0.5 + 0.6 * o), 0.9, 0xffffff, 0.75);
    }
  }

  /**
   * Each grain's glint: it peaks once a turn of its wave, and its place
   * swings on a wave of half the rate, so successive peaks fall at two
   * places; each place shows its peaks, every other one.
   */
  protected override settledParts(): readonly MovingPart[] {
    const parts: MovingPart[] = [];
    for (const grain of this.layout) {
      const period = (4 * Math.PI) / grain.rate;
      // The first peak (rate s + phase = π/2) sits at a quarter of the cycle.
      const phase = 0.25 - ((Math.PI / 2 - grain.phase) / grain.rate + grain.bornAt / 1000) / period;
      const wave = itemWave(grain.rate, grain.phase, grain.bornAt, 10, 0.1);
      const colour = palettes[grain.tone]!.glint;
      for (const [from, sign] of [
        [0, 1],
        [0.5, -1],
      ] as const) {
        const w = sign * 0.3 * Math.sin(Math.PI / 4 + grain.phase / 2);
        const x = grain.x - grain.r * (0.3 + 0.4 * w);
        const y = grain.y - grain.r * (0.35 - 0.2 * w);
        const cycle = { period, phase: ((phase % 1) + 1) % 1, from, to: from + 0.5 };
        const r = grain.r;
        parts.push(
          this.shapes.traced(x, y, (c) => c.circle(0, 0, 0.7 * r).fill({ color: colour }), 0.1, { ...glinting(wave), ...cycle }),
          this.shapes.traced(x, y, (c) => c.ellipse(0, 0, 0.22 * r, 0.14 * r).fill({ color: 0xffffff }), 0.8, { ...glinting(wave), ...cycle }),
          crossPart(x, y, 0.5 * r, 0.9, 0xffffff, 0.75, { wave: { ...wave, cutoff: 0.75 }, pulse: 1.2, ...cycle }),
        );
      }
    }
    return parts;
  }
}
