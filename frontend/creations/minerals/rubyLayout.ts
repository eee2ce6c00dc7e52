import { seededRandom } from '../../model/seededRandom';
import { headingSide, isSinglePoint, latestOf, samplesEvery, toneOf, type MineralStroke } from './mineralScheme';

export const rubyCap = 36;
/** A plate starts this long after the one below it, ms. */
export const plateStepMs = 95;
/** A plate grows over this, ms. */
export const plateGrowMs = 260;

export interface RubyStack {
  readonly x: number;
  readonly y: number;
  readonly plates: number;
  /** Radius of the bottom plate, px. */
  readonly width: number;
  /** Height of a plate, px. */
  readonly thick: number;
  /** rad */
  readonly lean: number;
  /** rad */
  readonly twist: number;
  readonly tone: number;
  /** Sideways shift of each plate, px, by plate index mod 7. */
  readonly wobble: readonly number[];
  readonly phase: number;
  readonly rate: number;
  readonly bornAt: number;
}

/** Stacks of hexagonal plates along the stroke; a tap is one wider stack of six. */
export function rubyLayout(stroke: MineralStroke): RubyStack[] {
  const rnd = seededRandom(stroke.seed);
  const single = isSinglePoint(stroke);
  const stacks: RubyStack[] = [];
  for (const s of samplesEvery(stroke, (q) => 28 + 30 * q.speed)) {
    if (stacks.length >= rubyCap) break;
    const plates = single ? 6 : 3 + Math.floor(2 * (1 - s.speed) + 2 * s.pressure + 2 * rnd());
    const width = (7 + 4 * s.pressure + 3 * (1 - s.speed) + 2 * rnd()) * (single ? 1.3 : 1);
    const thick = 4.4 + 1.6 * rnd();
    const lean = headingSide(s.angle) * (0.03 + 0.1 * rnd());
    const twist = (rnd() * Math.PI) / 3;
    const tone = toneOf(rnd);
    const wobble = Array.from({ length: 7 }, () => (rnd() - 0.5) * 1.4);
    const phase = 2 * Math.PI * rnd();
    const rate = 0.5 + 0.5 * rnd();
    stacks.push({ x: s.x, y: s.y, plates, width, thick, lean, twist, tone, wobble, phase, rate, bornAt: s.time + 60 });
  }
  return stacks;
}

/** Stroke ms after which every stack has grown all its plates. */
export function rubySettlesAt(stacks: readonly RubyStack[]): number {
  return latestOf(stacks, (s) => s.bornAt + plateStepMs * s.plates + plateGrowMs + 40);
}

/** The plate the star sits on at a stack's age (ms): none before the first plate is far enough up. */
export function litPlate(stack: Pick<RubyStack, 'plates'>, age: number, reduced: boolean): number | undefined {
  const o = reduced ? stack.plates : Math.min(stack.plates, Math.max(0, age / plateStepMs + 0.3));
  if (o < 1) return undefined;
  return Math.min(stack.plates - 1, Math.floor(o - 1));
}
