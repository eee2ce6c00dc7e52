import type { Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { easeOutBack } from '../drawing/easing';
import { facet, tau } from './mineralScheme';
import type { MovingPart } from '../drawing/movingPart';
import { MineralItemsView } from './MineralItemsView';
import type { MineralFrame } from './MineralView';
import { nuggetGrowMs, turquoiseLayout, type TurquoiseNugget } from './turquoiseLayout';

const palettes = [
  { rim: 0x1f8f8c, main: 0x4fc7c0, light: 0x8ae6dd, wax: 0xdafaf6 },
  { rim: 0x2a9a7e, main: 0x62d2b4, light: 0x98ead4, wax: 0xe0fbf0 },
  { rim: 0x2478a8, main: 0x48b4d8, light: 0x86d2ee, wax: 0xdcf3fb },
];

/** Where the sheen travelling along the stroke is at stroke seconds s, px along it. */
export function turquoiseSheenAt(nuggets: readonly TurquoiseNugget[], seed: number, s: number): number {
  const last = nuggets[nuggets.length - 1]?.distance ?? 0;
  return ((48 * s + (seed % 90)) % (last + 160)) - 60;
}

/** Waxy blue-green nuggets webbed with dark matrix, a sheen travelling along the stroke. */
export class TurquoiseView extends MineralItemsView<TurquoiseNugget> {
  private readonly gloss = this.layer(true, true);

  constructor(stroke: Stroke) {
    super(stroke, turquoiseLayout, nuggetGrowMs);
  }

  protected drawItem(g: Graphics, n: TurquoiseNugget, age: number): void {
    const c = palettes[n.tone]!;
    const k = clamp(age / nuggetGrowMs);
    const q = clamp(easeOutBack(k), 0, 1.1);
    const cos = Math.cos(n.turn);
    const sin = Math.sin(n.turn);
    const outline = (m: number, dx: number, dy: number) => {
      const pts: number[] = [];
      for (let j = 0; j < 11; j += 1) {
        const a = (tau * j) / 11;
        const u = Math.cos(a) * n.shape[j]! * n.r * q * m;
        const v = 0.92 * Math.sin(a) * n.shape[j]! * n.r * q * m;
        pts.push(n.x + dx + u * cos - v * sin, n.y + dy + u * sin + v * cos);
      }
      return pts;
    };
    g.ellipse(n.x + 0.12 * n.r, n.y + 0.78 * n.r, 0.95 * n.r, 0.26 * n.r).fill({ color: 0x103a38, alpha: 0.18 * k });
    facet(g, outline(1, 0, 0), c.rim, 1, [0x0f5c5a, 0.7, 0.7]);
    facet(g, outline(0.9, -0.03 * n.r, -0.05 * n.r), c.main);
    facet(g, outline(0.62, -0.12 * n.r, -0.16 * n.r), c.light, 0.55);
    for (const vein of n.web) {
      vein.forEach((p, i) => {
        const u = p.x * n.r * q;
        const v = p.y * n.r * q;
        const x = n.x + u * cos - v * sin;
        const y = n.y + u * sin + v * cos;
        if (i === 0) g.moveTo(x, y);
        else g.lineTo(x, y);
      });
      g.stroke({ color: 0x4a3a2c, width: 0.9, alpha: 0.75, cap: 'round', join: 'round' });
    }
    g.ellipse(n.x - 0.34 * n.r, n.y - 0.4 * n.r, 0.3 * n.r, 0.16 * n.r).fill({ color: c.wax, alpha: 0.65 });
  }

  protected drawSparkle(frame: MineralFrame): void {
    if (frame.reduced) return;
    const c0 = turquoiseSheenAt(this.layout, this.stroke.seed, frame.elapsed / 1000);
    for (const n of this.layout) {
      if (frame.elapsed - n.bornAt < nuggetGrowMs) continue;
      const u = 1 - Math.abs(n.distance - c0) / 46;
      if (u <= 0) continue;
      const c = palettes[n.tone]!;
      this.gloss.ellipse(n.x - 0.28 * n.r, n.y - 0.3 * n.r, 0.5 * n.r * (0.6 + 0.4 * u), 0.26 * n.r * (0.6 + 0.4 * u)).fill({ color: c.wax, alpha: 0.5 * u * u });
      this.gloss.circle(n.x, n.y, 0.9 * n.r).fill({ color: c.light, alpha: 0.08 * u });
    }
  }

  /** The sheen as each nugget's window of its cycle along the stroke. */
  protected override settledParts(): readonly MovingPart[] {
    const parts: MovingPart[] = [];
    const span = (this.layout[this.layout.length - 1]?.distance ?? 0) + 160;
    const period = span / 48;
    const phase = (this.stroke.seed % 90) / span;
    const at = (d: number) => Math.min(1, Math.max(0, (d + 60) / span));
    for (const n of this.layout) {
      const c = palettes[n.tone]!;
      const passing = { period, phase, from: at(n.distance - 46), to: at(n.distance + 46), fade: 'arch', scaleCurve: 'arch' } as const;
      parts.push(
        this.shapes.traced(n.x - 0.28 * n.r, n.y - 0.3 * n.r, (g) => g.ellipse(0, 0, 0.5 * n.r, 0.26 * n.r).fill({ color: c.wax }), 0.5, { ...passing, scale0: 0.6, scale1: 0.4 }),
        this.shapes.traced(n.x, n.y, (g) => g.circle(0, 0, 0.9 * n.r).fill({ color: c.light }), 0.08, { ...passing, scaleCurve: undefined }),
      );
    }
    return parts;
  }
}
