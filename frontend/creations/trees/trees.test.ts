// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import type { Stroke } from '../../model/Stroke';
import { describeFamily, type KindLayout } from '../../testSupport/familyTableTests';
import { strokePoints, testStroke } from '../../testSupport/testStrokes';
import type { ViewFactory } from '../contract/CreationView';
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
const table = Object.fromEntries(
  served.map((kind): [TreeKind, KindLayout] => [kind, { layout: layouts[kind]!, items: (s) => layouts[kind]!(s).trees }]),
) as Record<TreeKind, KindLayout>;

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
    expect(treeLayout({ points: [], seed: 1 }, 'oak', () => ({}) as never, () => [{}] as never).trees).toEqual([]);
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
    const view = treeViews.oak!(testStroke('oak', tap())) as unknown as { sprites: { trunk: { scale: { y: number } }; crown: { scale: { x: number } } }[]; update: (a: number, b: number, c: boolean) => void };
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
