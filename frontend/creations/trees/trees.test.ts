// @vitest-environment jsdom
import type { Container, Graphics } from 'pixi.js';
import { describe, expect, it } from 'vitest';
import type { Stroke, StrokePoint } from '../../model/Stroke';
import { describeFamily, type KindLayout } from '../../testSupport/familyTableTests';
import { strokePoints, testStroke } from '../../testSupport/testStrokes';
import type { Environment, ViewFactory } from '../contract/CreationView';
import { acaciaLayout } from './acaciaLayout';
import { appleLayout } from './appleLayout';
import { banyanLayout } from './banyanLayout';
import { baobabLayout } from './baobabLayout';
import { birchLayout } from './birchLayout';
import { cedarLayout } from './cedarLayout';
import { cherryLayout } from './cherryLayout';
import { mapleLayout } from './mapleLayout';
import { oakLayout } from './oakLayout';
import { palmLayout } from './palmLayout';
import { frondGrowth } from './PalmView';
import { pineLayout } from './pineLayout';
import { redwoodLayout } from './redwoodLayout';
import { treesLayout } from './treesLayout';
import { willowLayout } from './willowLayout';
import { treeFamily, treeLayout, type TreeKind, type TreeLayout, type TreeRecord } from './treeScheme';
import { treeViews } from './treeViews';

/** Each kind's layout; its trees must keep their place as points are appended. */
const layouts: Partial<Record<TreeKind, (s: Stroke) => TreeLayout<TreeRecord>>> = {
  trees: treesLayout,
  oak: oakLayout,
  pine: pineLayout,
  birch: birchLayout,
  willow: willowLayout,
  palm: palmLayout,
  maple: mapleLayout,
  cherry: cherryLayout,
  apple: appleLayout,
  cedar: cedarLayout,
  baobab: baobabLayout,
  acacia: acaciaLayout,
  redwood: redwoodLayout,
  banyan: banyanLayout,
};

const served = Object.keys(treeViews) as TreeKind[];
const views = treeViews as Readonly<Record<TreeKind, ViewFactory>>;
const table = Object.fromEntries(served.map((kind): [TreeKind, KindLayout] => [kind, { layout: layouts[kind]!, items: (s) => layouts[kind]!(s).trees }])) as Record<
  TreeKind,
  KindLayout
>;

describeFamily('every tree in the family table', views, table);

const line = (n: number, speed = 0.4, pressure = 0.5) => strokePoints(n, (i) => ({ x: 100 + 5 * i, y: 300 }), speed, pressure);
const tap = (pressure = 0.5) => strokePoints(1, () => ({ x: 200, y: 300 }), 0.4, pressure);
const layoutOf = (kind: TreeKind, pts: ReturnType<typeof line>, extra: Partial<Stroke> = {}) => layouts[kind]!(testStroke(kind, pts, extra));

describe('the tree scheme', () => {
  it('serves every kind it has a layout for, and has a row for all fourteen', () => {
    expect(Object.keys(layouts).sort()).toEqual([...served].sort());
    expect(Object.keys(treeFamily)).toHaveLength(14);
  });

  it('plants no tree for a stroke without points', () => {
    expect(
      treeLayout(
        { points: [], seed: 1 },
        'oak',
        () => ({}) as never,
        () => [{}] as never,
      ).trees,
    ).toEqual([]);
  });

  it.each(served)('%s stops at its cap on a very long stroke', (kind) => {
    const n = layoutOf(kind, line(8000, 0.2, 0.5)).trees.length;
    expect(n).toBe(treeFamily[kind].cap);
  });

  it.each(served)('%s stands each tree near its site, born 20 to 25 ms after it', (kind) => {
    const pts = line(120);
    const { trees } = layoutOf(kind, pts);
    expect(trees.length).toBeGreaterThan(1);
    for (const t of trees) {
      const p = pts.find((q) => q.distance >= t.distance)!;
      expect(Math.abs(t.x - p.x)).toBeLessThan(6);
      expect(Math.abs(t.y - 300)).toBeLessThanOrEqual(treeFamily[kind].spread[1] / 2 + 1e-9);
      expect(t.bornAt - p.time).toBeGreaterThanOrEqual(treeFamily[kind].lagMs - 16);
      expect(t.bornAt - p.time).toBeLessThanOrEqual(treeFamily[kind].lagMs);
    }
  });
});

describe('oak', () => {
  it('plants one oak of height 88 + 30p for a tap, born at once', () => {
    for (const p of [0, 0.5, 1]) {
      const { trees } = oakLayout(testStroke('oak', tap(p)));
      expect(trees).toHaveLength(1);
      expect(trees[0]!.h).toBeCloseTo(88 + 30 * p, 9);
      expect(trees[0]!.bornAt).toBe(0);
    }
  });

  it('grows its trunk fully by 650 ms and its crown from 455 ms to 1300 ms', () => {
    const view = treeViews.oak!(testStroke('oak', tap())) as unknown as {
      sprites: { trunk: { scale: { y: number } }; crown: { scale: { x: number } } }[];
      update: (a: number, b: number, c: boolean) => void;
    };
    const at = (ms: number) => {
      view.update(1000 + ms, 0, false);
      return { trunk: view.sprites[0]!.trunk.scale.y, crown: view.sprites[0]!.crown.scale.x };
    };
    expect(at(640).trunk).toBeLessThan(1);
    expect(at(650).trunk).toBeCloseTo(1, 9);
    expect(at(455).crown).toBe(0);
    expect(at(470).crown).toBeGreaterThan(0);
    expect(at(1290).crown).toBeLessThan(1);
    expect(at(1300).crown).toBeCloseTo(1, 9);
  });

  it('makes fast, light strokes smaller, narrower oaks', () => {
    const slow = layoutOf('oak', line(200, 0, 1)).trees;
    const fast = layoutOf('oak', line(200, 1, 0)).trees;
    const mean = (ts: readonly { h: number }[], f: (t: { h: number; w: number }) => number) => ts.reduce((a, t) => a + f(t as never), 0) / ts.length;
    expect(mean(fast, (t) => t.h)).toBeLessThan(mean(slow, (t) => t.h));
    expect(mean(fast, (t) => t.w / t.h)).toBeLessThan(mean(slow, (t) => t.w / t.h));
  });
});

/** A view of the six kinds with its sprites, as the tests read them. */
interface Seen {
  readonly sprites: readonly {
    readonly root: Container;
    readonly trunk: Container;
    readonly crown?: Container;
    readonly tiers?: readonly Container[];
    readonly fronds?: readonly Container[];
  }[];
  readonly life?: Graphics;
  update(strokeTime: number, worldTime: number, reduced: boolean): void;
  environment?(env: Environment): void;
  destroy(): void;
}

const viewOf = (kind: TreeKind, pts: StrokePoint[], extra: Partial<Stroke> = {}) => treeViews[kind]!(testStroke(kind, pts, extra)) as unknown as Seen;
const around = (moisture: number, wind: number): Environment => ({ moisture: () => moisture, wind: () => ({ x: wind, y: 0 }) });
/** The parts that turn with the wind: the crown, or each tier or frond. */
const turning = (s: Seen['sprites'][number]) => (s.crown && !s.fronds ? [s.crown] : [...(s.tiers ?? []), ...(s.fronds ?? [])]);
const scaled = (s: Seen['sprites'][number]) => (s.tiers ?? [s.crown!]).map((c) => Math.abs(c.scale.y));

describe('palm fronds', () => {
  it.each([
    [0.4, 0, 0],
    [0.6, 0, 0.5],
    [0.8, 0, 1],
    [0.8, 0.2, 0.5],
    [0.65, 0.25, 0],
    [0.825, 0.25, 0.5],
    [1, 0.25, 1],
  ])('at growth %s a frond of delay %s has grown %s', (s, delay, g) => {
    expect(frondGrowth(s, delay)).toBeCloseTo(g, 9);
  });

  it('are all full grown once the palm is, even the latest to start', () => {
    const pts = line(600);
    const { trees } = palmLayout(testStroke('palm', pts));
    expect(trees.some((t) => t.fronds.some((f) => f.delay > 0.2))).toBe(true);
    const view = viewOf('palm', pts);
    const last = Math.max(...trees.map((t) => t.bornAt));
    view.update(1000 + last + treeFamily.palm.growMs, 0, false);
    for (const sprite of view.sprites) {
      for (const f of sprite.fronds!) {
        expect(Math.abs(f.scale.x)).toBeCloseTo(1, 9);
        expect(f.alpha).toBe(1);
      }
    }
    view.destroy();
  });
});

describe('tree taps', () => {
  it('a birch tap plants two birches, the second 16 px right, smaller and 150 ms later', () => {
    const { trees } = birchLayout(testStroke('birch', tap(0.5)));
    expect(trees).toHaveLength(2);
    expect(trees[1]!.x - trees[0]!.x).toBe(16);
    expect(trees[1]!.h).toBeCloseTo(62 + 7, 9);
    expect(trees[0]!.h).toBeCloseTo(86 + 12, 9);
    expect(trees[1]!.bornAt - trees[0]!.bornAt).toBe(150);
  });

  it('a grove tap always plants one round broadleaf of height 70 + 30p', () => {
    for (let seed = 1; seed < 60; seed += 1) {
      const { trees } = treesLayout(testStroke('trees', tap(0.5), { seed }));
      expect(trees).toHaveLength(1);
      expect(trees[0]!.kind).toBe(0);
      expect(trees[0]!.h).toBeCloseTo(85, 9);
    }
  });

  it.each([
    ['pine', 92 + 17],
    ['willow', 92 + 14],
    ['palm', 84 + 13],
  ] as const)('a %s tap plants one tree of the tap height', (kind, h) => {
    const { trees } = layoutOf(kind, tap(0.5));
    expect(trees).toHaveLength(1);
    expect(trees[0]!.h).toBeCloseTo(h, 9);
  });
});

describe('the grove', () => {
  it('is about 42% round, 28% conifers, 14% tall and narrow and 16% low and wide', () => {
    const counts = [0, 0, 0, 0];
    for (let seed = 1; seed <= 60; seed += 1) for (const t of treesLayout(testStroke('trees', line(300), { seed })).trees) counts[t.kind]! += 1;
    const total = counts.reduce((a, b) => a + b, 0);
    expect(total).toBeGreaterThan(1500);
    [0.42, 0.28, 0.14, 0.16].forEach((share, kind) => expect(Math.abs(counts[kind]! / total - share)).toBeLessThan(0.03));
  });

  /** Whether the grove's bird draws above the highest treetop. */
  const birdAt = (view: Seen, top: number, ms: number) => {
    view.update(1000 + ms, 0, false);
    const { bird } = view as unknown as { bird: Container };
    return bird.visible && bird.getLocalBounds().minY < top - 5;
  };

  it.each([
    [2, false],
    [3, true],
  ])('with %s trees a bird crosses: %s, for 5 s of each 13 to 21 s', (count, flies) => {
    for (const seed of [3, 11, 29]) {
      let pts = line(40);
      while (treesLayout(testStroke('trees', pts, { seed })).trees.length > count) pts = pts.slice(0, -1);
      while (treesLayout(testStroke('trees', pts, { seed })).trees.length < count) pts = line(pts.length + 1);
      const grove = treesLayout(testStroke('trees', pts, { seed }));
      const top = Math.min(...grove.trees.map((t) => t.y - t.h));
      const view = viewOf('trees', pts, { seed });
      let shown = 0;
      const steps = 400;
      for (let i = 0; i < steps; i += 1) if (birdAt(view, top, 10_000 + (i / steps) * grove.wing.period * 1000)) shown += 1;
      if (flies) {
        expect(grove.wing.period).toBeGreaterThanOrEqual(13);
        expect(grove.wing.period).toBeLessThanOrEqual(21);
        expect(shown / steps).toBeCloseTo(5 / grove.wing.period, 1);
      } else expect(shown).toBe(0);
      view.destroy();
    }
  });
});

describe('pine tiers', () => {
  it('a pine of height 70 or less has no cones, a taller one 2 to 4', () => {
    const pines = [...pineLayout(testStroke('pine', line(600, 1, 0))).trees, ...pineLayout(testStroke('pine', line(600, 0, 1))).trees];
    expect(pines.some((t) => t.h <= 70) && pines.some((t) => t.h > 70)).toBe(true);
    for (const t of pines) {
      if (t.h <= 70) expect(t.cones).toEqual([]);
      else (expect(t.cones.length).toBeGreaterThanOrEqual(2), expect(t.cones.length).toBeLessThanOrEqual(4));
    }
  });

  it('pop in from the bottom up, tier i of n from 18% + 62% i / (n + 1) of the growth over a further 20%, overshooting', () => {
    const view = viewOf('pine', tap());
    const pine = pineLayout(testStroke('pine', tap())).trees[0]!;
    const n = pine.tiers.length;
    const G = treeFamily.pine.growMs;
    view.update(1000, 0, false);
    const tiers = view.sprites[0]!.tiers!;
    for (let i = 0; i < n; i += 1) {
      const start = (0.18 + (0.62 * i) / (n + 1)) * G;
      view.update(1000 + start - 1, 0, false);
      expect(tiers[i]!.visible).toBe(false);
      if (i > 0) expect(tiers[i - 1]!.visible).toBe(true);
      view.update(1000 + start + 0.15 * G, 0, false);
      expect(tiers[i]!.scale.x).toBeGreaterThan(1);
      view.update(1000 + start + 0.2 * G, 0, false);
      expect(tiers[i]!.scale.x).toBeCloseTo(1, 9);
    }
    view.destroy();
  });
});

const six = ['trees', 'oak', 'pine', 'birch', 'willow', 'palm'] as const;

describe('every tree of the six', () => {
  it.each([
    ['trees', 0.12],
    ['oak', 0.055],
    // Pine tiers hang from their apexes: they turn the other way, so that their skirts swing downwind.
    ['pine', -0.12],
    ['birch', 0.16],
    ['willow', 0.14],
    ['palm', 0.22],
  ] as const)('%s turns by %s rad per unit of wind from the right', (kind, W) => {
    const turns = [0, 1, 2].map((wind) => {
      const view = viewOf(kind, tap());
      view.environment!(around(0, wind));
      view.update(1000 + 5000, 3, false);
      const r = turning(view.sprites[0]!).map((c) => c.rotation);
      view.destroy();
      return r;
    });
    turns[1]!.forEach((r, i) => {
      expect(r - turns[0]![i]!).toBeCloseTo(W, 9);
      expect(turns[2]![i]! - turns[0]![i]!).toBeCloseTo(2 * W, 9);
    });
  });

  it.each([
    ['trees', 0.08],
    ['oak', 0.06],
    ['pine', 0.06],
    ['birch', 0.07],
    ['willow', 0.05],
    ['palm', 0.06],
  ] as const)('%s swells its crown by %s where the ground is wet, following the surroundings', (kind, k) => {
    const view = viewOf(kind, tap());
    view.update(6000, 0, false);
    const dry = scaled(view.sprites[0]!);
    view.environment!(around(1, 0));
    view.update(6000, 0, false);
    scaled(view.sprites[0]!).forEach((s, i) => expect(s / dry[i]!).toBeCloseTo(1 + k, 9));
    view.environment!(around(2, 0));
    view.update(6000, 0, false);
    scaled(view.sprites[0]!).forEach((s, i) => expect(s / dry[i]!).toBeCloseTo(1 + k, 9));
    view.destroy();
  });

  it.each(six)('%s under reduced motion stands fully grown at once, still and unbent by wind, with no extras', (kind) => {
    const windy = viewOf(kind, line(120));
    windy.environment!(around(0.5, 2));
    const calm = viewOf(kind, line(120));
    calm.update(30_000, 0, false);
    calm.update(30_000, 0, true);
    const rest = calm.sprites.flatMap((s) => turning(s).map((c) => c.rotation));
    for (const t of [1000, 4000, 20_000]) {
      windy.update(t, t / 100, true);
      for (const s of windy.sprites) {
        expect(s.root.visible).toBe(true);
        expect(s.trunk.scale.y).toBe(1);
      }
      expect(windy.sprites.flatMap((s) => turning(s).map((c) => c.rotation))).toEqual(rest);
      expect(windy.life?.visible ?? false).toBe(false);
    }
    if (kind !== 'palm') expect(rest.every((r) => r === 0)).toBe(true);
    windy.destroy();
    calm.destroy();
  });

  it.each(six)('%s stops swaying while the stroke clock stands, whatever the world time', (kind) => {
    const view = viewOf(kind, line(120));
    const pose = () => view.sprites.flatMap((s) => turning(s).map((c) => c.rotation));
    view.update(9000, 1, false);
    const a = pose();
    view.update(9000, 7, false);
    expect(pose()).toEqual(a);
    view.update(9400, 7, false);
    expect(pose()).not.toEqual(a);
    view.destroy();
  });

  it.each(six)('%s hides each tree until it is born and keeps its life for the grown trees', (kind) => {
    const pts = line(120);
    const { trees } = layoutOf(kind, pts);
    const view = viewOf(kind, pts);
    const first = trees[0]!.bornAt;
    view.update(1000 + first, 0, false);
    expect(view.sprites[0]!.root.visible).toBe(false);
    view.update(1000 + first + 1, 0, false);
    expect(view.sprites[0]!.root.visible).toBe(true);
    expect(view.life?.visible ?? false).toBe(false);
    view.destroy();
  });
});
