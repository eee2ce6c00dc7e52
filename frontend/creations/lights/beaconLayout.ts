import { pointAtDistance } from '../../model/pointAtDistance';
import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';
import type { Stroke } from '../../model/Stroke';
import { strokeLength } from '../../model/strokeLength';

/** At most this many towers on one stroke. */
export const maxTowers = 8;

export interface Tower {
  /** The foot, world px. */
  readonly x: number;
  readonly y: number;
  /** px along the stroke. */
  readonly at: number;
  /** Full height, px. */
  readonly height: number;
  /** Beam length, px. */
  readonly reach: number;
  /** Beam turning rate, rad/s, either way. */
  readonly spin: number;
  /** The beam's angle at birth, radians. */
  readonly turn: number;
  /** radians */
  readonly phase: number;
  /** Stroke ms. */
  readonly bornAt: number;
}

export interface TrailPoint {
  readonly x: number;
  readonly y: number;
  /** Stroke ms. */
  readonly time: number;
  /** px along the stroke. */
  readonly distance: number;
}

export interface BeaconLayout {
  readonly towers: readonly Tower[];
  /** The dotted path the signal runs along; none for a one-point stroke. */
  readonly trail: readonly TrailPoint[];
}

/** Lattice towers along the stroke and the trail between them. */
export function beaconLayout(stroke: Pick<Stroke, 'points' | 'seed'>): BeaconLayout {
  const next = seededRandom(stroke.seed);
  const towers: Tower[] = [];
  for (const s of resampleStroke(stroke, (q) => 150 + 90 * q.speed)) {
    if (towers.length >= maxTowers) break;
    const v = s.speed;
    const p = s.pressure;
    const height = (76 + 34 * (1 - v) + 12 * next()) * (0.85 + 0.3 * p);
    const reach = 150 + 90 * (1 - v) + 40 * next();
    const rate = 0.5 + 0.35 * next();
    const spin = rate * (next() < 0.5 ? -1 : 1);
    const turn = 2 * Math.PI * next();
    const phase = 2 * Math.PI * next();
    towers.push({ x: s.x, y: s.y, at: s.distance, height, reach, spin, turn, phase, bornAt: s.time + 60 });
  }
  const L = strokeLength(stroke);
  const trail: TrailPoint[] = [];
  if (L > 0) {
    const step = Math.max(14, L / 200);
    for (let k = 0; k * step <= L + step / 2; k += 1) {
      const at = pointAtDistance(stroke, k * step);
      trail.push({ x: at.x, y: at.y, time: at.time, distance: at.distance });
    }
  }
  return { towers, trail };
}

/** The signal's pace: it leaves each tower this long after the one before, and takes this long over a link, s. */
export const relayGapS = 1.7;
export const relayLinkS = 1.5;

/** The relay cycle for n towers, s. */
export const relayCycle = (n: number): number => relayGapS * (n - 1) + relayLinkS;

/**
 * The links the signal runs on at stroke age `age` (s): link r (tower r to
 * r + 1) with its progress 0 to 1, once its far tower is born.
 */
export function relayLinks(towers: readonly Pick<Tower, 'bornAt'>[], age: number): { link: number; progress: number }[] {
  const n = towers.length;
  if (n < 2) return [];
  const o = age % relayCycle(n);
  const out: { link: number; progress: number }[] = [];
  for (let r = 0; r < n - 1; r += 1) {
    const c = (o - relayGapS * r) / relayLinkS;
    if (c < 0 || c > 1) continue;
    if (age * 1000 < towers[r + 1]!.bornAt) continue;
    out.push({ link: r, progress: c });
  }
  return out;
}

/** The trail's position at a distance along the stroke, interpolated between its points. */
export function trailAt(trail: readonly TrailPoint[], distance: number): { x: number; y: number } {
  const n = trail.length;
  if (distance <= trail[0]!.distance) return trail[0]!;
  if (distance >= trail[n - 1]!.distance) return trail[n - 1]!;
  let lo = 0;
  let hi = n - 1;
  while (hi - lo > 1) {
    const mid = (lo + hi) >> 1;
    if (trail[mid]!.distance <= distance) lo = mid;
    else hi = mid;
  }
  const a = trail[lo]!;
  const b = trail[hi]!;
  const f = b.distance > a.distance ? (distance - a.distance) / (b.distance - a.distance) : 0;
  return { x: a.x + (b.x - a.x) * f, y: a.y + (b.y - a.y) * f };
}

/** One end of a tower's beam: its way along x (+1 or -1), its length px and its facing factor. */
export interface BeamEnd {
  /** Which end of the beam: +1 or -1. */
  readonly end: 1 | -1;
  readonly way: 1 | -1;
  readonly length: number;
  readonly facing: number;
}

/**
 * The two ends of a beam turned to φ (radians; 0 under reduced motion) at
 * light l: an end turned toward or away from the viewer looks short, and
 * the end toward the viewer is the thicker. Ends shorter than 6 px are left out.
 */
export function beamEnds(reach: number, phi: number, l: number): BeamEnd[] {
  const out: BeamEnd[] = [];
  const cos = Math.cos(phi);
  const sin = Math.sin(phi);
  for (const e of [1, -1] as const) {
    const way = (e * (cos >= 0 ? 1 : -1)) as 1 | -1;
    const length = reach * (0.12 + 0.88 * Math.abs(cos)) * l;
    if (length < 6) continue;
    const facing = (e === 1 && sin > 0) || (e === -1 && sin < 0) ? 1 : 0.7;
    out.push({ end: e, way, length, facing });
  }
  return out;
}

/** The lamp's brightness at φ and light l; sin² φ is 0.2 under reduced motion. */
export const lampBrightness = (phi: number, l: number, reduced: boolean): number => (0.35 + 0.65 * (reduced ? 0.2 : Math.sin(phi) ** 2)) * l;
