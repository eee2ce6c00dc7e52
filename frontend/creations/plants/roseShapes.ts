import { Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import { easeOutCubic, smoothstep } from '../drawing/easing';
import { mixColour } from '../drawing/mixColour';
import type { RoseBloom, RoseLeaf } from './rosesLayout';

/** outer, inner, edge */
export const rosePalettes = [
  [0xf6c1cd, 0xe0829d, 0xc2617f],
  [0xeba0b4, 0xcc5d82, 0xa84568],
  [0xfcf3dc, 0xeed3a2, 0xcdb078],
  [0xfbd2b8, 0xea8f75, 0xcb7258],
] as const;
const sepal = 0x6c9b58;
const white = 0xffffff;

/** An egg-shaped, finely serrated leaflet centred on (cx, cy) along angle a. */
function leaflet(g: Graphics, cx: number, cy: number, a: number, length: number, width: number, colour: number): void {
  const cos = Math.cos(a);
  const sin = Math.sin(a);
  const pts: number[] = [];
  for (let i = 0; i < 18; i += 1) {
    const t = (2 * Math.PI * i) / 18;
    const k = i % 2 === 0 ? 1.04 : 0.93;
    const u = Math.cos(t) * (length / 2) * k;
    const v = Math.sin(t) * (width / 2) * (1 - 0.28 * Math.cos(t)) * k;
    pts.push(cx + u * cos - v * sin, cy + u * sin + v * cos);
  }
  g.poly(pts).fill({ color: colour, alpha: 0.96 }).stroke({ color: 0xc9e8a0, width: 0.5, alpha: 0.4 });
  g.moveTo(cx - 0.9 * (length / 2) * cos, cy - 0.9 * (length / 2) * sin)
    .lineTo(cx + 0.8 * (length / 2) * cos, cy + 0.8 * (length / 2) * sin)
    .stroke({ color: 0xdff0bd, width: 0.5, alpha: 0.5 });
}

/** A pinnate rose leaf along +x from its stalk at the origin. */
export function roseLeafShape(leaf: RoseLeaf): Graphics {
  const l = leaf.length;
  const r = 0.5 * l;
  const w = 0.62 * r;
  const g = new Graphics();
  g.moveTo(0, 0).lineTo(l, 0).stroke({ color: 0x79a35c, width: 0.9, alpha: 0.95 });
  const colour = (shift: number) => mixColour(0x5c9461, 0x96c672, clamp(0.6 * leaf.deep + shift));
  const positions = leaf.leaflets === 5 ? [0.38, 0.68] : [0.6];
  positions.forEach((f, k) => {
    for (const s of [-1, 1]) leaflet(g, l * f + 0.5 * r * Math.cos(s), 0.5 * r * Math.sin(s), s, r, w, colour(s === 1 ? 0.25 : 0.1 * k));
  });
  leaflet(g, l + 0.42 * r, 0, 0, 1.08 * r, 1.05 * w, colour(0.15));
  return g;
}

/** A rose at open fraction n: a bud that unwraps into rings of petals round a spiral heart. */
export function drawBloom(g: Graphics, b: RoseBloom, n: number): void {
  g.clear();
  const [outer, inner, edge] = rosePalettes[b.colour] ?? rosePalettes[0];
  const r = b.radius;
  const o = smoothstep(clamp((n - 0.08) / 0.7));
  const S = 1.55 * (1 - o) + 0.84 * o;
  const c = r * (0.9 * (1 - o) + 0.62 * o);
  const bud = 1 - smoothstep(clamp((n - 0.1) / 0.22));
  const u = 1 - bud;
  g.ellipse(0, -0.08 * r, 0.2 * r, 0.24 * r).fill({ color: sepal });
  if (bud > 0) {
    g.moveTo(0, -1.85 * r)
      .bezierCurveTo(0.52 * r, -1.25 * r, 0.64 * r, -0.5 * r, 0, -0.14 * r)
      .bezierCurveTo(-0.64 * r, -0.5 * r, -0.52 * r, -1.25 * r, 0, -1.85 * r)
      .fill({ color: outer, alpha: bud });
    g.moveTo(0, -1.85 * r)
      .bezierCurveTo(0.5 * r, -1.25 * r, 0.5 * r, -0.6 * r, 0.02 * r, -0.22 * r)
      .bezierCurveTo(-0.08 * r, -0.8 * r, -0.1 * r, -1.4 * r, 0, -1.85 * r)
      .fill({ color: inner, alpha: 0.75 * bud });
    g.moveTo(-0.02 * r, -1.75 * r)
      .bezierCurveTo(0.3 * r, -1.3 * r, 0.1 * r, -0.8 * r, -0.3 * r, -0.4 * r)
      .stroke({ color: edge, width: 0.5, alpha: 0.4 * bud });
    for (const s of [-1, 1]) {
      g.moveTo(s * 0.05 * r, -0.12 * r)
        .quadraticCurveTo(s * 0.75 * r, -0.5 * r, s * 0.42 * r, -1.2 * r)
        .quadraticCurveTo(s * 0.3 * r, -0.6 * r, s * 0.05 * r, -0.2 * r)
        .fill({ color: sepal, alpha: bud });
    }
  }
  if (u > 0) {
    for (let j = 0; j < 3; j += 1) g.circle(0, -c, r * (1.55 - 0.22 * j)).fill({ color: outer, alpha: 0.035 * o });
    for (const s of [-1, 1]) {
      g.moveTo(0, -0.2 * r)
        .quadraticCurveTo(s * 0.45 * r, -0.4 * r, s * r * (0.5 + 0.22 * o), r * (0.02 + 0.18 * o))
        .quadraticCurveTo(s * 0.3 * r, -0.08 * r, 0, -0.02 * r)
        .fill({ color: sepal, alpha: 0.95 * u });
    }
    let heart = { y: -c, m: 0, p: 0 };
    for (let ring = b.rings - 1; ring >= 0; ring -= 1) {
      const f = ring / (b.rings - 1);
      const p = easeOutCubic(clamp((n - 0.45 * f) / 0.55));
      const m = r * (0.36 + 0.64 * f) * (0.42 + 0.58 * p);
      const h = Math.round(3 + 2.2 * f);
      const y = -c - 0.14 * r * o * (1 - f);
      const z = m * (0.62 - 0.035 * h);
      const colour = mixColour(inner, outer, 0.9 * f + 0.05);
      for (let j = 0; j < h; j += 1) {
        const a = b.spin + (2 * Math.PI * j) / h + 0.6 * f;
        const x = 0.5 * m * Math.cos(a);
        const py = y + 0.5 * m * S * Math.sin(a);
        g.ellipse(x, py, z, z * S)
          .fill({ color: mixColour(colour, white, 0.06 + (j % 2 === 1 ? 0.1 : 0)), alpha: 0.97 * u })
          .stroke({ color: edge, width: 0.55, alpha: 0.32 * u });
        g.ellipse(x + 0.22 * z * Math.cos(a), py + 0.22 * z * S * Math.sin(a) - 0.12 * z, 0.55 * z, 0.4 * z * S).fill({ color: white, alpha: 0.17 * p * u });
      }
      if (ring === 0) heart = { y, m, p };
    }
    if (heart.p > 0.4) {
      for (const [arm, width, alpha] of [
        [0, 0.65, 0.55],
        [Math.PI, 0.45, 0.33],
      ] as const) {
        const pts: number[] = [];
        for (let j = 0; j < 15; j += 1) {
          const rad = (0.25 + (0.75 * j) / 14) * (heart.m / 2);
          pts.push(rad * Math.cos(0.5 * j + arm), heart.y + rad * S * Math.sin(0.5 * j + arm));
        }
        g.poly(pts, false).stroke({ color: edge, width, alpha: alpha * heart.p * u });
      }
    }
  }
}
