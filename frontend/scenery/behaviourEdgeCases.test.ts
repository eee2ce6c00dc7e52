// @vitest-environment jsdom
import { Container, Graphics, Sprite } from 'pixi.js';
import { describe, expect, it } from 'vitest';
import { optionsOf } from '../model/behaviourOptions';
import { BehaviourClock } from './behaviours/BehaviourClock';
import { allNodes, designMetrics, lineStroke } from '../testSupport/behaviourFixtures';
import { boatHarbour } from './behaviours/boats';
import { collectEraseTargets } from './collectEraseTargets';
import { makeBehaviour } from './makeBehaviour';
import type { SceneBehaviour } from './SceneBehaviour';
import type { SceneBehaviourName } from '../model/sceneBehaviourNames';
import { SceneView } from './SceneView';

/** Room for the heavier cases on a machine busy with other work. */
const heavyMs = 30_000;
const W = designMetrics.width;
const H = designMetrics.height;

function make(name: SceneBehaviourName, options: Record<string, number> = {}): SceneBehaviour {
  return makeBehaviour(name, options, designMetrics);
}

/** Updates every 0.1 s from `from` to `to` world seconds. */
function play(b: SceneBehaviour, strokes: Parameters<SceneBehaviour['update']>[2], from = 0, to = 10, reduced = false): void {
  for (let t = from; t <= to + 1e-9; t += 0.1) b.update(t, reduced, strokes, undefined);
}

/** Whether anything of the node is drawn: a visible, opaque Graphics with shapes or sprite. */
function shows(node: Container): boolean {
  if (!node.visible || node.alpha <= 0) return false;
  if (node instanceof Graphics && node.context.instructions.length > 0) return true;
  if (node instanceof Sprite) return true;
  return node.children.some(shows);
}

function colours(g: Container): number[] {
  return allNodes(g).flatMap((n) => (n instanceof Graphics ? n.context.instructions.map((i) => (i.data as { style: { color: number } }).style.color) : []));
}

describe('BehaviourClock', () => {
  it.each([
    [0.1, [0, 0.05, 0.55, 0.5], [0, 0.05, 0.1, 0]],
    [0.25, [0, 0.2, 1.2, 1.4], [0, 0.2, 0.25, 0.2]],
  ])('clamps dt to 0 .. %d s, the first step and steps back in time giving 0', (limit, times, steps) => {
    const clock = new BehaviourClock(limit);
    expect(times.map((t) => (clock.step(t, false), clock.dt))).toEqual(steps.map((s) => expect.closeTo(s, 9)));
  });

  it('eases by 1 - exp(-k dt) and jumps under reduced motion, where t is 0', () => {
    const clock = new BehaviourClock();
    clock.step(0, false);
    clock.step(0.1, false);
    expect(clock.ease(0, 1, 2)).toBeCloseTo(1 - Math.exp(-0.2), 12);
    clock.step(5, true);
    expect([clock.t, clock.dt, clock.ease(0, 1, 2)]).toEqual([0, 0, 1]);
  });
});

describe('boats', () => {
  const boatsOf = (b: SceneBehaviour) => b.targets!().map((t) => t.node);

  it('rest at home asleep with nothing painted', () => {
    const b = make('boats');
    play(b, [], 0, 3);
    expect(boatsOf(b).map((n) => Math.round(n.x))).toEqual([0.33, 0.56, 0.13, 0.81, 0.45, 0.24, 0.67, 0.98].map((f) => Math.round(f * W)));
    expect(b.answers!()).toBe(0);
  });

  it(
    'are placed at once by the first update, then ease and wake toward strokes',
    () => {
      const strokes = [lineStroke('pine', 0.15 * W, 0.6 * H, 0.5 * W, 0.6 * H, 30), lineStroke('campfire', 0.2 * W, 0.58 * H, 0.45 * W, 0.58 * H, 30)];
      const placed = make('boats');
      placed.update(0, false, strokes, undefined);
      const late = make('boats');
      late.update(0, false, [], undefined);
      late.update(0.1, false, strokes, undefined);
      const first = boatsOf(placed).map((n) => n.x);
      const eased = boatsOf(late).map((n) => n.x);
      expect(first).not.toEqual(eased);
      play(late, strokes, 0.2, 60);
      boatsOf(late).forEach((n, i) => expect(n.x).toBeCloseTo(first[i]!, 0));
      expect(late.answers!()).toBeGreaterThan(0);
    },
    heavyMs,
  );

  it(
    'never sail past the quay limit or 1.3 W, and a boat with no water left of it stays at W',
    () => {
      // A steep quay: the water at each boat's height only starts far to the right.
      const options = { quayBase: -1, quayRun: 2 };
      const harbour = boatHarbour({ ...optionsOf('boats', {}), ...options }, W, H);
      const b = make('boats', options);
      const strokes = Array.from({ length: 24 }, (_, i) => lineStroke('pine', 0, (0.45 + i * 0.02) * H, 0.3 * W, (0.45 + i * 0.02) * H, 20));
      play(b, strokes, 0, 60);
      const homes = [0.475, 0.515, 0.555, 0.585, 0.635, 0.695, 0.735, 0.83];
      boatsOf(b).forEach((n, i) => {
        expect(n.x).toBeGreaterThanOrEqual(harbour.leftmost(homes[i]! * H) - 1e-6);
        expect(n.x).toBeLessThanOrEqual(1.3 * W);
      });
      expect(boatHarbour({ ...optionsOf('boats', {}), quayBase: -5, quayRun: 0 }, W, H).leftmost(0.5 * H)).toBe(W);
    },
    heavyMs,
  );
});

describe('fruit-trees', () => {
  const blossom = 0xfff1ef;
  const oldTree = (b: SceneBehaviour) => b.targets!().find((t) => t.id === 'old-tree')!.node;

  it('the old tree shows some blossom with nothing painted but is not blooming', () => {
    const b = make('fruit-trees');
    play(b, [], 0, 1);
    expect(colours(oldTree(b))).toContain(blossom);
    expect(b.answers!()).toBe(0);
    const young = b.targets!().find((t) => t.id === 'tree-0')!.node;
    expect(colours(young)).not.toContain(blossom);
  });

  it('blooms from strokes near its crown, keeping the tree node across redraws', () => {
    const b = make('fruit-trees');
    play(b, [], 0, 1);
    const before = oldTree(b);
    const crown = before.getBounds();
    const strokes = Array.from({ length: 6 }, (_, i) =>
      lineStroke('flowers', crown.minX, crown.minY + (i * crown.height) / 6, crown.maxX, crown.minY + (i * crown.height) / 6, 20),
    );
    play(b, strokes, 1.1, 3);
    expect(oldTree(b)).toBe(before);
    expect(b.answers!()).toBeGreaterThan(0);
  });
});

describe('alpine-flowers', () => {
  const reach = 0.2 * W + 0.06 * H;
  // A one-point vine stroke beside the patch giving level l = 0.9 (1 - d / reach)^1.3.
  const at = (l: number) => lineStroke('vine', 0.5 * W + reach * (1 - (l / 0.9) ** (1 / 1.3)), 0.9 * H, 0.5 * W, 0.9 * H, 1);

  it('answers from a level of 0.32 until it falls below 0.24', () => {
    const b = make('alpine-flowers');
    const answers = [0.31, 0.33, 0.28, 0.25, 0.23, 0.3, 0.325].map((l, i) => {
      play(b, [at(l)], i, i + 0.5);
      return b.answers!();
    });
    expect(answers).toEqual([0, 1, 1, 1, 0, 0, 1]);
  });

  it('shows nothing with no plant painted and keeps each flower node while it grows', () => {
    const b = make('alpine-flowers');
    play(b, [], 0, 1);
    const flowers = [...b.node.children];
    expect(shows(b.node)).toBe(false);
    play(b, [at(0.9)], 1.1, 10);
    expect(b.node.children).toEqual(flowers);
    expect(shows(b.node)).toBe(true);
  });
});

describe('living-coral', () => {
  const floor = () =>
    [0.76, 0.8, 0.85, 0.9, 0.95].flatMap((y) => [
      lineStroke('vine', -0.5 * W, y * H, 1.5 * W, y * H, 60),
      lineStroke('roots', -0.5 * W, (y + 0.02) * H, 1.5 * W, (y + 0.02) * H, 60),
    ]);

  it(
    'answers 0 with nothing painted though some corals start grown, and at most 12',
    () => {
      const b = make('living-coral', { count: 300 });
      play(b, [], 0, 0.1);
      expect(b.answers!()).toBe(0);
      play(b, floor(), 0.2, 0.3);
      expect(b.answers!()).toBe(12);
    },
    heavyMs,
  );

  it(
    'redraws its corals in place: nodes, erase paths and added masks stay',
    () => {
      const view = new SceneView({ seed: 1, sky: { base: '#000000' }, items: [{ t: 'behaviour', name: 'living-coral' }] });
      view.layout(W, H, W, H);
      view.update(0, false, []);
      const before = collectEraseTargets(view);
      const coral = before[0]!.node;
      const mask = view.geometry.markRuntime(new Sprite());
      coral.addChild(mask);
      const painted = floor();
      for (let t = 0.1; t < 0.8; t += 0.1) view.update(t, false, painted);
      expect(mask.parent).toBe(coral);
      const after = collectEraseTargets(view);
      expect(after.map((e) => [e.id, e.node])).toEqual(before.map((e) => [e.id, e.node]));
      expect(after.some((e) => e.node === mask)).toBe(false);
      view.destroy();
    },
    heavyMs,
  );
});

describe('under reduced motion', () => {
  it.each([
    ['shooting-star', 15.3],
    ['bird-flock', 5],
    ['eagle', 10],
    ['light-drop', 0.8],
    ['passing-haze', 40],
  ] as const)('%s, shown at %d s, is hidden', (name, t) => {
    const moving = make(name);
    moving.update(t, false, [], undefined);
    expect(shows(moving.node)).toBe(true);
    const still = make(name);
    still.update(t, true, [], undefined);
    expect(shows(still.node)).toBe(false);
  });

  it('the windmill rotor rests at 0.4 rad, and turns faster with painted wind', () => {
    const rotor = (b: SceneBehaviour) => b.node.children[0]!.children[1]!;
    const still = make('windmill');
    still.update(12, true, [], undefined);
    expect(rotor(still).rotation).toBe(0.4);
    const calm = make('windmill');
    const windy = make('windmill');
    play(calm, [], 0, 10);
    play(windy, [lineStroke('breeze', 100, 100, 600, 100), lineStroke('gust', 100, 200, 600, 200)], 0, 10);
    expect(rotor(windy).rotation).toBeGreaterThan(2 * rotor(calm).rotation);
  });
});

describe('stroke reactions', () => {
  it('stroke-echoes draws rings for a one-point stroke', () => {
    const b = make('stroke-echoes');
    b.update(2, false, [lineStroke('pine', 300, 300, 300, 300, 1)], undefined);
    const rings = b.node.children[0] as Graphics;
    expect(rings.context.instructions.length).toBeGreaterThan(0);
  });

  it.each([
    [60, 0],
    [80, 1],
  ])('wildflowers answers a flowers stroke of %d px with %d', (length, answers) => {
    const b = make('wildflowers');
    play(b, [lineStroke('flowers', 200, 600, 200 + length, 600, 10)], 0, 1);
    expect(b.answers!()).toBe(answers);
  });
});
