// @vitest-environment jsdom
import { Graphics, Sprite, type Container } from 'pixi.js';
import { describe, expect, it } from 'vitest';
import type { StrokePoint } from '../../model/Stroke';
import { graphicsCallsIn } from '../../testSupport/settledCost';
import { straightPoints, testStroke } from '../../testSupport/testStroke';
import type { Environment } from '../contract/CreationView';
import { boulderCap, boulderLayout } from './boulderLayout';
import { chipCap, gravelLayout } from './gravelLayout';
import { clayLayout } from './clayLayout';
import { crystalsLayout, shardCap } from './crystalsLayout';
import { driftwoodCap, driftwoodLayout } from './driftwoodLayout';
import { dustLayout } from './dustLayout';
import { graniteLayout } from './graniteLayout';
import { limestoneLayout } from './limestoneLayout';
import { groundViews } from './groundViews';
import { dropBounce, logCap, logLayout } from './logLayout';
import { mudLayout } from './mudLayout';
import { pebblesLayout, rollMs } from './pebblesLayout';
import { planksLayout } from './planksLayout';
import { sandLayout, sandSpanPx } from './sandLayout';
import { soilCaps, soilLayout } from './soilLayout';
import { soilWeight } from './groundScheme';
import { stoneLayout } from './stoneLayout';
import { stumpLayout } from './stumpLayout';
import { twigCap, twigsLayout } from './twigsLayout';

/** A straight stroke of `count` points `step` px apart with the given speed and pressure. */
const run = (count: number, step: number, speed: number, pressure: number): StrokePoint[] => straightPoints(count, step, 16).map((p) => ({ ...p, speed, pressure }));
const world = (moisture: number, wind = { x: 0, y: 0 }): Environment => ({ moisture: () => moisture, wind: () => wind });

/** Everything a view has drawn, as instructions; equal when nothing was redrawn. */
function drawing(node: Container): unknown[] {
  const out: unknown[] = [];
  const walk = (n: Container) => {
    if (n instanceof Graphics) out.push(...n.context.instructions);
    n.children.forEach(walk);
  };
  walk(node);
  return out;
}

/** Whether anything is shown in a node: a visible Graphics with a drawing, or a visible child that shows. */
function shows(n: Container): boolean {
  if (!n.visible || n.alpha <= 0) return false;
  if (n instanceof Graphics && n.context.instructions.length > 0) return true;
  return n.children.some(shows);
}

describe('grounds', () => {
  it('takes a soil stroke of 5 px as a tap: a 5-point mound centred on its first point', () => {
    const pts = run(2, 5, 0.2, 0.8);
    const layout = soilLayout(testStroke('soil', pts));
    expect(layout.bank).toHaveLength(5);
    const xs = layout.bank.map((b) => b.x);
    expect((xs[0]! + xs[4]!) / 2).toBeCloseTo(pts[0]!.x, 9);
    expect(layout.bank[2]!.weight).toBeCloseTo(0.65 * soilWeight(0.2, 0.8), 9);
  });

  it.each([
    [500, 4],
    [1000, 8],
    [2000, 16],
  ])('samples a soil stroke of %i px every %i px', (length, spacing) => {
    expect(soilLayout(testStroke('soil', run(length / 5 + 1, 5, 0.3, 0.5))).spacing).toBe(spacing);
  });

  it('makes no 201st clod, edge clods counted in', () => {
    // Under 720 px, so the bank keeps its 4 px spacing and has clods to spare.
    const layout = soilLayout(testStroke('soil', run(140, 5, 0, 1)));
    expect(layout.clods).toHaveLength(soilCaps.clods);
  });

  it('redraws the soil bank until it settles, then only for a new environment or motion setting', () => {
    const view = groundViews.soil(testStroke('soil', run(30, 6, 0.3, 0.6), { startedAt: 1000 }));
    view.update(1200, 1.2, false);
    const growing = drawing(view.container);
    view.update(1300, 1.3, false);
    expect(drawing(view.container)).not.toEqual(growing);
    view.update(20000, 20, false);
    const still = () => (view.container.children[0]!.children[0] as Graphics).context.instructions;
    const bank = [...still()];
    view.update(25000, 25, false);
    expect(still().every((x, i) => x === bank[i])).toBe(true);
    view.environment!(world(1));
    view.update(25016, 25.016, false);
    expect(still()).not.toEqual(bank);
    view.destroy();
  });

  it('places crystal fans every 48 px on a fast stroke, one shard more under heavy pressure', () => {
    // Each fan's shards stand within 4 px of their sample, samples 48 px apart from x = 100.
    const fans = (pressure: number) => {
      const { shards } = crystalsLayout(testStroke('crystals', run(60, 4, 1, pressure)));
      const sizes = new Map<number, number>();
      for (const s of shards) {
        const k = Math.round((s.x - 100) / 48);
        expect(Math.abs(s.x - 100 - 48 * k)).toBeLessThanOrEqual(4);
        sizes.set(k, (sizes.get(k) ?? 0) + 1);
      }
      return [...sizes.values()];
    };
    const light = fans(0.5);
    const heavy = fans(0.9);
    expect(light).toHaveLength(Math.floor(236 / 48) + 1);
    expect(Math.min(...light)).toBeGreaterThanOrEqual(2);
    expect(Math.max(...light)).toBeLessThanOrEqual(4);
    expect(Math.min(...heavy)).toBeGreaterThanOrEqual(3);
    expect(Math.max(...heavy)).toBeLessThanOrEqual(5);
  });

  it.each([
    ['crystals', () => crystalsLayout(testStroke('crystals', run(20000, 3, 0, 1))).shards.length, shardCap],
    ['sand', () => sandLayout(testStroke('sand', run(20000, 3, 0, 1))).grains.length, sandSpanPx / 8],
    ['clay', () => clayLayout(testStroke('clay', run(20000, 3, 0, 1))).outline.length, 1200 + 14],
  ])('caps %s on a long stroke', (_kind, count, cap) => {
    expect(count()).toBeLessThanOrEqual(cap);
  });

  it.each([
    ['a 6000 px stroke', 4, 1500],
    ['a 12000 px stroke', 8, 3000],
  ])('samples sand on %s every %i px and lays a grain at every second sample', (_name, spacing, count) => {
    const { samples, grains } = sandLayout(testStroke('sand', run(count, 4, 0, 1)));
    const gaps = samples.slice(1).map((s, i) => s.distance - samples[i]!.distance);
    expect(Math.max(...gaps)).toBeCloseTo(spacing, 1);
    expect(samples.length).toBeLessThanOrEqual(sandSpanPx / 4 + 1);
    expect(grains).toHaveLength(Math.ceil(samples.length / 2));
    grains.forEach((grain, i) => expect(grain.born).toBe(samples[2 * i]!.time + 80));
  });

  it('ends the dimples and cracks of a capped clay roll with the roll, none heaped on its end', () => {
    const { outline, cracks, dimples } = clayLayout(testStroke('clay', run(20000, 3, 0, 1)));
    const end = outline[outline.length - 8]!;
    const rolled = end.x - outline[7]!.x;
    expect(cracks.length).toBeLessThanOrEqual(Math.ceil(rolled / 30));
    expect(dimples.length).toBeLessThanOrEqual(Math.ceil(rolled / 26));
    const atEnd = cracks.filter((c) => Math.hypot(c.points[0]! - end.x, c.points[1]! - end.y) < 20);
    expect(atEnd.length).toBeLessThanOrEqual(2);
  });

  it('rounds each end of a clay roll with a cap reaching out beyond that end', () => {
    // A roll painted rightwards: the start cap lies left of the body, the end cap right of it.
    const { outline } = clayLayout(testStroke('clay', run(40, 5, 0.3, 0.5)));
    const start = outline.slice(0, 7);
    const end = outline.slice(-7);
    const first = outline[7]!;
    const last = outline[outline.length - 8]!;
    start.forEach((p, k) => expect(p.x, `start cap point ${k}`).toBeLessThan(first.x));
    end.forEach((p, k) => expect(p.x, `end cap point ${k}`).toBeGreaterThan(last.x));
    expect(first.x - start[0]!.x).toBeCloseTo(first.radius, 6);
    expect(end[6]!.x - last.x).toBeCloseTo(last.radius, 6);
  });

  it('dries clay on wet ground over 20 s instead of 8, with fewer cracks and more gloss', () => {
    interface Drying {
      readonly wash: Container;
      readonly gloss: Container;
      readonly crackSprites: Container;
    }
    const make = (moisture: number) => {
      const view = groundViews.clay(testStroke('clay', run(80, 5, 0.2, 0.6), { startedAt: 0 }));
      view.environment!(world(moisture));
      return view;
    };
    const dry = make(0);
    const wet = make(1);
    const parts = (view: typeof dry) => view as unknown as Drying;
    const last = 79 * 16;
    for (const t of [last + 1000, last + 800 + 8000, last + 10100]) for (const view of [dry, wet]) view.update(t, t / 1000, false);
    // Dry ground: fully dry after 8 s; wet ground: still drying.
    expect(parts(dry).wash.alpha).toBeCloseTo(1, 6);
    expect(parts(wet).wash.alpha).toBeLessThan(0.6);
    for (const view of [dry, wet]) view.update(last + 800 + 20000 + 10, 21, false);
    expect(parts(wet).wash.alpha).toBeCloseTo(1, 6);
    const cracks = (view: typeof dry) => parts(view).crackSprites.children.filter((c) => c.visible).length;
    expect(cracks(wet)).toBeGreaterThan(0);
    expect(cracks(wet)).toBeLessThan(cracks(dry));
    expect(parts(wet).gloss.alpha).toBeGreaterThan(parts(dry).gloss.alpha);
    dry.destroy();
    wet.destroy();
  });

  it.each([0, 0.5, 1])('calls no Graphics clear, fill or stroke once clay on ground of moisture %s is dry and cracked', (moisture) => {
    const view = groundViews.clay(testStroke('clay', run(80, 5, 0.2, 0.6), { startedAt: 0 }));
    view.environment!(world(moisture));
    const done = 79 * 16 + 800 + (6400 + 2400) * (1 + 1.5 * moisture) + 400;
    for (let t = 0; t < done; t += 250) view.update(t, t / 1000, false);
    view.update(done, done / 1000, false);
    const settled = drawing(view.container);
    const calls = graphicsCallsIn(() => {
      for (let t = done + 16; t < done + 1000; t += 16) view.update(t, t / 1000, false);
    });
    expect(calls).toBe(0);
    expect(drawing(view.container)).toEqual(settled);
    view.destroy();
  });

  it.each([
    [0, 3300],
    [1, 3300],
    [0, 15100],
    [1, 15100],
  ])('calls no Graphics clear, fill or stroke once mud on ground of moisture %s has swollen (%s ms after its last point), fading its gloss and bubbling', (moisture, after) => {
    const view = groundViews.mud(testStroke('mud', run(80, 5, 0.2, 0.6), { startedAt: 0 }));
    view.environment!(world(moisture));
    const done = 79 * 16 + after;
    for (let t = 0; t < done; t += 250) view.update(t, t / 1000, false);
    view.update(done, done / 1000, false);
    const [still, touches] = [view.container.children[0]!, view.container.children[1]!.children[1]!];
    const shine = still.children.at(-1)!;
    const look = () => touches.children.map((c) => `${c.visible},${c.alpha.toFixed(3)},${c.y.toFixed(2)}`).join(' ');
    const [before, glossBefore] = [look(), shine.alpha];
    const calls = graphicsCallsIn(() => {
      for (let t = done + 16; t < done + 3000; t += 16) view.update(t, t / 1000, false);
    });
    expect(calls).toBe(0);
    expect(look()).not.toEqual(before);
    // The gloss fades over 15 s after the last point, then holds at 0.45.
    expect(shine.alpha).toBeCloseTo(after < 15000 ? glossBefore - (0.55 * 3000) / 15000 : 0.45, 2);
    view.destroy();
  });

  it('shows the grains of a long settled sand stroke as sprites of one disc, not a Graphics each', () => {
    const view = groundViews.sand(testStroke('sand', run(600, 4, 0.3, 0.5), { startedAt: 0 }));
    for (const t of [5000, 15000, 15016]) view.update(t, t / 1000, false);
    const count = (node: Container, kind: typeof Graphics | typeof Sprite): number => (node instanceof kind ? 1 : 0) + node.children.reduce((n, c) => n + count(c, kind), 0);
    const grains = sandLayout(testStroke('sand', run(600, 4, 0.3, 0.5))).grains.length;
    expect(grains).toBeGreaterThan(250);
    const contexts = (node: Container, into = new Set<unknown>()): Set<unknown> => {
      if (node instanceof Graphics) into.add(node.context);
      for (const c of node.children) contexts(c, into);
      return into;
    };
    // The band (its held tiles share its drawing), the living layer and the ripples' steps.
    expect(contexts(view.container).size).toBeLessThan(30);
    expect(count(view.container, Sprite)).toBe(grains);
    view.destroy();
  });

  it('makes a mud tap a lobed blob with one puddle and 5 to 7 drops that fly out over 320 ms', () => {
    for (const seed of [1, 2, 3, 4, 5, 6]) {
      const layout = mudLayout(testStroke('mud', run(1, 1, 0, 0.5), { seed }));
      expect(layout.tap).toBe(true);
      expect(layout.puddles).toHaveLength(1);
      expect(layout.drops.length).toBeGreaterThanOrEqual(5);
      expect(layout.drops.length).toBeLessThanOrEqual(7);
    }
  });

  it('keeps the edge of mud already painted as the stroke grows', () => {
    const pts = run(200, 5, 0.3, 0.5);
    const part = mudLayout(testStroke('mud', pts.slice(0, 100)));
    const whole = mudLayout(testStroke('mud', pts));
    expect(whole.points.slice(0, 90)).toEqual(part.points.slice(0, 90));
  });

  it('bubbles every mud bubble on ground of moisture 1, and on dry ground only those of rank up to 0.5', () => {
    const s = testStroke('mud', run(120, 4, 0, 0.8), { startedAt: 0 });
    const { bubbles } = mudLayout(s);
    const low = bubbles.filter((b) => b.rank <= 0.5).length;
    expect(low).toBeGreaterThan(0);
    expect(low).toBeLessThan(bubbles.length);
    // Under reduced motion every shown bubble is one still disc on the living layer.
    const discs = (moisture: number) => {
      const view = groundViews.mud(s);
      view.environment!(world(moisture));
      view.update(60000, 60, true);
      const live = view.container.children[1]!.children[0] as Graphics;
      const n = live.context.instructions.filter((i) => i.action === 'fill').length;
      view.destroy();
      return n;
    };
    expect([discs(0), discs(1)]).toEqual([low, bubbles.length]);
  });

  it('drips twice as often from a limestone block on ground of moisture 1 as on dry ground', () => {
    const seed = [...Array(200).keys()].find((k) => {
      const blocks = limestoneLayout(testStroke('limestone', run(1, 1, 0, 0.5), { seed: k })).blocks;
      return blocks.filter((b) => b.tier === 0 && b.drip > 0).length === 1;
    })!;
    // Counts the drips that end: the living touches show nothing once after every ripple.
    const drips = (moisture: number) => {
      const view = groundViews.limestone(testStroke('limestone', run(1, 1, 0, 0.5), { seed, startedAt: 0 }));
      view.environment!(world(moisture));
      let ended = 0;
      let drawn = false;
      for (let t = 1000; t <= 121000; t += 50) {
        view.update(t, t / 1000, false);
        const now = view.container.children.slice(1).some(shows);
        if (drawn && !now) ended += 1;
        drawn = now;
      }
      view.destroy();
      return ended;
    };
    const dry = drips(0);
    expect(dry).toBeGreaterThan(5);
    expect(Math.abs(drips(1) - 2 * dry)).toBeLessThanOrEqual(1);
  });

  it('draws a dust puff on wet ground at 35 % of its dry alpha, and wind of (1, 0) carries it 55 px right over its life', () => {
    const layout = dustLayout(testStroke('dust', run(1, 1, 0, 0.5)));
    expect(layout.puffs.length).toBeGreaterThanOrEqual(7);
    const puffAlphas = (moisture: number, wind = { x: 0, y: 0 }) => {
      const view = groundViews.dust(testStroke('dust', run(1, 1, 0, 0.5), { startedAt: 0 }));
      view.environment!(world(moisture, wind));
      view.update(600, 0.6, false);
      // Settled, the puffs are shapes drawn once that fade by their alphas.
      const air = view.container.children[2]!;
      const puff = air.children[1]!.children[0]!;
      const box = air.getLocalBounds();
      view.destroy();
      return { first: puff.alpha, box };
    };
    expect(puffAlphas(1).first / puffAlphas(0).first).toBeCloseTo(0.35, 6);
    const still = puffAlphas(0).box;
    const blown = puffAlphas(0, { x: 1, y: 0 }).box;
    expect(blown.maxX - still.maxX).toBeGreaterThan(10);
  });

  it.each(['soil', 'clay', 'dust', 'log', 'twigs', 'driftwood', 'stone', 'pebbles', 'gravel', 'marble', 'bark'] as const)(
    'shows %s complete at once under reduced motion',
    (kind) => {
      const quick = groundViews[kind](testStroke(kind, run(40, 6, 0.3, 0.6), { startedAt: 0 }));
      const late = groundViews[kind](testStroke(kind, run(40, 6, 0.3, 0.6), { startedAt: 0 }));
      // The last point is at 624 ms: everything is born by 900 ms, and much of it would still be moving.
      quick.update(900, 0.9, true);
      late.update(60000, 60, true);
      expect(quick.container.children[0]!.getLocalBounds()).toEqual(late.container.children[0]!.getLocalBounds());
      quick.destroy();
      late.destroy();
    },
  );
});

describe('woods', () => {
  it('makes one log from an 11 px stroke, its radius one more than painted', () => {
    const pts = run(2, 11, 0.5, 0.5);
    const { logs } = logLayout(testStroke('log', pts));
    expect(logs).toHaveLength(1);
    expect(logs[0]!.radius).toBeCloseTo(6 + 7.5 * 0.5 + 3 * 0.5 + 1, 9);
  });

  it.each([
    [0.5, 1],
    [0.62, 2],
  ])('ends a log stroke whose rest is %f of the next log\u2019s natural length with %i logs', (share, count) => {
    // Along a long straight stroke the second log has its natural length and starts after the first and its gap.
    const [first, second] = [...logLayout(testStroke('log', run(2, 1000, 0.5, 0.5))).logs].sort((a, b) => a.x - b.x);
    const start = first!.length + 1.5 + 9 * 0.5 ** 2;
    const length = start + share * second!.length + 1e-6;
    const logs = logLayout(testStroke('log', run(2, length, 0.5, 0.5))).logs;
    expect(logs).toHaveLength(count);
    if (count === 2) expect(logs.map((l) => l.length).sort((a, b) => a - b)[0]).toBeCloseTo(0.62 * second!.length, 4);
  });

  it.each([
    [340 - 20, 0],
    [436 - 20, 0.15],
    [580 - 20, 0.04],
    [628 - 20, 0],
    [700, 0],
  ])('lifts a dropped log %i ms into its drop to %f of its height', (ms, height) => {
    expect(dropBounce(ms / 640)).toBeCloseTo(height, 9);
  });

  it.each([
    ['log', () => logLayout(testStroke('log', run(4000, 5, 0, 0.5))).logs.length, logCap],
    ['driftwood', () => driftwoodLayout(testStroke('driftwood', run(4000, 5, 0, 0.5))).pieces.length, driftwoodCap],
    ['twigs', () => twigsLayout(testStroke('twigs', run(4000, 5, 0, 1))).twigs.length, twigCap],
  ])('makes no %s past its cap', (_kind, count, cap) => {
    expect(count()).toBe(cap);
  });

  it.each([
    ['twigs', 64, (s: ReturnType<typeof testStroke>) => twigsLayout(s).twigs.length],
    ['gravel', 256, (s: ReturnType<typeof testStroke>) => gravelLayout(s).chips.length],
  ] as const)('redraws %s page by page: painting on redraws only the pages that changed', (kind, most, count) => {
    const pts = run(400, 5, 0, 1);
    const s = testStroke(kind, pts.slice(0, 300), { startedAt: 0 });
    expect(count(s)).toBeGreaterThan(most);
    const view = groundViews[kind](s);
    view.update(20000, 20, false);
    const pages = () => (view.container.children[0]!.children as Graphics[]).map((g) => [...g.context.instructions]);
    const before = pages();
    expect(before.length).toBeGreaterThan(2);
    (s.points as StrokePoint[]).push(...pts.slice(300).map((p) => ({ ...p, time: p.time + 20000 - 300 * 16 })));
    view.update(20400, 20.4, false);
    const after = pages();
    // Every page whose twigs had settled keeps its drawing, item for item.
    const kept = before.slice(0, -1);
    kept.forEach((page, i) =>
      expect(
        after[i]!.every((x, j) => x === page[j]),
        `page ${i}`,
      ).toBe(true),
    );
    expect(after.length).toBeGreaterThan(before.length);
    view.destroy();
  });

  it('always makes a stump, even on a stroke shorter than one step', () => {
    expect(stumpLayout(testStroke('stump', run(2, 3, 0.5, 0.5))).stumps).toHaveLength(1);
  });

  it('covers the end of a planks stroke by stretching the last board of each row, never with a stub', () => {
    for (let length = 100; length < 400; length += 7) {
      const { boards } = planksLayout(testStroke('planks', run(2, length, 0.5, 0.5)));
      for (const side of [1, -1]) {
        const row = boards.filter((b) => Math.sign(b.y - 100) === side);
        const last = row.reduce((a, b) => (b.distance > a.distance ? b : a));
        // On a straight stroke a board is 2.2 px shorter than its stretch.
        expect(last.distance + (last.length + 2.2) / 2, `${length} px, side ${side}`).toBeCloseTo(length, 6);
        expect(last.length + 2.2, `${length} px, side ${side}`).toBeGreaterThanOrEqual(12.8);
      }
    }
  });

  it('starts the second row of planks with a short board so that no joint lines up', () => {
    const { boards } = planksLayout(testStroke('planks', run(100, 5, 0.5, 0.5)));
    const rows = [0, 1].map((r) => boards.filter((b) => Math.sign(b.y - 100) === (r === 0 ? 1 : -1)).sort((a, b) => a.x - b.x));
    expect(rows[1]![0]!.length).toBeLessThan(0.8 * rows[0]![0]!.length);
    const joints = rows.map((row) => row.slice(0, -1).map((b) => Math.round(b.x + b.length / 2)));
    for (const j of joints[1]!) for (const k of joints[0]!) expect(Math.abs(j - k)).toBeGreaterThan(2);
  });
});

describe('stones', () => {
  it('always lays at least one flagstone', () => {
    expect(stoneLayout(testStroke('stone', run(1, 1, 0.5, 0.5))).slabs).toHaveLength(1);
  });

  it.each([
    [0, 240],
    [30, 450],
    [70, 720],
    [200, 720],
  ])('rolls a pebble that lands %i px from its sample for %i ms', (distance, ms) => {
    expect(rollMs(distance)).toBe(ms);
  });

  it('rolls crowded pebbles apart and rolls each within its time limits', () => {
    const { pebbles } = pebblesLayout(testStroke('pebbles', run(60, 4, 0, 1)));
    for (const p of pebbles) expect(p.roll).toBe(rollMs(Math.hypot(p.x - p.fromX, p.y - p.fromY)));
  });

  it.each([
    ['gravel', () => gravelLayout(testStroke('gravel', run(8000, 3, 0, 1))).chips.length, chipCap],
    ['boulder', () => boulderLayout(testStroke('boulder', run(8000, 3, 0, 1))).boulders.length, boulderCap],
  ])('makes no %s past its cap', (_kind, count, cap) => {
    expect(count()).toBe(cap);
  });

  it('bursts gravel dust at the stroke\u2019s first point however long the stroke', () => {
    const pts = run(2000, 3, 0.3, 0.5);
    expect(gravelLayout(testStroke('gravel', pts)).start).toEqual({ x: pts[0]!.x, y: pts[0]!.y, time: 0 });
  });

  it('stacks blocks on a heavy slow granite stroke and draws them after every ground block', () => {
    const { blocks } = graniteLayout(testStroke('granite', run(100, 4, 0, 1)));
    const levels = blocks.map((b) => b.level);
    expect(levels).toContain(1);
    expect(levels.indexOf(1)).toBeGreaterThan(levels.lastIndexOf(0));
    expect(graniteLayout(testStroke('granite', run(100, 4, 1, 0.1))).blocks.every((b) => b.level === 0)).toBe(true);
  });
});
