import { strokePasses } from './lightScheme';
import { sidedOval } from '../drawing/sidedOval';
import type { Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import { LightView, type FixtureAnimator, type FixtureFrame } from './LightView';
import type { PolylinePoint } from './lightScheme';
import type { Sprite } from 'pixi.js';
import { dotPiece, glowPiece, stepAlpha, stepPlace, stepScale } from './steppedMotion';
import { moonbeamLayout, type Column, type MoonbeamLayout, type Thread } from './moonbeamLayout';

/** The breathing's highest factor: settled light is drawn this strong and dimmed by alpha. */
const breathTop = 1.12;
const moonBlue = 0xa5b8ff;
const threadBlue = 0x93a8ff;
/** A new ripple every half of this, s. */
const rippleS = 6;
/** A ripple spreads from 0.6 to 2.7 of the half-width; its ring is drawn at the middle of that. */
const ringMid = 1.65;

const breath = (col: Column, f: FixtureFrame) => (f.reduced ? 1 : 1 + 0.12 * Math.sin(0.4 * f.c + col.phase));
const twinkle = (t: Thread, f: FixtureFrame) => (f.reduced ? 0.8 : 0.55 + 0.45 * Math.sin(f.c * t.rate + t.phase));

/** The column's shape at growth a: drawn length, half-width and foot. */
function shapeOf(col: Column, a: number) {
  const E = col.length * a;
  return { E, w: col.width * (0.9 + 0.25 * a), fx: col.x + col.lean * E, fy: col.y + E };
}

/** The wash of the column, narrowing to three quarters at its foot. */
function drawWash(g: Graphics, col: Column, a: number, k: number): void {
  const { E, w } = shapeOf(col, a);
  for (let i = 0; i < 6; i += 1) {
    const q0 = i / 6;
    const q1 = (i + 1) / 6;
    const x0 = col.x + col.lean * E * q0;
    const x1 = col.x + col.lean * E * q1;
    const w0 = w * (1 - 0.25 * q0);
    const w1 = w * (1 - 0.25 * q1);
    g.poly([x0 - w0, col.y + E * q0, x0 + w0, col.y + E * q0, x1 + w1, col.y + E * q1, x1 - w1, col.y + E * q1]);
    g.fill({ color: moonBlue, alpha: 0.13 * k * (1 - q0) ** 1.2 });
  }
}

/** One thread in its two halves at strength k. */
function drawThread(g: Graphics, col: Column, t: Thread, a: number, k: number): void {
  const { E, w } = shapeOf(col, a);
  const R = E * t.reach;
  const at = (q: number) => ({ x: col.x + col.lean * R * q + 0.9 * t.across * w * (1 - 0.25 * q), y: col.y + R * q });
  for (const q0 of [0, 0.5]) {
    const p0 = at(q0);
    g.moveTo(p0.x, p0.y);
    for (let j = 1; j <= 4; j += 1) {
      const p = at(q0 + (0.5 * j) / 4);
      g.lineTo(p.x, p.y);
    }
    g.stroke({ color: threadBlue, width: 1.2, cap: 'round', alpha: 0.6 * t.strength * k * (1 - 0.85 * q0) });
  }
}

/** The pool where the column lands. */
function drawPool(g: Graphics, col: Column, a: number, k: number): void {
  if (a <= 0.75) return;
  const e = clamp((a - 0.75) / 0.25);
  const { w, fx, fy } = shapeOf(col, a);
  for (let i = 0; i < 6; i += 1) g.ellipse(fx, fy, 1.8 * w * (1 - i / 6), 0.4 * w * (1 - i / 6)).fill({ color: moonBlue, alpha: 0.08 * k * e });
}

/** The sides of a settled ripple's ring. */
const ringSides = 32;

/** A closed ring of `ringSides` points round (0, 0) of radii (rx, ry). */
function ringPoints(rx: number, ry: number): number[] {
  return sidedOval(0, 0, rx, ry, ringSides);
}

/** Where ripple j stands in its cycle, 0 to 1. */
const rippleAt = (col: Column, f: FixtureFrame, j: number) => (((f.c / rippleS + col.phase / (2 * Math.PI) + 0.5 * j) % 1) + 1) % 1;

export class MoonbeamView extends LightView<Column, MoonbeamLayout> {
  constructor(stroke: Stroke) {
    super(stroke, 'moonbeam', moonbeamLayout);
  }

  protected fixtures(layout: MoonbeamLayout): readonly Column[] {
    return layout.columns;
  }

  protected override polyline(layout: MoonbeamLayout): readonly PolylinePoint[] {
    return layout.edge;
  }

  /** `drawEdge`: the pale edge, or a single glint for one point. */
  protected override drawPolyline(g: Graphics, points: readonly PolylinePoint[], count: number): void {
    if (count === 0) return;
    if (count === 1) {
      g.circle(points[0]!.x, points[0]!.y, 4).fill({ color: 0xdfe8ff, alpha: 0.4 });
      return;
    }
    strokePasses(g, points, count, [
      [0, 0x9fb2ff, 9, 0.16],
      [0, 0xb9c8ff, 3.5, 0.4],
      [0, 0xffffff, 1.3, 0.95],
    ]);
  }

  /** The dust rising from the foot to the top, each grain twinkling: drawn as sprites while growing, as pieces once settled. */
  private dust(col: Column, f: FixtureFrame, grains?: readonly { dot: Sprite; across: Sprite; down: Sprite }[]): void {
    const { E, w } = shapeOf(col, f.a);
    const motes = this.layer('motes').glows;
    col.dust.forEach((d, i) => {
      const r = f.reduced ? d.phase : (((d.phase + 0.04 * f.c * d.climb) % 1) + 1) % 1;
      const h = 1 - r;
      const x = col.x + col.lean * E * h + 0.85 * d.across * w * (1 - 0.25 * h);
      const y = col.y + E * h * f.a;
      const k = f.reduced ? 0.7 : 0.55 + 0.45 * Math.sin(1.7 * f.c + 9 * d.phase);
      const P = Math.sin(Math.PI * r) * k * f.a;
      const grain = grains?.[i];
      if (grain) {
        stepPlace(grain.dot, x, y);
        stepAlpha(grain.dot, 0.9 * P);
        const cross = k > 0.85;
        grain.across.visible = cross;
        grain.down.visible = cross;
        if (cross) {
          for (const g of [grain.across, grain.down]) {
            stepPlace(g, x, y);
            stepAlpha(g, 0.5 * P);
          }
        }
        return;
      }
      motes.dot(x, y, 1.2 * d.size, 0xdfe7ff, 0.9 * P);
      if (k > 0.85) {
        motes.glow(x, y, 3.2 * d.size, 0.8, 0xffffff, 0.5 * P);
        motes.glow(x, y, 0.8, 3.2 * d.size, 0xffffff, 0.5 * P);
      }
    });
  }

  protected drawFixture(col: Column, _i: number, f: FixtureFrame): void {
    const k = col.strength * breath(col, f);
    drawWash(this.layer('wash').moving, col, f.a, k);
    const threads = this.layer('threads').moving;
    for (const t of col.threads) drawThread(threads, col, t, f.a, k * twinkle(t, f));
    const rings = this.layer('rings').moving;
    drawPool(rings, col, f.a, k);
    if (!f.reduced && f.a > 0.75) {
      const e = clamp((f.a - 0.75) / 0.25);
      const { w, fx, fy } = shapeOf(col, f.a);
      for (const j of [0, 1]) {
        const r = rippleAt(col, f, j);
        const rx = w * (0.6 + 2.1 * r);
        rings.ellipse(fx, fy, rx, 0.22 * rx).stroke({ color: threadBlue, width: 1.1, alpha: 0.6 * (1 - r) * Math.min(1, 6 * r) * e * k });
      }
    }
    this.dust(col, f);
  }

  /** A settled column: wash, threads and pool drawn once and dimmed by alpha; the ripples are rings scaled out. */
  protected settleFixture(col: Column, _i: number, f: FixtureFrame): FixtureAnimator {
    const k0 = col.strength * breathTop;
    // Six quads: fewer vertices drawn directly than a texture's worth of pixels.
    const wash = this.layer('wash').piece(false);
    drawWash(wash, col, 1, k0);
    const threadLayer = this.layer('threads');
    const threads = col.threads.map((t) => {
      const g = threadLayer.piece();
      drawThread(g, col, t, 1, k0);
      return { t, g };
    });
    const rings = this.layer('rings');
    // The pool breathes with the wash: it is drawn into the same piece, above it, on the rings layer.
    const pool = rings.piece();
    drawPool(pool, col, 1, k0);
    const { w, fx, fy } = shapeOf(col, 1);
    const ripples = f.reduced
      ? []
      : [0, 1].map(() => {
          const g = rings.piece(false);
          // Drawn at the middle of its spread, so the line is 1.1 px wide half-way out; a ring of few sides is round enough at its size.
          g.poly(ringPoints(w * ringMid, 0.22 * w * ringMid)).stroke({ color: threadBlue, width: 1.1 });
          g.position.set(fx, fy);
          return g;
        });
    const motes = this.layer('motes');
    const grains = col.dust.map((d) => ({
      dot: dotPiece(motes, 1.2 * d.size, 0xdfe7ff),
      across: glowPiece(motes, col.x, col.y, 0xffffff, 3.2 * d.size, 0.8),
      down: glowPiece(motes, col.x, col.y, 0xffffff, 0.8, 3.2 * d.size),
    }));
    return (fr) => {
      const b = breath(col, fr) / breathTop;
      stepAlpha(wash, b);
      stepAlpha(pool, b);
      for (const { t, g } of threads) stepAlpha(g, b * twinkle(t, fr));
      ripples.forEach((g, j) => {
        const r = rippleAt(col, fr, j);
        stepScale(g, (0.6 + 2.1 * r) / ringMid);
        stepAlpha(g, 0.6 * (1 - r) * Math.min(1, 6 * r) * col.strength * breath(col, fr));
      });
      this.dust(col, fr, grains);
    };
  }
}
