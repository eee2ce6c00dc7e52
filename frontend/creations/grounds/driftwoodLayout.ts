import { clamp } from '../../model/clamp';
import { pointAtDistance } from '../../model/pointAtDistance';
import { seededRandom } from '../../model/seededRandom';
import { strokeLength } from '../../model/strokeLength';
import { byY, latest, tau, type GroundStroke } from './groundScheme';

export const driftwoodCap = 36;
const round2 = (v: number) => Math.round(v * 100) / 100;

/** A limb in the piece's own frame: its spine and half-widths at 16 stations. */
export interface Limb {
  /** Flat (along, across) pairs, px. */
  readonly spine: readonly number[];
  /** Half-width at each station, px. */
  readonly half: readonly number[];
}

/** A piece of driftwood resting at (x, y) along `angle`, floating in from (fromX, fromY). */
export interface DriftPiece {
  readonly x: number;
  readonly y: number;
  readonly angle: number;
  readonly length: number;
  readonly limbs: readonly Limb[];
  /** Knots at fractions of the main limb. */
  readonly knots: readonly number[];
  readonly fromX: number;
  readonly fromY: number;
  readonly spin: number;
  readonly sway: number;
  readonly swayPhase: number;
  readonly tone: number;
  /** ms */
  readonly drift: number;
  readonly born: number;
  readonly phase: number;
}

export interface DriftwoodLayout {
  readonly pieces: readonly DriftPiece[];
  readonly phase: number;
  readonly settlesAt: number;
}

/** The 16 stations of a limb, bunched toward its ends. */
const stations = Array.from({ length: 16 }, (_, k) => (1 - Math.cos((Math.PI * k) / 15)) / 2);

function mainLimb(rnd: () => number, c: number, h: number): Limb {
  const thick = c * (0.066 + 0.04 * h + 0.02 * rnd());
  const bend = c * (0.05 + 0.1 * h + 0.03 * rnd());
  const swellAt = rnd();
  const swell = rnd() * (0.2 + 0.3 * h);
  const ripple = rnd() * tau;
  const taper = (rnd() < 0.5 ? -1 : 1) * (0.25 + 0.35 * rnd());
  const spine: number[] = [];
  const half: number[] = [];
  for (const f of stations) {
    spine.push((f - 0.5) * c, bend * (Math.sin(Math.PI * f) * 0.7 + 0.3 * Math.sin(2 * Math.PI * f + ripple)));
    const end = Math.max(0.05, Math.sqrt(Math.max(0, 1 - Math.abs(2 * f - 1) ** 3.4)));
    half.push(round2(thick * (1 + taper * (f - 0.5)) * (1 + swell * Math.exp(-(((f - swellAt) / 0.15) ** 2))) * end));
  }
  return { spine: spine.map(round2), half };
}

function sideLimb(rnd: () => number, main: Limb, c: number, at: number): Limb {
  const i = Math.round(at * 15);
  const ox = main.spine[2 * i]!;
  const oy = main.spine[2 * i + 1]!;
  const turn = (rnd() < 0.5 ? -1 : 1) * (0.5 + 0.55 * rnd());
  const length = c * (0.26 + 0.24 * rnd());
  // A side limb leaves the trunk at about half its width, so it reads as a branch.
  const root = main.half[i]! * 0.55;
  const spine: number[] = [];
  const half: number[] = [];
  for (const f of stations) {
    spine.push(round2(ox + Math.cos(turn) * length * f), round2(oy + Math.sin(turn) * length * f));
    half.push(round2(root * (1 - 0.85 * f)));
  }
  return { spine, half };
}

export function driftwoodLayout(stroke: GroundStroke): DriftwoodLayout {
  const rnd = seededRandom(stroke.seed);
  const phase = tau * rnd();
  const arrival = (rnd() < 0.5 ? 0 : Math.PI) + (rnd() - 0.5) * 0.8;
  const length = strokeLength(stroke);
  const tap = length <= 1;
  const pieces: DriftPiece[] = [];
  let d = 0;
  while (pieces.length < driftwoodCap) {
    const a = pointAtDistance(stroke, d);
    const h = clamp(0.6 * a.pressure + 0.4 * (1 - clamp(a.speed)));
    let c = 44 + 44 * h + 12 * rnd();
    if (!tap) {
      const rest = length - d;
      if (pieces.length > 0 && rest < 0.4 * c) break;
      c = Math.min(c, Math.max(1.05 * rest, 0.55 * c));
    }
    const main = mainLimb(rnd, c, h);
    const limbs = [main];
    const sideCount = h > 0.55 ? (rnd() < 0.7 ? 2 : 1) : rnd() < 0.45 ? 1 : 0;
    let last = -1;
    for (let k = 0; k < sideCount; k += 1) {
      const at = Math.max(0.3 + 0.4 * rnd(), last + 0.18);
      last = at;
      limbs.push(sideLimb(rnd, main, c, Math.min(0.9, at)));
    }
    const knots: number[] = [];
    if (rnd() < 0.35 + 0.4 * h) knots.push(round2(0.2 + 0.6 * rnd()));
    if (rnd() < 0.35 * h) knots.push(round2(0.2 + 0.6 * rnd()));
    const b = pointAtDistance(stroke, Math.min(length, d + c));
    const mid = pointAtDistance(stroke, Math.min(length, d + c / 2));
    const across = (rnd() - 0.5) * 1.1 * main.half[8]!;
    const chord = tap ? 0 : Math.atan2(b.y - a.y, b.x - a.x);
    const angle = chord + (rnd() - 0.5) * 0.6 * (tap ? 1.4 : 1);
    const back = 34 + 26 * rnd() + 0.2 * c;
    const x = mid.x - Math.sin(chord) * across;
    const y = mid.y + Math.cos(chord) * across;
    pieces.push({
      x: round2(x),
      y: round2(y),
      angle: round2(angle),
      length: round2(c),
      limbs,
      knots,
      fromX: round2(x - Math.cos(arrival) * back),
      fromY: round2(y - Math.sin(arrival) * back * 0.6),
      spin: round2((rnd() - 0.5) * 1.1),
      sway: round2(5 + 7 * rnd()),
      swayPhase: round2(tau * rnd()),
      tone: Math.floor(6 * rnd()),
      drift: Math.round(1000 + 5 * c),
      born: a.time,
      phase: round2(tau * rnd()),
    });
    if (tap) break;
    d += 0.9 * c + 4 + 36 * clamp(a.speed) ** 2;
    if (d >= length) break;
  }
  return { pieces: byY(pieces), phase, settlesAt: latest(pieces.map((p) => p.born + p.drift)) };
}
