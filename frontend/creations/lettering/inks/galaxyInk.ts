import type { InkContext, InkStyle, TraceDot } from '../InkStyle';
import { hsl, path, ribbon } from '../inkDrawing';
import { sparseTrace } from './sparseTrace';

const armColour = 0x9a86ff;
const coreColour = 0xe6deff;
const arms = 3;
/** Glows along an arm. */
const armSteps = 18;
/** How far an arm winds between its outer end and the middle, rad. */
const armWind = 2.6;
/** An arm ends this share of the radius short of the middle. */
const armReach = 0.82;
const particles = 34;
/** The ribbons, repainted every frame, are drawn through dots this far apart, px. */
const linePx = 6;
/** Base turning speed of the arms, rad/s; the burst after tracing adds up to 2.5 times more. */
const spinPerS = 0.7;

function hueAt(c: InkContext, d: TraceDot): number {
  return 250 + 60 * Math.sin(0.015 * d.s - c.time);
}

function widthAt(c: InkContext, d: TraceDot): number {
  return c.w * (0.55 + 0.7 * Math.abs(Math.sin(0.02 * d.s)));
}

/**
 * The arms' angle, rad: 0.7 (1 + 2.5 burst) rad/s integrated over time, the burst
 * (which decays as exp(-1.5 since)) adding 2.5 x its share that has passed.
 */
function spin(c: InkContext): number {
  const full = 0.35 + 0.65 * c.power;
  const boost = c.since >= 0 ? (2.5 * Math.max(0, full - c.burst)) / 1.5 : 0;
  return spinPerS * (c.time + boost);
}

/** Galaxy: a ribbon in shifting violets; the lead stroke gets turning spiral arms and infalling stars. */
export const galaxyInk: InkStyle = {
  colour: 0x7a5ad8,
  moving: true,
  ink(c) {
    const lines = sparseTrace(c.memo, c.trace, linePx);
    ribbon(
      c.ink,
      lines,
      (d) => widthAt(c, d),
      (d) => hsl(hueAt(c, d), 0.65, 0.32),
    );
    ribbon(
      c.ink,
      lines,
      (d) => widthAt(c, d) * 0.55,
      (d) => hsl(hueAt(c, d), 0.8, 0.62),
    );
    path(c.ink, lines, Math.max(0.7, c.w * 0.16), coreColour, 0.9);
  },
  fx(c) {
    if (!c.lead) return;
    const { cx, cy } = c.letter;
    const radius = Math.max(30, 1.3 * c.letter.r);
    const turn = spin(c);
    // each arm a chain of overlapping soft glows, brighter and smaller toward the middle
    for (let a = 0; a < arms; a += 1) {
      const base = turn + (2 * Math.PI * a) / arms;
      for (let j = 0; j <= armSteps; j += 1) {
        const t = j / armSteps;
        const r = radius * (1 - armReach * t);
        const angle = base + armWind * t;
        const size = c.w * (3.2 - 1.6 * t);
        c.fx.put('glow', cx + Math.cos(angle) * r, cy + Math.sin(angle) * r, size, size, 0.1 + 0.22 * t, armColour, 0, true);
      }
    }
    for (let i = 0; i < particles; i += 1) {
      const u = c.time * (0.09 + 0.05 * c.rand(i, 1)) + c.rand(i, 2);
      const q = u - Math.floor(u);
      const t = q * 1.05;
      const r = radius * Math.max(0.04, 1.05 - 0.95 * q);
      const angle = turn + (2 * Math.PI * (i % arms)) / arms + armWind * t + 0.7 * (c.rand(i, 3) - 0.5);
      const x = cx + Math.cos(angle) * r;
      const y = cy + Math.sin(angle) * r;
      const fade = Math.sin(Math.PI * q);
      const halo = c.w * (1.6 + 1.2 * c.rand(i, 4));
      c.fx.put('glow', x, y, halo, halo, 0.35 * fade, armColour, 0, true);
      const body = c.w * (0.28 + 0.2 * c.rand(i, 5));
      c.fx.put('dot', x, y, body, body, 0.9 * fade, coreColour, 0, true);
    }
  },
};
