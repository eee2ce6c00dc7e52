// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import type { Container, Graphics } from 'pixi.js';
import type { StrokePoint } from '../../model/Stroke';
import { strokePoints, testStroke } from '../../testSupport/testStrokes';
import { bulbLayout } from './bulbLayout';
import { chandelierLayout } from './chandelierLayout';
import { flashChain, flashLayout } from './flashLayout';
import { lampLayout } from './lampLayout';
import { lightViews } from './lightViews';
import type { LightLayer, LightView } from './LightView';
import { lightTable, type LightFixture } from './lightScheme';
import { lightBlend } from './additiveLayer';
import type { CreationView } from '../contract/CreationView';
import { oillampLayout } from './oillampLayout';
import { spotLayout } from './spotLayout';
import { torchLayout } from './torchLayout';
import { torchFlare } from './TorchView';

type Kind = keyof typeof lightViews;
const kinds = Object.keys(lightViews) as Kind[];
const line = (count: number, speed = 0.4, pressure = 0.5) => strokePoints(count, (i) => ({ x: 100 + i * 6, y: 300 }), speed, pressure);
const tapAt = (pressure = 0.5): StrokePoint[] => [{ x: 200, y: 300, time: 0, pressure, speed: 0, distance: 0 }];
const long = strokePoints(20000, (i) => ({ x: 100 + (i % 2000) * 0.6, y: 300 + Math.floor(i / 2000) * 5 }), 0);
const layersOf = (view: unknown) => (view as { layers: readonly LightLayer[] }).layers;
const shapes = (g: Graphics) => g.context.instructions.length;
const stills = (l: LightLayer) => l.stills.children.map((node) => node.children[0] as Graphics).map((g) => [g, g.context, shapes(g)]);

describe('the light scheme', () => {
  it.each(kinds)('%s under reduced motion draws every fixture at once, unborn ones too, and then holds', (kind) => {
    const view = lightViews[kind](testStroke(kind, line(60))) as unknown as LightView<LightFixture, unknown> & { settledCount: number };
    view.update(1000, 1, false);
    expect(view.settledCount).toBe(0);
    view.update(1000, 1, true);
    expect(view.settledCount).toBeGreaterThan(1);
    expect(view.resting()).toBe(true);
    view.destroy();
  });

  it.each(kinds)('%s once settled draws nothing afresh: its shapes stay and only pieces and sprites move', (kind) => {
    const view = lightViews[kind](testStroke(kind, line(60)));
    view.update(1000 + 20_000, 20, false);
    const layers = layersOf(view);
    const before = layers.map((l) => [stills(l), l.line.context, shapes(l.line), l.pieces.children.length]);
    for (const t of [20_016, 20_032, 25_000]) view.update(1000 + t, t / 1000, false);
    expect(layers.map((l) => [stills(l), l.line.context, shapes(l.line), l.pieces.children.length])).toEqual(before);
    for (const layer of layers) expect(shapes(layer.moving)).toBe(0);
    view.destroy();
  });

  it.each(kinds)('%s once settled shows its still shapes as textures, none inside another, and no band as long as the stroke', (kind) => {
    const view = lightViews[kind](
      testStroke(
        kind,
        strokePoints(200, (i) => ({ x: 40 + i * 6, y: 300 }), 0.4),
      ),
    );
    for (const t of [20_000, 20_016, 20_032]) view.update(1000 + t, t / 1000, false);
    const held: Container[] = [];
    const walk = (node: Container, inHeld: boolean) => {
      const cached = node.renderGroup?.isCachedAsTexture === true;
      expect(cached && inHeld).toBe(false);
      if (cached) held.push(node);
      for (const child of node.children) walk(child, inHeld || cached);
    };
    walk(view.container, false);
    // A flash's pieces sweep their scale and a sunbeam's faint passes fade as they stack: both draw directly.
    if (kind !== 'flash' && kind !== 'sunbeam') expect(held.length).toBeGreaterThan(1);
    for (const node of held) expect(Math.max(node.getLocalBounds().width, node.getLocalBounds().height)).toBeLessThanOrEqual(400);
    view.destroy();
  });

  it.each(kinds)('%s draws its light layers with the light blend and the others plainly, in the order of its row', (kind) => {
    const view = lightViews[kind](testStroke(kind, line(20)));
    const layers = layersOf(view);
    expect(layers.map((l) => [l.name, l.node.blendMode === lightBlend])).toEqual(lightTable[kind].layers.map((r) => [r.name, r.add]));
    expect(view.container.children).toEqual(layers.map((l) => l.node));
    view.destroy();
  });

  it.each(kinds)('%s ignores water and wind: it has no environment hook', (kind) => {
    const view = lightViews[kind](testStroke(kind, line(20)));
    expect((view as CreationView).environment).toBeUndefined();
    view.destroy();
  });

  it.each([
    ['torch', () => torchLayout(testStroke('torch', long)).length, 40],
    ['lamp', () => lampLayout(testStroke('lamp', long)).length, 30],
    ['oillamp', () => oillampLayout(testStroke('oillamp', long)).length, 32],
    ['bulb', () => bulbLayout(testStroke('bulb', long)).bulbs.length, 60],
    ['bulb cord', () => bulbLayout(testStroke('bulb', long)).cord.length, 361],
    ['flash', () => flashLayout(testStroke('flash', long)).length, 24],
    ['spot', () => spotLayout(testStroke('spot', long)).spots.length, 24],
    ['spot rail', () => spotLayout(testStroke('spot', long)).rail.length, 361],
    ['chandelier candles', () => chandelierLayout(testStroke('chandelier', long)).candles.length, 14],
    ['chandelier drops', () => chandelierLayout(testStroke('chandelier', long)).drops.length, 44],
    ['chandelier arm', () => chandelierLayout(testStroke('chandelier', long)).arm.length, 301],
  ] as const)('%s holds its cap on a stroke of 20,000 points', (_what, count, cap) => {
    const n = count();
    expect(n).toBeLessThanOrEqual(cap);
    expect(n).toBeGreaterThan(cap / 2);
  });

  it.each([
    ['torch', () => torchLayout(testStroke('torch', tapAt())).length],
    ['lamp', () => lampLayout(testStroke('lamp', tapAt())).length],
    ['oillamp', () => oillampLayout(testStroke('oillamp', tapAt())).length],
    ['flash', () => flashLayout(testStroke('flash', tapAt())).length],
  ] as const)('a %s tap is one fixture', (_kind, count) => {
    expect(count()).toBe(1);
  });
});

describe('torch', () => {
  it('flares to 1.55 when lit and stands about 1.12 times its height at full ignition, settling over seconds', () => {
    expect(torchFlare(0)).toBeCloseTo(1.55, 6);
    expect(torchFlare(300)).toBeCloseTo(1.55, 6);
    expect(torchFlare(820)).toBeCloseTo(1.12, 2);
    expect(torchFlare(300 + 350)).toBeCloseTo(1 + 0.55 / Math.E, 6);
    expect(torchFlare(5000)).toBeLessThan(1.001);
  });
});

describe('flash', () => {
  /** Flashes 62 px apart (speed 0) born at the given stroke times. */
  const bornAt = (times: readonly number[]) => times.map((t, k) => ({ x: 100 + 62 * k, y: 300, time: t - 40, pressure: 0.5, speed: 0, distance: 62 * k }));

  it('pops on its own only at least 600 ms after the last flash that popped', () => {
    const flashes = flashLayout(testStroke('flash', bornAt([40, 300, 700, 1000])));
    expect(flashes.map((f) => f.bornAt)).toEqual([40, 300, 700, 1000]);
    expect(flashes.map((f) => f.pops)).toEqual([true, false, true, false]);
  });

  it.each([
    [5, 8],
    [10, 12],
    [24, 28.8],
  ])('with %i flashes re-pops in a chain of %d s, flash k 1.2 k s after flash 0', (count, cycle) => {
    const peak = (order: number, ageS: number) => flashChain(order, count, false, 20, ageS, false).strength;
    for (const k of [0, 1, 3]) {
      expect(peak(k, 1.2 * k + 0.16)).toBeCloseTo(0.6, 6);
      expect(peak(k, 1.2 * k + 0.16 + cycle)).toBeCloseTo(0.6, 6);
      expect(peak(k, 1.2 * k + 0.16 + cycle / 2)).toBe(0);
    }
  });

  it('joins the chain once 2.4 s old at 0.6 of a pop, reached over the following second; nothing under reduced motion', () => {
    const at = (tauS: number) => flashChain(0, 5, false, tauS, 8 + 0.16, false).strength;
    expect(at(2.3)).toBe(0);
    expect(at(2.9)).toBeCloseTo(0.3, 6);
    expect(at(3.4)).toBeCloseTo(0.6, 6);
    expect(flashChain(0, 5, true, 0.16, 0.16, false).strength).toBeCloseTo(1, 6);
    expect(flashChain(0, 5, true, 0.16, 8.16, true)).toEqual({ strength: 0, travel: 0 });
  });
});

describe('bulb and spot taps', () => {
  it('a bulb tap is a 52 px wire sagging 7 px in its middle with one bulb at the lowest point', () => {
    const { cord, bulbs } = bulbLayout(testStroke('bulb', tapAt()));
    expect(cord).toHaveLength(7);
    expect(cord[6]!.x - cord[0]!.x).toBeCloseTo(52, 6);
    expect(cord[3]!.y - cord[0]!.y).toBeCloseTo(7, 6);
    expect(bulbs).toHaveLength(1);
    expect([bulbs[0]!.x, bulbs[0]!.y]).toEqual([cord[3]!.x, cord[3]!.y]);
    expect(bulbs[0]!.bornAt).toBe(60);
  });

  it('a spot tap is a straight 44 px rail 6 px above the point with one spot aiming left or right at random', () => {
    const { rail, spots } = spotLayout(testStroke('spot', tapAt()));
    expect(rail.map((p) => p.x)).toEqual([178, 189, 200, 211, 222]);
    expect(rail.every((p) => p.y === 294)).toBe(true);
    expect(spots).toHaveLength(1);
    const sides = new Set(Array.from({ length: 24 }, (_, seed) => Math.sign(spotLayout(testStroke('spot', tapAt(), { seed })).spots[0]!.aim)));
    expect([...sides].sort()).toEqual([-1, 1]);
  });
});

describe('chandelier', () => {
  it('under 24 px is a closed ring of half-width 22 + 10 p and depth 0.3 of that with 6 candles', () => {
    const { arm, closed, candles } = chandelierLayout(testStroke('chandelier', tapAt(0.8)));
    expect(closed).toBe(true);
    const xs = arm.map((p) => p.x);
    const ys = arm.map((p) => p.y);
    expect((Math.max(...xs) - Math.min(...xs)) / 2).toBeCloseTo(30, 6);
    expect((Math.max(...ys) - Math.min(...ys)) / 2).toBeCloseTo(9, 1);
    expect(candles).toHaveLength(6);
  });

  it.each([
    [5, 1],
    [12, 1],
    [20, 2],
    [40, 5],
    [200, 14],
  ])('an arm of %i points 6 px apart has %i candles, 44 px apart from 22 px, and at most 44 drops', (points, count) => {
    const { candles, drops, arm } = chandelierLayout(testStroke('chandelier', line(points)));
    expect(candles).toHaveLength(count);
    const m = arm[arm.length - 1]!.distance;
    // an arm on which no place fits (shorter than 32 px) has its one candle at its middle
    if (m < 32) expect(candles[0]!.x).toBeCloseTo(arm[0]!.x + m / 2, 0);
    else expect(candles[0]!.x).toBeCloseTo(arm[0]!.x + 22, 0);
    if (count > 1) expect(candles[1]!.x - candles[0]!.x).toBeCloseTo(44, 0);
    expect(drops.length).toBeLessThanOrEqual(44);
    for (const d of drops) for (const c of candles) expect(Math.abs(d.x - c.x)).toBeGreaterThanOrEqual(6.9);
  });
});
