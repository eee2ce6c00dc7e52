import type { Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import { mixColour } from '../drawing/mixColour';
import type { LilyBloom } from './liliesLayout';

interface Palette {
  body: number;
  light: number;
  edge: number;
  throat: number;
  spot: number;
  spotted: boolean;
}

const palettes: readonly Palette[] = [
  { body: 0xf6f1e6, light: 0xffffff, edge: 0xc9c4ae, throat: 0xdde3a0, spot: 0xd9c9a0, spotted: false },
  { body: 0xf2b2c4, light: 0xfcdde6, edge: 0xd68aa4, throat: 0xf8e9ae, spot: 0xd8688c, spotted: true },
  { body: 0xf6c08f, light: 0xfde0bf, edge: 0xdc9858, throat: 0xf4dc84, spot: 0xd77f45, spotted: true },
  { body: 0xf5e497, light: 0xfdf4c8, edge: 0xd5be5c, throat: 0xdbe07a, spot: 0xcfa24a, spotted: false },
];

type Vec = readonly [number, number, number];
const add = (a: Vec, b: Vec, k = 1): Vec => [a[0] + b[0] * k, a[1] + b[1] * k, a[2] + b[2] * k];
const scale = (a: Vec, k: number): Vec => [a[0] * k, a[1] * k, a[2] * k];

/**
 * A six-petalled lily at opening q, built in three dimensions and drawn by
 * dropping the depth: closed petals curve inward, open ones recurve at their tips.
 */
export function drawLilyFlower(g: Graphics, b: LilyBloom, q: number): void {
  g.clear();
  const pal = palettes[b.tone] ?? palettes[0]!;
  const size = b.size;
  const e = -1.15 + (b.lift + 1.15) * q;
  const o = b.side === 1 ? e : Math.PI - e;
  const s = clamp(b.toward * q, -0.999, 0.999);
  const c = Math.sqrt(1 - s * s);
  const A: Vec = [Math.cos(o) * c, Math.sin(o) * c, s];
  const U: Vec = [-Math.sin(o), Math.cos(o), 0];
  const V: Vec = [-s * Math.cos(o), -s * Math.sin(o), c];
  const rim = (phi: number, rho: number): Vec => scale(add(scale(U, Math.cos(phi)), V, Math.sin(phi)), rho);
  const closed = mixColour(pal.body, 0xc7dca4, 0.45 * (1 - q));
  const petals = Array.from({ length: 6 }, (_, k) => {
    const phi = b.turn + (k * Math.PI) / 3;
    const R = rim(phi, 1);
    const C = rim(phi + Math.PI / 2, 1);
    const spine: Vec[] = [scale(R, 0.05 * size)];
    for (let i = 0; i < 8; i += 1) {
      const m = (i + 0.5) / 8;
      const beta = 0.38 * (1 - 2 * m) * (1 - q) + (0.12 + 1.55 * m ** 2.1) * q;
      spine.push(add(spine[i]!, add(scale(A, Math.cos(beta)), R, Math.sin(beta)), size / 8));
    }
    const widths = spine.map((_, i) => size * (0.23 + 0.1 * q) * (0.3 * (1 - i / 8) ** 2 + 0.7 * Math.sin(Math.PI * (i / 8) ** 0.85) ** 0.8));
    const colour = k % 2 === 1 ? mixColour(mixColour(pal.body, pal.light, 0.25), closed, 1 - q) : closed;
    return { spine, widths, C, colour, depth: (spine[3]![2] + spine[8]![2]) / 2, front: R[2] > 0.12 };
  });
  petals.sort((a, b) => a.depth - b.depth);
  const outline = (p: (typeof petals)[number], from: number, to: number, k: number) => {
    const pts: number[] = [];
    for (let i = from; i <= to; i += 1) {
      const v = add(p.spine[i]!, p.C, k * p.widths[i]!);
      pts.push(v[0], v[1]);
    }
    for (let i = to; i >= from; i -= 1) {
      const v = add(p.spine[i]!, p.C, -k * p.widths[i]!);
      pts.push(v[0], v[1]);
    }
    return pts;
  };
  const petal = (p: (typeof petals)[number]) => {
    g.poly(outline(p, 0, 8, 1))
      .fill({ color: p.colour, alpha: 0.97 })
      .stroke({ color: pal.edge, width: 0.7, alpha: 0.5 });
    g.poly(outline(p, 1, 6, 0.4)).fill({ color: pal.light, alpha: 0.4 });
    g.poly(
      p.spine.slice(0, 5).flatMap((v) => [v[0], v[1]]),
      false,
    ).stroke({ color: pal.throat, width: 0.9, alpha: 0.55 * q });
    if (pal.spotted && q > 0.5) {
      for (let i = 2; i <= 4; i += 1) {
        const v = add(p.spine[i]!, p.C, (i % 2 === 0 ? 0.35 : -0.35) * p.widths[i]!);
        g.circle(v[0], v[1], 0.5).fill({ color: pal.spot, alpha: 0.65 * q });
      }
    }
  };
  for (const p of petals) if (!p.front) petal(p);
  const throat: number[] = [];
  for (let i = 0; i < 10; i += 1) {
    const v = rim((2 * Math.PI * i) / 10, 0.12 * size * (0.55 + 0.45 * q));
    throat.push(v[0], v[1]);
  }
  g.poly(throat).fill({ color: mixColour(pal.throat, 0xb9d484, 0.2), alpha: 0.95 });
  g.circle(0, 0, 0.045 * size).fill({ color: pal.light, alpha: 0.7 * q });
  const v = clamp((q - 0.3) / 0.5);
  if (v > 0) {
    for (let k = 0; k < 6; k += 1) {
      const out = rim(b.turn + ((k + 0.5) * Math.PI) / 3, 1);
      const pts: Vec[] = [];
      for (let i = 0; i <= 5; i += 1) {
        const f = i / 5;
        const p = add(scale(A, 0.95 * size * v * f), out, size * (0.07 * f + 0.13 * f * f) * v);
        pts.push([p[0], p[1] + 0.07 * size * f * f * v, p[2]]);
      }
      g.poly(
        pts.flatMap((p) => [p[0], p[1]]),
        false,
      ).stroke({ color: 0xf0f0c4, width: 0.75, alpha: 0.95 });
      const end = pts[5]!;
      const dir = Math.atan2(end[1] - pts[4]![1], end[0] - pts[4]![0]) + Math.PI / 2 + 1.2;
      const h = 0.06 * size;
      g.moveTo(end[0] - h * Math.cos(dir), end[1] - h * Math.sin(dir))
        .lineTo(end[0] + h * Math.cos(dir), end[1] + h * Math.sin(dir))
        .stroke({ color: 0xcb8d4e, width: 1.5, cap: 'round' });
      g.circle(end[0] + 0.2 * h * Math.cos(dir), end[1] + 0.2 * h * Math.sin(dir), 0.6).fill({ color: 0xf0c870, alpha: 0.9 });
    }
    const tip = scale(A, 1.12 * 0.95 * size * v);
    const ty = tip[1] + 0.05 * size * v;
    g.moveTo(0, 0)
      .quadraticCurveTo(tip[0] / 2, tip[1] / 2 + 0.05 * size * v, tip[0], ty)
      .stroke({ color: 0xe3eab0, width: 1.1, alpha: 0.95 });
    g.circle(tip[0], ty, 1.2).fill({ color: 0xb8d27c });
  }
  for (const p of petals) if (p.front) petal(p);
}
