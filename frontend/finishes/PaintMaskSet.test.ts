import { describe, expect, it } from 'vitest';
import type { PaintPoint, PaintRecord, SurfaceLayer } from '../model/Surface';
import { FakePicture, fakePictures } from '../testSupport/FakePictures';
import { maskSide } from './paintPicture';
import { PaintMaskSet } from './PaintMaskSet';
import { StampBudget } from './stampPath';

const white = new FakePicture(1, 1);

/** Dabs across the box from x0 to x1 at mid height. */
function row(x0: number, x1: number, n = 8, r = 0.06): PaintPoint[] {
  return Array.from({ length: n + 1 }, (_, i) => ({ x: x0 + ((x1 - x0) * i) / n, y: 0.5, rx: r, ry: 0.2 }));
}

function setUp() {
  const pictures = fakePictures();
  return { pictures, set: new PaintMaskSet(pictures, white), budget: new StampBudget(Infinity) };
}

const maskOf = (entries: { finish: string; texture: FakePicture }[], finish: string) => entries.find((e) => e.finish === finish)!.texture;

describe('PaintMaskSet', () => {
  it('shows a base alone over the whole node with no mask made', () => {
    const { pictures, set, budget } = setUp();
    expect(set.sync({ base: 'gold' }, 300, 100, budget)).toEqual([{ finish: 'gold', texture: white, whole: true }]);
    expect(set.sync(undefined, 300, 100, budget)).toEqual([]);
    expect(pictures.made).toHaveLength(0);
  });

  it('leaves only silver where silver was painted over gold', () => {
    const { set, budget } = setUp();
    const gold: PaintRecord = { finish: 'gold', points: row(0.1, 0.9) };
    const silver: PaintRecord = { finish: 'silver', points: row(0.1, 0.4) };
    const entries = set.sync({ paint: [gold, silver] }, 200, 100, budget);
    expect(entries.map((e) => [e.finish, e.whole])).toEqual([
      ['gold', false],
      ['silver', false],
    ]);
    expect(maskOf(entries, 'gold').at(0.25, 0.5)).toBeUndefined();
    expect(maskOf(entries, 'silver').at(0.25, 0.5)).toBe('#ffffff');
    expect(maskOf(entries, 'gold').at(0.75, 0.5)).toBe('#ffffff');
    expect(maskOf(entries, 'silver').at(0.75, 0.5)).toBeUndefined();
  });

  it('keeps the base mask under paint, rubbed away where paint went', () => {
    const { set, budget } = setUp();
    const entries = set.sync({ base: 'stone', paint: [{ finish: 'gold', points: row(0.1, 0.4) }] }, 200, 100, budget);
    expect(entries.map((e) => e.finish)).toEqual(['stone', 'gold']);
    expect(maskOf(entries, 'stone').at(0.8, 0.5)).toBe('#ffffff');
    expect(maskOf(entries, 'stone').at(0.25, 0.5)).toBeUndefined();
  });

  it('rebuilds the erasure mask without an erase that was undone', () => {
    const { pictures, set, budget } = setUp();
    const first: PaintRecord = { finish: 'erase', points: row(0.1, 0.3) };
    const second: PaintRecord = { finish: 'erase', points: row(0.6, 0.9) };
    const both: SurfaceLayer = { paint: [first, second] };
    expect(maskOf(set.sync(both, 200, 100, budget), 'erase').at(0.75, 0.5)).toBe('#ffffff');
    const undone = set.sync({ paint: [first] }, 200, 100, budget);
    const mask = maskOf(undone, 'erase');
    expect(mask.at(0.2, 0.5)).toBe('#ffffff');
    expect(mask.at(0.75, 0.5)).toBeUndefined();
    expect(pictures.made[0]!.destroyed).toBe(true);
    expect(pictures.live()).toBe(1);
  });

  it('stamps only the dabs added since the last sync', () => {
    const { pictures, set, budget } = setUp();
    const points = row(0.1, 0.5);
    const layer: SurfaceLayer = { paint: [{ finish: 'gold', points }] };
    set.sync(layer, 200, 100, budget);
    const mask = pictures.made[0]!;
    const stamped = mask.stamps;
    set.sync(layer, 200, 100, budget);
    expect(mask.stamps).toBe(stamped);
    points.push({ x: 0.6, y: 0.5, rx: 0.06, ry: 0.2 });
    set.sync(layer, 200, 100, budget);
    expect(mask.stamps).toBeGreaterThan(stamped);
    expect(mask.stamps - stamped).toBeLessThan(stamped);
    expect(pictures.made).toHaveLength(1);
    expect(mask.at(0.6, 0.5)).toBe('#ffffff');
  });

  it('grows with the node on screen, freeing the smaller masks, and never shrinks', () => {
    const { pictures, set, budget } = setUp();
    const layer: SurfaceLayer = {
      paint: [
        { finish: 'gold', points: row(0.1, 0.9) },
        { finish: 'copper', points: row(0.3, 0.5) },
      ],
    };
    set.sync(layer, 100, 50, budget);
    expect([set.width, set.height]).toEqual([128, 64]);
    set.sync(layer, 900, 300, budget);
    expect([set.width, set.height]).toEqual([1024, 512]);
    set.sync(layer, 100, 50, budget);
    expect([set.width, set.height]).toEqual([1024, 512]);
    expect(pictures.made).toHaveLength(4);
    expect(pictures.live()).toBe(2);
    expect(set.maskCount).toBe(2);
  });

  it('stamps within the frame budget and completes over later frames', () => {
    const far: PaintPoint[] = Array.from({ length: 400 }, (_, i) => ({ x: (i % 2) * 0.9 + 0.05, y: (i % 40) / 40, rx: 0.01, ry: 0.01 }));
    const layer: SurfaceLayer = {
      paint: [
        { finish: 'gold', points: far },
        { finish: 'silver', points: row(0.2, 0.3) },
      ],
    };
    const whole = setUp();
    whole.set.sync(layer, 128, 128, whole.budget);
    const limited = setUp();
    const budget = new StampBudget(500);
    let frames = 0;
    let total = 0;
    let previous = 0;
    const stampsMade = () => limited.pictures.made.reduce((n, p) => n + p.stamps, 0);
    do {
      budget.refill();
      limited.set.sync(layer, 128, 128, budget);
      total = stampsMade();
      if (frames === 0) expect(limited.set.pending).toBe(true);
      // one segment (about 230 stamps here) may pass the budget, on each mask
      expect(total - previous).toBeLessThanOrEqual(500 + 2 * 300);
      frames += 1;
      if (total === previous) break;
      previous = total;
    } while (frames < 1000);
    expect(limited.set.pending).toBe(false);
    expect(frames).toBeGreaterThan(5);
    expect(frames).toBeLessThan(1000);
    const cells = (s: ReturnType<typeof setUp>) => s.pictures.made.filter((p) => !p.destroyed).map((p) => p.cells.join());
    expect(cells(limited)).toEqual(cells(whole));
  });

  it.each([
    [0, 64],
    [-5, 64],
    [Number.NaN, 64],
    [65, 128],
    [512, 512],
    [513, 1024],
    [Infinity, 1024],
  ])('sizes a side of %s px as %s', (px, side) => {
    expect(maskSide(px)).toBe(side);
  });
});
