import { clamp } from '../../model/clamp';
import { seededRandom } from '../../model/seededRandom';
import type { StrokeSample } from '../../model/Stroke';
import type { CrestPoint } from './crestBody';
import { latest, samplesEvery, tau, type GroundStroke } from './groundScheme';

export const ridgeCap = 220;
export const ridgeRiseMs = 760;

/** A peak at crest index `at`; snow 0 to 1; spurs -1 to 1. */
export interface Peak {
  readonly at: number;
  readonly snow: number;
  readonly spurs: readonly number[];
}

export interface Range {
  readonly crest: readonly CrestPoint[];
  readonly peaks: readonly Peak[];
}

/** A bank of mist: width, height, reach px; pace per s; phase rad. */
export interface MistBank {
  readonly at: number;
  readonly x: number;
  readonly y: number;
  readonly width: number;
  readonly height: number;
  readonly pace: number;
  readonly phase: number;
  readonly reach: number;
}

export interface RidgeLayout {
  readonly phase: number;
  readonly tone: number;
  readonly front: Range;
  readonly back: Range;
  readonly mist: readonly MistBank[];
  readonly settlesAt: number;
}

/** A range's crest over the samples: knots of peaks and saddles, jittered, scaled and moved. */
export function crestProfile(samples: readonly StrokeSample[], seed: number, scale: number, dx: number, dy: number, snow: number): Range {
  const g = seededRandom(seed);
  const knots = [{ at: 0, height: 0.55 + 0.45 * g() }];
  while (knots[knots.length - 1]!.at < samples.length - 1) {
    const k = knots.length;
    const at = knots[k - 1]!.at + 3 + Math.floor(5 * g());
    knots.push({ at, height: k % 2 === 1 ? 0.04 + 0.3 * g() : 0.5 + 0.5 * g() });
  }
  const crest = samples.map((s, i) => {
    let k = 0;
    while (k + 1 < knots.length && knots[k + 1]!.at <= i) k += 1;
    const a = knots[k]!;
    const b = knots[k + 1] ?? a;
    const f = b.at === a.at ? a.height : a.height + ((b.height - a.height) * (i - a.at)) / (b.at - a.at);
    const m = 22 + 28 * s.pressure + 22 * (1 - s.speed);
    const j = 1.3 * Math.sin(1.9 * i + seed) + 1.1 * Math.sin(0.7 * i);
    return { x: s.x + dx, y: s.y + dy - (f - 0.45) * m * scale + j * scale, foot: s.y + dy + 36 + 22 * s.pressure, born: s.time + 12 };
  });
  const peaks: Peak[] = [];
  knots.forEach((knot, k) => {
    if (k % 2 !== 0 || knot.at >= samples.length) return;
    const own = seededRandom(seed * 7919 + k);
    peaks.push({ at: knot.at, snow: knot.height > 0.74 ? clamp((knot.height - 0.66) * 3.2) * snow : 0, spurs: [2 * own() - 1, 2 * own() - 1, 2 * own() - 1] });
  });
  return { crest, peaks };
}

export function ridgeLayout(stroke: GroundStroke): RidgeLayout {
  const rnd = seededRandom(stroke.seed);
  const phase = tau * rnd();
  const tone = Math.floor(4 * rnd());
  let samples: StrokeSample[] = samplesEvery(stroke, () => 6).slice(0, ridgeCap);
  if (samples.length < 2) {
    const p = samples[0]!;
    samples = Array.from({ length: 16 }, (_, k) => ({ ...p, x: p.x + 6 * (k - 7.5), time: p.time + Math.abs(k - 7.5) * 14, angle: 0 }));
  }
  const front = crestProfile(samples, stroke.seed + 11, 1, 0, 0, 1);
  const back = crestProfile(samples, stroke.seed + 29, 0.7, 22, -24 - 8 * stroke.points[0]!.pressure, 0.6);
  const g = seededRandom(stroke.seed * 31 + 5);
  const mist: MistBank[] = [];
  for (let at = 12; at < samples.length;) {
    const c = front.crest[at]!;
    mist.push({ at, x: c.x, y: c.y + 8, width: 38 + 40 * g(), height: 7 + 6 * g(), pace: 0.04 + 0.05 * g(), phase: tau * g(), reach: 24 + 30 * g() });
    at += 30 + Math.floor(20 * g());
  }
  return { phase, tone, front, back, mist, settlesAt: latest(front.crest.map((c) => c.born)) + ridgeRiseMs };
}
