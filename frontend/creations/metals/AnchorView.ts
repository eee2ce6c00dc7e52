import type { Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { smoothstep } from '../contract/easing';
import { mixColour } from '../contract/mixColour';
import { anchorLayout, type Anchor, type AnchorLayout } from './anchorLayout';
import { MetalItemsView, type ItemFrame } from './MetalItemsView';

const ropeMs = 700;

/** The anchor's vertical offset (px, up negative), squash and seconds since it landed at age t ms. */
export function anchorDrop(a: Anchor, t: number): { offset: number; squash: number; landed: number } {
  const fall = 400 - 100 * a.weight;
  const l = 1.3 - 0.7 * a.weight;
  if (t < fall) {
    const k = t / fall;
    return { offset: -(4 * a.size + 26) * (1 - k * k), squash: 0, landed: -1 };
  }
  const g = (t - fall) / 1000;
  const bounce = (from: number, ms: number, peak: number) => {
    const k = (t - fall - from) / ms;
    return k >= 0 && k <= 1 ? -4 * peak * k * (1 - k) : 0;
  };
  const offset = bounce(0, 240, 1.15 * a.size * l) + bounce(240, 160, 0.35 * a.size * l);
  return { offset, squash: 0.12 * Math.exp(-8 * g) * Math.cos(20 * g), landed: g };
}

/** Anchors dropped along the stroke, each with its rope paying out. */
export class AnchorView extends MetalItemsView<Anchor, AnchorLayout> {
  constructor(stroke: Stroke) {
    super(stroke, anchorLayout);
  }

  protected restsAt(a: Anchor, reduced: boolean): number {
    // The idle rock never stops, except under reduced motion.
    return reduced ? a.bornAt : Infinity;
  }

  protected drawItem(g: Graphics, a: Anchor, _index: number, f: Readonly<ItemFrame>): void {
    const still = f.reduced;
    const t = still ? 1e6 : f.age;
    const drop = still ? { offset: 0, squash: 0, landed: 100 } : anchorDrop(a, t);
    const l = 1.3 - 0.7 * a.weight;
    const gl = Math.max(0, drop.landed);
    const angle = a.tilt + (still ? 0 : (drop.landed > 0 ? a.rock * l * Math.exp(-gl) * Math.sin(4.6 * gl) : 0) + 0.03 * Math.sin(0.9 * f.s + a.phase));
    const alpha = still ? 1 : clamp(t / 110);
    const sx = 1 + drop.squash;
    const sy = 1 - drop.squash;
    const S = a.size;
    const cx = a.x;
    const cy = a.y + drop.offset;
    const cos = Math.cos(angle);
    const sin = Math.sin(angle);
    // Anchor space: y down from the ring's centre at -S to the crown at 0.9 S.
    const p = (u: number, v: number) => [cx + (u * sx * cos - v * sy * sin), cy + (u * sx * sin + v * sy * cos)] as const;
    const metal = mixColour(0x8497b0, a.tone === 0 ? 0x9bb0c4 : 0x8e9bb4, 0.35);
    g.ellipse(a.x + 1, a.y + 0.95 * S, S * 0.8 * (1 - 0.3 * clamp(-drop.offset / (4 * S + 26))), 0.18 * S).fill({ color: 0x4d4a58, alpha: 0.22 * alpha });
    // The rope pays out from the ring.
    const pay = still ? 1 : smoothstep((t - 400 + 100 * a.weight) / ropeMs);
    if (pay > 0.01) {
      const [rx, ry] = p(0, -S * 1.15);
      const len = a.ropeLength * S * pay;
      const ex = rx + a.ropeSide * len * 0.55;
      const ey = ry - len * 0.45;
      const mx = rx + a.ropeSide * len * 0.4;
      const my = ry + len * 0.1;
      for (const [color, width, shift] of [[0xa08857, 2.6, 0.3], [0xdcc593, 1.8, 0], [0xf6e9c8, 0.6, -0.4]] as const) {
        g.moveTo(rx, ry + shift).quadraticCurveTo(mx, my + shift, ex, ey + shift).stroke({ color, width, alpha, cap: 'round' });
      }
    }
    const shape = (extra: number, color: number, a2 = alpha) => {
      const st = { color, width: 0, alpha: a2, cap: 'round' as const, join: 'round' as const };
      const [r0x, r0y] = p(0, -S * 1.0);
      g.circle(r0x, r0y, 0.2 * S).stroke({ ...st, width: 0.09 * S + extra });
      g.moveTo(...p(0, -S * 0.8)).lineTo(...p(0, S * 0.85)).stroke({ ...st, width: 0.16 * S + extra });
      g.moveTo(...p(-0.42 * S, -S * 0.6)).lineTo(...p(0.42 * S, -S * 0.6)).stroke({ ...st, width: 0.12 * S + extra });
      for (const side of [-1, 1]) {
        g.moveTo(...p(0, S * 0.85));
        g.quadraticCurveTo(...p(side * 0.55 * S, S * 0.85), ...p(side * 0.72 * S, S * 0.3));
        g.stroke({ ...st, width: 0.13 * S + extra });
        const [fx, fy] = p(side * 0.72 * S, S * 0.3);
        const [f1x, f1y] = p(side * 0.6 * S, S * 0.5);
        const [f2x, f2y] = p(side * 0.86 * S, S * 0.42);
        g.poly([fx, fy - 0.18 * S, f1x, f1y, f2x, f2y]).fill({ color, alpha: a2 });
        if (extra > 0) g.poly([fx, fy - 0.18 * S, f1x, f1y, f2x, f2y]).stroke({ ...st, width: extra });
      }
    };
    shape(1.4, 0x586a85);
    shape(0, metal);
    // Highlights on the lit (upper left) edges.
    g.moveTo(...p(-0.05 * S, -S * 0.75)).lineTo(...p(-0.05 * S, S * 0.7)).stroke({ color: 0xe6eff9, width: 0.05 * S + 0.3, alpha: 0.8 * alpha });
    g.moveTo(...p(-0.4 * S, -S * 0.64)).lineTo(...p(0.4 * S, -S * 0.64)).stroke({ color: 0xe6eff9, width: 0.04 * S + 0.3, alpha: 0.7 * alpha });
  }
}
