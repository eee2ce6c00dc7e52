import { pointAtDistance } from '../../model/pointAtDistance';
import { strokeLength } from '../../model/strokeLength';
import { chimeRandom, type MetalStroke } from './metalScheme';

export const maxPieces = 40;

export interface ChimeTube {
  readonly length: number;
  /** Shorter tubes swing faster. */
  readonly pace: number;
  readonly kick: number;
}

export interface ChimePiece {
  /** Where the bar hangs. */
  readonly x: number;
  readonly y: number;
  readonly size: number;
  readonly tubes: readonly ChimeTube[];
  readonly tubeWidth: number;
  /** The shortest tube's length, px. */
  readonly shortest: number;
  readonly barWidth: number;
  readonly string: number;
  readonly pace: number;
  readonly phase: number;
  readonly tone: number;
  readonly leafSail: boolean;
  /** The stroke's direction pushes the first swing. */
  readonly kick: number;
  readonly bornAt: number;
}

export interface ChimeLayout {
  readonly items: readonly ChimePiece[];
}

function piece(seed: number, i: number, x: number, y: number, p: number, v: number, angle: number, time: number): ChimePiece {
  const random = chimeRandom(seed, i);
  const size = Math.min(1.9, (0.94 + 0.6 * p + 0.5 * (1 - v)) * (0.94 + 0.12 * random()));
  const count = size > 1.5 ? 6 : size < 1.15 || random() < 0.5 ? 4 : 6;
  const order = Math.floor(3 * random());
  const tubes: ChimeTube[] = [];
  for (let j = 0; j < count; j += 1) {
    const f = j / (count - 1);
    const rank = order === 0 ? f : order === 1 ? 1 - f : Math.abs(2 * f - 1);
    const length = size * (17 + 5 * p + 2.5 * random()) * (1 - 0.44 * rank);
    tubes.push({ length, pace: Math.sqrt(1 / (1 - 0.44 * rank)), kick: (random() - 0.5) * 0.2 });
  }
  const tubeWidth = 3 * size;
  return {
    x,
    y,
    size,
    tubes,
    tubeWidth,
    shortest: Math.min(...tubes.map((t) => t.length)),
    barWidth: count * tubeWidth * 1.7,
    string: 5 * size,
    pace: 0.85 + 0.35 * random(),
    phase: 2 * Math.PI * random(),
    tone: random(),
    leafSail: random() < 0.5,
    kick: 0.35 * Math.cos(angle),
    bornAt: time + 40,
  };
}

export function chimeLayout(stroke: MetalStroke): ChimeLayout {
  const first = stroke.points[0]!;
  const L = strokeLength(stroke);
  const items: ChimePiece[] = [];
  for (let d = 0; items.length < maxPieces && d <= L;) {
    const q = pointAtDistance(stroke, first.distance + d);
    const made = piece(stroke.seed, items.length, q.x, q.y, q.pressure, q.speed, q.angle, q.time);
    items.push(made);
    const height = made.string + Math.max(...made.tubes.map((t) => t.length));
    const cos = Math.max(0.05, Math.abs(Math.cos(q.angle)));
    const sin = Math.max(0.05, Math.abs(Math.sin(q.angle)));
    d += Math.max(8, Math.min((1.12 * made.barWidth) / cos, (0.9 * height) / sin) * (0.9 + 0.6 * q.speed));
  }
  return { items };
}
