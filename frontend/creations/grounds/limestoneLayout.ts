import { clamp } from '../../model/clamp';
import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';
import { strokeLength } from '../../model/strokeLength';
import { latest, tau, type GroundStroke } from './groundScheme';

export const limestoneCap = 77;
export const limestoneRiseMs = 380;

/** A rounded block with its foot at (x, y) px; tier 0 stands on the ground. */
export interface LimeBlock {
  readonly x: number;
  readonly y: number;
  readonly width: number;
  readonly height: number;
  readonly tier: number;
  /** 14 radius factors of its superellipse outline. */
  readonly outline: readonly number[];
  /** Bedding lines at fractions of its height. */
  readonly beds: readonly number[];
  /** Pits: x, y in fractions, radius px. */
  readonly pits: readonly (readonly [number, number, number])[];
  /** 0 none, 1 spiral shell, 2 fan shell, 3 frond. */
  readonly fossil: number;
  /** Drip period s; 0 for none. */
  readonly drip: number;
  readonly tone: number;
  readonly born: number;
}

export interface LimestoneLayout {
  readonly blocks: readonly LimeBlock[];
  readonly settlesAt: number;
}

function limeBlock(rnd: () => number, x: number, y: number, width: number, height: number, tier: number, born: number): LimeBlock {
  const outline = Array.from({ length: 14 }, () => 0.93 + 0.12 * rnd());
  const beds = Array.from({ length: 2 + Math.floor(3 * rnd()) }, () => 0.2 + 0.65 * rnd());
  const pits = Array.from({ length: 2 + Math.floor(5 * rnd()) }, () => [0.15 + 0.7 * rnd(), 0.2 + 0.6 * rnd(), 0.6 + 1.2 * rnd()] as const);
  const fossil = rnd() < 0.5 ? 1 + Math.floor(3 * rnd()) : 0;
  const drip = rnd() < 0.4 ? 6 + 7 * rnd() : 0;
  return { x, y, width, height, tier, outline, beds, pits, fossil, drip, tone: Math.floor(4 * rnd()), born };
}

export function limestoneLayout(stroke: GroundStroke): LimestoneLayout {
  const rnd = seededRandom(stroke.seed);
  const tap = strokeLength(stroke) < 6;
  const samples = tap ? [{ ...stroke.points[0]!, angle: 0 }] : resampleStroke(stroke, (s) => 22 + 12 * s.pressure + 6 * (1 - s.speed));
  const blocks: LimeBlock[] = [];
  for (const a of samples) {
    if (blocks.length >= limestoneCap) break;
    const q = Array.from({ length: 8 }, () => rnd());
    const width = 22 + 20 * a.pressure + 8 * (1 - clamp(a.speed)) + 8 * q[0]!;
    const height = width * (0.42 + 0.22 * q[1]!);
    const across = (q[2]! - 0.5) * 6;
    const tiers = tap ? 1 : Math.min(2, Math.floor(clamp(0.9 * a.pressure + 0.8 * (1 - clamp(a.speed)) - 0.15) * 2.6 + 0.5 * q[3]!));
    let below = limeBlock(rnd, a.x - Math.sin(a.angle) * across, a.y + Math.cos(a.angle) * across, width, height, 0, a.time);
    blocks.push(below);
    for (let t = 1; t <= tiers && blocks.length < limestoneCap; t += 1) {
      const side = (q[4 + t]! < 0.5 ? -1 : 1) * (0.18 + 0.1 * q[3 + t]!);
      const next = limeBlock(
        rnd,
        below.x + side * below.width,
        below.y - 0.92 * below.height,
        below.width * (0.82 - 0.08 * t),
        below.height * (0.9 - 0.05 * t),
        t,
        a.time + 160 * t,
      );
      blocks.push(next);
      below = next;
    }
  }
  blocks.sort((p, q) => p.tier - q.tier || p.y - q.y);
  return { blocks, settlesAt: latest(blocks.map((b) => b.born)) + limestoneRiseMs };
}
