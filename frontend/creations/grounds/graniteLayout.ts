import { clamp } from '../../model/clamp';
import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';
import { strokeLength } from '../../model/strokeLength';
import { latest, tau, type GroundStroke } from './groundScheme';

export const graniteCap = 90;
export const graniteFallMs = 480;
export const graniteRockMs = 600;

/** A fleck on a block's front: x, y as fractions of its width and height; kind 0 white, 1 pink, 2 mica. */
export interface Fleck {
  readonly x: number;
  readonly y: number;
  readonly kind: 0 | 1 | 2;
  /** s between flashes of a mica fleck; 0 for none */
  readonly flash: number;
}

/** A block standing on its foot at (x, y) px; level 1 is stacked on the block below. */
export interface Block {
  readonly x: number;
  readonly y: number;
  readonly width: number;
  readonly height: number;
  readonly depth: number;
  readonly skew: number;
  readonly tilt: number;
  readonly tone: number;
  /** Eight corner jitters, px. */
  readonly jitter: readonly number[];
  readonly chip: number;
  readonly flecks: readonly Fleck[];
  readonly veins: readonly [number, number];
  readonly drop: number;
  readonly turn: number;
  readonly level: 0 | 1;
  readonly phase: number;
  readonly born: number;
}

export interface GraniteLayout {
  readonly blocks: readonly Block[];
  readonly phase: number;
  readonly settlesAt: number;
}

function block(rnd: () => number, x: number, y: number, w: number, level: 0 | 1, born: number): Block {
  const o = Array.from({ length: 12 }, () => rnd());
  const jitter = Array.from({ length: 8 }, () => (rnd() - 0.5) * 0.1 * w);
  const fleckCount = Math.round(14 + 0.8 * w);
  const flecks: Fleck[] = Array.from({ length: fleckCount }, () => {
    const r = rnd();
    const kind = r < 0.38 ? 0 : r < 0.75 ? 1 : 2;
    const flash = kind === 2 && rnd() < 0.5 ? 3 + 7 * rnd() : 0;
    return { x: rnd(), y: rnd(), kind, flash };
  });
  return {
    x,
    y,
    width: w,
    height: w * (0.58 + 0.5 * o[0]!),
    depth: w * (0.18 + 0.12 * o[1]!),
    skew: (o[2]! - 0.3) * 0.3 * w,
    tilt: (o[3]! - 0.5) * 0.3,
    tone: Math.floor(4 * o[4]!),
    jitter,
    chip: o[5]! < 0.5 ? w * (0.12 + 0.12 * o[6]!) : 0,
    flecks,
    veins: [0.3 + 0.4 * o[7]!, 0.3 + 0.4 * o[8]!],
    drop: 24 + w,
    turn: 0.7 * (o[9]! < 0.5 ? -1 : 1),
    level,
    phase: tau * o[10]!,
    born,
  };
}

export function graniteLayout(stroke: GroundStroke): GraniteLayout {
  const rnd = seededRandom(stroke.seed);
  const phase = tau * rnd();
  const tap = strokeLength(stroke) < 6;
  const samples = tap ? [{ ...stroke.points[0]!, angle: 0 }] : resampleStroke(stroke, (s) => 16 + 14 * s.pressure + 8 * (1 - s.speed));
  const blocks: Block[] = [];
  for (const a of samples) {
    if (blocks.length >= graniteCap) break;
    const i = Array.from({ length: 10 }, () => rnd());
    const w = 11 + 15 * a.pressure + 6 * (1 - clamp(a.speed)) + 4 * i[0]!;
    const across = (i[1]! - 0.5) * 8;
    const x = a.x - Math.sin(a.angle) * across;
    const y = a.y + Math.cos(a.angle) * across;
    const ground = block(rnd, x, y, w, 0, a.time);
    blocks.push(ground);
    if (tap) {
      blocks.push(block(rnd, x + 0.85 * w, y + 2, 0.55 * w, 0, a.time + 120));
    } else if (1.1 * a.pressure + 0.5 * (1 - clamp(a.speed)) > 0.85 && i[2]! < 0.75 && blocks.length < graniteCap) {
      const top = block(rnd, x + (i[3]! - 0.5) * 0.3 * w, y - ground.height, w * (0.55 + 0.25 * i[4]!), 1, a.time + 180);
      blocks.push(top);
    }
  }
  blocks.sort((p, q) => p.level - q.level || p.y - q.y);
  return { blocks, phase, settlesAt: latest(blocks.map((b) => b.born)) + graniteFallMs + graniteRockMs };
}
