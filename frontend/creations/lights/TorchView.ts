import type { Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { LightView, type FixtureAnimator, type FixtureFrame } from './LightView';
import { flameShape } from './lightScheme';
import { torchLayout, type Torch } from './torchLayout';

/** The flare has settled to within 0.2 % of the flame by then, ms after birth. */
const flareSettledMs = 300 + 350 * 6;

/** The stick and its head at growth a. */
function drawWood(g: Graphics, t: Torch, a: number): void {
  const ux = Math.sin(t.lean);
  const uy = -Math.cos(t.lean);
  const nx = Math.cos(t.lean);
  const ny = Math.sin(t.lean);
  const length = a * t.height;
  const tx = t.x + ux * length;
  const ty = t.y + uy * length;
  const s = 2.6 + 0.03 * t.height;
  g.moveTo(t.x, t.y)
    .lineTo(tx, ty)
    .stroke({ color: 0x4e3622, width: s + 1.6, cap: 'round' });
  g.moveTo(t.x, t.y).lineTo(tx, ty).stroke({ color: 0x8c6a45, width: s, cap: 'round' });
  const hx = -0.22 * s * nx;
  const hy = -0.22 * s * ny;
  g.moveTo(t.x + hx, t.y + hy)
    .lineTo(tx + hx, ty + hy)
    .stroke({ color: 0xc09a68, width: Math.max(0.7, 0.3 * s), alpha: 0.8, cap: 'round' });
  for (const at of [0.8, 0.9]) {
    const bx = t.x + ux * length * at;
    const by = t.y + uy * length * at;
    g.moveTo(bx - 0.75 * s * nx, by - 0.75 * s * ny)
      .lineTo(bx + 0.75 * s * nx, by + 0.75 * s * ny)
      .stroke({ color: 0x5d636c, width: 2.2 });
    const rx = bx + ux * 0.5;
    const ry = by + uy * 0.5;
    g.moveTo(rx - 0.6 * s * nx, ry - 0.6 * s * ny)
      .lineTo(rx + 0.6 * s * nx, ry + 0.6 * s * ny)
      .stroke({ color: 0xa6adb6, width: 0.8, alpha: 0.8 });
  }
  const b = t.bulk * (0.6 + 0.4 * a);
  const cx = tx + ux * 0.7 * b;
  const cy = ty + uy * 0.7 * b;
  // 14-point oval, b across and 1.35 b along the stick
  for (let i = 0; i < 14; i += 1) {
    const q = (i / 14) * 2 * Math.PI;
    const across = Math.cos(q) * b;
    const along = Math.sin(q) * 1.35 * b;
    const px = cx + nx * across + ux * along;
    const py = cy + ny * across + uy * along;
    if (i === 0) g.moveTo(px, py);
    else g.lineTo(px, py);
  }
  g.closePath().fill({ color: 0x3b2a1e }).stroke({ color: 0x24180f, width: 1 });
  for (const along of [-0.6, 0, 0.6]) {
    const half = b * Math.sqrt(Math.max(0, 1 - (along / 1.35) ** 2));
    const px = cx + ux * along * b;
    const py = cy + uy * along * b;
    g.moveTo(px - nx * half, py - ny * half)
      .lineTo(px + nx * half, py + ny * half)
      .stroke({ color: 0x6e4f33, width: 1.1, alpha: 0.9 });
  }
}

/** Where the flame stands: the base 1.1 b beyond the top of the stick at growth a. */
function flameBase(t: Torch, a: number): { x: number; y: number; b: number } {
  const b = t.bulk * (0.6 + 0.4 * a);
  const reach = a * t.height + 1.1 * b;
  return { x: t.x + Math.sin(t.lean) * reach, y: t.y - Math.cos(t.lean) * reach, b };
}

const tongueColour = 0xf07a22;
const inner = [
  [0.6, 0.78, 0.8, 0xffa52a, 0.92],
  [0.3, 0.5, 0.5, 0xffd966, 0.95],
  [0, 0.26, 0.28, 0xfff4c8, 1],
] as const;

/** The flare R: the flame bursts up to 1.55 times its height when lit at 300 ms and settles with a 350 ms time constant. */
export const torchFlare = (tau: number): number => 1 + 0.55 * Math.exp(-Math.max(0, tau - 300) / 350);

/** Flicker F, flare R, the tongues' heights and the bend of the tip. */
interface FlameMotion {
  F: number;
  R: number;
  bend: number;
  tongues: [number, number];
}

/** Filled again for every torch, so that a frame makes nothing new. */
const motion: FlameMotion = { F: 1, R: 1, bend: 0, tongues: [0.5, 0.5] };

function flameMotion(t: Torch, f: FixtureFrame): FlameMotion {
  const { c } = f;
  const r = t.rate;
  const still = f.reduced;
  const F = still ? 1 : 1 + 0.12 * Math.sin(c * r + t.phase) + 0.08 * Math.sin(2.1 * c * r + 1.7 * t.phase) + 0.05 * Math.sin(3.7 * c * r + 0.6 * t.phase);
  const R = still ? 1 : torchFlare(f.tau);
  const bend = still ? 0 : 0.16 * Math.sin(0.6 * c * r + t.phase) + 0.07 * Math.sin(1.7 * c * r + t.phase);
  motion.F = F;
  motion.R = R;
  motion.bend = bend;
  motion.tongues[0] = still ? 0.5 : 0.5 + 0.1 * Math.sin(1.9 * c * r - 1 + t.phase);
  motion.tongues[1] = still ? 0.5 : 0.5 + 0.1 * Math.sin(1.9 * c * r + 1 + t.phase);
  return motion;
}

export class TorchView extends LightView<Torch, Torch[]> {
  constructor(stroke: Stroke) {
    super(stroke, 'torch', torchLayout);
  }

  protected fixtures(layout: Torch[]): readonly Torch[] {
    return layout;
  }

  protected override settlesAt(): number {
    return flareSettledMs;
  }

  /** `burn`: the whole torch, drawn afresh while it grows and lights. */
  protected drawFixture(t: Torch, _i: number, f: FixtureFrame): void {
    const { a, l } = f;
    drawWood(this.layer('wood').moving, t, a);
    const base = flameBase(t, a);
    const m = flameMotion(t, f);
    const h = t.flame * l * m.F * m.R;
    if (h <= 0.5) return;
    const k = m.bend * h + 0.6 * t.lean * h;
    const w = 1.15 * t.bulk;
    const fire = this.layer('fire').moving;
    fire.circle(base.x - Math.sin(t.lean) * 0.4 * base.b, base.y + Math.cos(t.lean) * 0.4 * base.b, 0.75 * base.b).fill({ color: 0xff8a2a, alpha: 0.5 * l });
    flameShape(fire, base.x, base.y, base.x + k, h, 1.15 * w);
    fire.fill({ color: 0xe85a1a, alpha: 0.88 });
    m.tongues.forEach((th, j) => {
      const sign = j === 0 ? -1 : 1;
      const bx = base.x + sign * 0.7 * w;
      flameShape(fire, bx, base.y, base.x + sign * 0.8 * w + 0.3 * k, h * th, 0.55 * w);
      fire.fill({ color: tongueColour, alpha: 0.82 });
    });
    for (const [tip, height, width, colour, alpha] of inner) {
      flameShape(fire, base.x, base.y, base.x + tip * k, height * h, width * w);
      fire.fill({ color: colour, alpha });
    }
    this.drawSparks(t, f, base.x, base.y, h, k, w);
    this.drawLight(t, f, base.x, base.y, h, k);
  }

  /** Embers and smoke: sprites placed every frame, growing or settled. */
  private drawSparks(t: Torch, f: FixtureFrame, bx: number, by: number, h: number, k: number, w: number): void {
    const { c, l } = f;
    if (f.reduced || l <= 0.4) return;
    const fire = this.layer('fire').glows;
    for (let i = 0; i < t.embers; i += 1) {
      const q = (((c / (1.8 + 0.5 * i) + (t.phase / (2 * Math.PI)) * (i + 1)) % 1) + 1) % 1;
      const x = bx + 1.3 * k * q + 1.2 * w * q * Math.sin(7 * q + 2.3 * i + t.phase);
      fire.dot(x, by - h * (0.45 + 1.5 * q), 1.3 * (1 - 0.7 * q), 0xffb347, 0.9 * (1 - q) * l);
    }
    const smoke = this.layer('smoke').glows;
    for (let i = 0; i < 2; i += 1) {
      const q = (((c / (3.4 + i) + (t.phase / (2 * Math.PI)) * (i + 1)) % 1) + 1) % 1;
      const x = bx + k + 1.4 * w * q * Math.sin(5 * q + i);
      smoke.dot(x, by - 1.05 * h - 1.5 * h * q, w * (0.6 + 1.1 * q), 0x6b625c, 0.07 * (1 - q) * Math.min(1, 10 * q) * l);
    }
  }

  /** The light while the torch grows and lights: glows placed every frame. */
  private drawLight(t: Torch, f: FixtureFrame, bx: number, by: number, h: number, k: number): void {
    const { c, l } = f;
    const j = f.reduced ? 1 : 1 + 0.08 * Math.sin(0.9 * c * t.rate + t.phase);
    const light = this.layer('light').glows;
    const cx = bx + 0.4 * k;
    const cy = by - 0.45 * h;
    light.stack(cx, cy, 2.5 * h + 14, 18, 0xff9a3c, 0.015 * l * j);
    light.stack(cx, cy, 1.1 * h, 6, 0xffd27a, 0.05 * l * j);
    light.glow(t.x, t.y + 1, 0.85 * t.height, 0.2 * t.height, 0xffa04a, 0.22 * l * j);
  }

  /** A settled torch: the wood once, the flame as pieces that stretch and lean, its glows as sprites that flicker by alpha. */
  protected settleFixture(t: Torch): FixtureAnimator {
    drawWood(this.layer('wood').still, t, 1);
    const base = flameBase(t, 1);
    const fireLayer = this.layer('fire');
    fireLayer.still.circle(base.x - Math.sin(t.lean) * 0.4 * base.b, base.y + Math.cos(t.lean) * 0.4 * base.b, 0.75 * base.b).fill({ color: 0xff8a2a, alpha: 0.5 });
    const h0 = t.flame;
    const w = 1.15 * t.bulk;
    const lean = 0.6 * t.lean * h0;
    const light = this.layer('light');
    // The glows stand where the settled flame puts them; they flicker by alpha.
    const cx = base.x + 0.4 * lean;
    const cy = base.y - 0.45 * h0;
    const wide = light.glowPiece(cx, cy, 2.5 * h0 + 14, 2.5 * h0 + 14, 0xff9a3c);
    const near = light.glowPiece(cx, cy, 1.1 * h0, 1.1 * h0, 0xffd27a);
    const pool = light.glowPiece(t.x, t.y + 1, 0.85 * t.height, 0.2 * t.height, 0xffa04a);
    // Each flame piece is drawn at the settled height with its base at its origin.
    const tongues = [-1, 1].map((sign) => {
      const g = fireLayer.piece();
      flameShape(g, 0, 0, sign * 0.1 * w + 0.3 * lean, 0.5 * h0, 0.55 * w);
      g.fill({ color: tongueColour, alpha: 0.82 });
      g.position.set(base.x + sign * 0.7 * w, base.y);
      return g;
    });
    const flame = fireLayer.piece();
    flameShape(flame, 0, 0, lean, h0, 1.15 * w);
    flame.fill({ color: 0xe85a1a, alpha: 0.88 });
    for (const [tip, height, width, colour, alpha] of inner) {
      flameShape(flame, 0, 0, tip * lean, height * h0, width * w);
      flame.fill({ color: colour, alpha });
    }
    flame.position.set(base.x, base.y);
    return (fr: FixtureFrame) => {
      const m = flameMotion(t, fr);
      const stretch = m.F * m.R;
      // The tip moves by bend x height: a shear of the flame about its base.
      flame.scale.y = stretch;
      flame.skew.x = -Math.asin(Math.max(-0.9, Math.min(0.9, m.bend)));
      tongues[0]!.scale.y = (stretch * m.tongues[0]) / 0.5;
      tongues[1]!.scale.y = (stretch * m.tongues[1]) / 0.5;
      const j = fr.reduced ? 1 : 1 + 0.08 * Math.sin(0.9 * fr.c * t.rate + t.phase);
      wide.alpha = 18 * 0.015 * j;
      near.alpha = 6 * 0.05 * j;
      pool.alpha = 0.22 * j;
      const h = h0 * stretch;
      this.drawSparks(t, fr, base.x, base.y, h, m.bend * h + 0.6 * t.lean * h, w);
    };
  }
}
