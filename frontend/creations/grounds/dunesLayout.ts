import { clamp } from '../../model/clamp';
import { seededRandom } from '../../model/seededRandom';
import type { StrokeSample } from '../../model/Stroke';
import type { CrestPoint } from './crestBody';
import { latest, samplesEvery, tau, type GroundStroke } from './groundScheme';

export const dunesCap = 220;
export const dunesRiseMs = 700;
export const dunesStepMs = 100;

/** A crest point with its place across its dune: face 0 (start) to 1 (end), lee from 0.76. */
export interface DuneCrest extends CrestPoint {
  readonly face: number;
}

/** Sand blowing off the summit at crest index `at`, toward `wind` (-1 or 1); length px. */
export interface Plume {
  readonly at: number;
  readonly wind: number;
  readonly grains: number;
  readonly pace: number;
  readonly phase: number;
  readonly length: number;
}

/** A ripple line over crest indices from..to, `down` the slope. */
export interface Ripple {
  readonly from: number;
  readonly to: number;
  readonly down: number;
  readonly wave: number;
  readonly phase: number;
}

export interface DunesLayout {
  readonly phase: number;
  readonly tone: number;
  readonly crest: readonly DuneCrest[];
  readonly plumes: readonly Plume[];
  readonly ripples: readonly Ripple[];
  readonly settlesAt: number;
}

/** A long windward slope and a steep lee face, 0 to 1 over u. */
export function duneProfile(u: number): number {
  return u < 0.76 ? Math.sin((u / 0.76) * (Math.PI / 2)) ** 1.25 : 1 - ((u - 0.76) / 0.24) ** 0.85;
}

export function dunesLayout(stroke: GroundStroke): DunesLayout {
  const rnd = seededRandom(stroke.seed);
  const phase = tau * rnd();
  const tone = Math.floor(4 * rnd());
  let samples: StrokeSample[] = samplesEvery(stroke, () => 6).slice(0, dunesCap);
  if (samples.length < 2) {
    const p = samples[0]!;
    samples = Array.from({ length: 16 }, (_, k) => ({ ...p, x: p.x + 6 * (k - 8), time: p.time + 20 * k, angle: 0 }));
  }
  const crest: DuneCrest[] = [];
  const plumes: Plume[] = [];
  const ripples: Ripple[] = [];
  let start = 0;
  let length = 0;
  let factor = 1;
  samples.forEach((s, i) => {
    if (i >= start + length) {
      start = i;
      length = 9 + Math.floor(9 * rnd());
      factor = 0.6 + 0.6 * rnd();
    }
    const j = i - start;
    const u = j / (length - 1);
    const c = (10 + 18 * s.pressure + 10 * (1 - clamp(s.speed))) * factor;
    crest.push({ x: s.x, y: s.y - duneProfile(u) * c + 0.42 * c, foot: s.y + 0.6 * c + 20 + 12 * s.pressure, born: s.time + 10, face: u });
    if (j === Math.floor(0.76 * length)) {
      const g = seededRandom(stroke.seed * 53 + plumes.length);
      plumes.push({ at: i, wind: Math.cos(s.angle) < 0 ? -1 : 1, grains: 5 + Math.floor(4 * g()), pace: 0.22 + 0.2 * g(), phase: tau * g(), length: 22 + 1.2 * c });
      for (let k = 0; k < 3; k += 1) ripples.push({ from: start, to: i, down: 0.28 + 0.2 * k + 0.06 * g(), wave: 0.3 + 0.5 * g(), phase: tau * g() });
    }
  });
  return { phase, tone, crest, plumes, ripples, settlesAt: latest(crest.map((c) => c.born)) + dunesRiseMs };
}
