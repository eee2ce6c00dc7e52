import type { Stroke } from '../../model/Stroke';
import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';
import { strokeLength } from '../../model/strokeLength';

export const galeTapPx = 12;
export const galeCaps = { streaks: 26, whips: 4, flecks: 36, periods: 12 } as const;
/** The band runs this far past the stroke's end, px. */
export const galeRunOutPx = 30;

export interface BandPoint {
  readonly x: number;
  readonly y: number;
  readonly nx: number;
  readonly ny: number;
  readonly distance: number;
  readonly time: number;
  readonly halfWidth: number;
}

export interface GaleItem {
  readonly kind: 'streak' | 'whip' | 'fleck';
  /** Lane across the band, -1 to 1; place in its period 0 to 1; speed factor. */
  readonly lane: number;
  readonly offset: number;
  readonly rate: number;
  /** Draw that decides, with the band's width, whether a repeat shows. */
  readonly show: number;
  /** Length along the band, px. */
  readonly length: number;
  readonly heavy: boolean;
  /** Whips' wave reach, px; flecks' brightness. */
  readonly wave: number;
  readonly bright: boolean;
}

export interface GaleLayout {
  readonly band: readonly BandPoint[];
  readonly items: readonly GaleItem[];
  /** Items repeat every period px along the band, travelling at flow px/s. */
  readonly period: number;
  readonly periods: number;
  readonly flow: number;
  readonly lean: number;
  readonly bandLength: number;
  readonly endTime: number;
}

function shuffled(values: number[], rand: () => number): number[] {
  for (let i = values.length - 1; i > 0; i -= 1) {
    const j = Math.floor(rand() * (i + 1));
    [values[i], values[j]] = [values[j]!, values[i]!];
  }
  return values;
}

export function galeLayout(stroke: Pick<Stroke, 'points' | 'seed'>): GaleLayout {
  const rand = seededRandom(stroke.seed);
  const lean = (rand() < 0.5 ? -1 : 1) * (0.7 + 0.3 * rand());
  const length = strokeLength(stroke);
  const tap = length < galeTapPx;
  const first = stroke.points[0]!;
  let samples;
  if (tap) {
    const angle = 2 * Math.PI * rand();
    const line = 92 + 34 * rand();
    samples = Array.from({ length: Math.ceil(line / 6) + 1 }, (_, i) => ({
      ...first,
      x: first.x + Math.cos(angle) * i * 6,
      y: first.y + Math.sin(angle) * i * 6,
      distance: i * 6,
      angle,
    }));
  } else {
    samples = resampleStroke(stroke, () => Math.max(6, length / 300));
  }
  const last = samples[samples.length - 1]!;
  const runOut = { ...last, x: last.x + Math.cos(last.angle) * galeRunOutPx, y: last.y + Math.sin(last.angle) * galeRunOutPx, distance: last.distance + galeRunOutPx };
  const all = [...samples, runOut];
  let width = 0;
  const band = all.map((s, i) => {
    const raw = 5 + 10 * (1 - s.speed) + 7 * s.pressure;
    width = i === 0 ? raw : 0.8 * width + 0.2 * raw;
    const a = all[Math.max(0, i - 1)]!;
    const b = all[Math.min(all.length - 1, i + 1)]!;
    const len = Math.hypot(b.x - a.x, b.y - a.y) || 1;
    return { x: s.x, y: s.y, nx: -(b.y - a.y) / len, ny: (b.x - a.x) / len, distance: s.distance, time: s.time, halfWidth: i === all.length - 1 ? width * 0.4 : width };
  });
  const bandLength = runOut.distance;
  const period = tap ? Math.max(100, bandLength + 40) : Math.max(230, length / 10);
  const meanSpeed = stroke.points.reduce((sum, p) => sum + p.speed, 0) / stroke.points.length;
  const items: GaleItem[] = [];
  for (const [kind, count] of [
    ['streak', galeCaps.streaks],
    ['whip', galeCaps.whips],
    ['fleck', galeCaps.flecks],
  ] as const) {
    const lanes = shuffled(
      Array.from({ length: count }, (_, i) => ((i + rand()) / count) * 2 - 1),
      rand,
    );
    lanes.forEach((lane, i) => {
      items.push({
        kind,
        lane,
        offset: rand(),
        rate: 0.8 + 0.4 * rand(),
        show: rand(),
        length: kind === 'streak' ? 26 + 30 * rand() : kind === 'whip' ? 50 + 30 * rand() : 4 + 4 * rand(),
        heavy: kind === 'streak' && i % 3 === 0,
        wave: 5 + 3 * rand(),
        bright: rand() < 0.5,
      });
    });
  }
  return {
    band,
    items,
    period,
    periods: Math.min(galeCaps.periods, Math.ceil(bandLength / period)),
    flow: 250 + 260 * meanSpeed,
    lean,
    bandLength,
    endTime: stroke.points[stroke.points.length - 1]!.time,
  };
}
