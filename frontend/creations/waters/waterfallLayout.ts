import type { Stroke, StrokeSample } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';
import { strokeLength } from '../../model/strokeLength';

export const waterfallTapPx = 12;
export const waterfallStreakCap = 150;
/** The water front leaves a lip point this long after its time, ms. */
export const frontLagMs = 30;

export interface FallColumn {
  /** Left edge and width, world px. */
  readonly x: number;
  readonly width: number;
  /** Where the water leaves the lip and how far it falls, px. */
  readonly top: number;
  readonly height: number;
  readonly flow: number;
  /** Stroke time the front starts and reaches the foot, ms. */
  readonly start: number;
  readonly arrive: number;
  readonly edgeLeft: boolean;
  readonly edgeRight: boolean;
  /** Shading of its ribs, 0.4 to 1. */
  readonly rib: number;
}

export interface FallStreak {
  readonly column: number;
  readonly speed: number;
  readonly length: number;
  readonly phase: number;
  readonly white: boolean;
}

export interface FallPool {
  readonly column: number;
  readonly radius: number;
  readonly rainbow: boolean;
  readonly phase: number;
}

export interface WaterfallLayout {
  readonly lip: readonly StrokeSample[];
  readonly columns: readonly FallColumn[];
  readonly streaks: readonly FallStreak[];
  readonly pools: readonly FallPool[];
  readonly meanFlow: number;
  readonly phase: number;
  /** Stroke time after which the sheet no longer changes, ms. */
  readonly sheetDoneAt: number;
}

interface Span {
  top: number;
  bottom: number;
  flow: number;
  time: number;
}

export function waterfallLayout(stroke: Pick<Stroke, 'points' | 'seed'>): WaterfallLayout {
  const rand = seededRandom(stroke.seed);
  const phase = 2 * Math.PI * rand();
  const tap = strokeLength(stroke) < waterfallTapPx;
  const lip = tap ? [{ ...stroke.points[0]!, angle: 0 }] : resampleStroke(stroke, () => 5);
  let drop = 0;
  let flow = 0;
  const wet = lip.map((s, i) => {
    const slow = 1 - s.speed;
    const p = s.pressure;
    const rawDrop = tap ? 36 + 20 * p : (44 + 84 * p + 74 * slow) * (0.95 + 0.1 * rand());
    const rawFlow = tap ? 0.5 : clamp(0.12 + 0.5 * p + 0.4 * slow);
    drop = i === 0 ? rawDrop : 0.7 * drop + 0.3 * rawDrop;
    flow = i === 0 ? rawFlow : 0.7 * flow + 0.3 * rawFlow;
    return { s, drop, flow, half: tap ? 3 : 1.6 + 5.6 * flow };
  });
  const minX = Math.min(...wet.map((w) => w.s.x - w.half));
  const maxX = Math.max(...wet.map((w) => w.s.x + w.half));
  const columnWidth = Math.max(3, (maxX - minX) / 220);
  const count = Math.max(1, Math.ceil((maxX - minX) / columnWidth));
  const spans: Span[][] = Array.from({ length: count }, () => []);
  for (const w of wet) {
    const from = Math.max(0, Math.floor((w.s.x - w.half - minX) / columnWidth));
    const to = Math.min(count - 1, Math.floor((w.s.x + w.half - minX) / columnWidth));
    for (let c = from; c <= to; c += 1) {
      const list = spans[c]!;
      const joined = list.find((sp) => w.s.y >= sp.top - 2 && w.s.y <= sp.bottom + 2);
      if (joined) {
        joined.top = Math.min(joined.top, w.s.y);
        joined.bottom = Math.max(joined.bottom, w.s.y + w.drop);
        joined.flow = Math.max(joined.flow, w.flow);
        joined.time = Math.min(joined.time, w.s.time);
      } else list.push({ top: w.s.y, bottom: w.s.y + w.drop, flow: w.flow, time: w.s.time });
    }
  }
  const overlaps = (c: number, sp: Span) => (spans[c] ?? []).some((o) => o.top < sp.bottom && o.bottom > sp.top);
  const columns: FallColumn[] = [];
  spans.forEach((list, c) => {
    for (const sp of list) {
      const height = sp.bottom - sp.top;
      const start = sp.time + frontLagMs;
      columns.push({
        x: minX + c * columnWidth,
        width: columnWidth,
        top: sp.top,
        height,
        flow: sp.flow,
        start,
        arrive: start + 130 + 2.4 * height,
        edgeLeft: !overlaps(c - 1, sp),
        edgeRight: !overlaps(c + 1, sp),
        rib: 0.4 + 0.6 * (0.5 + 0.5 * Math.sin(0.7 * c + 3 * phase)) * (0.7 + 0.3 * rand()),
      });
    }
  });
  const streakCount = Math.min(waterfallStreakCap, Math.max(4, Math.round(0.8 * columns.length)));
  const streaks = Array.from({ length: streakCount }, () => {
    const column = Math.floor(rand() * columns.length);
    const col = columns[column]!;
    return {
      column,
      speed: clamp((170 * (0.7 + 0.6 * rand())) / Math.max(1, col.height), 0.55, 1.6),
      length: (24 + 50 * rand()) * (0.5 + 0.5 * col.flow) * Math.min(1, col.height / 100),
      phase: rand(),
      white: rand() < 0.6,
    };
  });
  const every = Math.max(Math.round(26 / columnWidth), Math.ceil(columns.length / 14));
  const pools: FallPool[] = [];
  let best = -1;
  columns.forEach((col, i) => {
    if (i % every !== 0) return;
    pools.push({ column: i, radius: 10 + 14 * col.flow + 0.35 * every * columnWidth, rainbow: false, phase: rand() });
    if (best < 0 || col.flow * col.height > columns[pools[best]!.column]!.flow * columns[pools[best]!.column]!.height) best = pools.length - 1;
  });
  const bestPool = pools[best];
  if (bestPool) {
    const col = columns[bestPool.column]!;
    if (col.flow >= 0.6 && col.height >= 110) pools[best] = { ...bestPool, rainbow: true };
  }
  const meanFlow = columns.reduce((sum, c) => sum + c.flow, 0) / Math.max(1, columns.length);
  const sheetDoneAt = Math.max(...columns.map((c) => c.arrive)) + 60;
  return { lip, columns, streaks, pools, meanFlow, phase, sheetDoneAt };
}
