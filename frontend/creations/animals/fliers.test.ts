// @vitest-environment jsdom
import type { Container, Graphics } from 'pixi.js';
import { describe, expect, it } from 'vitest';
import type { StrokePoint, StrokeSample } from '../../model/Stroke';
import { animalViews } from './animalViews';
import { beeLayout } from './beeLayout';
import { birdLayout, takeOffAt } from './birdLayout';
import { dragonFlameAlpha } from './DragonView';
import { dragonBreath, dragonLayout } from './dragonLayout';
import { dragonflyPosts, maxPosts, simplifyPath } from './dragonflyLayout';
import { fireflyFlash, fireflyLayout } from './fireflyLayout';
import { hummingbirdLayout, slowestInBands } from './hummingbirdLayout';
import { phoenixLife } from './phoenixLayout';
import { PolyMesh } from './PolyMesh';
import { points, straight, stroke } from '../../testSupport/animalStrokes';
import { swanLayout } from './swanLayout';
import { pingPong, visitAt } from './visitOrder';
import { whaleLayout } from './whaleLayout';

/** A straight stroke exactly `length` px long, points 1 px apart. */
const ofLength = (material: string, length: number, seed = 99) => stroke(material, straight(length + 1, 1), { seed });
/** The root of pooled creature i of a flier view. */
/** A flier view's creatures, whatever layers a kind keeps beside them. */
const creaturesOf = (view: object) => (view as { creatures: Container }).creatures;
const creature = (view: object, i: number) => creaturesOf(view).children[i]!;

describe('how many fliers and swimmers a stroke makes', () => {
  it.each([
    ['dragon', 360, 1],
    ['dragon', 361, 2],
    ['whale', 200, 1],
    ['whale', 201, 2],
    ['whale', 481, 3],
  ] as const)('a %s stroke of %i px makes %i', (kind, length, count) => {
    const s = ofLength(kind, length);
    expect(kind === 'dragon' ? dragonLayout(s).dragons.length : whaleLayout(s).whales.length).toBe(count);
  });

  it('makes the second dragon smaller, red or blue, 2.4 s behind the first on the same loop', () => {
    for (const seed of [1, 2, 3, 4, 5, 6, 7, 8]) {
      const [first, second] = dragonLayout(ofLength('dragon', 361, seed)).dragons;
      expect([1, 2]).toContain(second!.coat);
      expect(second!.lag - first!.lag).toBeCloseTo(2.4);
      expect(second!.slot).toBe(first!.slot);
      expect(second!.size).toBeLessThan(first!.size * 0.6 * 1.27);
    }
  });

  it.each([
    [200, [false]],
    [201, [false, true]],
    [481, [false, false, true]],
  ] as const)('a whale stroke of %i px has calves %j', (length, calves) => {
    expect(whaleLayout(ofLength('whale', length)).whales.map((w) => w.calf)).toEqual(calves);
  });

  it.each([
    [260, 1, 2],
    [270, 2, 3],
    [2000, 2, 4],
  ] as const)('a swan stroke of %i px has %i swans and %i cygnets, six at most', (length, adults, cygnets) => {
    const swans = swanLayout(ofLength('swan', length)).swans;
    expect(swans.filter((s) => !s.cygnet)).toHaveLength(adults);
    expect(swans.filter((s) => s.cygnet)).toHaveLength(cygnets);
  });

  it.each([
    [39, [[19.5, false]]],
    [
      40,
      [
        [22, false],
        [40, true],
      ],
    ],
  ] as const)('a bee stroke of %i px has its daisies and dance stop at %j', (length, stops) => {
    expect(beeLayout(ofLength('bee', length)).stops.map((s) => [s.at, s.dance])).toEqual(stops);
  });

  it('gives a hummingbird stroke of 2000 px twelve flowers, all within the first 960 px', () => {
    const stops = hummingbirdLayout(ofLength('hummingbird', 2000)).stops;
    expect(stops).toHaveLength(12);
    for (const stop of stops) expect(stop.at).toBeLessThan(960);
  });

  it.each(Object.keys(animalViews).filter((k) => ['dragon', 'phoenix', 'koi', 'whale', 'swan', 'bird', 'butterfly', 'fish', 'jellyfish', 'seahorse', 'owl'].includes(k)))(
    'a %s tap makes exactly one creature',
    (kind) => {
      const tap = stroke(
        kind,
        points(1, () => ({ x: 300, y: 200 })),
      );
      const view = animalViews[kind as keyof typeof animalViews](tap);
      view.update(1000 + 5000, 5, false);
      const shown = creaturesOf(view).children.filter((c) => c.visible && c.alpha > 0);
      // The owl and the seahorse draw their blades and twigs elsewhere; creatures only here.
      expect(shown).toHaveLength(1);
      view.destroy();
    },
  );
});

describe("the fliers' clocks", () => {
  it('keeps every bird hovering while its stroke is being drawn, however long the pen rests', () => {
    const s = ofLength('bird', 300);
    const view = animalViews.bird(s);
    const { endsAt } = birdLayout(s);
    view.strokeLive?.(true);
    const hover = (t: number) => {
      view.update(1000 + t, t / 1000, false);
      return { x: creature(view, 0).x, y: creature(view, 0).y };
    };
    const before = hover(endsAt + 100);
    for (let t = endsAt + 116; t < endsAt + 4000; t += 16) hover(t);
    const held = hover(endsAt + 4000);
    expect(Math.hypot(held.x - before.x, held.y - before.y)).toBeLessThan(6);
    view.strokeLive?.(false);
    for (let t = endsAt + 4016; t < endsAt + 6000; t += 16) hover(t);
    const flown = hover(endsAt + 6000);
    expect(Math.hypot(flown.x - before.x, flown.y - before.y)).toBeGreaterThan(20);
    view.destroy();
  });

  it('sends the birds off 140 ms after the last point, 70 ms apart', () => {
    const layout = birdLayout(ofLength('bird', 500));
    expect(layout.birds.map((_, i) => takeOffAt(layout, i) - layout.endsAt)).toEqual([140, 210, 280, 350, 420, 490].slice(0, layout.birds.length));
  });

  it('keeps a phoenix at its burn site from 14 s to 21.8 s of its cycle and flies on from there', () => {
    for (const [t, stage, flown] of [
      [13.9, 'fly', 13.9],
      [14.5, 'blaze', 14],
      [16, 'ash', 14],
      [19, 'ember', 14],
      [21, 'rise', 14],
      [21.9, 'fly', 14.1],
      [43.7, 'fly', 28.1],
    ] as const) {
      const life = phoenixLife(14, t);
      expect(life.stage).toBe(stage);
      expect(life.flown).toBeCloseTo(flown);
    }
  });

  it('breathes the same at a negative clock as one cycle on, within 0 to 1', () => {
    const dragon = { phase: 0.4, breathEvery: 11, breathFor: 2 };
    for (const d of [-0.2, -1, -2.4, -3.3, -7.9]) {
      const breath = dragonBreath(dragon, d);
      expect(breath).toBeGreaterThanOrEqual(0);
      expect(breath).toBeLessThanOrEqual(1);
      expect(breath).toBeCloseTo(dragonBreath(dragon, d + dragon.breathEvery));
    }
  });

  it("dims a dragon's flame over soaked ground to 65 % of its dry alpha", () => {
    for (const n of [0, 0.5, 1]) expect(dragonFlameAlpha(n, 1, 1) / dragonFlameAlpha(n, 1, 0)).toBeCloseTo(0.65);
  });

  it('starts every visitor inside its stop order, hummingbirds included', () => {
    for (let seed = 0; seed < 200; seed += 1) {
      for (const length of [0, 50, 90, 170, 400, 900]) {
        const h = hummingbirdLayout(ofLength('hummingbird', length, seed));
        const b = beeLayout(ofLength('bee', length, seed));
        for (const start of [...h.birds.map((x) => [x.start, h.order.length]), ...b.bees.map((x) => [x.start, b.order.length])]) {
          expect(start[0]).toBeGreaterThanOrEqual(0);
          expect(start[0]).toBeLessThan(start[1]!);
        }
        const v = visitAt(
          h.order,
          (k) => h.stops[k]!.hover,
          () => 0.3,
          h.birds[0]!.start,
          1.7,
        );
        expect(h.stops[v.stop]).toBeDefined();
      }
    }
  });

  it('plays the ping-pong order without repeating its end stops', () => {
    expect([1, 2, 3, 5].map(pingPong)).toEqual([[0], [0, 1], [0, 1, 2, 1], [0, 1, 2, 3, 4, 3, 2, 1]]);
  });
});

describe('the fireflies blink in step', () => {
  it.each([
    [60, 0.07],
    [120, 0.006],
  ] as const)('after %i s their flashes begin within %f of a period of each other', (seconds, within) => {
    const swarm = fireflyLayout(ofLength('firefly', 500));
    // The start of each fly's flash, as a fraction of the period: where q is 0 on the shared clock.
    const starts = swarm.flies.map((f) => {
      let best = 0;
      for (let k = 0; k < 2000; k += 1) {
        const t = seconds + (k / 2000) * swarm.period;
        if (fireflyFlash(f, swarm.period, t) > 0 && fireflyFlash(f, swarm.period, t - swarm.period / 2000) === 0) best = k / 2000;
      }
      return best;
    });
    expect(Math.max(...starts) - Math.min(...starts)).toBeLessThan(within);
  });

  it('shows the whole swarm lit together once it has settled, whenever each fly was born', () => {
    const s = ofLength('firefly', 500);
    const { clockFrom, period } = fireflyLayout(s);
    const view = animalViews.firefly(s);
    const n = fireflyLayout(s).flies.length;
    let worst = 0;
    for (let k = 0; k < 40; k += 1) {
      const t = clockFrom + 150_000 + (k / 40) * period * 1000;
      view.update(1000 + t, t / 1000, false);
      const alphas = Array.from({ length: n }, (_, i) => (creature(view, n + i).visible ? creature(view, n + i).alpha : 0));
      worst = Math.max(worst, Math.max(...alphas) - Math.min(...alphas));
    }
    expect(worst).toBeLessThan(0.1);
    view.destroy();
  });
});

const sample = (x: number, y: number, distance: number, speed = 0.5): StrokeSample => ({ x, y, distance, speed, time: distance * 2, pressure: 0.5, angle: 0 });
const path = (xy: readonly (readonly [number, number])[]) => {
  let d = 0;
  return xy.map(([x, y], i) => {
    if (i > 0) d += Math.hypot(x - xy[i - 1]![0], y - xy[i - 1]![1]);
    return sample(x, y, d);
  });
};

describe("the dragonfly's posts", () => {
  it.each([
    [
      'a straight line keeps its ends',
      [
        [0, 0],
        [10, 0],
        [20, 0],
        [30, 0],
      ],
      14,
      [
        [0, 0],
        [30, 0],
      ],
    ],
    [
      'a corner is kept',
      [
        [0, 0],
        [50, 0],
        [100, 0],
        [100, 50],
        [100, 100],
      ],
      14,
      [
        [0, 0],
        [100, 0],
        [100, 100],
      ],
    ],
    [
      'a bump under the tolerance goes',
      [
        [0, 0],
        [50, 10],
        [100, 0],
      ],
      14,
      [
        [0, 0],
        [100, 0],
      ],
    ],
    [
      'a bump over the tolerance stays',
      [
        [0, 0],
        [50, 20],
        [100, 0],
      ],
      14,
      [
        [0, 0],
        [50, 20],
        [100, 0],
      ],
    ],
    ['a single sample is kept', [[5, 5]], 14, [[5, 5]]],
  ] as const)('%s', (_, xy, tolerance, kept) => {
    expect(simplifyPath(path(xy), tolerance).map((s) => [s.x, s.y])).toEqual(kept);
  });

  it.each([
    [5, 5],
    [12, 12],
    [40, maxPosts],
  ])('a zigzag of %i corners keeps at most twelve posts (%i)', (corners, most) => {
    const xy = Array.from({ length: corners + 1 }, (_, k) => [k * 30, k % 2 === 0 ? 0 : 60] as const);
    const posts = dragonflyPosts(path(xy));
    expect(posts.length).toBeLessThanOrEqual(most + 1);
    expect(posts.length).toBeLessThanOrEqual(maxPosts);
    expect(posts[0]!.x).toBe(0);
    expect(posts.at(-1)!.x).toBe(corners * 30);
  });
});

describe("the hummingbird's bands", () => {
  const along = (speeds: readonly number[]) => speeds.map((speed, k) => sample(k * 10, 0, k * 10, speed));
  it.each([
    ['the slowest sample of each band', [0.5, 0.4, 0.6, 0.5, 0.5, 0.5, 0.5, 0.5, 0.9, 0.3, 0.8], 2, [1, 9]],
    ['the first of equal speeds', [0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5], 2, [1, 8]],
    ['not the sample at 0 when there are others', [0.1, 0.5, 0.6], 1, [1]],
    ['the sample at 0 when it is alone', [0.1], 1, [0]],
    ['everything beyond the last band', [0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.1], 1, [17]],
    ['no sample for an empty band', [0.5, 0.5], 2, [1, -1]],
  ] as const)('takes %s', (_, speeds, bands, slowest) => {
    expect(slowestInBands(along(speeds), bands)).toEqual(slowest);
  });
});

describe('swimmers on the course stay in the water painted under them', () => {
  /** The body strip of each shown creature, in the layer's px: the fourth mesh of its rig. */
  const bodyCorners = (view: { container: Container }): number[][] =>
    (view.container.children[2] as Container).children
      .filter((c) => c.visible && c.alpha > 0)
      .map((root) => Array.from((root.children.filter((c) => c instanceof PolyMesh)[3] as PolyMesh).corners));
  /** The width of the band the view paints along its stroke. */
  const bandWidth = (view: { container: Container }): number => {
    const ground = view.container.children[0] as Graphics;
    const line = ground.context.instructions.find((i) => i.action === 'stroke');
    return (line!.data.style as { width: number }).width;
  };
  const fromStroke = (xs: readonly StrokePoint[], x: number, y: number): number => {
    let best = Infinity;
    for (let i = 0; i < xs.length; i += 1) {
      const a = xs[i]!;
      const b = xs[Math.min(xs.length - 1, i + 1)]!;
      const dx = b.x - a.x;
      const dy = b.y - a.y;
      const u = dx * dx + dy * dy > 0 ? Math.max(0, Math.min(1, ((x - a.x) * dx + (y - a.y) * dy) / (dx * dx + dy * dy))) : 0;
      best = Math.min(best, Math.hypot(x - a.x - u * dx, y - a.y - u * dy));
    }
    return best;
  };

  it.each([
    ['koi', 'a line', straight(80, 6)],
    ['koi', 'a curve', points(60, (i) => ({ x: 100 + i * 6, y: 200 + 40 * Math.sin(i / 8) }))],
    ['koi', 'a tap', points(1, () => ({ x: 300, y: 200 }))],
    ['whale', 'a line', straight(120, 6)],
    ['whale', 'a curve', points(60, (i) => ({ x: 100 + i * 6, y: 200 + 40 * Math.sin(i / 8) }))],
    ['whale', 'a tap', points(1, () => ({ x: 300, y: 200 }))],
  ] as const)('%s painted as %s swim within the band', (kind, _shape, xs) => {
    const view = animalViews[kind](stroke(kind, xs));
    view.environment?.({ moisture: () => 0, wind: () => ({ x: 0, y: 0 }) });
    let worst = 0;
    for (let t = 3000; t <= 90_000; t += 700) {
      view.update(1000 + t, t / 1000, false);
      const half = bandWidth(view) / 2;
      for (const corners of bodyCorners(view)) {
        for (let k = 0; k < corners.length; k += 2) worst = Math.max(worst, fromStroke(xs, corners[k]!, corners[k + 1]!) - half);
      }
    }
    view.destroy();
    expect(worst).toBeLessThanOrEqual(0);
  });
});
