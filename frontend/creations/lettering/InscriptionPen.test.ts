import { describe, expect, it } from 'vitest';
import type { Stroke } from '../../model/Stroke';
import { LetterPen } from './InscriptionPen';

/** A pen whose fresh seeds count up from 100. */
function countingPen(): LetterPen {
  let next = 100;
  return new LetterPen(() => next++);
}

let ids = 0;
/** A finished stroke of `material` and `seed` along the given points. */
function stroke(seed: number, points: readonly [number, number][], material: Stroke['material'] = 'text-a'): Stroke {
  ids += 1;
  return {
    id: ids,
    material,
    author: 'local',
    serial: ids,
    recipe: 1,
    seed,
    startedAt: 0,
    points: points.map(([x, y], i) => ({ x, y, time: i * 10, pressure: 0.5, speed: 0.5, distance: i })),
  };
}

/** Writes the first stroke of a letter: pressed at 0, released at `releasedAt`. */
function firstStroke(pen: LetterPen, points: readonly [number, number][], releasedAt = 300): Stroke {
  const [x, y] = points[0]!;
  const s = stroke(pen.seed('text-a', x, y, 0, []), points);
  pen.end(releasedAt);
  return s;
}

/** A bar 100 px wide: wide enough to take the plain margin, max(8, 0.2 x its height) = 8 px. */
const bar: [number, number][] = [
  [100, 100],
  [200, 100],
  [200, 140],
];

describe('the letter pen', () => {
  it('continues the letter 3 s after a release within the margin and 5 px of the sides; 5 s after, starts a new one', () => {
    const pen = countingPen();
    const first = firstStroke(pen, bar);
    expect(pen.seed('text-a', 204, 120, 300 + 3000, [first])).toBe(first.seed);
    pen.end(300 + 3200);
    expect(pen.seed('text-a', 150, 120, 300 + 3200 + 5000, [first])).not.toBe(first.seed);
  });

  it('asks a slow hand to stay within 5 px of the sides; a quick one may use the whole margin', () => {
    const quick = countingPen();
    const a = firstStroke(quick, bar);
    expect(quick.seed('text-a', 207, 120, 300 + 1000, [a])).toBe(a.seed);
    const slow = countingPen();
    const b = firstStroke(slow, bar);
    expect(slow.seed('text-a', 207, 120, 300 + 1400, [b])).not.toBe(b.seed);
  });

  it('starts a new letter past the margin, with another brush, after a reset, or once the letter has ten strokes', () => {
    const pen = countingPen();
    const first = firstStroke(pen, bar);
    expect(pen.seed('text-a', 209, 120, 400, [first])).not.toBe(first.seed);

    const other = countingPen();
    const s = firstStroke(other, bar);
    expect(other.seed('text-b', 150, 120, 400, [s])).not.toBe(s.seed);

    const reset = countingPen();
    const r = firstStroke(reset, bar);
    reset.reset();
    expect(reset.seed('text-a', 150, 120, 400, [r])).not.toBe(r.seed);

    const busy = countingPen();
    const strokes = [firstStroke(busy, bar)];
    for (let i = 1; i < 10; i += 1) strokes.push(stroke(busy.seed('text-a', 150, 120, 400 + i, strokes), bar));
    expect(new Set(strokes.map((x) => x.seed)).size).toBe(1);
    expect(busy.seed('text-a', 150, 120, 500, strokes)).not.toBe(strokes[0]!.seed);
  });

  it('gives a lone narrow stem a wide margin, so its cross or dot still joins it', () => {
    const stem: [number, number][] = [
      [150, 100],
      [150, 220],
    ];
    const pen = countingPen();
    const first = firstStroke(pen, stem);
    // 0.85 x 120 px = 102 px to each side
    expect(pen.seed('text-a', 250, 100, 400, [first])).toBe(first.seed);
    const far = countingPen();
    const again = firstStroke(far, stem);
    expect(far.seed('text-a', 253, 100, 400, [again])).not.toBe(again.seed);
  });

  it('measures the pause from the last release, and never hands a new letter the last seed', () => {
    let same = 7;
    const pen = new LetterPen(() => same);
    const first = firstStroke(pen, bar, 4000);
    expect(pen.seed('text-a', 150, 120, 4000 + 1000, [first])).toBe(7);
    pen.end(9000);
    same = 7;
    const next = pen.seed('text-a', 600, 600, 9100, [first]);
    expect(next).not.toBe(7);
    expect(next).toBeGreaterThanOrEqual(0);
    expect(next).toBeLessThan(2 ** 32);
  });

  it('draws fresh seeds as unsigned 32-bit numbers from the platform', () => {
    const pen = new LetterPen();
    const seeds = Array.from({ length: 5 }, (_, i) => pen.seed('text-a', i * 1000, 0, i * 10000, []));
    for (const seed of seeds) expect(Number.isInteger(seed) && seed >= 0 && seed < 2 ** 32).toBe(true);
    expect(new Set(seeds).size).toBe(5);
  });
});
