import type { Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { mixColour } from '../drawing/mixColour';
import { aquamarineLayout, needleGrowMs, type AquamarineNeedle } from './aquamarineLayout';
import { cross, facet, softCubic } from './mineralScheme';
import type { MovingPart } from '../drawing/movingPart';
import { crossPart, glinting, itemWave } from './sparkleParts';
import { MineralItemsView } from './MineralItemsView';
import { ageAt, type MineralFrame } from './MineralView';
import { inFrame } from './prismFrame';

const palettes = [
  { dark: 0x4a9cc0, main: 0x9edcee, light: 0xdcf6fc, clear: 0xf2fdff },
  { dark: 0x4aa8b4, main: 0xa0e4e4, light: 0xdcfaf6, clear: 0xf2fffc },
  { dark: 0x5a96c8, main: 0xa8d2f0, light: 0xe0f0fc, clear: 0xf4faff },
];
const line = (g: import('pixi.js').Graphics, pts: number[], colour: number, width: number, alpha: number) =>
  g.moveTo(pts[0]!, pts[1]!).lineTo(pts[2]!, pts[3]!).stroke({ color: colour, width, alpha });

/** Slender pale blue needles with shimmer bands sliding up them and a flash at the tip. */
export class AquamarineView extends MineralItemsView<AquamarineNeedle> {
  private readonly light = this.layer(true, true);

  constructor(stroke: Stroke) {
    super(stroke, aquamarineLayout, needleGrowMs);
  }

  protected drawItem(g: Graphics, n: AquamarineNeedle, age: number): void {
    const c = palettes[n.tone]!;
    const k = softCubic(clamp(age / needleGrowMs), 0.12);
    const a = n.length * k;
    const w = n.width * (0.6 + 0.4 * k);
    const tip = a + 1.5 * w;
    facet(g, inFrame(n, -w / 2, 0, 0, 0, 0, a, -w / 2, a), mixColour(c.dark, c.main, 0.55), 0.78);
    facet(g, inFrame(n, 0, 0, w / 2, 0, w / 2, a, 0, a), mixColour(c.main, c.light, 0.55), 0.74);
    facet(g, inFrame(n, -w / 2, a, 0, a, 0, tip), mixColour(c.main, c.light, 0.25), 0.8);
    facet(g, inFrame(n, 0, a, w / 2, a, 0, tip), c.light, 0.8);
    g.poly(inFrame(n, -w / 2, 0, w / 2, 0, w / 2, a, 0, tip, -w / 2, a), true).stroke({ color: c.dark, width: 0.6, alpha: 0.7, join: 'round' });
    line(g, inFrame(n, -0.2 * w, 0.06 * a, -0.2 * w, 0.35 * a), c.clear, 0.5, 0.5);
    line(g, inFrame(n, 0.22 * w, 0.06 * a, 0.22 * w, 0.77 * a), c.clear, 0.5, 0.5);
    if (a > 1) line(g, inFrame(n, -w / 2 + 0.4, 1, -w / 2 + 0.4, a), 0xffffff, 0.8, 0.55);
  }

  protected drawSparkle(frame: MineralFrame): void {
    const g = this.light;
    for (const n of this.layout) {
      const age = ageAt(frame, n.bornAt);
      if (age === undefined || age < needleGrowMs) continue;
      const s = age / 1000;
      const half = n.width / 2;
      const clear = palettes[n.tone]!.clear;
      for (let j = 0; j < 2; j += 1) {
        const u = frame.reduced ? [0.3, 0.65][j]! : (s * n.rate + n.phase + 0.5 * j) % 1;
        const spread = Math.max(2, 0.07 * n.length);
        const from = clamp(u * n.length - spread, 0, n.length);
        const to = clamp(u * n.length + spread, 0, n.length);
        if (to - from < 1) continue;
        g.poly(inFrame(n, -half, from, half, from + 1, half, to, -half, to - 1), true).fill({ color: clear, alpha: 0.4 * Math.sin(Math.PI * u) });
      }
      if (frame.reduced) continue;
      const u = Math.max(0, Math.sin(4 * s * n.rate + 12 * n.phase)) ** 20;
      if (u > 0.12) {
        const [x, y] = inFrame(n, 0, n.length + 1.5 * n.width) as [number, number];
        cross(g, x, y, 2 + 3 * u, 1, 0xffffff, u);
      }
    }
  }

  /** Each needle's two shimmer bands sliding up it once every 1 / rate s, and its tip flash. */
  protected override settledParts(): readonly MovingPart[] {
    const parts: MovingPart[] = [];
    for (const n of this.layout) {
      const half = n.width / 2;
      const spread = Math.max(2, 0.07 * n.length);
      const clear = palettes[n.tone]!.clear;
      const [ux, uy] = inFrame({ x: 0, y: 0, angle: n.angle }, 0, n.length) as [number, number];
      const band = inFrame({ x: 0, y: 0, angle: n.angle }, -half, -spread, half, -spread + 1, half, spread, -half, spread - 1);
      const period = 1 / n.rate;
      for (let j = 0; j < 2; j += 1) {
        const phase = (((n.phase + 0.5 * j - (n.rate * n.bornAt) / 1000) % 1) + 1) % 1;
        parts.push(this.shapes.traced(n.x, n.y, (g) => g.poly(band, true).fill({ color: clear }), 0.4, { period, phase, drift: { x: ux, y: uy }, fade: 'arch' }));
      }
      const [x, y] = inFrame(n, 0, n.length + 1.5 * n.width) as [number, number];
      parts.push(crossPart(x, y, 2, 1, 0xffffff, 1, glinting(itemWave(4 * n.rate, 12 * n.phase, n.bornAt, 20, 0.12), 1.5)));
    }
    return parts;
  }
}
