import type { Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { easeOutCubic } from '../drawing/easing';
import { LightView, type FixtureAnimator, type FixtureFrame } from './LightView';
import { candelabraLayout, taperLightFromMs, taperLighting, taperLightMs, taperRingGapMs, type Stand, type Taper } from './candelabraLayout';
import { flameShape } from './lightScheme';
import { glowPiece, stepAlpha } from './steppedMotion';

/** Silver and brass: dark, main and light. */
const metals = [
  { dark: 0x666e7c, main: 0xbac2ce, light: 0xf6f9fd },
  { dark: 0x8c6628, main: 0xd4a748, light: 0xfff0b8 },
] as const;

type Metal = (typeof metals)[number];

const flames = [
  [1, 1, 0xf0922f, 0.88],
  [0.62, 0.72, 0xf8cc62, 0.94],
  [0.3, 0.36, 0xfff3cf, 1],
] as const;

/** Where the stand's tapers stand at growth a: the stem top, then each arm's cup, left before right. */
function cups(st: Stand, H: number, a: number): { x: number; y: number }[] {
  const out = [{ x: st.x, y: st.y - 0.7 * H }];
  for (let k = 1; k <= st.pairs; k += 1) {
    const r = H * (0.17 + 0.16 * (k - 1)) * st.sweep;
    for (const s of [-1, 1]) out.push({ x: st.x + s * r * a, y: st.y - H * (0.62 - 0.05 * (k - 1)) });
  }
  return out;
}

/** The foot, stem, knops and arms of a stand of drawn height H at growth a. */
function drawStand(g: Graphics, st: Stand, H: number, a: number, m: Metal): void {
  const { x, y } = st;
  const f = Math.max(2.4, 0.035 * H);
  g.ellipse(x, y, 0.17 * H, 0.035 * H)
    .fill({ color: m.main })
    .stroke({ color: m.dark, width: 1, alpha: 0.8 });
  g.poly([x - f, y - 0.2 * H, x + f, y - 0.2 * H, x + 0.12 * H, y - 0.01 * H, x - 0.12 * H, y - 0.01 * H])
    .fill({ color: m.main })
    .stroke({ color: m.dark, width: 0.8, alpha: 0.7 });
  g.moveTo(x - 0.5 * f, y - 0.19 * H)
    .lineTo(x - 0.09 * H, y - 0.02 * H)
    .stroke({ color: m.light, width: 0.9, alpha: 0.8 });
  g.moveTo(x, y - 0.2 * H)
    .lineTo(x, y - 0.7 * H)
    .stroke({ color: m.dark, width: f + 1.2, cap: 'round' });
  g.moveTo(x, y - 0.2 * H)
    .lineTo(x, y - 0.7 * H)
    .stroke({ color: m.main, width: f, cap: 'round' });
  g.moveTo(x - 0.25 * f, y - 0.2 * H)
    .lineTo(x - 0.25 * f, y - 0.7 * H)
    .stroke({ color: m.light, width: Math.max(0.7, 0.3 * f), alpha: 0.85 });
  for (const at of [0.3, 0.46, 0.62]) {
    g.ellipse(x, y - at * H, 1.9 * f, 1.5 * f)
      .fill({ color: m.main })
      .stroke({ color: m.dark, width: 0.8, alpha: 0.8 });
    g.ellipse(x - 0.5 * f, y - at * H - 0.4 * f, 0.7 * f, 0.5 * f).fill({ color: m.light, alpha: 0.7 });
  }
  for (let k = 1; k <= st.pairs; k += 1) {
    const r = H * (0.17 + 0.16 * (k - 1)) * st.sweep;
    const root = y - H * (0.46 - 0.09 * (k - 1));
    const cup = y - H * (0.62 - 0.05 * (k - 1));
    for (const s of [-1, 1]) {
      const ex = x + s * r * a;
      const arm = (dy: number, inward: number) =>
        g.moveTo(x, root + dy).bezierCurveTo(x + 0.5 * s * r, root + 0.12 * H + dy, ex - s * inward, root + 0.07 * H + dy, ex - s * inward, cup + dy);
      arm(0, 0).stroke({ color: m.dark, width: 0.9 * f + 1.2, cap: 'round' });
      arm(0, 0).stroke({ color: m.main, width: 0.9 * f, cap: 'round' });
      arm(-1, 0.6).stroke({ color: m.light, width: Math.max(0.6, 0.25 * f), alpha: 0.75, cap: 'round' });
      g.circle(x + 0.15 * s * r, root + 0.02 * H, 0.7 * f)
        .fill({ color: m.main })
        .stroke({ color: m.dark, width: 0.8 });
    }
  }
}

/** `taper` without its flame: the cup (metal) and the candle (wax). Returns the wick's top. */
function drawTaper(metal: Graphics, wax: Graphics, t: Taper, cx: number, cy: number, H: number, a: number, m: Metal): { x: number; y: number } {
  const u = Math.max(2.2, 0.036 * H);
  metal
    .poly([cx - 1.5 * u, cy, cx + 1.5 * u, cy, cx + 0.8 * u, cy + 1.2 * u, cx - 0.8 * u, cy + 1.2 * u])
    .fill({ color: m.main })
    .stroke({ color: m.dark, width: 0.8 });
  metal
    .ellipse(cx, cy, 1.7 * u, 0.5 * u)
    .fill({ color: m.light, alpha: 0.85 })
    .stroke({ color: m.dark, width: 0.7, alpha: 0.7 });
  const h = 0.2 * H * t.wax * a;
  wax.rect(cx - 0.8 * u, cy - h, 1.6 * u, h).fill({ color: 0xf6ecd2 });
  wax.rect(cx + 0.1 * u, cy - h, 0.7 * u, h).fill({ color: 0xd9ccaa, alpha: 0.7 });
  wax.ellipse(cx, cy - h, 0.8 * u, 0.3 * u).fill({ color: 0xfff6dc });
  wax
    .moveTo(cx - 0.45 * u, cy - h)
    .lineTo(cx - 0.45 * u, cy - h + h * (0.25 + t.drip))
    .stroke({ color: 0xfff6dc, width: 0.45 * u, alpha: 0.9, cap: 'round' });
  wax
    .moveTo(cx, cy - h)
    .lineTo(cx, cy - h - 0.9 * u)
    .stroke({ color: 0x3a2d22, width: 0.8 });
  return { x: cx, y: cy - h - 0.9 * u };
}

/** Flicker F and the tip's offset; steady under reduced motion. */
function flicker(t: Taper, f: FixtureFrame, u: number): { F: number; tip: number } {
  if (f.reduced) return { F: 1, tip: 0 };
  const c = f.c;
  return {
    F: 1 + 0.09 * Math.sin(c * t.rate + t.phase) + 0.05 * Math.sin(2.4 * c * t.rate + 1.4 * t.phase),
    tip: 0.5 * u * Math.sin(0.7 * c * t.rate + t.phase),
  };
}

/** Three nested teardrops from the wick, each tip moved by its share of the offset. */
function drawFlame(g: Graphics, bx: number, by: number, h: number, u: number, tip: number): void {
  for (const [e, height, colour, alpha] of flames) {
    flameShape(g, bx, by, bx + e * tip, height * h, 0.85 * u * e, 1.1, 0.7, 0.3 * tip);
    g.fill({ color: colour, alpha });
  }
}

export class CandelabraView extends LightView<Stand, Stand[]> {
  constructor(stroke: Stroke) {
    super(stroke, 'candelabra', candelabraLayout);
  }

  protected fixtures(layout: Stand[]): readonly Stand[] {
    return layout;
  }

  /** Once the outermost pair is lit. */
  protected override settlesAt(st: Stand): number {
    return Math.max(this.row.growMs, taperLightFromMs + taperRingGapMs * st.pairs + taperLightMs);
  }

  private glow(H: number, wick: { x: number; y: number }, h: number, l: number, F: number): void {
    this.layer('light').glows.stack(wick.x, wick.y - h / 2, 0.5 * H * l, 7, 0xffd27a, 0.016 * F);
  }

  protected drawFixture(st: Stand, _i: number, f: FixtureFrame): void {
    const H = st.height * (0.5 + 0.5 * f.a);
    const m = metals[st.metal];
    const metal = this.layer('metal').moving;
    drawStand(metal, st, H, f.a, m);
    const u = Math.max(2.2, 0.036 * H);
    cups(st, H, f.a).forEach((cup, i) => {
      const t = st.tapers[i]!;
      const wick = drawTaper(metal, this.layer('wax').moving, t, cup.x, cup.y, H, f.a, m);
      const l = f.reduced ? 1 : easeOutCubic(taperLighting(i, f.tau));
      if (l <= 0.02) return;
      const { F, tip } = flicker(t, f, u);
      const h = 0.15 * H * l * F;
      drawFlame(this.layer('fire').moving, wick.x, wick.y, h, u, tip);
      this.glow(H, wick, h, l, F);
    });
  }

  /** A settled stand: metal and wax once; each flame a piece stretched by its flicker and leaned by its tip. */
  protected settleFixture(st: Stand): FixtureAnimator {
    const H = st.height;
    const m = metals[st.metal];
    const metal = this.layer('metal').still;
    drawStand(metal, st, H, 1, m);
    const u = Math.max(2.2, 0.036 * H);
    const h0 = 0.15 * H;
    const fire = this.layer('fire');
    const light = this.layer('light');
    const lit = cups(st, H, 1).map((cup, i) => {
      const wick = drawTaper(metal, this.layer('wax').still, st.tapers[i]!, cup.x, cup.y, H, 1, m);
      const piece = fire.piece();
      drawFlame(piece, 0, 0, h0, u, 0);
      piece.position.set(wick.x, wick.y);
      // The glow's centre moves with the flame's height by less than a pixel: it stays put.
      const glow = glowPiece(light, wick.x, wick.y - h0 / 2, 0xffd27a, 0.5 * H);
      return { piece, glow, taper: st.tapers[i]! };
    });
    return (f) => {
      for (const { piece, glow, taper } of lit) {
        const { F, tip } = flicker(taper, f, u);
        const sy = Math.round(F * 128) / 128;
        const skew = Math.round(-Math.atan(tip / (h0 * F)) * 256) / 256;
        if (piece.scale.y !== sy) piece.scale.y = sy;
        if (piece.skew.x !== skew) piece.skew.x = skew;
        stepAlpha(glow, 7 * 0.016 * F);
      }
    };
  }
}
