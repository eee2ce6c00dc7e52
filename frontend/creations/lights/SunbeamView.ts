import { strokePasses } from './lightScheme';
import { sidedOval } from '../drawing/sidedOval';
import type { Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import type { Sprite } from 'pixi.js';
import { dotPiece, stepAlpha, stepPlace } from './steppedMotion';
import { LightView, type FixtureAnimator, type FixtureFrame } from './LightView';
import type { PolylinePoint } from './lightScheme';
import { sunbeamLayout, type Shaft, type SunbeamLayout } from './sunbeamLayout';

/** The shimmer's highest factor: a settled shaft is drawn this strong and dimmed by alpha. */
const shimmerTop = 1.32;

const passes = [
  [1, 0.2, 0xffc94d],
  [0.5, 0.15, 0xffe08a],
] as const;

const shimmer = (s: Shaft, f: FixtureFrame) => (f.reduced ? 1 : 1 + 0.22 * Math.sin(f.c * s.rate + s.phase) + 0.1 * Math.sin(2.3 * f.c * s.rate + 1.7 * s.phase));

/** The sides of a pool's rings. */
const poolSides = 20;

/** The corners of an oval of `poolSides` sides round (x, y) of radii (rx, ry). */
function oval(x: number, y: number, rx: number, ry: number): number[] {
  return sidedOval(x, y, rx, ry, poolSides);
}

/** `fall`: the shaft at drawn length E with strength k, and (into `pool`) its pool on the ground once it has nearly landed. */
function drawShaft(g: Graphics, s: Shaft, a: number, k: number, pool = g): void {
  const E = s.length * a;
  const xq = (q: number) => s.x + s.slant * E * q;
  const yq = (q: number) => s.y + E * q;
  const wq = (q: number) => s.width + s.fan * E * q;
  for (const [spread, alpha, colour] of passes) {
    for (let i = 0; i < 10; i += 1) {
      const q0 = i / 10;
      const q1 = (i + 1) / 10;
      g.poly([xq(q0) - spread * wq(q0), yq(q0), xq(q0) + spread * wq(q0), yq(q0), xq(q1) + spread * wq(q1), yq(q1), xq(q1) - spread * wq(q1), yq(q1)]);
      g.fill({ color: colour, alpha: alpha * k * (1 - q0) ** 1.3 });
    }
  }
  if (a <= 0.7) return;
  const e = clamp((a - 0.7) / 0.3);
  const w = wq(1);
  // Rings of few sides: round enough this faint, and few enough vertices to batch.
  for (let i = 0; i < 7; i += 1) pool.poly(oval(xq(1), yq(1), 1.5 * w * (1 - i / 7), 0.32 * w * (1 - i / 7))).fill({ color: 0xffc94d, alpha: 0.07 * k * e });
}

export class SunbeamView extends LightView<Shaft, SunbeamLayout> {
  constructor(stroke: Stroke) {
    super(stroke, 'sunbeam', sunbeamLayout);
  }

  protected fixtures(layout: SunbeamLayout): readonly Shaft[] {
    return layout.shafts;
  }

  protected override polyline(layout: SunbeamLayout): readonly PolylinePoint[] {
    return layout.seam;
  }

  /** `drawSeam`: a bright seam, or a single glint for one point. */
  protected override drawPolyline(g: Graphics, points: readonly PolylinePoint[], count: number): void {
    if (count === 0) return;
    if (count === 1) {
      g.circle(points[0]!.x, points[0]!.y, 5).fill({ color: 0xfff0c0, alpha: 0.35 });
      return;
    }
    strokePasses(g, points, count, [
      [0, 0xffc94d, 12, 0.16],
      [0, 0xffdb78, 6, 0.3],
      [0, 0xfffbea, 2, 0.9],
    ]);
  }

  /** The motes drifting down the shaft. */
  private motes(s: Shaft, f: FixtureFrame, dots?: readonly Sprite[]): void {
    const E = s.length * f.a;
    const dust = this.layer('dust').glows;
    s.motes.forEach((m, i) => {
      const q = (((m.along + 0.012 * f.c * m.drift) % 1) + 1) % 1;
      const w = s.width + s.fan * E * q;
      const sway = f.reduced ? 0 : 3 * Math.sin(0.5 * f.c + m.phase);
      const twinkle = f.reduced ? 0.7 : 0.6 + 0.4 * Math.sin(1.1 * f.c + m.phase);
      const x = s.x + s.slant * E * q + 0.85 * m.across * w + sway;
      const alpha = 0.85 * Math.sin(Math.PI * q) * twinkle * f.a;
      const dot = dots?.[i];
      if (dot) {
        stepPlace(dot, x, s.y + E * q);
        stepAlpha(dot, alpha);
      } else dust.dot(x, s.y + E * q, 1.3, 0xffe9a0, alpha);
    });
  }

  protected drawFixture(s: Shaft, _i: number, f: FixtureFrame): void {
    drawShaft(this.layer('shafts').moving, s, f.a, s.strength * shimmer(s, f));
    this.motes(s, f);
  }

  /** A settled shaft is drawn once and shimmers by alpha; its motes are sprites. */
  protected settleFixture(s: Shaft): FixtureAnimator {
    const shafts = this.layer('shafts');
    // Held, the shaft's two passes and the pool's faint rings, faded as one, would come out paler
    // where many shafts overlap: they are drawn directly, in few vertices.
    const piece = shafts.piece(false);
    const pool = shafts.piece(false);
    drawShaft(piece, s, 1, s.strength * shimmerTop, pool);
    const dots = s.motes.map(() => dotPiece(this.layer('dust'), 1.3, 0xffe9a0));
    return (f) => {
      const alpha = shimmer(s, f) / shimmerTop;
      stepAlpha(piece, alpha);
      stepAlpha(pool, alpha);
      this.motes(s, f, dots);
    };
  }
}
