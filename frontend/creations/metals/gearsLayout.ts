import { clamp } from '../../model/clamp';
import { pointAtDistance } from '../../model/pointAtDistance';
import { seededRandom } from '../../model/seededRandom';
import { strokeLength } from '../../model/strokeLength';
import { tapPx, type MetalStroke } from './metalScheme';

export const maxGears = 56;
const searchStepPx = 2;

export interface Gear {
  readonly x: number;
  readonly y: number;
  readonly teeth: number;
  readonly radius: number;
  readonly spokes: number;
  /** Turns per turn of the first gear, signed. */
  readonly turn: number;
  /** Angle offset that makes its teeth mesh with the previous gear's, radians. */
  readonly offset: number;
  /** 0 brass, 1 copper, 2 steel */
  readonly tone: number;
  readonly bornAt: number;
}

export interface GearsLayout {
  readonly items: readonly Gear[];
  readonly pitch: number;
  readonly phase: number;
  /** radians per unit of the turning curve, signed */
  readonly pace: number;
}

const weightOf = (p: number, v: number) => clamp(0.5 * p + 0.5 * (1 - clamp(2.5 * v)));
const shaped = (w: number) => clamp((w - 0.15) / 0.65);

export function gearsLayout(stroke: MetalStroke): GearsLayout {
  const random = seededRandom(stroke.seed);
  const phase = 2 * Math.PI * random();
  const direction = random() < 0.5 ? -1 : 1;
  const speed = 1.2 + 0.4 * random();
  const L = strokeLength(stroke);
  const first = stroke.points[0]!;
  const tap = L < tapPx;
  const weights = [weightOf(first.pressure, 0.4)];
  for (const d of [15, 30, 45, 60])
    if (d <= L) {
      const q = pointAtDistance(stroke, first.distance + d);
      weights.push(weightOf(q.pressure, q.speed));
    }
  const mean = shaped(weights.reduce((a, b) => a + b, 0) / weights.length);
  const pitch = [5.4, 6.6, 7.8, 9.2][Math.min(3, Math.floor(mean * 4))]!;
  const size = (w: number) => {
    const rt = 9 + 32 * shaped(w);
    const teeth = Math.round(clamp((rt * (0.92 + 0.16 * random()) * 2 * Math.PI) / pitch, 9, 38));
    const spokes = teeth < 13 ? 0 : teeth < 26 ? 3 + Math.floor(3 * random()) : random() < 0.5 ? 5 : 6;
    return { teeth, radius: (teeth * pitch) / (2 * Math.PI), spokes };
  };
  const items: Gear[] = [];
  const g0 = size(0.5 * first.pressure + 0.15);
  items.push({ x: first.x, y: first.y, ...g0, turn: 1, offset: phase, tone: Math.floor(3 * random()), bornAt: first.time + 30 });
  let placedAt = first.distance;
  while (!tap && items.length < maxGears) {
    const last = items[items.length - 1]!;
    const from = pointAtDistance(stroke, placedAt + 2 * last.radius);
    const next = size(weightOf(from.pressure, from.speed));
    const reach = last.radius + next.radius;
    let found: { x: number; y: number; d: number; time: number } | undefined;
    for (let d = placedAt; d <= first.distance + L; d += searchStepPx) {
      const q = pointAtDistance(stroke, d);
      const dist = Math.hypot(q.x - last.x, q.y - last.y);
      if (dist >= reach) {
        found = { x: last.x + ((q.x - last.x) / dist) * reach, y: last.y + ((q.y - last.y) / dist) * reach, d, time: q.time };
        break;
      }
    }
    if (!found) break;
    const candidate = found;
    // A gear that would touch an earlier gear other than its neighbour ends the train.
    const clash = items.slice(0, -1).some((o) => Math.hypot(o.x - candidate.x, o.y - candidate.y) < o.radius + next.radius + 1.6 * pitch);
    if (clash) break;
    const u = Math.atan2(candidate.y - last.y, candidate.x - last.x);
    const ratio = last.teeth / next.teeth;
    const toneStep = 1 + Math.floor(2 * random());
    items.push({
      x: candidate.x,
      y: candidate.y,
      ...next,
      turn: -ratio * last.turn,
      offset: u + Math.PI - Math.PI / next.teeth + u * ratio - ratio * last.offset,
      tone: (last.tone + toneStep) % 3,
      bornAt: candidate.time + 30,
    });
    placedAt = candidate.d;
  }
  return { items, pitch, phase, pace: (direction * 2 * Math.PI * (tap ? 0.5 : speed)) / items[0]!.teeth };
}

/** How far the train has turned after s seconds: a short backlash, a slow surge, then a steady turn. */
export const trainTurn = (s: number): number => 0.5 * s + 8 * (1 - Math.exp(-s / 16)) - 0.6 * (1 - Math.exp(-s / 0.6));

/** The radial offset and half width (in pitches) of the six flank points of a tooth, root to tip. */
export const flankTable: readonly (readonly [number, number])[] = [
  [-0.36, 0.27],
  [-0.126, 0.23],
  [0, 0.19],
  [0.18, 0.15],
  [0.264, 0.11],
  [0.3, 0.06],
];

/** The outline of a gear round its centre, as flat x, y pairs. */
export function gearOutline(teeth: number, radius: number, pitch: number): number[] {
  const out: number[] = [];
  for (let i = 0; i < teeth; i += 1) {
    const centre = (i / teeth) * 2 * Math.PI;
    const point = (k: number, side: number) => {
      const [dr, half] = flankTable[k]!;
      const r = radius + dr * pitch;
      const a = centre + (side * half * pitch) / r;
      out.push(Math.cos(a) * r, Math.sin(a) * r);
    };
    for (let k = 0; k < flankTable.length; k += 1) point(k, -1);
    for (let k = flankTable.length - 1; k >= 0; k -= 1) point(k, 1);
    // The root between this tooth and the next, whose index wraps round the count.
    const nextCentre = (((i + 1) % teeth) / teeth) * 2 * Math.PI + (i + 1 === teeth ? 2 * Math.PI : 0);
    const root = radius - 0.36 * pitch;
    const mid = (centre + nextCentre) / 2;
    out.push(Math.cos(mid) * root, Math.sin(mid) * root);
  }
  return out;
}
