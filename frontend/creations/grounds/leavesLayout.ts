import { seededRandom } from '../../model/seededRandom';
import { tau, type GroundStroke } from './groundScheme';
import { fallingFrom, scatterLitter, type Fallen, type LitterRecipe } from './litterScatter';

export const leavesCap = 320;

/** Colour indexes of each season, green to brown. */
const seasons = [
  [0, 0, 1],
  [0, 1, 1, 0],
  [1, 2, 3, 2, 5],
  [2, 3, 4, 4, 3, 5],
] as const;

/** A leaf that flutters down from (fromX, fromY) to rest at (x, y) px; gust period s, 0 for none. */
export interface Leaf extends Fallen {
  readonly shape: number;
  readonly tone: number;
  readonly spin: number;
  readonly sway: number;
  readonly flips: number;
  readonly gust: number;
}

export interface LeavesLayout {
  readonly phase: number;
  readonly season: number;
  readonly items: readonly Leaf[];
  readonly settlesAt: number;
}

/** A leaf from its ten numbers, resting at (x + dx, y + dy) below a fall of h px. */
function leaf(l: readonly number[], season: number, x: number, y: number, dx: number, dy: number, h: number, size: number, born: number): Leaf {
  const tones = seasons[season]!;
  return {
    ...fallingFrom(l, x, y, dx, dy, h, size, born, 14),
    shape: Math.floor(4 * l[2]!),
    tone: tones[Math.floor(l[3]! * tones.length)]!,
    spin: (l[4]! - 0.5) * 9,
    sway: 8 + 16 * l[5]!,
    flips: 1 + Math.floor(3 * l[6]!),
    fall: 700 + 9 * h + 500 * l[7]!,
    gust: l[8]! < 0.35 ? 6 + 9 * l[9]! : 0,
    phase: tau * l[9]!,
  };
}

const recipe = (season: number): LitterRecipe<Leaf> => ({
  cap: leavesCap,
  spacing: [9, 18],
  tap: { count: [6, 4], reach: [6, 20], size: [6, 4, 3], born: [90, 60], height: [34, 26, 3] },
  sample: { numbers: 4, count: [0.8, 1.7, 0.7], spread: [6, 26, 4], along: 12, squash: 0.6, size: [4.5, 4.5, 2, 2.5], height: [26, 36], born: 140 },
  item: (l, x, y, dx, dy, h, size, _distance, born) => leaf(l, season, x, y, dx, dy, h, size, born),
});

export function leavesLayout(stroke: GroundStroke): LeavesLayout {
  const rnd = seededRandom(stroke.seed);
  const phase = tau * rnd();
  const season = Math.floor(4 * rnd());
  return { phase, season, ...scatterLitter(stroke, rnd, phase, recipe(season)) };
}
