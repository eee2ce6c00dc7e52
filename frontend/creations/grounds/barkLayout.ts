import { clamp } from '../../model/clamp';
import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';
import { strokeLength } from '../../model/strokeLength';
import { latest, tau, type GroundStroke } from './groundScheme';

export const barkSampleCap = 240;
export const barkGrowMs = 420;
export const peelCurlMs = 700;

/** A strip sample: place, unit normal, half-width px, edge wobbles -0.3..0.3, time ms. */
export interface BarkSample {
  readonly x: number;
  readonly y: number;
  readonly nx: number;
  readonly ny: number;
  readonly half: number;
  readonly left: number;
  readonly right: number;
  readonly born: number;
}

/** A furrow along lane `lane` (across -1..1) from sample `from` to `to`. */
export interface Furrow {
  readonly lane: number;
  readonly from: number;
  readonly to: number;
  readonly wave: number;
  readonly phase: number;
  readonly depth: number;
}

export interface BarkCheck {
  readonly at: number;
  readonly lane: number;
  readonly slant: number;
}

export interface Peel {
  readonly at: number;
  readonly side: 1 | -1;
  readonly size: number;
  readonly curl: number;
}

export interface Lichen {
  readonly at: number;
  readonly across: number;
  readonly radius: number;
  readonly tone: number;
}

export interface BarkLayout {
  readonly samples: readonly BarkSample[];
  readonly furrows: readonly Furrow[];
  readonly checks: readonly BarkCheck[];
  readonly peels: readonly Peel[];
  readonly lichens: readonly Lichen[];
  readonly lanes: readonly number[];
  readonly tone: number;
  readonly beetle: { readonly lane: number; readonly pace: number; readonly phase: number };
  readonly settlesAt: number;
}

export function barkLayout(stroke: GroundStroke): BarkLayout {
  const rnd = seededRandom(stroke.seed);
  const phase = tau * rnd();
  const tone = Math.floor(4 * rnd());
  const beetle = { lane: 1.2 * rnd() - 0.6, pace: 1.1 + 0.9 * rnd(), phase: 40 * rnd() };
  const lanes = [0, 1, 2, 3, 4].map((k) => -0.78 + 0.39 * k + (rnd() - 0.5) * 0.12);
  const first = stroke.points[0]!;
  const path =
    strokeLength(stroke) < 6
      ? Array.from({ length: 9 }, (_, k) => ({ x: first.x, y: first.y - 24 + 6 * k, angle: Math.PI / 2, pressure: first.pressure, speed: first.speed, time: first.time + 14 * k }))
      : resampleStroke(stroke, () => 6).slice(0, barkSampleCap);
  const samples: BarkSample[] = [];
  const furrows: Furrow[] = [];
  const checks: BarkCheck[] = [];
  const peels: Peel[] = [];
  const lichens: Lichen[] = [];
  const open: (number | undefined)[] = [undefined, undefined, undefined, undefined, undefined];
  let left = 0;
  let right = 0;
  const close = (lane: number, at: number) => {
    const start = open[lane]!;
    open[lane] = undefined;
    if (at - start < 2) return;
    const g = seededRandom(131 * stroke.seed + 7 * start + lane);
    furrows.push({ lane: lanes[lane]!, from: start, to: at, wave: 0.4 + 1.1 * g(), phase: tau * g(), depth: 0.6 + 0.4 * g() });
  };
  path.forEach((s, k) => {
    const i = Array.from({ length: 16 }, () => rnd());
    const half = (8 + 9 * s.pressure + 4 * (1 - clamp(s.speed))) * (0.92 + 0.16 * Math.sin(0.21 * k + phase));
    left = clamp(0.7 * left + (i[0]! - 0.5) * 0.55, -0.3, 0.3);
    right = clamp(0.7 * right + (i[1]! - 0.5) * 0.55, -0.3, 0.3);
    samples.push({ x: s.x, y: s.y, nx: -Math.sin(s.angle), ny: Math.cos(s.angle), half, left, right, born: s.time + 10 });
    for (let lane = 0; lane < 5; lane += 1) {
      const n = i[2 + lane]!;
      const start = open[lane];
      if (start === undefined) {
        if (n < 0.09) open[lane] = k;
      } else if (n < (k - start > 24 ? 0.105 : 0.045)) close(lane, k);
    }
    if (i[7]! < 0.1) checks.push({ at: k, lane: Math.floor(i[8]! * 4), slant: (i[9]! - 0.5) * 3 });
    if (i[10]! < 0.055) peels.push({ at: k, side: i[11]! < 0.5 ? -1 : 1, size: 12 + 14 * i[12]!, curl: 0.5 + 0.5 * i[13]! });
    if (i[15]! < 0.06) lichens.push({ at: k, across: (i[11]! - 0.5) * 1.6, radius: 2.5 + 4 * i[12]!, tone: Math.floor(3 * i[13]!) });
  });
  for (let lane = 0; lane < 5; lane += 1) if (open[lane] !== undefined) close(lane, samples.length - 1);
  return { samples, furrows, checks, peels, lichens, lanes, tone, beetle, settlesAt: latest(samples.map((s) => s.born)) + barkGrowMs + peelCurlMs + 100 };
}
