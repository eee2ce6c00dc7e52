// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import type { Stroke, StrokePoint } from '../../model/Stroke';
import { describeFamily, type KindLayout } from '../../testSupport/familyTableTests';
import { points, straight, stroke } from '../../testSupport/animalStrokes';
import { animalLayouts } from './animalLayouts';
import { catLayout } from './catLayout';
import { animalViews } from './animalViews';

const curve = (count: number) => points(count, (i) => ({ x: 100 + i * 6, y: 200 + 40 * Math.sin(i / 9) }));
const tap = () => points(1, () => ({ x: 300, y: 200 }));

const kinds = Object.keys(animalViews) as (keyof typeof animalViews)[];

/** A creature's looks, which keep as the stroke grows; its script and home follow the whole stroke. */
const looks = ({ steps: _steps, cycle: _cycle, home: _home, ...rest }: { steps?: unknown; cycle?: unknown; home?: unknown }) => rest;
const tagged = (tag: string, list: readonly object[]) => list.map((item) => [tag, looks(item)]);
/** Each field of each creature as an item, leaving out the fields that follow the whole stroke. */
const fields = (tag: string, list: readonly object[], skip: readonly string[] = [], atEnd = false) =>
  // `atEnd`: the last creature sits where the stroke ends, and so moves with it.
  (atEnd ? list.slice(0, -1) : list).flatMap((item, i) =>
    Object.entries(item)
      .filter(([key]) => !skip.includes(key))
      .map(([key, value]) => [tag, i, key, value]),
  );

/** Each kind's layout and the looks of its creatures, pads and leaves. */
const layouts = {
  cat: { layout: animalLayouts.cat, items: (s: Stroke) => tagged('cat', animalLayouts.cat(s)) },
  wolf: { layout: animalLayouts.wolf, items: (s: Stroke) => tagged('wolf', animalLayouts.wolf(s).members) },
  fox: { layout: animalLayouts.fox, items: (s: Stroke) => tagged('fox', animalLayouts.fox(s)) },
  deer: { layout: animalLayouts.deer, items: (s: Stroke) => tagged('deer', animalLayouts.deer(s).members) },
  rabbit: { layout: animalLayouts.rabbit, items: (s: Stroke) => tagged('rabbit', animalLayouts.rabbit(s)) },
  hedgehog: { layout: animalLayouts.hedgehog, items: (s: Stroke) => tagged('hedgehog', animalLayouts.hedgehog(s)) },
  turtle: { layout: animalLayouts.turtle, items: (s: Stroke) => tagged('turtle', animalLayouts.turtle(s).members) },
  frog: {
    layout: animalLayouts.frog,
    items: (s: Stroke) => {
      const l = animalLayouts.frog(s);
      // A frog's home pad, and so its birth, is a share of the pads there are.
      return [
        ...tagged('pad', l.pads),
        ...tagged(
          'frog',
          l.frogs.map(({ bornAt: _bornAt, ...frog }) => frog),
        ),
      ];
    },
  },
  snail: { layout: animalLayouts.snail, items: (s: Stroke) => tagged('snail', animalLayouts.snail(s)) },
  ladybird: {
    layout: animalLayouts.ladybird,
    items: (s: Stroke) => {
      const l = animalLayouts.ladybird(s);
      return [...tagged('leaf', l.leaves), ...tagged('ladybird', l.ladybirds)];
    },
  },
  'magical-creature': {
    layout: animalLayouts['magical-creature'],
    items: (s: Stroke) => {
      const { traits, creatures } = animalLayouts['magical-creature'](s);
      // The drawn traits; curls, spots and palette follow the gesture as a whole.
      return [['ears', traits.ears], ['antenna', traits.antenna], ['eyes', traits.eyes], ['fluff', traits.fluff], ...tagged('creature', creatures)];
    },
  },
  dragon: { layout: animalLayouts.dragon, items: (s: Stroke) => fields('dragon', animalLayouts.dragon(s).dragons) },
  koi: { layout: animalLayouts.koi, items: (s: Stroke) => fields('koi', animalLayouts.koi(s).koi) },
  whale: { layout: animalLayouts.whale, items: (s: Stroke) => fields('whale', animalLayouts.whale(s).whales, ['calf', 'slot', 'size', 'bornAt']) },
  swan: { layout: animalLayouts.swan, items: (s: Stroke) => fields('swan', animalLayouts.swan(s).swans, ['slot', 'bornAt']) },
  bird: { layout: animalLayouts.bird, items: (s: Stroke) => fields('bird', animalLayouts.bird(s).birds, ['start'], true) },
  phoenix: { layout: animalLayouts.phoenix, items: (s: Stroke) => fields('phoenix', animalLayouts.phoenix(s).birds) },
  bee: {
    layout: animalLayouts.bee,
    items: (s: Stroke) =>
      fields(
        'stop',
        animalLayouts.bee(s).stops.filter((stop) => !stop.dance),
      ),
  },
  dragonfly: { layout: animalLayouts.dragonfly, items: (s: Stroke) => fields('post', animalLayouts.dragonfly(s).posts.slice(0, 1)) },
  hummingbird: { layout: animalLayouts.hummingbird, items: (s: Stroke) => fields('flower', animalLayouts.hummingbird(s).stops) },
  butterfly: { layout: animalLayouts.butterfly, items: (s: Stroke) => fields('butterfly', animalLayouts.butterfly(s), ['x', 'y', 'bornAt']) },
  moth: { layout: animalLayouts.moth, items: (s: Stroke) => fields('lamp', animalLayouts.moth(s), [], true) },
  firefly: { layout: animalLayouts.firefly, items: (s: Stroke) => fields('firefly', animalLayouts.firefly(s).flies, ['home', 'bornAt']) },
  fish: { layout: animalLayouts.fish, items: (s: Stroke) => fields('fish', animalLayouts.fish(s), ['start', 'bornAt']) },
  owl: { layout: animalLayouts.owl, items: (s: Stroke) => [...fields('owl', animalLayouts.owl(s).owls, [], true), ...fields('twig', animalLayouts.owl(s).twigs)] },
  jellyfish: { layout: animalLayouts.jellyfish, items: (s: Stroke) => fields('jellyfish', animalLayouts.jellyfish(s), [], true) },
  seahorse: {
    layout: animalLayouts.seahorse,
    items: (s: Stroke) => [...fields('seahorse', animalLayouts.seahorse(s).seahorses, ['partner'], true), ...fields('blade', animalLayouts.seahorse(s).blades)],
  },
} satisfies Record<keyof typeof animalViews, KindLayout>;

describeFamily('every animal in the family table', animalViews, layouts);

describe('the pool of creatures', () => {
  it('shows a new creature from its own birth, and hides the ones the layout no longer holds', () => {
    const pts = straight(60, 5);
    const live = pts.slice(0, 40);
    const view = animalViews.cat(stroke('cat', live));
    const visible = () => view.container.children.filter((c) => c.visible).length;
    view.update(1000 + 3000, 3, false);
    const one = visible();
    live.push(...pts.slice(40));
    const kitten = catLayout(stroke('cat', pts))[1]!;
    view.update(1000 + kitten.bornAt - 1, 3, false);
    expect(visible()).toBe(one);
    view.update(1000 + kitten.bornAt + 200, 3.2, false);
    expect(visible()).toBe(one + 1);
    live.splice(40);
    view.update(1000 + kitten.bornAt + 400, 3.4, false);
    expect(visible()).toBe(one);
    view.destroy();
  });
});

describe('every land animal', () => {
  it('has a layout for every kind it serves', () => {
    expect(Object.keys(animalLayouts).sort()).toEqual([...kinds].sort());
  });

  const shapes = { line: () => straight(80), curve: () => curve(80), tap };
  describe.each(kinds)('%s', (kind) => {
    const layout = animalLayouts[kind] as (s: Stroke) => unknown;
    it.each(Object.keys(shapes) as (keyof typeof shapes)[])('lays out a %s the same twice from one seed', (shape) => {
      const pts = shapes[shape]();
      expect(
        layout(
          stroke(
            kind,
            pts.map((p) => ({ ...p })),
          ),
        ),
      ).toEqual(layout(stroke(kind, pts)));
    });

    it('keeps its creatures on a very long stroke within its cap', () => {
      const long = straight(20000, 1);
      const view = animalViews[kind](stroke(kind, long));
      view.update(1000 + 400_000, 400, false);
      const shapes = view.container.children.length;
      expect(shapes).toBeLessThanOrEqual(40);
      view.destroy();
    });

    it('holds still only under reduced motion once every creature has come', () => {
      const view = animalViews[kind](stroke(kind, curve(90)));
      view.update(1000, 1, true);
      expect(view.resting?.()).toBe(false);
      for (let t = 1000; t <= 6000; t += 100) view.update(t, t / 1000, true);
      expect(view.resting?.()).toBe(true);
      view.update(6100, 6.1, false);
      expect(view.resting?.()).toBe(false);
      view.destroy();
    });

    it('updates at many times, with and without reduced motion, and frees everything', () => {
      const pts = curve(90);
      const s = stroke(kind, pts.slice(0, 10));
      const growing = { ...s, points: [...s.points] as StrokePoint[] };
      const view = animalViews[kind](growing);
      const env = { moisture: () => 0.7, wind: () => ({ x: 0, y: 0 }) };
      for (const [t, reduced] of [
        [1000, false],
        [1100, false],
        [1900, true],
        [3000, false],
        [9000, false],
        [60_000, true],
        [61_000, false],
      ] as const) {
        while (growing.points.length < pts.length && pts[growing.points.length]!.time <= t - 1000) growing.points.push(pts[growing.points.length]!);
        if (t === 3000) view.environment?.(env);
        expect(() => view.update(t, t / 1000, reduced)).not.toThrow();
      }
      expect(view.container.children.some((c) => c.visible)).toBe(true);
      const children = [...view.container.children];
      view.destroy();
      expect(view.container.destroyed).toBe(true);
      expect(children.every((c) => c.destroyed)).toBe(true);
    });
  });
});
