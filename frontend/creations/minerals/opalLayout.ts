import { seededRandom } from '../../model/seededRandom';
import { strokeLength } from '../../model/strokeLength';
import { isSinglePoint, samplesEvery, tau, type MineralStroke } from './mineralScheme';

export const opalCap = 44;
/** A nodule grows over this, ms. */
export const noduleGrowMs = 480;

export interface SeamPoint {
  readonly x: number;
  readonly y: number;
  readonly time: number;
}

/** A patch of colour or a pin spark, in the nodule's turned frame (shares of its radii). */
export interface OpalPatch {
  readonly across: number;
  readonly along: number;
  /** Share of the smaller radius. */
  readonly size: number;
  /** turns */
  readonly hue: number;
  /** Hue creep, turns a second (0 for a spark). */
  readonly drift: number;
  readonly phase: number;
}

export interface OpalNodule {
  readonly x: number;
  readonly y: number;
  /** px */
  readonly rx: number;
  readonly ry: number;
  readonly patches: readonly OpalPatch[];
  readonly sparks: readonly OpalPatch[];
  /** rad */
  readonly turn: number;
  /** A black opal. */
  readonly dark: boolean;
  readonly phase: number;
  readonly bornAt: number;
}

export interface OpalLayout {
  readonly nodules: readonly OpalNodule[];
  readonly seam: readonly SeamPoint[];
}

/** Nodules along a dark seam, each showing play of colour. */
export function opalLayout(stroke: MineralStroke): OpalLayout {
  const rnd = seededRandom(stroke.seed);
  const single = isSinglePoint(stroke);
  const length = strokeLength(stroke);
  const seam = samplesEvery(stroke, () => Math.max(5, length / 300)).map((s) => ({ x: s.x, y: s.y, time: s.time }));
  const nodules: OpalNodule[] = [];
  for (const s of samplesEvery(stroke, (q) => 15 + 20 * q.speed)) {
    if (nodules.length >= opalCap) break;
    const rx = (7.5 + 4 * s.pressure + 3 * (1 - s.speed) + 2.5 * rnd()) * (single ? 1.5 : 1);
    const patches = Array.from({ length: 5 }, () => ({
      across: (2 * rnd() - 1) * 0.55,
      along: (2 * rnd() - 1) * 0.55,
      size: 0.18 + 0.12 * rnd(),
      hue: rnd(),
      drift: (rnd() < 0.5 ? -1 : 1) * (0.04 + 0.06 * rnd()),
      phase: tau * rnd(),
    }));
    const sparks = Array.from({ length: 3 }, () => ({ across: (2 * rnd() - 1) * 0.7, along: (2 * rnd() - 1) * 0.7, size: 0.05, hue: rnd(), drift: 0, phase: tau * rnd() }));
    const ry = rx * (0.62 + 0.2 * rnd());
    const turn = s.angle + (rnd() - 0.5) * 0.8;
    const dark = rnd() < 0.25;
    const phase = tau * rnd();
    nodules.push({ x: s.x, y: s.y, rx, ry, patches, sparks, turn, dark, phase, bornAt: s.time + 60 });
  }
  return { nodules, seam };
}
