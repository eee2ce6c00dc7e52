import { mixColour } from '../../creations/drawing/mixColour';
import { clamp } from '../../model/clamp';
import type { SceneShape, ScenePoint } from '../../model/Scene';
import { sceneShapes as s } from '../sceneShapes';
import { hexOf, lightOf } from './colours';

/** Body, light, dark and tip colours of a coral. */
export interface CoralHue {
  readonly body: number;
  readonly light: number;
  readonly dark: number;
  readonly tip: number;
}

/** The six coral hues with the weight each is picked by. */
export const coralHues: readonly (readonly [CoralHue, number])[] = [
  [{ body: 0xef8479, light: 0xf9b3a2, dark: 0xc9606e, tip: 0xffe1d2 }, 0.27],
  [{ body: 0xf5a46d, light: 0xfbc9a0, dark: 0xd77f5b, tip: 0xfff0d6 }, 0.24],
  [{ body: 0xf1a0b8, light: 0xfac6d5, dark: 0xcf7a9b, tip: 0xffeaf1 }, 0.22],
  [{ body: 0xd66fa6, light: 0xeea0c5, dark: 0xa94f86, tip: 0xffe6f2 }, 0.14],
  [{ body: 0xf3cf78, light: 0xfae6a8, dark: 0xd0a24f, tip: 0xfff6d6 }, 0.08],
  [{ body: 0xa99be0, light: 0xcbc2f0, dark: 0x7f72c0, tip: 0xf1ecff }, 0.05],
];

export type CoralKind = 'dome' | 'pipes' | 'anemone' | 'beads';
export const coralKinds: readonly CoralKind[] = ['dome', 'pipes', 'anemone', 'beads'];

/** The hue a draw of 0 to 1 picks by weight. */
export function pickCoralHue(draw: number): CoralHue {
  let left = draw;
  for (const [hue, weight] of coralHues) {
    if (left < weight) return hue;
    left -= weight;
  }
  return coralHues.at(-1)![0];
}

const shadow = '#B98A6A';

interface Look {
  readonly hue: CoralHue;
  readonly phase: number;
  readonly growth: number;
  readonly bloom: number;
  /** The glow colour of the polyps and tips. */
  readonly glow: number;
}

export function domeShapes(k: number, { hue, phase, bloom, glow }: Look): SceneShape[] {
  const outline: ScenePoint[] = [];
  for (let j = 0; j < 19; j += 1) {
    const a = Math.PI + (j / 18) * Math.PI;
    const r = k * (1 + 0.07 * Math.sin(1.7 * j + phase) + 0.04 * Math.sin(3.1 * j + 2 * phase));
    outline.push([Math.cos(a) * r, Math.sin(a) * r * 0.82]);
  }
  const out: SceneShape[] = [
    s.ell(0, 0.05 * k, 1.1 * k, 0.22 * k, shadow, 0.24),
    s.poly(outline, hexOf(hue.body)),
    s.ell(-0.3 * k, -0.5 * k, 0.35 * k, 0.2 * k, hexOf(hue.light), 0.78),
    s.ell(0.35 * k, -0.25 * k, 0.3 * k, 0.18 * k, hexOf(hue.dark), 0.22),
    s.line(
      [
        [-0.7 * k, -0.2 * k],
        [-0.2 * k, -0.55 * k],
        [0.4 * k, -0.5 * k],
      ],
      hexOf(hue.dark),
      0.05 * k,
      0.42,
      true,
    ),
    s.line(
      [
        [-0.5 * k, -0.05 * k],
        [0, -0.3 * k],
        [0.6 * k, -0.2 * k],
      ],
      hexOf(hue.dark),
      0.04 * k,
      0.34,
      true,
    ),
    s.ell(-0.05 * k, -0.72 * k, 0.1 * k, 0.07 * k, hexOf(hue.tip), 0.85),
  ];
  if (bloom > 0) {
    for (let i = 0; i < 4; i += 1) {
      const x = (-0.6 + 0.4 * i) * k;
      const y = -0.8 * k * Math.sqrt(Math.max(0, 1 - (x / k) ** 2)) + 0.05 * k;
      out.push(s.glow(x, y, 0.22 * k, 0.22 * k, lightOf(glow), 0.2 * bloom), s.ell(x, y, 0.06 * k, 0.06 * k, hexOf(glow), 0.95 * bloom));
    }
  }
  return out;
}

export function pipesShapes(k: number, { hue, phase, growth, bloom, glow }: Look): SceneShape[] {
  const out: SceneShape[] = [s.ell(0, 0.04 * k, 1.1 * k, 0.2 * k, shadow, 0.24)];
  [-0.7, -0.3, 0.12, 0.52].forEach((fx, i) => {
    const tall = [1, 1.75, 1.35, 0.95][i]! * k * (1 + 0.15 * Math.sin(phase + i)) * clamp(1.5 * growth - 0.14 * i);
    if (tall <= 0) return;
    const x = fx * k;
    const w = 0.5 * k;
    const colour = i % 2 === 0 ? hue.body : mixColour(hue.body, hue.dark, 0.18);
    out.push(
      s.poly(
        [
          [x, 0],
          [x + w, 0],
          [x + w, -tall],
          [x, -tall],
        ],
        hexOf(colour),
      ),
      s.ell(x + w / 2, -tall, w / 2, 0.12 * k, hexOf(colour)),
      s.line(
        [
          [x + 0.14 * w, -0.1 * k],
          [x + 0.14 * w, -tall + 0.05 * k],
        ],
        hexOf(hue.light),
        0.08 * k,
        0.7,
      ),
      s.ell(x + w / 2, -tall, 0.32 * w, 0.07 * k, hexOf(hue.dark), 0.8),
    );
    if (bloom > 0) {
      out.push(s.glow(x + w / 2, -tall, 0.35 * k, 0.35 * k, lightOf(glow), 0.25 * bloom), s.ell(x + w / 2, -tall - 0.05 * k, 0.07 * k, 0.07 * k, hexOf(glow), 0.95 * bloom));
    }
  });
  return out;
}

export function anemoneShapes(k: number, { hue, phase, growth, bloom, glow }: Look, sway = 0): SceneShape[] {
  const stalk = 0.55 * k * growth;
  const out: SceneShape[] = [
    s.ell(0, 0.04 * k, 0.8 * k, 0.16 * k, shadow, 0.24),
    s.poly(
      [
        [-0.22 * k, 0],
        [0.22 * k, 0],
        [0.16 * k, -stalk],
        [-0.16 * k, -stalk],
      ],
      hexOf(hue.dark),
    ),
    s.ell(0, -stalk, 0.24 * k, 0.08 * k, hexOf(hue.body)),
  ];
  for (let n = 0; n < 13; n += 1) {
    const f = n - 6;
    const a = -Math.PI / 2 + (f / 6) * 1.2 + sway;
    const length = 1.5 * k * growth * (0.72 + 0.28 * Math.cos(0.9 * f) + 0.1 * Math.sin(1.9 * n + phase));
    const tipX = Math.cos(a) * length;
    const tipY = -stalk + Math.sin(a) * length;
    const bend: ScenePoint = [Math.cos(a - 0.2 * sway) * length * 0.55, -stalk + Math.sin(a) * length * 0.55];
    out.push(s.line([[0, -stalk], bend, [tipX, tipY]], hexOf(n % 2 === 0 ? hue.body : hue.light), Math.max(1, 0.14 * k), 1, true));
    if (growth > 0.5) {
      const tip = mixColour(hue.tip, glow, 0.6 * bloom);
      if (bloom > 0) out.push(s.glow(tipX, tipY, 0.2 * k, 0.2 * k, lightOf(glow), 0.3 * bloom));
      out.push(s.ell(tipX, tipY, 0.08 * k, 0.08 * k, hexOf(tip)));
    }
  }
  return out;
}

const beadPlaces = [
  [0, -0.42, 0.5],
  [-0.52, -0.3, 0.4],
  [0.5, -0.28, 0.42],
  [-0.2, -0.95, 0.38],
  [0.26, -0.88, 0.34],
  [-0.74, -0.08, 0.28],
  [0.8, -0.06, 0.27],
  [0, -0.1, 0.34],
] as const;

export function beadsShapes(k: number, { hue, phase, growth, bloom, glow }: Look): SceneShape[] {
  const out: SceneShape[] = [s.ell(0, 0.04 * k, 1 * k, 0.2 * k, shadow, 0.24)];
  beadPlaces.forEach(([x, y, size], i) => {
    const g = clamp(1.6 * growth - 0.1 * i);
    const r = k * size * (0.95 + 0.12 * Math.sin(phase + i)) * g;
    if (r <= 0) return;
    const colour = i % 3 === 0 ? mixColour(hue.body, hue.light, 0.4) : hue.body;
    out.push(s.ell(x * k, y * k, r, r, hexOf(colour)), s.ell(x * k - 0.3 * r, y * k - 0.35 * r, 0.3 * r, 0.25 * r, hexOf(hue.tip), 0.8));
    if (bloom > 0) out.push(s.glow(x * k, y * k, 1.6 * r, 1.6 * r, lightOf(glow), 0.22 * bloom));
  });
  return out;
}

/** A full-grown coral as the reef world stands it. */
export function standingCoral(kind: CoralKind, k: number, hue: CoralHue, phase: number): SceneShape[] {
  const look = { hue, phase, growth: 1, bloom: 0, glow: hue.tip };
  if (kind === 'dome') return domeShapes(k, look);
  if (kind === 'pipes') return pipesShapes(0.45 * k, look);
  if (kind === 'beads') return beadsShapes(0.5 * k, look);
  return anemoneShapes(k, look);
}

/** A coral growing and blooming where strokes come near, warmed by fire. */
export function growingCoral(kind: CoralKind, size: number, base: CoralHue, phase: number, growth: number, bloom: number, warmth: number, sway = 0): SceneShape[] {
  const glow = mixColour(base.tip, 0xffd37a, warmth);
  const hue = {
    ...base,
    body: mixColour(base.body, base.light, bloom / 2),
    light: mixColour(base.light, base.tip, bloom / 2),
  };
  const look = { hue, phase, growth, bloom, glow };
  const out: SceneShape[] = [];
  if (bloom > 0) {
    out.push(s.glow(0, -0.5 * size, 1.3 * size, 0.95 * size, lightOf(glow), 0.13 * bloom), s.glow(0, -0.5 * size, 0.8 * size, 0.6 * size, lightOf(glow), 0.15 * bloom));
  }
  if (kind === 'dome') out.push(...domeShapes(1.25 * (0.3 + 0.7 * growth) * size, look));
  else if (kind === 'pipes') out.push(...pipesShapes(size, look));
  else if (kind === 'beads') out.push(...beadsShapes(size, look));
  else out.push(...anemoneShapes(size, look, sway));
  return out;
}
