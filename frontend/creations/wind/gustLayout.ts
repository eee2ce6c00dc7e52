import type { Stroke, StrokeSample } from '../../model/Stroke';
import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';
import { strokeLength } from '../../model/strokeLength';
import { smoothKeepingEnds } from './windShapes';

export const gustStreakCap = 18;
export const gustTapPx = 14;

export interface GustStreak {
  /** Where along the stroke it starts, px, and its length, px. */
  readonly start: number;
  readonly length: number;
  /** Stroke time it is launched, ms. */
  readonly launchAt: number;
  /** Lateral scale px, lane -1 to 1, flare, bow. */
  readonly scale: number;
  readonly lane: number;
  readonly flare: number;
  readonly bow: number;
  /** The curl at its end: length px and tightness. */
  readonly curlLength: number;
  readonly tightness: number;
  readonly halfWidth: number;
  /** Speed along its spine, px/s; fade time constant, ms. */
  readonly rush: number;
  readonly fadeMs: number;
}

export interface GustFleck {
  readonly angle: number;
  readonly radius: number;
  readonly rate: number;
}

export interface GustLayout {
  /** The smoothed stroke, a sample every 6 px. */
  readonly spine: readonly StrokeSample[];
  readonly streaks: readonly GustStreak[];
  readonly flecks: readonly GustFleck[];
  /** Sense of the swirls, +1 or -1. */
  readonly turn: number;
  readonly puffRadius: number;
  readonly tap: boolean;
  /** The last point's time, ms. */
  readonly endTime: number;
  /** A tap's curls, as angles from its point, rad. */
  readonly tapCurls: readonly number[];
}

export function gustLayout(stroke: Pick<Stroke, 'points' | 'seed'>): GustLayout {
  const rand = seededRandom(stroke.seed);
  const turn = rand() < 0.5 ? -1 : 1;
  const d = rand();
  const length = strokeLength(stroke);
  const raw = resampleStroke(stroke, () => 6);
  const xs = smoothKeepingEnds(
    raw.map((s) => s.x),
    2,
  );
  const ys = smoothKeepingEnds(
    raw.map((s) => s.y),
    2,
  );
  const spine = raw.map((s, i) => ({ ...s, x: xs[i]!, y: ys[i]! }));
  const at = (distance: number) => raw[Math.min(raw.length - 1, Math.floor(distance / 6))]!;
  const streaks: GustStreak[] = [];
  const tap = length < gustTapPx;
  for (let b = 0, k = 0; !tap && length - b >= 12 && k < gustStreakCap; k += 1) {
    const s = at(b);
    const slow = 1 - s.speed;
    const p = s.pressure;
    const streakLength = Math.min(55 + 150 * s.speed + 80 * rand(), length - b);
    const lane = (((0.618 * k + d) % 1) * 2 - 1) * 0.9 + (rand() - 0.5) * 0.25;
    const flare = 0.5 + 0.7 * rand();
    const bow = (rand() * 2 - 1) * 1.2;
    const curlLength = (9 + 16 * slow + 6 * p) * (0.75 + 0.5 * rand());
    const tight = 1.7 + 1.8 * slow + 0.6 * rand();
    const tightness = rand() < 0.22 ? tight * 0.35 : tight;
    const halfWidth = (2 + 3 * slow + 1.8 * p) * (0.8 + 0.4 * rand());
    const rush = 700 + 900 * s.speed + 200 * rand();
    const fadeMs = 700 + 500 * rand();
    streaks.push({ start: b, length: streakLength, launchAt: s.time, scale: 4 + 10 * slow + 5 * p, lane, flare, bow, curlLength, tightness, halfWidth, rush, fadeMs });
    b += (24 + 30 * rand()) * (0.65 + 0.9 * s.speed) * (1 + 0.04 * k);
  }
  const flecks = Array.from({ length: 8 + Math.floor(5 * rand()) }, () => ({ angle: 2 * Math.PI * rand(), radius: 0.6 + 0.6 * rand(), rate: 1.5 + 2 * rand() }));
  const last = stroke.points[stroke.points.length - 1]!;
  const first = stroke.points[0]!;
  const curlCount = tap ? 8 + Math.floor(3 * rand()) : 0;
  const tapCurls = Array.from({ length: curlCount }, (_, i) => (i / curlCount) * 2 * Math.PI + 0.4 * rand());
  const puffRadius = tap ? 14 + 6 * first.pressure : 8 + 10 * (1 - last.speed) + 5 * last.pressure;
  return { spine, streaks, flecks, turn, puffRadius, tap, endTime: last.time, tapCurls };
}
