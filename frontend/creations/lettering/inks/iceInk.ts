import { clamp } from '../../../model/clamp';
import { easeOutCubic } from '../../drawing/easing';
import type { InkContext, InkStyle } from '../InkStyle';
import { offsetPath, path } from '../inkDrawing';
import { cappedSpacing } from './tracePlaces';

const fernGrowMs = 1700;
const fernDelayMs = 500;
const flakeShare = 0.4;
/** Where the barbs leave a fern's spine (fraction of it), and their turn off it, rad. */
const barbAt = [0.4, 0.7] as const;
const barbCos = Math.cos(0.65);
const barbSin = Math.sin(0.65);

/** Clear ice with a highlight, a shadow and diamond glints; frost ferns grow off it, stars twinkle, drops fall. */
export const iceInk: InkStyle = {
  colour: 0x8ccdf0,
  moving: false,
  ink(c) {
    const { ink, trace, w } = c;
    path(ink, trace, 1.7 * w, 0x4f96d0);
    path(ink, trace, 1.25 * w, 0xd6efff);
    offsetPath(ink, trace, 0.28 * w, 0x8cc4ec, () => 0.36 * w);
    offsetPath(ink, trace, 0.26 * w, 0xffffff, () => -0.34 * w, 0.9);
    const tall = 0.55 * w;
    const wide = 0.22 * w;
    c.each(26, (dot, n) => {
      if (c.rand(n, 1) >= 0.5) return;
      ink.poly([dot.x, dot.y - tall, dot.x + wide, dot.y, dot.x, dot.y + tall, dot.x - wide, dot.y]);
    });
    ink.fill({ color: 0xffffff, alpha: 1 });
  },
  fx(c) {
    frostFerns(c);
    const { fx, w, time } = c;
    c.each(cappedSpacing(c.trace, 34, 40), (dot, n) => {
      if (c.rand(n, 11) >= 0.5) return;
      const twinkle = Math.max(0, Math.sin(2.4 * time + 6.28 * c.rand(n, 12)));
      const size = w * (0.9 + 0.7 * c.rand(n, 13));
      fx.put('star', dot.x + dot.nx * (c.rand(n, 14) - 0.5) * 1.2 * w, dot.y + dot.ny * (c.rand(n, 14) - 0.5) * 1.2 * w, size, size, 0.9 * twinkle ** 3, 0xffffff, 0, true);
    });
    c.each(cappedSpacing(c.trace, 40, 30), (dot, n) => {
      if (c.rand(n, 15) >= 0.45) return;
      const fall = time / (2.2 + 1.6 * c.rand(n, 16)) + c.rand(n, 17);
      const q = fall - Math.floor(fall);
      const alpha = 0.85 * Math.min(1, q * 10, (1 - q) * 3);
      fx.put('drop', dot.x, dot.y + 0.6 * w + 46 * q * q, 0.42 * w, 0.6 * w, alpha, 0xcfeeff);
    });
  },
};

/** Frost ferns on both sides of every 24 px, each a spine with two pairs of barbs, drawn into `g`. */
function frostFerns(c: InkContext): void {
  const { g, fx, w, time } = c;
  let drawn = false;
  c.each(cappedSpacing(c.trace, 24, 50), (dot, n) => {
    for (let side = -1; side <= 1; side += 2) {
      const k = side > 0 ? 0 : 5;
      const grown = easeOutCubic(clamp((c.age(dot) - fernDelayMs * c.rand(n, 1 + k)) / fernGrowMs));
      if (grown <= 0) continue;
      // out along the normal, leaning back against the stroke
      let dx = side * dot.nx - 0.35 * dot.tx;
      let dy = side * dot.ny - 0.35 * dot.ty;
      const norm = Math.hypot(dx, dy) || 1;
      dx /= norm;
      dy /= norm;
      const length = w * (1.3 + 1.1 * c.rand(n, 2 + k)) * grown;
      const x0 = dot.x + dx * 0.8 * w;
      const y0 = dot.y + dy * 0.8 * w;
      const x1 = x0 + dx * length;
      const y1 = y0 + dy * length;
      g.moveTo(x0, y0).lineTo(x1, y1);
      for (const at of barbAt) {
        const bx = x0 + dx * length * at;
        const by = y0 + dy * length * at;
        const barb = 0.35 * length * (1 - at * 0.5);
        g.moveTo(bx, by).lineTo(bx + (dx * barbCos - dy * barbSin) * barb, by + (dx * barbSin + dy * barbCos) * barb);
        g.moveTo(bx, by).lineTo(bx + (dx * barbCos + dy * barbSin) * barb, by + (-dx * barbSin + dy * barbCos) * barb);
      }
      drawn = true;
      if (c.rand(n, 3 + k) < flakeShare) {
        const size = 0.9 * w * grown;
        fx.put('flake', x1, y1, size, size, 0.9, 0x8ec6ee, 0.9 * time + n + side);
      }
    }
  });
  if (drawn) g.stroke({ width: Math.max(1, 0.12 * w), color: 0x6fb3e6, alpha: 0.9, cap: 'round' });
}
