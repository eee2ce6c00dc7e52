import type { Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { mixColour } from '../drawing/mixColour';
import { stepAlpha } from './steppedMotion';
import { LightView, type FixtureAnimator, type FixtureFrame } from './LightView';
import { neonColours, neonLayout, tubeRuns, tubeWidths, type NeonLayout, type TubePoint, type TubeRun } from './neonLayout';

/** The gas follows the glass this far behind, ms. */
const gasLagMs = 90;
/** The filling glow stays at the tube's end this long after the gas reaches it, ms. */
const fillEndMs = 350;
/** The hum's highest factor: settled gas and halo are drawn this bright and dimmed by alpha. */
const humTop = 1.035;

const halo = [
  [46, 0.026],
  [31, 0.04],
  [20, 0.06],
  [11, 0.09],
] as const;

const round = { cap: 'round', join: 'round' } as const;

/** The tube as one fixture at its first point, born with the stroke, and its clips, each born when the glass reaches it. */
type TubePart =
  | { readonly part: 'tube'; readonly x: number; readonly y: number; readonly bornAt: number; readonly layout: NeonLayout }
  | { readonly part: 'clip'; readonly x: number; readonly y: number; readonly bornAt: number; readonly nx: number; readonly ny: number; readonly half: number };

/** The clips on the tube: where each sits, across the tube, and when the glass reaches it. */
function clipsOf(layout: NeonLayout): TubePart[] {
  const tube = layout.tube;
  const out: TubePart[] = [];
  if (tube.length < 2) return out;
  for (const at of layout.clips) {
    let i = 1;
    while (i < tube.length - 1 && tube[i]!.distance < at) i += 1;
    const a = tube[i - 1]!;
    const b = tube[i]!;
    const span = b.distance - a.distance;
    const k = span > 0 ? (at - a.distance) / span : 0;
    const len = Math.hypot(b.x - a.x, b.y - a.y) || 1;
    const reached = tube[i - 1]!.distance >= at ? tube[i - 1]! : b;
    out.push({
      part: 'clip',
      x: a.x + (b.x - a.x) * k,
      y: a.y + (b.y - a.y) * k,
      bornAt: reached.time,
      nx: -(b.y - a.y) / len,
      ny: (b.x - a.x) / len,
      half: 0.5 * tubeWidths[b.thick] + 4,
    });
  }
  return out;
}

/** A clip across the tube: a dark bar with a screw at each end. */
function drawClip(g: Graphics, c: Extract<TubePart, { part: 'clip' }>): void {
  const { x, y, nx, ny, half } = c;
  g.moveTo(x - half * nx, y - half * ny)
    .lineTo(x + half * nx, y + half * ny)
    .stroke({ color: 0x1d2025, width: 2.4, cap: 'round' });
  for (const e of [-1, 1])
    g.circle(x + e * half * nx, y + e * half * ny, 1.5)
      .fill({ color: 0x9aa1ab })
      .stroke({ color: 0x1d2025, width: 0.6, alpha: 0.8 });
}

/** A settled tube is drawn in stretches of about this length, px, each kept as a texture of its own. */
const stretchPx = 160;

/** A run cut to a stretch of the tube; `head` and `tail`: whether its ends are the run's own, capped round. */
interface RunPiece {
  readonly run: TubeRun;
  readonly head: boolean;
  readonly tail: boolean;
}

/** The runs cut into stretches of the tube, each stretch sharing its first point with the one before. */
function stretchesOf(layout: NeonLayout, runs: readonly TubeRun[]): RunPiece[][] {
  const tube = layout.tube;
  const cuts = [tube[0]!.distance];
  for (const p of tube) if (p.distance - cuts[cuts.length - 1]! >= stretchPx) cuts.push(p.distance);
  cuts.push(Infinity);
  const out: RunPiece[][] = [];
  for (let k = 0; k + 1 < cuts.length; k += 1) {
    const from = cuts[k]!;
    const to = cuts[k + 1]!;
    const pieces: RunPiece[] = [];
    for (const run of runs) {
      const points = run.points.filter((p) => p.distance >= from && p.distance <= to);
      if (points.length < 2) continue;
      pieces.push({ run: { thick: run.thick, points }, head: points[0] === run.points[0], tail: points[points.length - 1] === run.points[run.points.length - 1] });
    }
    if (pieces.length > 0) out.push(pieces);
  }
  return out;
}

/** The half disc a round cap adds past `end`, away from `from`. */
function roundCap(g: Graphics, end: TubePoint, from: TubePoint, width: number, colour: number, alpha: number): void {
  const a = Math.atan2(end.y - from.y, end.x - from.x);
  const r = width / 2;
  const n = Math.max(4, Math.ceil(r));
  const pts: number[] = [];
  for (let i = 0; i <= n; i += 1) {
    const t = a - Math.PI / 2 + (Math.PI * i) / n;
    pts.push(end.x + r * Math.cos(t), end.y + r * Math.sin(t));
  }
  g.poly(pts).fill({ color: colour, alpha });
}

/** `strokeRuns` of a stretch: cut ends butt, so that stretches meet without overlapping; the runs' own ends round. */
function strokePieces(g: Graphics, pieces: readonly RunPiece[], extra: number, colour: number, alpha: number, share = 1): void {
  for (const { run, head, tail } of pieces) {
    const pts = run.points;
    const width = share * tubeWidths[run.thick] + extra;
    g.moveTo(pts[0]!.x, pts[0]!.y);
    for (let i = 1; i < pts.length; i += 1) g.lineTo(pts[i]!.x, pts[i]!.y);
    g.stroke({ color: colour, width, alpha, cap: 'butt', join: 'round' });
    if (head) roundCap(g, pts[0]!, pts[1]!, width, colour, alpha);
    if (tail) roundCap(g, pts[pts.length - 1]!, pts[pts.length - 2]!, width, colour, alpha);
  }
}

function strokeRuns(g: Graphics, runs: readonly TubeRun[], extra: number, colour: number, alpha: number): void {
  for (const run of runs) {
    const pts = run.points;
    g.moveTo(pts[0]!.x, pts[0]!.y);
    for (let i = 1; i < pts.length; i += 1) g.lineTo(pts[i]!.x, pts[i]!.y);
    g.stroke({ color: colour, width: tubeWidths[run.thick] + extra, alpha, ...round });
  }
}

/** How many tube points have been reached `lag` ms after their time. */
function reached(tube: readonly TubePoint[], age: number, lag: number, reduced: boolean): number {
  if (reduced) return tube.length;
  let n = 0;
  while (n < tube.length && tube[n]!.time + lag <= age) n += 1;
  return n;
}

/** The hum on the world clock; steady under reduced motion. */
const humAt = (layout: NeonLayout, f: FixtureFrame) => (f.reduced ? 1 : 1 + 0.035 * Math.sin(7.3 * f.worldTime + layout.hum) * Math.sin(1.9 * f.worldTime + 0.7 * layout.hum));

/** The glass of the laid points, dead stretches included. */
function drawGlass(g: Graphics, layout: NeonLayout, laid: number): void {
  const runs = tubeRuns(layout, laid, false);
  strokeRuns(g, runs, 3.2, 0x2a2d36, 0.85);
  strokeRuns(g, runs, 0.6, 0x434853, 0.9);
}

/** The glowing gas of the gassed points and its halo, dead stretches left dark. */
function drawGas(haloLayer: Graphics, gas: Graphics, layout: NeonLayout, gassed: number, hum: number): void {
  if (gassed < 2) return;
  const colour = neonColours[layout.colour]!;
  const runs = tubeRuns(layout, gassed, true);
  for (const [extra, alpha] of halo) strokeRuns(haloLayer, runs, extra, colour, alpha * hum);
  strokeRuns(gas, runs, 3, colour, 0.55 * hum);
  strokeRuns(gas, runs, 0, mixColour(colour, 0xffffff, 0.12), 1);
  for (const run of runs) {
    const pts = run.points;
    gas.moveTo(pts[0]!.x, pts[0]!.y);
    for (let i = 1; i < pts.length; i += 1) gas.lineTo(pts[i]!.x, pts[i]!.y);
    gas.stroke({ color: mixColour(colour, 0xffffff, 0.82), width: 0.42 * tubeWidths[run.thick], ...round });
  }
}

/** The electrodes at the tube's start and, once it is laid whole, at its end. */
function drawElectrodes(g: Graphics, layout: NeonLayout, laid: number, ends: 'both' | 'start' | 'end' = 'both'): void {
  const tube = layout.tube;
  const electrode = (end: TubePoint, away: TubePoint) => {
    const len = Math.hypot(end.x - away.x, end.y - away.y) || 1;
    const ux = (end.x - away.x) / len;
    const uy = (end.y - away.y) / len;
    const ox = end.x + 6 * ux;
    const oy = end.y + 6 * uy;
    g.moveTo(end.x, end.y)
      .lineTo(ox, oy)
      .stroke({ color: 0x20232a, width: tubeWidths[end.thick] + 4.4, cap: 'round' });
    g.moveTo(end.x, end.y - 0.8)
      .lineTo(ox, oy - 0.8)
      .stroke({ color: 0x6b7280, width: 1.2, alpha: 0.8 });
    g.moveTo(ox, oy)
      .lineTo(ox + 5 * ux, oy + 5 * uy + 4)
      .stroke({ color: 0x20232a, width: 1.2 });
  };
  if (ends !== 'end') electrode(tube[0]!, tube[Math.min(2, tube.length - 1)]!);
  if (ends !== 'start' && laid === tube.length) electrode(tube[tube.length - 1]!, tube[Math.max(0, tube.length - 3)]!);
}

export class NeonView extends LightView<TubePart, NeonLayout> {
  private partsOf: { layout: NeonLayout; parts: readonly TubePart[] } | undefined;

  constructor(stroke: Stroke) {
    super(stroke, 'neon', neonLayout);
  }

  protected fixtures(layout: NeonLayout): readonly TubePart[] {
    if (this.partsOf?.layout !== layout) {
      const first = layout.tube[0];
      this.partsOf = { layout, parts: first ? [{ part: 'tube', x: first.x, y: first.y, bornAt: 0, layout }, ...clipsOf(layout)] : [] };
    }
    return this.partsOf.parts;
  }

  /** The tube once it is gassed whole and the filling glow has left its end; a clip at once. */
  protected override settlesAt(t: TubePart): number {
    if (t.part === 'clip') return 0;
    const tube = t.layout.tube;
    return tube[tube.length - 1]!.time + gasLagMs + fillEndMs;
  }

  protected drawFixture(t: TubePart, _i: number, f: FixtureFrame): void {
    if (t.part === 'clip') {
      drawClip(this.layer('fittings').moving, t);
      return;
    }
    const layout = t.layout;
    const laid = reached(layout.tube, f.age, 0, f.reduced);
    if (laid < 2) return;
    const gassed = reached(layout.tube, f.age, gasLagMs, f.reduced);
    const haloLayer = this.layer('halo').moving;
    drawGlass(this.layer('glass').moving, layout, laid);
    drawGas(haloLayer, this.layer('gas').moving, layout, gassed, humAt(layout, f));
    const end = layout.tube[layout.tube.length - 1]!;
    if (gassed < layout.tube.length || f.age < end.time + gasLagMs + fillEndMs) {
      const front = layout.tube[Math.max(0, gassed - 1)]!;
      const colour = mixColour(neonColours[layout.colour]!, 0xffffff, 0.5);
      for (let k = 0; k < 5; k += 1) haloLayer.circle(front.x, front.y, 15 - 2.6 * k).fill({ color: colour, alpha: 0.05 });
    }
    drawElectrodes(this.layer('fittings').moving, layout, laid);
  }

  /** A settled tube: glass and fittings once; gas and halo drawn once and dimmed by the hum. */
  protected settleFixture(t: TubePart): FixtureAnimator {
    if (t.part === 'clip') {
      drawClip(this.layer('fittings').still, t);
      return () => {};
    }
    const layout = t.layout;
    const n = layout.tube.length;
    if (n < 2) return () => {};
    const glass = this.layer('glass');
    for (const pieces of stretchesOf(layout, tubeRuns(layout, n, false))) {
      glass.newStretch();
      strokePieces(glass.still, pieces, 3.2, 0x2a2d36, 0.85);
      strokePieces(glass.still, pieces, 0.6, 0x434853, 0.9);
    }
    const lit: Graphics[] = [];
    const colour = neonColours[layout.colour]!;
    for (const pieces of stretchesOf(layout, tubeRuns(layout, n, true))) {
      const haloPiece = this.layer('halo').piece();
      for (const [extra, alpha] of halo) strokePieces(haloPiece, pieces, extra, colour, alpha * humTop);
      const gas = this.layer('gas').piece();
      strokePieces(gas, pieces, 3, colour, 0.55 * humTop);
      strokePieces(gas, pieces, 0, mixColour(colour, 0xffffff, 0.12), 1);
      strokePieces(gas, pieces, 0, mixColour(colour, 0xffffff, 0.82), 1, 0.42);
      lit.push(haloPiece, gas);
    }
    const fittings = this.layer('fittings');
    // Each electrode is a still of its own, kept apart from the tube's other end.
    fittings.newStretch();
    drawElectrodes(fittings.still, layout, n, 'start');
    fittings.newStretch();
    drawElectrodes(fittings.still, layout, n, 'end');
    fittings.newStretch();
    return (f) => {
      const alpha = humAt(layout, f) / humTop;
      for (const g of lit) stepAlpha(g, alpha);
    };
  }
}
