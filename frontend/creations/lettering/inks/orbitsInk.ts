import type { Graphics } from 'pixi.js';
import type { InkContext, InkStyle } from '../InkStyle';
import { path } from '../inkDrawing';
import { polylineEnds, wrapAlong } from './tracePlaces';

const moonEveryPx = 120;
const orbitMoonColours = [0xffe49a, 0xb6c4ff, 0xffb0c8] as const;
/** Points round each drawn orbit. */
const orbitSteps = 48;
/** An orbit's height over its width. */
const orbitFlatness = 0.36;

/**
 * The burst's share of an orbit moon's travel, s of world time: the integral of
 * 3 x burst since the letter was traced, so the moons speed up and ease back
 * without ever turning backwards.
 */
export function orbitBurstLead(c: InkContext): number {
  if (!(c.since >= 0)) return 0;
  return 2 * Math.max(0, 0.35 + 0.65 * c.power - c.burst);
}

function bead(g: Graphics, x: number, y: number, w: number): void {
  g.circle(x, y, 0.75 * w).fill({ color: 0x2a348f });
  g.circle(x, y, 0.75 * w).stroke({ width: 1.5, color: 0xb6c4ff });
  g.circle(x - 0.25 * w, y - 0.25 * w, 0.2 * w).fill({ color: 0xffffff, alpha: 0.8 });
}

/** Orbits: a deep blue line with planet beads, moons travelling along it and, on the lead stroke, orbits round the letter. */
export const orbitsInk: InkStyle = {
  colour: 0x6a6ee0,
  moving: false,
  ink(c: InkContext): void {
    const { ink, trace, w } = c;
    path(ink, trace, 1.6 * w, 0x1f2a80);
    path(ink, trace, 1 * w, 0x6a76e8);
    path(ink, trace, 0.35 * w, 0xdde2ff);
    for (const end of polylineEnds(trace)) bead(ink, end.x, end.y, w);
  },
  fx(c: InkContext): void {
    const { fx, g, trace, w, time } = c;
    const moons = Math.min(10, Math.max(1, Math.round(trace.length / moonEveryPx)));
    for (let i = 0; i < moons; i += 1) {
      const speed = 30 + 30 * c.rand(i, 1);
      const d = c.at(wrapAlong(trace.length, c.rand(i, 2) * trace.length + speed * time));
      fx.put('glow', d.x, d.y, 3.2 * w, 3.2 * w, 0.5, 0x8c96ff, 0, true);
      fx.put('ring', d.x, d.y, 1.3 * w, 1.3 * w, 0.6, 0xfff3c4, 0, true);
      fx.put('dot', d.x, d.y, 0.7 * w, 0.7 * w, 0.95, 0xfff3c4, 0, true);
    }
    if (!c.lead) return;
    const { cx, cy, r } = c.letter;
    const travel = time + orbitBurstLead(c);
    for (let k = 0; k < 3; k += 1) {
      const radius = Math.max(24, r * (1.05 + 0.18 * k));
      const tilt = -0.5 + 0.9 * k;
      const cos = Math.cos(tilt);
      const sin = Math.sin(tilt);
      const place = (a: number): { x: number; y: number } => {
        const ex = Math.cos(a) * radius;
        const ey = Math.sin(a) * radius * orbitFlatness;
        return { x: cx + ex * cos - ey * sin, y: cy + ex * sin + ey * cos };
      };
      for (let j = 0; j <= orbitSteps; j += 1) {
        const p = place((j / orbitSteps) * 2 * Math.PI);
        if (j === 0) g.moveTo(p.x, p.y);
        else g.lineTo(p.x, p.y);
      }
      g.stroke({ width: 1.2, color: 0x6a6ee0, alpha: 0.55 });
      const a = 2.1 * k + (0.6 + 0.35 * k) * travel;
      const moon = place(a);
      // nearer (lower half of the ellipse) moons are brighter
      const near = 0.75 + 0.25 * Math.sin(a);
      const colour = orbitMoonColours[k]!;
      fx.put('glow', moon.x, moon.y, 3 * w, 3 * w, 0.5 * near, colour, 0, true);
      fx.put('dot', moon.x, moon.y, 0.9 * w, 0.9 * w, near, colour, 0, true);
    }
  },
};
