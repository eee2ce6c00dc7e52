// @vitest-environment jsdom
import { Container, Graphics } from 'pixi.js';
import { describe, expect, it } from 'vitest';
import type { Environment } from '../contract/CreationView';
import { bambooLayout } from './bambooLayout';
import { bramblesLayout, mainBudget, sideBudget } from './bramblesLayout';
import { bushesLayout } from './bushesLayout';
import { cactiLayout } from './cactiLayout';
import { fernsLayout } from './fernsLayout';
import { liliesLayout } from './liliesLayout';
import { line, points, stroke, surroundings, tap } from '../../testSupport/plantStrokes';
import { plantViews } from './plantViews';
import { rosesLayout } from './rosesLayout';
import { sproutsLayout } from './sproutsLayout';
import { sunflowersLayout } from './sunflowersLayout';

const seeds = [1, 7, 99, 1234, 99991, 4000000000];
const long = () => line(20000, 0.1, 0.9);

/** Every graphics of a view that carries `label`, as the text of what it draws. */
function drawn(node: Container, label: string): string[] {
  const out: string[] = [];
  const walk = (n: Container) => {
    if (n instanceof Graphics && n.label === label)
      out.push(JSON.stringify(n.context.instructions.map((i) => [i.action, (i.data as { style?: { color?: number } }).style?.color])));
    n.children.forEach(walk);
  };
  walk(node);
  return out;
}

describe('taps', () => {
  it.each(seeds)('seed %i: each kind makes its one tap item', (seed) => {
    const s = (kind: string) => stroke(kind, tap(), { seed });
    const bamboo = bambooLayout(s('bamboo')).canes;
    expect(bamboo).toHaveLength(1);
    // Full slowness, pressure at least 0.5 and scale 1.15.
    expect(bamboo[0]!.height).toBeGreaterThanOrEqual(110 * 0.65 * 1.15 + 46 * 0.35 * 1.15 - 1e-9);
    const fronds = fernsLayout(s('ferns')).fronds;
    expect(fronds.length).toBeGreaterThanOrEqual(1);
    expect(fronds.length).toBeLessThanOrEqual(3);
    // 60 % of the length a long stroke of the same vigour gives.
    for (const f of fronds) expect(f.length).toBeLessThanOrEqual(80 * 0.6 * 1.1);
    const rose = rosesLayout(s('roses')).canes;
    expect(rose).toHaveLength(1);
    expect(rose[0]!.blooms[0]!.opens).toBe(1);
    expect(liliesLayout(s('lilies')).lilies).toHaveLength(1);
    expect(sunflowersLayout(s('sunflowers')).plants).toHaveLength(1);
    const sprouts = sproutsLayout(s('sprouts')).sprouts;
    expect(sprouts).toHaveLength(1);
    expect(sprouts[0]!.stage).toBeGreaterThanOrEqual(0.6);
    expect(sprouts[0]!.stage).toBeLessThan(0.95);
    const bush = bushesLayout(s('bushes')).bushes;
    expect(bush).toHaveLength(1);
    // (0.85 to 1.15) x the base radius 9 + 9p + 9, at 0.8 x.
    expect(bush[0]!.rx).toBeLessThanOrEqual(1.15 * 22.5 * 0.8 + 1e-9);
    expect(bush[0]!.rx).toBeGreaterThanOrEqual(0.85 * 22.5 * 0.8 - 1e-9);
    const brambles = bramblesLayout(s('brambles'));
    expect(brambles.canes).toHaveLength(1);
    const cane = brambles.canes[0]!.points;
    const reach = Math.abs(cane.at(-1)!.x - cane[0]!.x);
    expect(reach).toBeGreaterThan(20);
    const cacti = cactiLayout(s('cacti')).cacti;
    expect(cacti).toHaveLength(1);
    expect(cacti[0]!.arms).toHaveLength(0);
  });

  it('a bramble tap cane reaches 34 to 60 px sideways, left or right across seeds', () => {
    const sides = new Set<number>();
    for (let seed = 1; seed < 40; seed += 1) {
      const c = bramblesLayout(stroke('brambles', tap(), { seed })).canes[0]!.points;
      const body = c.slice(0, Math.round(Math.min(22, Math.max(9, 60 / 6.5 + 2))));
      const dx = body.at(-1)!.x - body[0]!.x;
      sides.add(Math.sign(dx));
      expect(Math.abs(dx)).toBeGreaterThanOrEqual(0.8 * 34 - 1e-9);
      expect(Math.abs(dx)).toBeLessThanOrEqual(60 + 1e-9);
    }
    expect([...sides].sort()).toEqual([-1, 1]);
  });

  it('a cactus tap is a column, barrel or paddle with chances near 0.35, 0.4 and 0.25', () => {
    const counts = { column: 0, barrel: 0, paddle: 0 };
    for (let seed = 0; seed < 2000; seed += 1) counts[cactiLayout(stroke('cacti', tap(), { seed })).cacti[0]!.kind] += 1;
    expect(counts.barrel / 2000).toBeCloseTo(0.4, 1);
    expect(counts.column / 2000).toBeCloseTo(0.35, 1);
    expect(counts.paddle / 2000).toBeCloseTo(0.25, 1);
  });
});

describe('caps on a very long stroke', () => {
  it.each([
    ['bamboo canes', () => bambooLayout(stroke('bamboo', long())).canes.length, 36, 36],
    ['fern fronds, tested per site', () => fernsLayout(stroke('ferns', long())).fronds.length, 48, 50],
    ['rose canes', () => rosesLayout(stroke('roses', long())).canes.length, 36, 36],
    ['lilies', () => liliesLayout(stroke('lilies', long())).lilies.length, 24, 24],
    ['sunflowers, by their spacing of L/26', () => sunflowersLayout(stroke('sunflowers', long())).plants.length, 26, 27],
    ['sprouts', () => sproutsLayout(stroke('sprouts', long())).sprouts.length, 170, 170],
    ['bushes', () => bushesLayout(stroke('bushes', long())).bushes.length, 90, 90],
    ['bramble canes', () => bramblesLayout(stroke('brambles', long())).canes.length, 2, 40],
    ['cacti', () => cactiLayout(stroke('cacti', long())).cacti.length, 40, 40],
  ] as const)('%s stop at the cap', (_name, count, low, cap) => {
    const n = count();
    expect(n).toBeLessThanOrEqual(cap);
    expect(n).toBeGreaterThanOrEqual(low);
  });

  it('bramble items keep to the two budgets: side canes share one, the main cane has its own', () => {
    // Slow, hard strokes make the most side canes and fruit.
    const m = bramblesLayout(stroke('brambles', line(20000, 0, 1)));
    const main = (list: readonly { cane: number }[]) => list.filter((i) => i.cane === 0).length;
    const side = (list: readonly { cane: number }[]) => list.filter((i) => i.cane > 0).length;
    expect(main(m.thorns)).toBe(mainBudget.thorns);
    expect(side(m.thorns)).toBe(sideBudget.thorns);
    expect(main(m.leaves)).toBeLessThanOrEqual(mainBudget.leaves);
    expect(side(m.leaves)).toBeLessThanOrEqual(sideBudget.leaves);
    expect(side(m.blossoms)).toBeLessThanOrEqual(sideBudget.blossoms);
    expect(side(m.berries)).toBeLessThanOrEqual(sideBudget.berries);
    expect(m.thorns.length).toBeLessThanOrEqual(320);
  });
});

describe('shapes', () => {
  it('a bamboo cane has at most 12 internodes, its top joint at 90 %, and shoots only above the first 45 % of joints', () => {
    for (const seed of seeds) {
      for (const c of bambooLayout(stroke('bamboo', line(80, 0.1, 0.9), { seed })).canes) {
        expect(c.nodes.length).toBeLessThanOrEqual(12);
        if (c.nodes.length) expect(c.nodes.at(-1)).toBeCloseTo(0.9, 9);
        for (const s of c.shoots) expect(s.node).toBeGreaterThanOrEqual(Math.max(1, Math.floor(0.45 * c.nodes.length)));
      }
    }
  });

  it('bamboo canes are listed farther first', () => {
    const canes = bambooLayout(
      stroke(
        'bamboo',
        points(80, (i) => ({ x: 100 + 3 * i, y: 500 - 4 * i }), 0.2),
      ),
    ).canes;
    for (let i = 1; i < canes.length; i += 1) expect(canes[i]!.y).toBeGreaterThanOrEqual(canes[i - 1]!.y);
  });

  it('only the main frond of a fern site carries dew, and fronds on a horizontal stroke lean its way', () => {
    for (const seed of seeds) {
      const { fronds } = fernsLayout(stroke('ferns', line(60, 0.1, 0.9), { seed }));
      // Each site lists its smaller fronds first and its main frond last.
      const mains = fronds.filter((f, i) => fronds[i + 1]?.x !== f.x || fronds[i + 1]?.y !== f.y);
      expect(mains.every((f) => f.side === 1)).toBe(true);
      for (const f of fronds) if (f.dew) expect(mains).toContain(f);
    }
    expect(fernsLayout(stroke('ferns', line(60, 0.1, 0.9))).fronds.some((f) => !f.dew && f.side === -1)).toBe(true);
  });

  it('columns taller than 58 px get arms, never more than 3; paddles stay at 6 pads, 3 deep', () => {
    let armed = 0;
    for (let seed = 0; seed < 300; seed += 1) {
      for (const c of cactiLayout(stroke('cacti', line(60, 0, 1), { seed })).cacti) {
        expect(c.arms.length).toBeLessThanOrEqual(3);
        if (c.kind === 'column' && c.height > 58) {
          expect(c.arms.length).toBeGreaterThanOrEqual(1);
          armed += 1;
        }
        expect(c.pads.length).toBeLessThanOrEqual(6);
        for (const p of c.pads) expect(p.depth).toBeLessThanOrEqual(3);
      }
    }
    expect(armed).toBeGreaterThan(10);
  });

  it('every head of one sunflower stroke shares its facing', () => {
    const a = sunflowersLayout(stroke('sunflowers', line(120), { seed: 5 }));
    const b = sunflowersLayout(stroke('sunflowers', line(120), { seed: 6 }));
    expect(a.facing).not.toBe(b.facing);
    expect(a.plants.length).toBeGreaterThan(2);
  });

  it('a sunflower head holds 48 + round(2.6 R) seeds, at most 110', () => {
    for (const p of sunflowersLayout(stroke('sunflowers', line(400, 0, 1))).plants) expect(p.seeds).toBe(Math.min(110, 48 + Math.round(2.6 * p.radius)));
  });
});

describe('water, wind and reduced motion', () => {
  it('under reduced motion the brambles redraw when the canes trade their wetness', () => {
    const s = stroke('brambles', line(100, 0.1, 0.9));
    const bases = bramblesLayout(s).canes.map((c) => c.points[0]!);
    expect(bases.length).toBeGreaterThan(2);
    // Each cane takes another's wetness: the sum, and so a key built from it, stays the same.
    let turned = false;
    const wetOf = (i: number) => 0.1 + (0.8 * (turned ? bases.length - 1 - i : i)) / (bases.length - 1);
    const nearest = (x: number, y: number) => bases.reduce((best, p, i) => (Math.hypot(p.x - x, p.y - y) < Math.hypot(bases[best]!.x - x, bases[best]!.y - y) ? i : best), 0);
    const field: Environment = { moisture: (x, y) => wetOf(nearest(x, y)), wind: () => ({ x: 0, y: 0 }) };
    const view = plantViews.brambles(s);
    view.environment?.(field);
    view.update(20000, 20, true);
    view.update(20100, 20.1, true);
    expect(view.resting?.()).toBe(true);
    const before = drawn(view.container, 'canes');
    turned = true;
    view.update(20200, 20.2, true);
    expect(view.resting?.()).toBe(false);
    expect(drawn(view.container, 'canes')).not.toEqual(before);
    view.destroy();
  });

  it('cacti ignore water and wind', () => {
    const picture = (env: Environment | undefined) => {
      const view = plantViews.cacti(stroke('cacti', line(80)));
      if (env) view.environment?.(env);
      view.update(9000, 9, false);
      const box = view.container.getLocalBounds();
      view.destroy();
      return [box.minX, box.minY, box.maxX, box.maxY];
    };
    expect(picture(surroundings(1, { x: 3, y: 1 }))).toEqual(picture(undefined));
  });

  // Bramble canes swell in width only, so their picture grows least.
  it.each([
    ['bamboo', 1.1],
    ['ferns', 1.1],
    ['roses', 1.1],
    ['lilies', 1.1],
    ['sunflowers', 1.1],
    ['sprouts', 1.1],
    ['bushes', 1.1],
    ['brambles', 1.04],
  ] as const)('%s stands larger beside water', (kind, grows) => {
    const height = (moisture: number) => {
      const view = plantViews[kind](stroke(kind, line(60)));
      view.environment?.(surroundings(moisture));
      view.update(30000, 0, true);
      const box = view.container.getLocalBounds();
      view.destroy();
      return box.height;
    };
    expect(height(1)).toBeGreaterThan(grows * height(0));
  });

  it.each(['bamboo', 'ferns', 'roses', 'lilies', 'sunflowers', 'sprouts', 'bushes', 'brambles'] as const)('%s moves with the wind', (kind) => {
    const right = (wind: number) => {
      const view = plantViews[kind](stroke(kind, line(60)));
      view.environment?.(surroundings(0, { x: wind, y: 0 }));
      view.update(30000, 0, false);
      const box = view.container.getLocalBounds();
      view.destroy();
      return [box.minX, box.maxX, box.minY];
    };
    expect(right(1)).not.toEqual(right(0));
  });

  it.each(['bamboo', 'roses', 'lilies', 'sprouts', 'bushes', 'brambles', 'cacti'] as const)('%s shows its final plants on the first frame under reduced motion', (kind) => {
    const view = plantViews[kind](stroke(kind, line(60)));
    view.update(1001, 0, true);
    const first = view.container.getLocalBounds();
    view.update(60000, 0, true);
    const later = view.container.getLocalBounds();
    expect(first.width * first.height).toBeGreaterThan(0);
    expect([first.minX, first.minY, first.maxX, first.maxY]).toEqual([later.minX, later.minY, later.maxX, later.maxY]);
    view.destroy();
  });
});
