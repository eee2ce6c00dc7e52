import type { Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { mixColour } from '../drawing/mixColour';
import { cross, facet, softCubic } from './mineralScheme';
import type { MovingPart } from '../drawing/movingPart';
import { crossPart, glinting, itemWave } from './sparkleParts';
import { MineralItemsView } from './MineralItemsView';
import { ageAt, type MineralFrame } from './MineralView';
import { inFrame } from './prismFrame';
import { prismGrowMs, topazLayout, type TopazPrism } from './topazLayout';

const palettes = [
  { dark: 0xa0601c, main: 0xdf9f48, light: 0xf5cb86, pale: 0xfff0cc },
  { dark: 0xa8564a, main: 0xe49c88, light: 0xf5c4b0, pale: 0xffe9de },
  { dark: 0x3f86a8, main: 0x82cbe6, light: 0xb8e6f6, pale: 0xeefaff },
];
/** The body glow of the blue tone and of the others. */
export const topazGlow = (tone: number): number => (tone === 2 ? 0xc8a8ff : 0xff9fb6);

/** Fans of terminated prisms with a glow, a light band sliding up and a flash at the tip. */
export class TopazView extends MineralItemsView<TopazPrism> {
  private readonly light = this.layer(true, true);

  constructor(stroke: Stroke) {
    super(stroke, topazLayout, prismGrowMs);
  }

  protected drawItem(g: Graphics, p: TopazPrism, age: number): void {
    const c = palettes[p.tone]!;
    const k = softCubic(clamp(age / prismGrowMs), 0.15);
    const a = p.length * k;
    const w = p.width * (0.55 + 0.45 * k);
    const l = 0.5 + 0.5 * Math.cos(p.angle + Math.PI / 4);
    const edge = [c.dark, 0.6, 0.7] as const;
    facet(g, inFrame(p, -w / 2, 0, -0.12 * w, 0, -0.12 * w, a, -w / 2, a), mixColour(c.dark, c.main, l), 1, edge);
    facet(g, inFrame(p, -0.12 * w, 0, 0.2 * w, 0, 0.2 * w, a, -0.12 * w, a), mixColour(c.main, c.light, 0.5 + 0.4 * l), 1, edge);
    facet(g, inFrame(p, 0.2 * w, 0, w / 2, 0, w / 2, a, 0.2 * w, a), mixColour(c.main, c.dark, 0.35 + 0.3 * (1 - l)), 1, edge);
    facet(g, inFrame(p, -w / 2, a, w / 2, a, w / 2, a + 0.28 * w, -w / 2, a + 0.8 * w), mixColour(c.light, c.pale, 0.55), 1, [c.dark, 0.7, 0.8]);
    const slant = inFrame(p, w / 2, a + 0.28 * w, -w / 2, a + 0.8 * w);
    g.moveTo(slant[0]!, slant[1]!).lineTo(slant[2]!, slant[3]!).stroke({ color: 0xffffff, width: 0.9, alpha: 0.7 });
    const cleave = inFrame(p, -w / 2, 0.38 * a, w / 2, 0.38 * a + 0.14 * w);
    g.moveTo(cleave[0]!, cleave[1]!).lineTo(cleave[2]!, cleave[3]!).stroke({ color: c.dark, width: 0.7, alpha: 0.45 });
    const edgeLine = inFrame(p, -w / 2 + 0.6, 1, -w / 2 + 0.6, a);
    g.moveTo(edgeLine[0]!, edgeLine[1]!).lineTo(edgeLine[2]!, edgeLine[3]!).stroke({ color: c.pale, width: 0.9, alpha: 0.7 });
  }

  protected drawSparkle(frame: MineralFrame): void {
    const g = this.light;
    for (const p of this.layout) {
      const age = ageAt(frame, p.bornAt);
      if (age === undefined || age < prismGrowMs) continue;
      const s = age / 1000;
      const half = p.width / 2;
      const glow = frame.reduced ? 0.12 : Math.max(0, Math.sin(3 * s * p.rate + p.phase)) * 0.3;
      if (glow > 0.02) g.poly(inFrame(p, -half, 0, half, 0, half, p.length, -half, p.length), true).fill({ color: topazGlow(p.tone), alpha: glow });
      if (frame.reduced) continue;
      const centre = (((((s * p.rate + p.phase / 6.28) % 1.6) + 1.6) % 1.6) - 0.3) * p.length;
      const from = clamp(centre - 0.9 * p.width, 0, p.length);
      const to = clamp(centre + 0.9 * p.width, 0, p.length);
      if (to - from > 1) {
        const e = Math.min(0.25 * p.width, 0.4 * (to - from));
        g.poly(inFrame(p, -half, from, half, from + e, half, to, -half, to - e), true).fill({ color: 0xffffff, alpha: 0.22 * Math.sin((Math.PI * (from + to)) / 2 / p.length) });
      }
      const h = Math.max(0, Math.sin(5 * s * p.rate + 2 * p.phase)) ** 18;
      if (h > 0.1) {
        const [tx, ty] = inFrame(p, 0, p.length + 0.45 * p.width) as [number, number];
        const r = 2 + 3.4 * h;
        cross(g, tx, ty, r, 1, 0xffffff, h);
        g.circle(tx, ty, r).fill({ color: palettes[p.tone]!.pale, alpha: 0.2 * h });
      }
    }
  }

  /** Each prism's glow, the light band sliding up it while it is on the prism, and the tip flash. */
  protected override settledParts(): readonly MovingPart[] {
    const parts: MovingPart[] = [];
    for (const p of this.layout) {
      const half = p.width / 2;
      const glow = itemWave(3 * p.rate, p.phase, p.bornAt, 1, 0.02 / 0.3);
      parts.push(
        this.shapes.traced(0, 0, (c) => c.poly(inFrame(p, -half, 0, half, 0, half, p.length, -half, p.length), true).fill({ color: topazGlow(p.tone) }), 0.3, glinting(glow)),
      );
      // The band's centre runs from -0.3 to 1.3 lengths once every 1.6 / rate s; it shows while on the prism.
      const period = 1.6 / p.rate;
      const phase = ((((p.phase / 6.28 - (p.rate * p.bornAt) / 1000) / 1.6) % 1) + 1) % 1;
      const spread = 0.9 * p.width;
      const e = 0.25 * p.width;
      const base = { x: p.x, y: p.y, angle: p.angle };
      const band = inFrame({ ...base, x: 0, y: 0 }, -half, -spread, half, -spread + e, half, spread, -half, spread - e);
      const [ux, uy] = inFrame({ ...base, x: 0, y: 0 }, 0, p.length) as [number, number];
      parts.push(
        this.shapes.traced(p.x, p.y, (c) => c.poly(band, true).fill({ color: 0xffffff }), 0.22, {
          period,
          phase,
          from: 0.3 / 1.6,
          to: 1.3 / 1.6,
          drift: { x: ux, y: uy },
          fade: 'arch',
        }),
      );
      const flash = glinting(itemWave(5 * p.rate, 2 * p.phase, p.bornAt, 18, 0.1), 1.7);
      const [tx, ty] = inFrame(p, 0, p.length + 0.45 * p.width) as [number, number];
      parts.push(
        crossPart(tx, ty, 2, 1, 0xffffff, 1, flash),
        this.shapes.traced(tx, ty, (c) => c.circle(0, 0, 2).fill({ color: palettes[p.tone]!.pale }), 0.2, flash),
      );
    }
    return parts;
  }
}
