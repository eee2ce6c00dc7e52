// @vitest-environment jsdom
import { Container, Graphics, Sprite } from 'pixi.js';
import { describe, expect, it, vi } from 'vitest';
import type { Environment } from '../creations/contract/CreationView';
import type { MaterialId } from '../model/materialIds';
import type { Stroke } from '../model/Stroke';
import { collectEraseTargets } from './collectEraseTargets';
import { drawShapes } from './drawShapes';
import { hitsDisc } from './hitsDisc';
import { CanvasPixels, hitsPoint } from './hitsPoint';
import { ridgeHeight } from './buildSceneItem';
import type { Scene, SceneItem, SceneRidge } from '../model/Scene';
import { SceneGeometry } from './SceneGeometry';
import { sceneShapes as s } from './sceneShapes';
import { SceneView } from './SceneView';
import { sceneCost, sceneDrawBudget } from './sceneDrawBudget';

const W = 800;
const H = 600; // unit = min(600, 600) / 100 = 6
const pixels = new CanvasPixels();
/** What the hit tests' own drawings record. */
const geometry = new SceneGeometry();

function viewOf(items: SceneItem[], front?: SceneItem[]): SceneView {
  const scene: Scene = { seed: 42, sky: { base: '#123456' }, items, ...(front ? { front } : {}) };
  const view = new SceneView(scene);
  view.layout(W, H, W, H);
  return view;
}

function strokeAt(id: number, material: MaterialId, x: number, y: number): Stroke {
  return {
    id,
    material,
    author: 'local',
    serial: id,
    recipe: 1,
    seed: id,
    startedAt: 0,
    points: [{ x, y, time: 0, pressure: 0.5, speed: 0.5, distance: 0 }],
  };
}

const dot = [s.ell(0, 0, 2, 2, '#ffffff')];

/** The shape points a view has drawn: fill and stroke vertices of its Graphics. */
function drawnPoints(node: Container): number {
  let n = node instanceof Graphics ? node.context.instructions.length : 0;
  for (const child of node.children) n += drawnPoints(child);
  return n;
}

describe('SceneView', () => {
  it('opens a scene past its drawing budget, drawing shapes only while the budget lasts', () => {
    const heavy = { k: 'line' as const, pts: Array.from({ length: 128 }, (_, i): [number, number] => [i, 0]), c: '#000000', w: 1 };
    const items = Array.from({ length: 40 }, () => heavy);
    const scatter: SceneItem = { t: 'scatter', n: 600, seed: 1, x: [0, 1], y: [0, 1], s: [1, 1], items };
    const scene: Scene = { seed: 1, sky: { base: '#000000' }, items: [scatter, scatter, scatter] };
    expect(sceneCost(scene)).toBeGreaterThan(sceneDrawBudget * 10);
    const view = new SceneView(scene);
    view.layout(W, H, W, H);
    const copies = view.scenery.children.flatMap((c) => c.children);
    expect(copies).toHaveLength(1800);
    const drawn = copies.filter((c) => c.children.length > 0).length;
    expect(drawn).toBe(Math.floor(sceneDrawBudget / (40 * 129)));
    expect(drawnPoints(view.scenery)).toBeGreaterThan(0);
    expect(view.def).toBe(scene);
  });

  it('makes a scene given as a function only when it is first laid out, and only once', () => {
    let made = 0;
    const scene: Scene = { seed: 7, sky: { base: '#123456' }, items: [{ t: 'group', x: 0.5, y: 0.5, items: dot }] };
    const view = new SceneView(() => {
      made += 1;
      return scene;
    });
    expect(made).toBe(0);
    view.layout(W, H, W, H);
    view.layout(W, H, W, H);
    expect([made, view.def, view.scenery.children.length > 0]).toEqual([1, scene, true]);
  });

  it('notes what it drew in its own geometry, which another view of the same scene does not share', () => {
    const scene: Scene = { seed: 7, sky: { base: '#123456' }, items: [{ t: 'group', x: 0.5, y: 0.5, items: dot }] };
    const [mine, theirs] = [new SceneView(scene), new SceneView(scene)];
    mine.layout(W, H, W, H);
    theirs.layout(W, H, W, H);
    const shape = mine.scenery.children[0]!.children[0] as Graphics;
    expect(mine.geometry.recordedShapes(shape)).toHaveLength(1);
    expect(theirs.geometry.recordedShapes(shape)).toBeUndefined();
    expect(mine.geometry.recordedPicture(mine.background!)?.canvas).toBeInstanceOf(HTMLCanvasElement);
    expect(theirs.geometry.recordedPicture(mine.background!)).toBeUndefined();
  });

  it('draws nothing without a scene, has no targets and answers 0', () => {
    const view = new SceneView();
    view.layout(W, H, W, H);
    view.update(1, false, []);
    expect([view.backdrop.children.length, view.scenery.children.length, view.foreground.children.length]).toEqual([0, 0, 0]);
    expect(view.targets()).toEqual([]);
    expect(view.answers()).toBe(0);
    expect(collectEraseTargets(view)).toEqual([]);
  });

  it('builds the sky and every item into its layer, naming items with an id', () => {
    const view = viewOf(
      [
        {
          t: 'band',
          y0: 0.5,
          y1: 0.25,
          stops: [
            [0, '#000000'],
            [1, '#ffffff', 0.5],
          ],
        },
        { t: 'group', id: 'hut', x: 0.5, y: 0.5, s: 2, items: dot },
        { t: 'behaviour', name: 'windmill' },
      ],
      [{ t: 'light', id: 'lamp', x: 0.25, y: 0.5, rx: 10, ry: 5, rgb: '255,200,100', a: 0.7 }],
    );
    expect(view.background).toBeInstanceOf(Sprite);
    expect(view.backdrop.children[0]).toBe(view.background);
    expect(view.background).toMatchObject({ width: W, height: H });
    expect(view.scenery.children).toHaveLength(3);
    expect(view.scenery.children[2]).toBe(view.behaviours[0]!.node);
    const band = (view.scenery.children[0] as Container).children[0] as Sprite;
    expect([band.x, band.y, band.width, band.height]).toEqual([-0.6 * W, 0.5 * H, 2.2 * W, 1]);
    const hut = view.scenery.children[1]!;
    expect([hut.x, hut.y, hut.scale.x]).toEqual([400, 300, 12]);
    const lamp = view.foreground.children[0] as Sprite;
    expect([lamp.x, lamp.width, lamp.height, lamp.alpha]).toEqual([200, 120, 60, 0.7]);
    expect(view.targets().map((t) => t.id)).toEqual(['hut', 'lamp']);
  });

  it('stands scatter copies on their ridge whatever y they drew', () => {
    const ridge: SceneRidge = { t: 'ridge', ref: 'hills', base: 0.7, amp: 0.05, rise: 0.1, seed: 9, c: '#446644', crest: '#ffffff' };
    const view = viewOf([ridge, { t: 'scatter', n: 5, seed: 3, x: [0, 1], y: [0, 0.1], ridge: 'hills', dy: 0.01, s: [1, 2], items: dot }]);
    const height = ridgeHeight(ridge, { width: W, height: H, unit: 6 });
    const copies = (view.scenery.children[1] as Container).children;
    expect(copies).toHaveLength(5);
    for (const copy of copies) {
      expect(copy.y).toBeCloseTo(height(copy.x) + 0.01 * H, 6);
      expect(copy.scale.x).toBeGreaterThanOrEqual(6);
    }
  });

  it('lays the same scene out the same way every time', () => {
    const items: SceneItem[] = [
      { t: 'scatter', n: 4, seed: 77, x: [0, 1], y: [0.2, 0.8], s: [1, 3], depth: true, flip: true, tone: 0.3, items: dot, life: { sway: { amp: 0.1, rate: 1 } } },
    ];
    const pose = (v: SceneView) => (v.scenery.children[0] as Container).children.map((c) => [c.x, c.y, c.scale.x]);
    expect(pose(viewOf(items))).toEqual(pose(viewOf(items)));
    expect(viewOf(items).live.map((r) => r.phase)).toEqual(viewOf(items).live.map((r) => r.phase));
  });

  it('holds the still pose under reduced motion', () => {
    const env: Environment = { moisture: () => 0, wind: () => ({ x: 5, y: 5 }) };
    const view = viewOf([
      { t: 'group', x: 0.5, y: 0.5, r: 0.3, items: dot, life: { sway: { amp: 0.5, rate: 2 } } },
      { t: 'group', x: 0.5, y: 0.5, items: dot, life: { twinkle: { rate: 3 } } },
      { t: 'group', x: 0.5, y: 0.5, items: dot, life: { rise: { height: 10, rate: 0.5 } } },
      { t: 'group', x: 0.5, y: 0.5, items: dot, life: { drift: { speed: 10, start: 20 } } },
    ]);
    view.environment(env);
    view.update(12.3, true, []);
    const [sway, twinkle, rise, drift] = view.scenery.children;
    expect(sway!.rotation).toBeCloseTo(0.3);
    expect(twinkle!.alpha).toBeCloseTo(0.75);
    expect(rise!.y).toBeCloseTo(300 - 0.4 * 10 * 6);
    expect(rise!.alpha).toBeCloseTo(Math.sin(0.4 * Math.PI));
    expect(drift!.x).toBeCloseTo(20 * 6 - 0.6 * W);
    view.update(12.3, false, []);
    expect(sway!.rotation).not.toBeCloseTo(0.3);
    expect(drift!.x).toBeCloseTo(((20 * 6 + 10 * 6 * 12.3) % (2.2 * W)) - 0.6 * W + 50 * 5);
  });

  // A bar 20 units long from the item's origin, so a turn moves its far end.
  const bar = [
    s.poly(
      [
        [0, -1],
        [20, -1],
        [20, 1],
        [0, 1],
      ],
      '#ffffff',
    ),
  ];
  it.each([
    ['sway', { t: 'group', x: 0.5, y: 0.5, items: bar, life: { sway: { amp: 0.4, rate: 1.5 } } }],
    ['spin', { t: 'group', x: 0.5, y: 0.5, items: bar, life: { spin: { rate: 0.3 } } }],
    ['twinkle', { t: 'group', x: 0.5, y: 0.5, items: dot, life: { twinkle: { rate: 3 } } }],
    ['drift', { t: 'group', x: 0.5, y: 0.5, items: dot, life: { drift: { speed: 2, air: false } } }],
    ['rise', { t: 'group', x: 0.5, y: 0.5, items: dot, life: { rise: { height: 30, rate: 0.2 } } }],
    ['wander', { t: 'group', x: 0.5, y: 0.5, items: dot, life: { wander: { rx: 8, ry: 3, rate: 0.7 } } }],
    ['orbit leaning', { t: 'group', x: 0.5, y: 0.5, items: bar, life: { orbit: { rx: 10, ry: 5, rate: 0.5, lean: 1 } } }],
    ['pulse', { t: 'light', x: 0.5, y: 0.5, rx: 10, ry: 5, rgb: '255,200,100', a: 0.7, pulse: 4 }],
  ] as [string, SceneItem][])('tells how soon a %s item can move a pixel or fade a step, and it never does sooner', (_kind, item) => {
    const view = viewOf([item]);
    const node = view.live[0]!.node;
    const b = node.getLocalBounds();
    // the bounds' corners as the item's parent sees them
    const corners = () =>
      [
        [b.minX, b.minY],
        [b.maxX, b.minY],
        [b.minX, b.maxY],
        [b.maxX, b.maxY],
      ].map(([x, y]) => {
        const c = Math.cos(node.rotation);
        const sn = Math.sin(node.rotation);
        return [node.x + node.scale.x * (c * x! - sn * y!), node.y + node.scale.y * (sn * x! + c * y!)];
      });
    const pixel = 0.5;
    const step = view.stepTime(pixel, true);
    expect(step).toBeGreaterThan(0);
    expect(step).toBeLessThan(5);
    // over any stretch of `step`, sampled finely: no corner moves by more than a pixel nor the opacity by more than a step
    const dt = step / 20;
    const samples: { at: number[][]; alpha: number }[] = [];
    let most = 0;
    for (let i = 0; i < 2000; i += 1) {
      view.update(3 + i * dt, false, []);
      samples.push({ at: corners(), alpha: node.alpha });
      if (i < 20) continue;
      const then = samples[i - 20]!;
      const now = samples[i]!;
      const moved = Math.max(...now.at.map(([x, y], k) => Math.hypot(x! - then.at[k]![0]!, y! - then.at[k]![1]!)));
      most = Math.max(most, moved / pixel, Math.abs(now.alpha - then.alpha) * 64);
    }
    expect(most).toBeLessThanOrEqual(1);
    // and the bound is not far above the motion: some stretch comes near a whole step
    expect(most).toBeGreaterThan(0.3);
  });

  it('needs every frame for behaviours and for the wind, and none for items that only answer strokes', () => {
    const swaying: SceneItem = { t: 'group', x: 0.5, y: 0.5, items: dot, life: { sway: { amp: 0, rate: 1, wind: 0.5 } } };
    expect(viewOf([swaying]).stepTime(1, true)).toBe(Infinity);
    expect(viewOf([swaying]).stepTime(1, false)).toBe(0);
    const carried: SceneItem = { t: 'group', x: 0.5, y: 0.5, items: dot, life: { drift: { speed: 2 } } };
    expect(viewOf([carried]).stepTime(1, false)).toBe(0);
    expect(viewOf([{ ...carried, life: { drift: { speed: 2, air: false } } }]).stepTime(1, false)).toBeCloseTo(1 / 12);
    expect(viewOf([{ t: 'group', x: 0.5, y: 0.5, items: dot, wake: s.wake(['water'], 100, 0.2, 1) }]).stepTime(1, true)).toBe(Infinity);
    expect(viewOf([{ t: 'behaviour', name: 'windmill' }, carried]).stepTime(1, true)).toBe(0);
  });

  it('answers from a level of 0.6 until it falls below 0.5, and quiet or bright items never do', () => {
    const wake = s.wake(['water'], 100, 0.2, 1);
    const view = viewOf([
      { t: 'group', x: 0.5, y: 0.5, items: dot, lit: dot, wake },
      { t: 'group', x: 0.5, y: 0.5, items: dot, wake: s.wake(['water'], 100, 0.2, 1, true) },
      { t: 'group', x: 0.5, y: 0.5, items: dot, wake: s.wake(['any'], 100, 0.6, 1) },
    ]);
    const level = (d: number) => 0.2 + (1 - d / 600) ** 1.4;
    let id = 0;
    const at = (d: number) => [strokeAt((id += 1), 'river', 400 + d, 300)];
    view.update(0, false, at(400)); // level ≈ 0.41
    expect(view.answers()).toBe(0);
    view.update(0, false, at(200)); // ≈ 0.77
    expect(view.answers()).toBe(1);
    expect(view.live[0]!.lit!.alpha).toBeCloseTo(level(200));
    view.update(0, false, at(300)); // ≈ 0.58: still on
    expect(view.answers()).toBe(1);
    view.update(0, false, at(360)); // ≈ 0.47: off
    expect(view.answers()).toBe(0);
    view.update(0, false, [strokeAt(99, 'pine', 400, 300)]);
    expect(view.answers()).toBe(0);
    expect(view.live[1]!.node.alpha).toBeCloseTo(0.2);
  });

  it('lists the erasable parts by path, skipping the sky and keeping named items whole', () => {
    const view = viewOf(
      [
        { t: 'group', id: 'hut', x: 0.5, y: 0.5, items: dot },
        { t: 'group', x: 0.5, y: 0.5, items: [...dot, s.glow(0, 0, 3, 3, '1,2,3'), ...dot] },
      ],
      [{ t: 'band', y0: 0, y1: 0.1, stops: [[0, '#000000']] }],
    );
    expect(collectEraseTargets(view).map((t) => t.id)).toEqual(['hut', '@erase/world/1/0', '@erase/world/1/1', '@erase/world/1/2', '@erase/front/0/0']);
  });

  it('rebuilds on every layout, so its parts start afresh', () => {
    const view = viewOf([{ t: 'group', id: 'a', x: 0.5, y: 0.5, items: dot, life: { spin: { rate: 1 } } }]);
    const first = view.scenery.children[0]!;
    view.layout(W, H, W, H);
    expect(first.destroyed).toBe(true);
    expect(view.live).toHaveLength(1);
    expect(view.targets()).toHaveLength(1);
  });
});

describe('hit tests', () => {
  it("reads a picture's pixels once while its size holds, again after it changes, and apart for each reader", () => {
    const canvas = document.createElement('canvas');
    canvas.width = 4;
    canvas.height = 4;
    const read = vi.spyOn(canvas, 'getContext');
    const reader = new CanvasPixels();
    const first = reader.of(canvas);
    expect(reader.of(canvas)).toBe(first);
    expect(read).toHaveBeenCalledTimes(1);
    canvas.width = 8;
    expect(reader.of(canvas)).toMatchObject({ width: 8, height: 4 });
    expect(read).toHaveBeenCalledTimes(2);
    new CanvasPixels().of(canvas);
    expect(read).toHaveBeenCalledTimes(3);
  });

  function thinLine() {
    const root = new Container();
    const group = root.addChild(new Container());
    group.position.set(100, 100);
    group.scale.set(2);
    drawShapes(geometry, group, [
      s.line(
        [
          [0, 0],
          [50, 0],
        ],
        '#000000',
        0.5,
      ),
    ]);
    return { root, group, line: group.children[0] as Graphics };
  }

  it('hits a drawn line only on its width, in global coordinates', () => {
    const { line } = thinLine();
    expect(hitsPoint(line, { x: 150, y: 100.4 }, pixels, geometry)).toBe(true);
    expect(hitsPoint(line, { x: 150, y: 101 }, pixels, geometry)).toBe(false);
  });

  it('treats a node hidden through any ancestor as not hit', () => {
    const { root, group, line } = thinLine();
    for (const hide of [() => (root.visible = false), () => (group.alpha = 0), () => (group.renderable = false)]) {
      root.visible = true;
      group.alpha = 1;
      group.renderable = true;
      hide();
      expect(hitsPoint(line, { x: 150, y: 100 }, pixels, geometry)).toBe(false);
      expect(hitsDisc(line, { x: 150, y: 100 }, 5, pixels, geometry)).toBe(false);
    }
  });

  it('leaves out a point that an ancestor mask does not contain', () => {
    const { root, line } = thinLine();
    const mask = new Graphics().rect(0, 0, 140, 400).fill(0xffffff);
    root.addChild(mask);
    root.mask = mask;
    expect(hitsPoint(line, { x: 120, y: 100 }, pixels, geometry)).toBe(true);
    expect(hitsPoint(line, { x: 150, y: 100 }, pixels, geometry)).toBe(false);
  });

  it('finds a thin line that a disc only grazes through the nearest point of an edge', () => {
    const root = new Container();
    drawShapes(geometry, root, [
      s.line(
        [
          [0, 0],
          [200, 200],
        ],
        '#000000',
        0.2,
      ),
    ]);
    const line = root.children[0] as Graphics;
    // The line passes 9.9 px from the centre: no rim or grid point lands on it.
    const centre = { x: 100 + 9.9 / Math.SQRT2, y: 100 - 9.9 / Math.SQRT2 };
    expect(hitsDisc(line, centre, 10, pixels, geometry)).toBe(true);
    expect(hitsDisc(line, centre, 9.5, pixels, geometry)).toBe(false);
    expect(hitsDisc(line, centre, 10, pixels, geometry, () => false)).toBe(false);
    expect(hitsDisc(root, centre, 10, pixels, geometry)).toBe(true);
  });

  it('misses a disc far from the bounds and hits filled shapes and ellipses inside', () => {
    const root = new Container();
    drawShapes(geometry, root, [
      s.poly(
        [
          [0, 0],
          [10, 0],
          [0, 10],
        ],
        '#000',
      ),
      s.ell(50, 50, 5, 3, '#000', 1, 0.5),
    ]);
    const g = root.children[0] as Graphics;
    expect(hitsPoint(g, { x: 2, y: 2 }, pixels, geometry)).toBe(true);
    expect(hitsPoint(g, { x: 8, y: 8 }, pixels, geometry)).toBe(false);
    expect(hitsPoint(g, { x: 50, y: 50 }, pixels, geometry)).toBe(true);
    expect(hitsDisc(g, { x: 300, y: 300 }, 20, pixels, geometry)).toBe(false);
    expect(hitsDisc(g, { x: 6, y: 6 }, 2, pixels, geometry)).toBe(true);
    expect(hitsDisc(g, { x: 12, y: 12 }, 6, pixels, geometry)).toBe(false);
  });
});
