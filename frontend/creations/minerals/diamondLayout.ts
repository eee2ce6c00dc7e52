import { seededRandom } from '../../model/seededRandom';
import { strokeLength } from '../../model/strokeLength';
import { samplesEvery, type MineralStroke } from './mineralScheme';

/** Strokes shorter than this are one stone, px. */
export const diamondTapPx = 12;
export const diamondCap = 40;
/** A stone grows over this, ms. */
export const stoneGrowMs = 520;

export interface ChainPoint {
  readonly x: number;
  readonly y: number;
  /** Stroke ms. */
  readonly time: number;
}

export interface DiamondStone {
  readonly x: number;
  readonly y: number;
  /** Radius of the outline, px. */
  readonly size: number;
  /** 0 round, 1 oval, 2 marquise, 3 pear. */
  readonly cut: number;
  /** Rest angle, rad. */
  readonly turn: number;
  /** Hue of its fire, turns. */
  readonly fire: number;
  readonly phase: number;
  readonly rate: number;
  /** Stroke ms. */
  readonly bornAt: number;
}

export interface DiamondLayout {
  readonly stones: readonly DiamondStone[];
  readonly chain: readonly ChainPoint[];
}

function stone(rnd: () => number, x: number, y: number, speed: number, pressure: number, time: number, bonus: number): DiamondStone {
  const size = 6 + 4.5 * (1 - speed) + 4 * pressure + 2 * rnd() + bonus;
  const cut = Math.floor(4 * rnd());
  const turn = (rnd() - 0.5) * 0.9;
  const fire = rnd();
  const phase = 2 * Math.PI * rnd();
  const rate = 1 + 0.6 * rnd();
  return { x, y, size, cut, turn, fire, phase, rate, bornAt: time + 60 };
}

/** Cut stones strung on a silver chain; a tap is one larger stone without a chain. */
export function diamondLayout(stroke: MineralStroke): DiamondLayout {
  const first = stroke.points[0];
  if (!first) return { stones: [], chain: [] };
  const rnd = seededRandom(stroke.seed);
  const length = strokeLength(stroke);
  if (length < diamondTapPx) return { stones: [stone(rnd, first.x, first.y, first.speed, first.pressure, first.time, 4)], chain: [] };
  const chain = samplesEvery(stroke, () => Math.max(6, length / 360)).map((s) => ({ x: s.x, y: s.y, time: s.time }));
  const stones: DiamondStone[] = [];
  for (const s of samplesEvery(stroke, (q) => 22 + 30 * q.speed + 8 * (1 - q.pressure))) {
    if (stones.length >= diamondCap) break;
    stones.push(stone(rnd, s.x, s.y, s.speed, s.pressure, s.time, 0));
  }
  return { stones, chain };
}

/** The unit outline of a cut at angle a. */
export function cutVector(cut: number, a: number): readonly [number, number] {
  const c = Math.cos(a);
  const s = Math.sin(a);
  if (cut === 1) return [1.2 * c, 0.85 * s];
  if (cut === 2) return [1.45 * c, 0.62 * s * (1 - 0.35 * Math.abs(c))];
  if (cut === 3) return [c * (1 - 0.32 * Math.max(0, -s)), s < 0 ? s * 1.3 : s * 0.95];
  return [c, s];
}

/** The outline O0..O15 and the table T0..T7 of a stone at size z and angle r, flat pairs. */
export function stoneGeometry(stone: DiamondStone, z: number, r: number): { outline: number[]; table: number[] } {
  const cr = Math.cos(r);
  const sr = Math.sin(r);
  const outline: number[] = [];
  for (let j = 0; j < 16; j += 1) {
    const [ux, uy] = cutVector(stone.cut, (2 * Math.PI * j) / 16);
    const px = ux * z;
    const py = uy * z;
    outline.push(stone.x + px * cr - py * sr, stone.y + px * sr + py * cr);
  }
  const table: number[] = [];
  for (let j = 0; j < 8; j += 1) {
    table.push(stone.x + (outline[4 * j]! - stone.x) * 0.52, stone.y + (outline[4 * j + 1]! - stone.y) * 0.52 - 0.06 * z);
  }
  return { outline, table };
}
