// @vitest-environment jsdom
import { Container, Sprite, TilingSprite, type Texture } from 'pixi.js';
import { describe, expect, it } from 'vitest';
import { behaviourOptions } from '../model/behaviourOptions';
import { allNodes, designMetrics, drawing, lineStroke, mixedStrokes } from '../testSupport/behaviourFixtures';
import { makeBehaviour } from './makeBehaviour';
import { SceneGeometry } from './SceneGeometry';
import type { SceneBehaviour } from './SceneBehaviour';
import { sceneBehaviourNames, type SceneBehaviourName } from '../model/sceneBehaviourNames';
import { sceneBehaviours } from './sceneBehaviours';

/** Room for the heavier cases on a machine busy with other work. */
const heavyMs = 30_000;
const times = [0, 0.05, 0.5, 1.3, 7.25, 33.5, 50.2, 61, 250.7];

function parts(b: SceneBehaviour): Container[] {
  return [b.node, ...(b.back ? [b.back] : []), ...(b.front ? [b.front] : [])];
}

function run(name: SceneBehaviourName, options: Record<string, number>, reduced: boolean, strokes = mixedStrokes(), geometry = new SceneGeometry()): SceneBehaviour {
  const b = makeBehaviour(name, options, designMetrics, geometry);
  for (const t of times) b.update(t, reduced, t < 1 ? [] : strokes, undefined);
  return b;
}

function picture(b: SceneBehaviour): string {
  return JSON.stringify(parts(b).map(drawing));
}

function free(b: SceneBehaviour): void {
  b.destroy?.();
  for (const p of parts(b)) p.destroy({ children: true });
}

/** Behaviours whose drawn geometry depends on a seed option (the caustics' seed only paints their texture). */
const seeded = sceneBehaviourNames.filter((n) => 'seed' in behaviourOptions[n] && n !== 'caustic-net');

describe('scene behaviours', () => {
  it('registers a factory for each of the 45 names, in their order', () => {
    expect(Object.keys(sceneBehaviours)).toEqual([...sceneBehaviourNames]);
    expect(sceneBehaviourNames).toHaveLength(45);
  });

  describe.each(sceneBehaviourNames)('%s', (name) => {
    it.each([false, true])(
      'updates at many times (reduced %s) and draws only finite numbers',
      (reduced) => {
        const b = run(name, {}, reduced);
        const drawn = picture(b);
        expect(drawn).not.toContain('null');
        expect(drawn).not.toContain('NaN');
        expect(parts(b).flatMap(allNodes).length).toBeGreaterThan(0);
        expect(Number.isFinite(b.answers?.() ?? 0)).toBe(true);
        free(b);
      },
      heavyMs,
    );

    it(
      'draws the same from the same options, and differently from another seed',
      () => {
        const first = run(name, {}, false);
        const again = run(name, {}, false);
        expect(picture(again)).toBe(picture(first));
        if (seeded.includes(name)) {
          const other = run(name, { seed: 98765 }, false);
          expect(picture(other)).not.toBe(picture(first));
          free(other);
        }
        free(first);
        free(again);
      },
      heavyMs,
    );

    it(
      'frees every node and every texture of its own on destroy',
      () => {
        const geometry = new SceneGeometry();
        const b = run(name, {}, false, mixedStrokes(), geometry);
        const nodes = parts(b).flatMap(allNodes);
        const textures = new Set<Texture>();
        for (const n of nodes) if (n instanceof Sprite || n instanceof TilingSprite) textures.add(n.texture);
        free(b);
        expect(nodes.filter((n) => !n.destroyed)).toEqual([]);
        expect([...textures].filter((t) => !t.destroyed && !geometry.glows.owns(t)).map((t) => t.label)).toEqual([]);
      },
      heavyMs,
    );
  });
});

const W = designMetrics.width;
const H = designMetrics.height;
/** A long stroke across the world at height fraction y. */
const across = (material: Parameters<typeof lineStroke>[0], y: number, x0 = 0.05, x1 = 0.95) => lineStroke(material, x0 * W, y * H, x1 * W, y * H, 40);

/** For each behaviour: its target ids, and strokes that make it answer (answers before them are 0). */
const answering: Partial<Record<SceneBehaviourName, { strokes: () => ReturnType<typeof lineStroke>[]; answers: number | 'some' }>> = {
  'guiding-lights': { strokes: () => [across('pine', 0.5), across('vine', 0.6)], answers: 2 },
  'brew-bubbles': { strokes: () => [across('pine', 0.5), across('vine', 0.6), across('river', 0.7)], answers: 3 },
  // 1/12 per stroke plus 240 / 2400: two of the twelve dots lit.
  'painting-clock': { strokes: () => [lineStroke('pine', 100, 100, 340, 100)], answers: 2 },
  'chapel-mist': { strokes: () => [lineStroke('pine', 0.232 * W - 100, 0.75 * H, 0.232 * W + 100, 0.75 * H)], answers: 'some' },
  'village-lamp': { strokes: () => [lineStroke('pine', 850, 300, 850, 400)], answers: 1 },
  'fruit-trees': { strokes: () => [0.3, 0.4, 0.5, 0.6, 0.7, 0.8].flatMap((y) => [across('vine', y), across('flowers', y + 0.03)]), answers: 'some' },
  boats: { strokes: () => [across('pine', 0.6), across('pine', 0.7)], answers: 'some' },
  'stroke-lights': { strokes: () => [across('campfire', 0.5)], answers: 0 },
  'sand-bloom': { strokes: () => [across('river', 0.8)], answers: 'some' },
  frost: { strokes: () => [lineStroke('pine', 50, 50, 60, 60), lineStroke('pine', 600, 300, 610, 310), lineStroke('pine', 1200, 600, 1210, 610)], answers: 3 },
  'alpine-flowers': { strokes: () => [lineStroke('vine', 0.45 * W, 0.9 * H, 0.55 * W, 0.9 * H)], answers: 1 },
  wildflowers: { strokes: () => [lineStroke('flowers', 100, 600, 300, 600), lineStroke('flowers', 400, 600, 440, 600)], answers: 1 },
  'living-coral': { strokes: () => [0.76, 0.8, 0.85, 0.9, 0.95].flatMap((y) => [across('vine', y, -0.5, 1.5), across('roots', y + 0.02, -0.5, 1.5)]), answers: 'some' },
};

const targetIds: Partial<Record<SceneBehaviourName, readonly string[]>> = {
  boats: Array.from({ length: 8 }, (_, i) => `boat-${i}`),
  'fruit-trees': [...Array.from({ length: 12 }, (_, i) => `tree-${i}`), 'old-tree', 'tree-13'],
  'painting-clock': ['clock-hands'],
  'light-shaft': ['shaft'],
};

describe('scene behaviour targets and answers', () => {
  it.each(sceneBehaviourNames)('%s lists its targets and answers 0 with nothing painted', (name) => {
    const b = makeBehaviour(name, {}, designMetrics);
    for (const t of [0, 0.1, 0.2]) b.update(t, false, [], undefined);
    expect((b.targets?.() ?? []).map((t) => t.id)).toEqual(targetIds[name] ?? []);
    for (const target of b.targets?.() ?? []) expect(allNodes(b.node)).toContain(target.node);
    expect(b.answers?.() ?? 0).toBe(0);
    free(b);
  });

  it.each(Object.entries(answering))(
    '%s answers the strokes painted for it',
    (name, { strokes, answers }) => {
      const b = makeBehaviour(name as SceneBehaviourName, {}, designMetrics);
      const painted = strokes();
      b.update(0, false, [], undefined);
      for (let t = 0.1; t <= 1; t += 0.1) b.update(t, false, painted, undefined);
      if (answers === 'some') expect(b.answers?.()).toBeGreaterThan(0);
      else expect(b.answers?.() ?? 0).toBe(answers);
      free(b);
    },
    heavyMs,
  );
});
