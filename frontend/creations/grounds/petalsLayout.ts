import { seededRandom } from '../../model/seededRandom';
import { tau, type GroundStroke } from './groundScheme';
import { fallingFrom, scatterLitter, type Fallen, type LitterRecipe } from './litterScatter';

export const petalsCap = 340;

/** A petal that drifts down from (fromX, fromY) to (x, y) px; swirl radius px, 0 for none; lag s. */
export interface Petal extends Fallen {
  readonly tone: number;
  readonly loops: number;
  readonly sway: number;
  readonly turn: number;
  readonly swirl: number;
  readonly lag: number;
}

export interface PetalsLayout {
  readonly phase: number;
  readonly palette: number;
  /** s */
  readonly period: number;
  readonly items: readonly Petal[];
  readonly settlesAt: number;
}

function petal(l: readonly number[], x: number, y: number, dx: number, dy: number, h: number, size: number, distance: number, born: number): Petal {
  return {
    ...fallingFrom(l, x, y, dx, dy, h, size, born, 22),
    tone: Math.floor(3 * l[2]!),
    loops: 1.5 + 2 * l[3]!,
    sway: 10 + 20 * l[4]!,
    turn: 1 + Math.floor(3 * l[5]!),
    fall: 2400 + 14 * h + 1800 * l[6]!,
    swirl: l[7]! < 0.5 ? 16 + 26 * l[8]! : 0,
    lag: 0.006 * distance + 0.5 * l[9]!,
    phase: tau * l[9]!,
  };
}

const recipe: LitterRecipe<Petal> = {
  cap: petalsCap,
  spacing: [11, 20],
  tap: { count: [10, 5], reach: [8, 26], size: [3.6, 3.4, 2], born: [70, 0], height: [40, 40, 2] },
  sample: { numbers: 3, count: [0.9, 1.6, 1.2], spread: [7, 30, 4], along: 0, squash: 0.55, size: [3.6, 3.4, 1.5, 2], height: [36, 54], born: 220 },
  item: petal,
};

export function petalsLayout(stroke: GroundStroke): PetalsLayout {
  const rnd = seededRandom(stroke.seed);
  const phase = tau * rnd();
  const palette = Math.floor(4 * rnd());
  const period = 11 + 7 * rnd();
  return { phase, palette, period, ...scatterLitter(stroke, rnd, phase, recipe) };
}
