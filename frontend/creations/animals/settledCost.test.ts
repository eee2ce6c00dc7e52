// @vitest-environment jsdom
import { Container } from 'pixi.js';
import { describe, expect, it } from 'vitest';
import { canvasLayer, describeSettledCost, graphicsCallsIn } from '../../testSupport/settledCost';
import { testShapes, testStroke } from '../../testSupport/testStrokes';
import type { CreationView } from '../contract/CreationView';
import { animalViews } from './animalViews';

/** Kinds whose settled creatures move only by parts drawn once. */
const settled = [
  'koi',
  'whale',
  'snail',
  'frog',
  'magical-creature',
  'dragon',
  'phoenix',
  'wolf',
  'deer',
  'hedgehog',
  'turtle',
  'ladybird',
  'bee',
  'hummingbird',
  'butterfly',
  'moth',
  'firefly',
  'fish',
  'owl',
  'jellyfish',
  'seahorse',
  'dragonfly',
  'swan',
  'bird',
  'rabbit',
  'fox',
  'cat',
] as const;

describeSettledCost('settled animals', Object.fromEntries(settled.map((kind) => [kind, animalViews[kind]])) as Pick<typeof animalViews, (typeof settled)[number]>);

describe('settled animals over whole cycles', () => {
  // Blows and dives, breaths of fire, lives and rebirths, croaks, dances, hiding, howls, curling, swims,
  // ripples, pollen and after-glows come and go over a minute.
  it.each(['koi', 'whale', 'dragon', 'phoenix', 'frog', 'snail', 'magical-creature', 'wolf', 'hedgehog', 'turtle', 'dragonfly', 'bee', 'firefly'] as const)(
    'a settled %s calls no Graphics clear, fill or stroke over a minute once its pools are filled',
    (kind) => {
      const layer = new Container({ isRenderGroup: true });
      const view: CreationView = animalViews[kind](testStroke(kind, testShapes.curve));
      layer.addChild(view.container);
      view.environment?.({ moisture: () => 0.5, wind: () => ({ x: 0, y: 0 }) });
      view.strokeLive?.(false);
      const frames = (from: number, to: number) => {
        for (let t = from; t < to; t += 50) view.update(t, t / 1000, false);
      };
      // A first minute fills the pools of discs and rings to what the kind uses at most.
      frames(1000, 61_000);
      const calls = graphicsCallsIn(() => frames(61_000, 121_000));
      view.destroy();
      layer.destroy({ children: true });
      expect(calls).toBe(0);
    },
  );
});

describe('settled animals in their first half minute at rest', () => {
  // The canvas watches a stroke from 10 s on: anything a kind draws on first use (a late howl, a first flash, a
  // first pollen dot) must already be drawn by then.
  it.each(settled)('a settled %s calls no Graphics clear, fill or stroke from 10 s to 40 s after its stroke', (kind) => {
    const layer = canvasLayer();
    const view: CreationView = animalViews[kind](testStroke(kind, testShapes.curve));
    layer.addChild(view.container);
    view.environment?.({ moisture: () => 0.5, wind: () => ({ x: 0, y: 0 }) });
    view.strokeLive?.(false);
    const frames = (from: number, to: number) => {
      for (let t = from; t < to; t += 16.7) view.update(t, t / 1000, false);
    };
    frames(1000, 11_000);
    const calls = graphicsCallsIn(() => frames(11_000, 41_000));
    view.destroy();
    layer.destroy({ children: true });
    expect(calls).toBe(0);
  });
});

/** The nodes of a view kept as one texture each. */
function heldNodes(node: Container): number {
  if (node.isCachedAsTexture) return 1;
  let held = 0;
  for (const child of node.children) held += heldNodes(child);
  return held;
}

/** A settled view's held nodes after twenty seconds of frames on `points`. */
function heldAfterSettling(kind: (typeof settled)[number], points: Parameters<typeof testStroke>[1], reduced = false): number {
  const layer = canvasLayer();
  const view: CreationView = animalViews[kind](testStroke(kind, points));
  layer.addChild(view.container);
  view.environment?.({ moisture: () => 0.5, wind: () => ({ x: 0, y: 0 }) });
  view.strokeLive?.(false);
  for (let t = 1000; t < 21_000; t += 16.7) view.update(t, t / 1000, reduced);
  const held = heldNodes(view.container);
  view.destroy();
  layer.destroy({ children: true });
  return held;
}

describe('settled animals hold their still parts as textures', () => {
  // The ground of the short curve, and each kind's bodies, tails, necks, halos, balls, armour, torsos or pads.
  it.each([
    ['ladybird', 1],
    ['owl', 4],
    ['seahorse', 16],
    ['swan', 10],
    ['moth', 9],
    ['bee', 7],
    ['hedgehog', 3],
    ['turtle', 7],
    ['magical-creature', 1],
    ['frog', 12],
  ] as const)('a settled %s holds %i nodes or more, with motion and without', (kind, least) => {
    expect(heldAfterSettling(kind, testShapes.curve)).toBeGreaterThanOrEqual(least);
    expect(heldAfterSettling(kind, testShapes.curve, true)).toBeGreaterThanOrEqual(least);
  });

  it('draws the ground of a stroke that spans a wide box directly, not as one large texture', () => {
    const wide = testShapes.curve.map((p, i) => ({ ...p, x: 100 + 8 * i, y: 100 + 8 * i }));
    expect(heldAfterSettling('ladybird', testShapes.curve)).toBe(1);
    expect(heldAfterSettling('ladybird', wide)).toBe(0);
  });
});
