import { clamp } from '../../../model/clamp';
import { easeOutCubic } from '../../drawing/easing';
import type { InkContext, InkStyle, TraceDot } from '../InkStyle';
import { hsl, ribbon } from '../inkDrawing';
import { cappedSpacing } from './tracePlaces';

const leafGrowMs = 900;
const leafDelayMs = 400;
const tendrilGrowMs = 1100;
/** Flowers open from this age of their dot, over flowerOpenMs. */
const flowerFromMs = 900;
const flowerOpenMs = 700;
const flowerShare = 0.4;
const petals = 5;

/** The vine's width at a dot: it swells and thins along its length. */
function stem(d: TraceDot, w: number): number {
  return w * (1.25 - 0.35 * Math.sin(0.05 * d.s));
}

/** A twisting green stem; leaves, tendrils and flowers grow off it. */
export const vineInk: InkStyle = {
  colour: 0x4a9a4a,
  moving: false,
  ink(c) {
    const { ink, trace, w } = c;
    ribbon(
      ink,
      trace,
      (d) => 1.3 * stem(d, w),
      () => 0x1f4d26,
    );
    ribbon(
      ink,
      trace,
      (d) => stem(d, w),
      () => 0x3d8a3f,
    );
    ribbon(
      ink,
      trace,
      (d) => 0.3 * stem(d, w),
      () => 0xa6e08c,
    );
  },
  fx(c) {
    leaves(c);
    tendrils(c);
    flowers(c);
  },
};

/** A leaf every 13 px on alternate sides, 17 to 28 px long, growing and swaying. */
function leaves(c: InkContext): void {
  const { fx, w, time } = c;
  c.each(cappedSpacing(c.trace, 13, 64), (dot, n) => {
    const grown = easeOutCubic(clamp((c.age(dot) - leafDelayMs * c.rand(n, 1)) / leafGrowMs));
    if (grown <= 0) return;
    const side = n % 2 === 0 ? 1 : -1;
    const length = (17 + 11 * c.rand(n, 2)) * grown;
    // out from the stem, leaning forward along it, swaying
    const angle = Math.atan2(side * dot.ny, side * dot.nx) - side * 0.55 + 0.14 * Math.sin(1.7 * time + 0.9 * n);
    const dx = Math.cos(angle);
    const dy = Math.sin(angle);
    const base = 0.45 * stem(dot, w);
    const x = dot.x + side * dot.nx * base + dx * length * 0.5;
    const y = dot.y + side * dot.ny * base + dy * length * 0.5;
    fx.put('leaf', x, y, 0.46 * length, length, 1, hsl(95 + 45 * c.rand(n, 3), 0.55, 0.4), angle + Math.PI / 2);
  });
}

/** A curling tendril every 44 px, drawn into `g` as it grows. */
function tendrils(c: InkContext): void {
  const { g, w } = c;
  let drawn = false;
  c.each(cappedSpacing(c.trace, 44, 30), (dot, n) => {
    const grown = clamp(c.age(dot) / tendrilGrowMs);
    if (grown <= 0) return;
    const side = n % 2 === 0 ? -1 : 1;
    const ox = side * dot.nx;
    const oy = side * dot.ny;
    const radius = 0.5 * w + 3;
    const x0 = dot.x + ox * 0.55 * stem(dot, w);
    const y0 = dot.y + oy * 0.55 * stem(dot, w);
    const cx = x0 + ox * (0.6 * w + radius);
    const cy = y0 + oy * (0.6 * w + radius);
    const start = Math.atan2(-oy, -ox);
    const turn = side * (c.rand(n, 4) < 0.5 ? 1 : -1);
    const steps = Math.round(18 * grown);
    g.moveTo(x0, y0);
    for (let k = 0; k <= steps; k += 1) {
      const r = radius * (1 - k / 22);
      const a = start + turn * 0.5 * k;
      g.lineTo(cx + Math.cos(a) * r, cy + Math.sin(a) * r);
    }
    drawn = true;
  });
  if (drawn) g.stroke({ width: Math.max(1, 0.13 * w), color: 0x4f9a48, alpha: 1, cap: 'round', join: 'round' });
}

/** Five-petal flowers at 40% of every 70 px, opening from 900 ms. */
function flowers(c: InkContext): void {
  const { fx, w, time } = c;
  c.each(cappedSpacing(c.trace, 70, 12), (dot, n) => {
    if (c.rand(n, 5) >= flowerShare) return;
    const open = easeOutCubic(clamp((c.age(dot) - flowerFromMs) / flowerOpenMs));
    if (open <= 0) return;
    const side = n % 2 === 0 ? 1 : -1;
    const x = dot.x + side * dot.nx * 0.4 * w;
    const y = dot.y + side * dot.ny * 0.4 * w;
    const petal = (w + 6) * open;
    const turn = 6.283 * c.rand(n, 6) + 0.2 * Math.sin(1.3 * time + n);
    for (let j = 0; j < petals; j += 1) {
      const a = turn + (j * 2 * Math.PI) / petals;
      fx.put('petal', x + Math.sin(a) * petal * 0.45, y - Math.cos(a) * petal * 0.45, 0.62 * petal, petal, 0.95, 0xfff0f4, a);
    }
    fx.put('dot', x, y, 0.45 * petal, 0.45 * petal, 1, 0xf4c030);
  });
}
