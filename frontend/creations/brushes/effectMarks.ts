import type { Graphics } from 'pixi.js';
import type { SoftDiscs } from './SoftDiscs';
import type { EffectParticle } from '../../model/effectParticles';
import type { EffectName } from '../../model/effectNames';

/** How one mark is drawn at one moment. */
export interface MarkFrame {
  readonly mark: EffectParticle;
  /** The mark's place along the stroke. */
  readonly index: number;
  /** Fade-in 0 to 1; every alpha is multiplied by it. */
  readonly fade: number;
  /** Pulse 0.45 to 0.95. */
  readonly pulse: number;
  /** Animation time, s; 0 under reduced motion. */
  readonly u: number;
  readonly reduced: boolean;
  /** The phase of the stroke's first mark, which moves the aurora's curtains as one. */
  readonly firstPhase: number;
}

/** Where a mark draws: its soft discs, and a Graphics over them for everything else. */
export interface MarkCanvas {
  readonly g: Graphics;
  readonly discs: SoftDiscs;
}

export type DrawMark = (canvas: MarkCanvas, frame: MarkFrame) => void;

const TAU = 2 * Math.PI;

/** Six discs of radius R k / 6 (k = 6 down to 1), each at alpha / 6, as one tinted sprite. */
function softDisc(discs: SoftDiscs, x: number, y: number, radius: number, color: number, alpha: number): void {
  discs.add(x, y, radius, color, alpha);
}

/** An 8-point star alternating R and 0.18 R, turned by `turn` radians. */
export function star(g: Graphics, x: number, y: number, radius: number, color: number, alpha: number, turn = 0): void {
  for (let i = 0; i < 16; i += 1) {
    const r = i % 2 === 0 ? radius : 0.18 * radius;
    const a = turn - Math.PI / 2 + (i * Math.PI) / 8;
    if (i === 0) g.moveTo(x + r * Math.cos(a), y + r * Math.sin(a));
    else g.lineTo(x + r * Math.cos(a), y + r * Math.sin(a));
  }
  g.closePath().fill({ color, alpha });
}

function ray(g: Graphics, x: number, y: number, angle: number, length: number, width: number, color: number, alpha: number): void {
  g.moveTo(x, y)
    .lineTo(x + length * Math.cos(angle), y + length * Math.sin(angle))
    .stroke({ width, color, alpha, cap: 'round' });
}

const up = -Math.PI / 2;
const moteColours = [0x35b8d0, 0xc372cb, 0xe5ac3b, 0x55b999];

const particles: DrawMark = ({ discs }, { mark, index, fade, pulse, u, reduced }) => {
  const { x, y, radius: R, phase: P } = mark;
  for (let k = 0; k < 4; k += 1) {
    const q = reduced ? 0.35 + 0.13 * k : (0.27 * u + P / 7 + 0.23 * k) % 1;
    const dir = mark.angle + up + 0.7 * Math.sin(P + k);
    const mx = x + R * q * Math.cos(dir) + 8 * Math.sin(P + k + u);
    const my = y + R * q * Math.sin(dir) - 0.45 * R * q;
    const alpha = (0.4 + 0.6 * Math.sin(Math.PI * q)) * fade;
    const colour = moteColours[(index + k) % moteColours.length]!;
    softDisc(discs, mx, my, 13, colour, alpha);
    discs.dot(mx, my, 2.6 + pulse, colour, alpha);
    discs.dot(mx - 0.8, my - 0.8, 1, 0xffffff, alpha);
  }
};

/** The burst of explosion and bigbang: its cycle and how strong it still is. */
function burst(mark: EffectParticle, u: number, reduced: boolean): { q: number; strength: number } {
  const q = reduced ? 0.45 : (0.19 * u + mark.phase / 7) % 1;
  return { q, strength: 0.85 - 0.6 * q };
}

const explosion: DrawMark = ({ g, discs }, { mark, fade, u, reduced }) => {
  const { x, y, radius: R, phase: P } = mark;
  const { q, strength } = burst(mark, u, reduced);
  const alpha = strength * fade;
  softDisc(discs, x, y, 0.8 * R, 0xffd290, alpha);
  const ring = 2 * R * (0.28 + 0.72 * q);
  g.circle(x, y, ring).stroke({ width: 2.5, color: 0xf1b472, alpha });
  for (let j = 0; j < 14; j += 1) {
    const a = P + (j * TAU) / 14;
    const c = Math.cos(a);
    const s = Math.sin(a);
    g.moveTo(x + 0.7 * ring * c, y + 0.7 * ring * s)
      .lineTo(x + 1.08 * ring * c, y + 1.08 * ring * s)
      .stroke({ width: 2, color: j % 2 === 0 ? 0xffc46a : 0xef926e, alpha, cap: 'round' });
  }
};

const bigbangRings = [0xc0c5ff, 0xe8b4f2, 0x91d9ed];

const bigbang: DrawMark = ({ g, discs }, { mark, fade, u, reduced }) => {
  const { x, y, radius: R, phase: P } = mark;
  const { q, strength } = burst(mark, u, reduced);
  const alpha = strength * fade;
  softDisc(discs, x, y, 0.8 * R, 0xbd9bff, alpha);
  const ring = 3.2 * R * (0.28 + 0.72 * q);
  bigbangRings.forEach((color, j) => {
    g.circle(x, y, ring * 0.82 ** j).stroke({ width: 1.3, color, alpha });
  });
  for (let j = 0; j < 20; j += 1) {
    const a = P + (j * TAU) / 20;
    const r = ring * (0.9 + 0.12 * Math.sin(3 * j + P));
    star(g, x + r * Math.cos(a), y + r * Math.sin(a), 4.5, 0xffe6b8, alpha, a);
  }
};

const curtainColours = [0x75f5bd, 0x8fddf2, 0xc29bf6];
const curtainAlphas = [0.35, 0.24, 0.16];

const aurora: DrawMark = ({ g, discs }, { mark, index: i, fade, u, firstPhase: P0 }) => {
  const { x, y, radius: R } = mark;
  const height = R * (2.1 + 0.45 * Math.sin(0.17 * i + 0.25 * u + P0));
  const sway = 13 * Math.sin(0.3 * i + 0.35 * u + P0);
  for (let c = 0; c < 3; c += 1) {
    const x0 = x + 3 * (c - 1);
    g.moveTo(x0, y + 10)
      .bezierCurveTo(x0, y - 0.35 * height, x0 + sway, y - 0.65 * height, x0 + sway, y - height)
      .stroke({ width: 9, color: curtainColours[c]!, alpha: curtainAlphas[c]! * fade, cap: 'round' });
  }
  softDisc(discs, x, y, 7, 0xc4ffe1, fade);
};

const glow: DrawMark = ({ discs }, { mark: { x, y, radius: R }, fade }) => {
  softDisc(discs, x, y, 1.1 * R, 0xf0b95c, 0.5 * fade);
  softDisc(discs, x, y, 0.35 * R, 0xffe7a0, 0.7 * fade);
  discs.dot(x, y, 4, 0xd29436, fade);
  discs.dot(x, y, 1.8, 0xffffdf, fade);
};

const bloom: DrawMark = ({ g, discs }, { mark: { x, y, radius: R, phase: P }, fade, pulse: d }) => {
  softDisc(discs, x, y, 1.35 * R, 0xe897bd, 0.38 * fade);
  softDisc(discs, x, y, 0.6 * R, 0xffcf8d, 0.6 * fade);
  star(g, x, y, 8 + 5 * d, 0xaa69b0, fade, P);
  star(g, x, y, 5 + 4 * d, 0xfff0d0, fade, P);
};

const starlight: DrawMark = ({ g, discs }, { mark: { x, y }, fade, pulse: d }) => {
  softDisc(discs, x, y, 22, 0x9278d8, fade);
  star(g, x, y, 7 + 5 * d, 0x7f6ac0, fade, Math.PI / 4);
  star(g, x, y, 5 + 4 * d, 0xfff4c0, fade, Math.PI / 4);
};

const halo: DrawMark = ({ g, discs }, { mark: { x, y, radius: R }, fade, pulse: d }) => {
  softDisc(discs, x, y, 1.1 * R, 0xd99a50, 0.5 * fade);
  g.circle(x, y, 0.75 * R).stroke({ width: 5, color: 0xbe8c47, alpha: 0.8 * d * fade });
  g.circle(x, y, 0.75 * R).stroke({ width: 2, color: 0xffeaba, alpha: 0.8 * d * fade });
};

const rays: DrawMark = ({ g }, { mark: { x, y, radius: R, phase: P }, fade }) => {
  for (let k = -2; k <= 2; k += 1) {
    const length = R * (1.6 + 0.5 * Math.sin(P + k));
    ray(g, x, y, up + 0.26 * k, length, 7 - Math.abs(k), k % 2 === 0 ? 0xe6b461 : 0xffe9b7, 0.34 * fade);
  }
};

const flare: DrawMark = ({ g, discs }, { mark: { x, y, radius: R }, fade }) => {
  softDisc(discs, x, y, R, 0xd5a166, 0.6 * fade);
  g.moveTo(x - 2.3 * R, y)
    .lineTo(x + 2.3 * R, y)
    .stroke({ width: 3.5, color: 0xbf853e, alpha: fade, cap: 'round' });
  g.moveTo(x - 2.3 * R, y)
    .lineTo(x + 2.3 * R, y)
    .stroke({ width: 1.5, color: 0xffe6bd, alpha: fade, cap: 'round' });
  star(g, x, y, 0.6 * R, 0xfff7dc, fade);
  // ghosts down the line from the mark, as a lens throws them
  for (let j = 1; j <= 3; j += 1) {
    g.circle(x + 0.45 * R * j, y + 0.3 * R * j, 0.08 * R * (1 + j)).stroke({ width: 1.2, color: 0xa9d6de, alpha: 0.7 * fade });
  }
};

const sparkle: DrawMark = ({ g }, { mark: { x, y, phase: P }, index, fade, pulse: d }) => {
  const sx = x + 8 * Math.sin(P);
  const sy = y + 10 * Math.cos(P);
  star(g, sx, sy, 5 + 5 * d, 0xaf8048, d * fade);
  star(g, sx, sy, 3 + 5 * d, index % 2 === 0 ? 0xffd58b : 0xfff3d1, d * fade);
};

const shimmer: DrawMark = ({ g }, { mark: { x, y, radius: R, phase: P }, index, fade, pulse: d, u }) => {
  const body = index % 2 === 0 ? 0x5cabae : 0xbc945d;
  const light = index % 2 === 0 ? 0xc1fffa : 0xfff2cd;
  for (let j = 0; j < 3; j += 1) {
    const a = P + (j * TAU) / 3 + 0.6 * u;
    const ex = x + 0.4 * R * Math.cos(a);
    const ey = y + 0.4 * R * Math.sin(a);
    g.ellipse(ex, ey, 5, 3).fill({ color: body, alpha: d * fade });
    g.ellipse(ex - 1, ey - 1, 2, 1.1).fill({ color: light, alpha: d * fade });
  }
};

const haze: DrawMark = ({ discs }, { mark: { x, y, radius: R, phase: P }, fade, u }) => {
  softDisc(discs, x, y, 1.5 * R, 0xd7a86d, 0.2 * fade);
  for (let j = 0; j < 2; j += 1) {
    const side = j === 0 ? -1 : 1;
    const dx = side * 0.35 * R + 6 * Math.sin(0.5 * u + P + j);
    const dy = -0.15 * R + 4 * Math.cos(0.4 * u + P + 2 * j);
    discs.dot(x + dx, y + dy, 2.4, 0xffe4a8, 0.8 * fade);
  }
};

const fog: DrawMark = ({ discs }, { mark: { x, y, radius: R, phase: P }, fade, u }) => {
  softDisc(discs, x + 10 * Math.sin(0.2 * u + P), y, 1.4 * R, 0x94acbd, 0.35 * fade);
  softDisc(discs, x, y - 0.3 * R, 0.9 * R, 0xf2f5f5, 0.5 * fade);
};

const smoke: DrawMark = ({ discs }, { mark: { x, y, radius: R, phase: P }, fade, u }) => {
  softDisc(discs, x + 0.35 * R * Math.sin(0.5 * u + P), y - 0.25 * R, 1.1 * R, 0x697687, 0.4 * fade);
  softDisc(discs, x, y - 0.85 * R, 0.8 * R, 0xa4abb4, 0.3 * fade);
};

const shadow: DrawMark = ({ discs }, { mark: { x, y, radius: R }, fade }) => {
  softDisc(discs, x + 8, y + 12, R, 0x35415c, 0.4 * fade);
};

const outline: DrawMark = ({ g }, { mark: { x, y, radius: R }, fade }) => {
  g.circle(x, y, 0.55 * R).stroke({ width: 2.2, color: 0x637db5, alpha: fade });
  g.circle(x, y, 0.75 * R).stroke({ width: 2.2, color: 0xd5c3ff, alpha: fade });
};

/** The three places behind a mark along its direction that trail and echo draw at. */
function behind(mark: EffectParticle, k: number, u: number): { x: number; y: number } {
  const back = mark.radius * k * 0.35 + 3 * Math.sin(u + mark.phase);
  return { x: mark.x - back * Math.cos(mark.angle), y: mark.y - back * Math.sin(mark.angle) };
}

const trail: DrawMark = ({ discs }, { mark, fade, u }) => {
  for (let k = 1; k <= 3; k += 1) {
    const { x, y } = behind(mark, k, u);
    const alpha = (1 - 0.25 * k) * fade;
    softDisc(discs, x, y, 8 - k, 0x46b9c7, alpha);
    discs.dot(x, y, 3, 0x3a99bd, alpha);
  }
};

const echo: DrawMark = ({ g }, { mark, fade, u }) => {
  for (let k = 1; k <= 3; k += 1) {
    const { x, y } = behind(mark, k, u);
    g.circle(x, y, mark.radius * (0.25 + 0.13 * k)).stroke({ width: 2, color: 0x9473ca, alpha: (1 - 0.25 * k) * fade });
  }
};

const prismColours = [0xe080a6, 0x7acb9b, 0x6e9edb];

const prism: DrawMark = ({ g }, { mark: { x, y, radius: R }, fade }) => {
  prismColours.forEach((color, k) => ray(g, x, y, up + 0.25 * (k - 1), R, 4, color, fade));
};

const glitchColours = [0xdd66ac, 0x55b9c4, 0x8375d1];

const glitch: DrawMark = ({ g }, { mark: { x, y, radius: R, phase: P }, fade, u }) => {
  // jumps twice a second, holding its place in between
  const step = Math.floor(2 * u);
  glitchColours.forEach((color, k) => {
    const w = 17 + 4 * k;
    const dx = 0.45 * R * Math.sin(P + 1.7 * step + 2.1 * k);
    g.rect(x + dx - w / 2, y + 5 * (k - 1) - 1.5, w, 3).fill({ color, alpha: fade });
  });
};

/**
 * Screen effects whose picture is made only of the colours under them: marks of their own
 * would be what they blur or pixelate, hiding the picture, so they lay none and the effect
 * on the picture shows where they were painted.
 */
export const unmarkedEffects = ['blur', 'pixelate'] as const;
type MarkedEffect = Exclude<EffectName, 'lightning' | (typeof unmarkedEffects)[number]>;

/** How each effect other than lightning and the unmarked ones draws one mark. */
const markDrawers: Readonly<Record<MarkedEffect, DrawMark>> = {
  particles,
  explosion,
  aurora,
  bigbang,
  glow,
  starlight,
  bloom,
  halo,
  rays,
  flare,
  sparkle,
  shimmer,
  haze,
  fog,
  smoke,
  shadow,
  outline,
  trail,
  echo,
  prism,
  glitch,
};

/** How one mark of the effect is drawn; nothing for lightning, drawn whole, and the unmarked effects. */
export function markDrawer(effect: EffectName): DrawMark | undefined {
  return Object.hasOwn(markDrawers, effect) ? markDrawers[effect as MarkedEffect] : undefined;
}
