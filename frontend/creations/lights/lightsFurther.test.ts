// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import type { StrokePoint } from '../../model/Stroke';
import type { Graphics } from 'pixi.js';
import { strokePoints, testStroke } from '../../testSupport/testStrokes';
import { beaconLayout, beamEnds, lampBrightness, relayCycle, relayLinks } from './beaconLayout';
import { candelabraLayout, maxStands, taperLighting } from './candelabraLayout';
import { glowstickLayout, stickSnap } from './glowstickLayout';
import { moonbeamLayout } from './moonbeamLayout';
import { neonLayout, tubeRuns } from './neonLayout';
import { roadReach, streetlampLayout } from './streetlampLayout';
import { strobeChain, strobeLayout } from './strobeLayout';
import { sunbeamLayout } from './sunbeamLayout';
import type { LightLayer } from './LightView';
import { lightViews } from './lightViews';

const line = (count: number, speed: number, pressure: number, step = 6) => strokePoints(count, (i) => ({ x: 100 + i * step, y: 300 }), speed, pressure);
const tap = (pressure = 0.5) => strokePoints(1, () => ({ x: 200, y: 300 }), 0.4, pressure);
const long = strokePoints(4000, (i) => ({ x: 100 + (i % 1000) * 2, y: 200 + Math.floor(i / 1000) * 60 }), 0.3);

describe('candelabra stands', () => {
  it.each([
    { name: 'slow, firm', speed: 0, pressure: 1, pairs: 3 },
    { name: 'quick, light', speed: 1, pressure: 0, pairs: 1 },
  ])('a $name stroke gets $pairs pairs of arms', ({ speed, pressure, pairs }) => {
    const stands = candelabraLayout(testStroke('candelabra', line(80, speed, pressure)));
    expect(stands.length).toBeGreaterThan(2);
    for (const s of stands) {
      expect(s.pairs).toBe(pairs);
      expect(s.tapers).toHaveLength(2 * pairs + 1);
    }
  });

  it('stops at fourteen stands: the fifteenth sample adds nothing', () => {
    const pts = line(1000, 0.3, 0.5, 2);
    const stands = candelabraLayout(testStroke('candelabra', pts));
    expect(stands).toHaveLength(maxStands);
    const fourteen = pts.filter((p) => p.x <= stands.at(-1)!.x + 10);
    expect(candelabraLayout(testStroke('candelabra', fourteen))).toEqual(stands);
  });

  it('lights the centre first and each pair outward 150 ms later', () => {
    expect([0, 1, 2, 3, 4, 5, 6].map((i) => taperLighting(i, 340 + 150 * Math.ceil(i / 2)))).toEqual([0, 0, 0, 0, 0, 0, 0]);
    expect([0, 1, 2, 3, 4].map((i) => taperLighting(i, 580))).toEqual([0.5, 0.1875, 0.1875, 0, 0]);
    expect(taperLighting(6, 340 + 450 + 480)).toBe(1);
  });
});

describe('neon tube', () => {
  it('is an open ring with its gap at the top for a stroke under 14 px', () => {
    for (const pressure of [0, 1]) {
      const { tube, ring } = neonLayout(testStroke('neon', tap(pressure)));
      expect(ring).toBe(true);
      expect(tube).toHaveLength(31);
      const radius = 13 + 8 * pressure;
      for (const p of tube) expect(Math.hypot(p.x - 200, p.y - 300)).toBeCloseTo(radius, 6);
      // Nothing within 0.5 rad of straight up, the ends close to it on either side.
      const fromTop = tube.map((p) => Math.abs(Math.atan2(p.x - 200, -(p.y - 300))));
      expect(Math.min(...fromTop)).toBeGreaterThanOrEqual(0.5 - 1e-9);
      expect(fromTop[0]).toBeLessThan(0.8 + 1e-9);
      expect(fromTop[30]).toBeLessThan(0.8 + 1e-9);
      expect(tube[0]!.x).toBeGreaterThan(200);
      expect(tube[30]!.x).toBeLessThan(200);
      expect(tube[5]!.time - tube[4]!.time).toBe(16);
    }
  });

  it('changes width where the smoothed pressure crosses 0.38 and 0.62, its runs joined', () => {
    const pts = strokePoints(300, (i) => ({ x: 100 + i * 2, y: 300 }), 0.4, 0).map((p, i) => ({ ...p, pressure: i < 100 ? 0.2 : i < 200 ? 0.5 : 0.9 }));
    const layout = neonLayout(testStroke('neon', pts));
    const runs = tubeRuns({ ...layout, blackouts: [] }, layout.tube.length, true);
    expect(runs.map((r) => r.thick)).toEqual([0, 1, 2]);
    for (let i = 1; i < runs.length; i += 1) expect(runs[i]!.points[0]).toBe(runs[i - 1]!.points.at(-1));
    const cross = layout.tube.findIndex((p) => p.thick === 1);
    expect(layout.tube[cross]!.x).toBeGreaterThan(280);
    expect(layout.tube[cross]!.x).toBeLessThan(320);
  });

  it('shows one dark stretch of 22 px from 200 to 300 px in a long tube when its chance falls, none in a short one', () => {
    const seeds = Array.from({ length: 60 }, (_, i) => i + 1);
    const longTube = seeds.map((seed) => neonLayout(testStroke('neon', line(200, 0.4, 0.5, 2), { seed })));
    const dark = longTube.filter((l) => l.blackouts.length > 0);
    expect(dark.length).toBeGreaterThan(10);
    expect(dark.length).toBeLessThan(longTube.length);
    for (const l of dark) {
      expect(l.blackouts).toHaveLength(1);
      const [b] = l.blackouts;
      expect(b!.to - b!.from).toBeCloseTo(22, 9);
      expect(b!.from).toBeGreaterThanOrEqual(200);
      expect(b!.from).toBeLessThanOrEqual(300);
      const runs = tubeRuns(l, l.tube.length, true);
      expect(runs.length).toBeGreaterThan(1);
      for (const r of runs) for (const p of r.points) expect(p.distance < b!.from || p.distance > b!.to).toBe(true);
      expect(tubeRuns(l, l.tube.length, false)).toHaveLength(1);
    }
    for (const seed of seeds) expect(neonLayout(testStroke('neon', line(130, 0.4, 0.5, 2), { seed })).blackouts).toEqual([]);
  });

  it('holds at most 421 points and clips every 96 px from 30 px', () => {
    const layout = neonLayout(testStroke('neon', long));
    expect(layout.tube.length).toBeLessThanOrEqual(421);
    expect(layout.tube.length).toBeGreaterThan(400);
    expect(layout.clips.slice(0, 3)).toEqual([30, 126, 222]);
    expect(layout.clips.at(-1)!).toBeLessThan(layout.length - 14);
    const short = neonLayout(testStroke('neon', line(5, 0.4, 0.5, 5)));
    expect(short.clips).toEqual([short.length / 2]);
  });
});

describe('street lamps', () => {
  it('light the road only within 0.78 of the post height from the spot under the lamp, each point by its brightest post', () => {
    const { posts, road } = streetlampLayout(testStroke('streetlamp', line(150, 0.3, 0.5, 4)));
    expect(posts.length).toBeGreaterThan(2);
    expect(road.length).toBeGreaterThan(0);
    for (const r of road) {
      const light = posts.map((p) => Math.max(0, 1 - (Math.hypot(r.x - p.x - p.side * p.reach, r.y - p.y) / (roadReach * p.height)) ** 2) * p.glow);
      expect(r.post).toBe(light.indexOf(Math.max(...light)));
      const q = posts[r.post]!;
      expect(Math.hypot(r.x - q.x - q.side * q.reach, r.y - q.y)).toBeLessThan(roadReach * q.height);
    }
    // Points between two posts go to both of them along the road.
    expect(new Set(road.map((r) => r.post)).size).toBeGreaterThan(2);
  });

  it('reach the way the stroke goes', () => {
    const back = strokePoints(60, (i) => ({ x: 800 - i * 6, y: 300 }));
    expect(streetlampLayout(testStroke('streetlamp', back)).posts.every((p) => p.side === -1)).toBe(true);
    expect(streetlampLayout(testStroke('streetlamp', line(60, 0.4, 0.5))).posts.every((p) => p.side === 1)).toBe(true);
  });
});

describe('beacons', () => {
  const born = (n: number) => Array.from({ length: n }, () => ({ bornAt: 0 }));
  it.each([
    [0.2, [[0, 0.2 / 1.5]]],
    [1.6, []],
    [2.45, [[1, 0.5]]],
    [4.85, [[2, 1.45 / 1.5]]],
    [5.5, []],
    [6.6 + 0.75, [[0, 0.5]]],
  ])('with four towers at %s s the signal runs on %j', (age, links) => {
    expect(relayCycle(4)).toBeCloseTo(6.6, 9);
    const got = relayLinks(born(4), age).map((l) => [l.link, l.progress]);
    expect(got.length).toBe(links.length);
    got.forEach((l, i) => {
      expect(l[0]).toBe(links[i]![0]);
      expect(l[1]).toBeCloseTo(links[i]![1]!, 9);
    });
  });

  it('relays on a link only once its far tower is born', () => {
    const towers = [{ bornAt: 0 }, { bornAt: 3000 }, { bornAt: 3100 }];
    expect(relayLinks(towers, 0.5)).toEqual([]);
    expect(relayLinks(towers, 3 + 4.9 * 0)).toEqual([]);
    expect(relayLinks(towers, 4.9 + 0.5).map((l) => l.link)).toEqual([0]);
  });

  it('under reduced motion lie across the view at full length, lamps at 0.48', () => {
    const ends = beamEnds(200, 0, 1);
    expect(ends).toEqual([
      { end: 1, way: 1, length: 200, facing: 0.7 },
      { end: -1, way: -1, length: 200, facing: 0.7 },
    ]);
    expect(lampBrightness(1.2, 1, true)).toBeCloseTo(0.48, 9);
    expect(beamEnds(40, Math.PI / 2, 1)).toEqual([]);
    const turned = beamEnds(200, 2.5, 1);
    expect(turned.map((e) => e.way)).toEqual([-1, 1]);
    expect(turned.map((e) => e.facing)).toEqual([1, 0.7]);
  });

  it('have a trail of at most 201 points, none for a one-point stroke', () => {
    expect(beaconLayout(testStroke('beacon', tap()))).toMatchObject({ trail: [] });
    expect(beaconLayout(testStroke('beacon', tap())).towers).toHaveLength(1);
    const layout = beaconLayout(testStroke('beacon', long));
    expect(layout.trail.length).toBeLessThanOrEqual(201);
    expect(layout.trail.at(-1)!.distance).toBeCloseTo(long.at(-1)!.distance, 6);
    expect(layout.towers).toHaveLength(8);
  });
});

describe('sunbeam and moonbeam', () => {
  it.each([
    [
      'sunbeam',
      (pts: StrokePoint[]) => {
        const l = sunbeamLayout(testStroke('sunbeam', pts));
        return { items: l.shafts, line: l.seam };
      },
      30,
    ],
    [
      'moonbeam',
      (pts: StrokePoint[]) => {
        const l = moonbeamLayout(testStroke('moonbeam', pts));
        return { items: l.columns, line: l.edge };
      },
      26,
    ],
  ] as const)('%s ends its falls after its first samples while its line runs on to the end', (_kind, lay, cap) => {
    const pts = line(400, 0.2, 0.5, 5);
    const { items, line: seam } = lay(pts);
    expect(items).toHaveLength(cap);
    expect(items.at(-1)!.x).toBeLessThan(1200);
    expect(seam.at(-1)!.x).toBeGreaterThan(2080);
    expect(seam.length).toBeLessThanOrEqual(361);
    expect(lay(long).line.length).toBeLessThanOrEqual(361);
    const one = lay(tap());
    expect(one.items).toHaveLength(1);
    expect(one.line).toHaveLength(1);
  });

  it('gives the first shaft four motes and the others two; columns six to nine threads and four grains', () => {
    const { shafts } = sunbeamLayout(testStroke('sunbeam', line(100, 0.4, 0.5)));
    expect(shafts.map((s) => s.motes.length)).toEqual([4, ...shafts.slice(1).map(() => 2)]);
    const slants = new Set(shafts.map((s) => Math.sign(s.slant)));
    expect(slants.size).toBe(1);
    for (const c of moonbeamLayout(testStroke('moonbeam', line(100, 0.4, 0.5))).columns) {
      expect(c.threads.length).toBeGreaterThanOrEqual(6);
      expect(c.threads.length).toBeLessThanOrEqual(9);
      expect(c.dust).toHaveLength(4);
    }
  });
});

describe('glow sticks', () => {
  it('a tap snaps three sticks 120 ms apart in a little heap', () => {
    const sticks = glowstickLayout(testStroke('glowstick', tap()));
    expect(sticks.map((s) => s.bornAt)).toEqual([40, 160, 280]);
    for (const s of sticks) {
      expect(Math.abs(s.x - 200)).toBeLessThanOrEqual(5);
      expect(Math.abs(s.y - 300)).toBeLessThanOrEqual(4);
    }
  });

  it('a snapped stick is 1.8 times as bright, its bend swinging in about 209 ms while the snap decays over 260 ms', () => {
    expect(stickSnap(0, false)).toEqual({ snap: 1, bright: 1.8, bend: 2.6 });
    expect(stickSnap(260, false).snap).toBeCloseTo(Math.exp(-1), 9);
    expect((2 * Math.PI) / 0.03).toBeCloseTo(209.4, 1);
    expect(stickSnap((2 * Math.PI) / 0.03, false).bend - 1).toBeCloseTo(1.6 * Math.exp(-209.44 / 260), 3);
    expect(stickSnap(50, true)).toEqual({ snap: 0, bright: 1, bend: 1 });
  });
});

describe('strobes', () => {
  const timed = (times: number[]) => times.map((time, i) => ({ x: 100 + 56 * i, y: 300, time, pressure: 0.5, speed: 0, distance: 56 * i }));

  it('born at 50, 400, 900 and 1300 ms, the first and third pop on their own', () => {
    const strobes = strobeLayout(testStroke('strobe', timed([0, 350, 850, 1250])));
    expect(strobes.map((s) => s.bornAt)).toEqual([50, 400, 900, 1300]);
    expect(strobes.map((s) => s.pops)).toEqual([true, false, true, false]);
    expect(strobeChain(1, 4, false, 0.16, 0.56, false)).toBe(0);
    expect(strobeChain(0, 4, true, 0.16, 0.21, false)).toBe(1);
  });

  it.each([
    [4, 3],
    [2, 2],
    [1, 2],
  ])('with %i strobes the chase cycle is %i s, strobe k firing 0.75 k s into it', (count, cycle) => {
    for (let order = 0; order < count; order += 1) {
      // Well past the pop, at the top of the chase pop: 0.16 s into its turn.
      const age = 10 * cycle + 0.75 * order + 0.16;
      expect(strobeChain(order, count, false, 5, age, false)).toBeCloseTo(1, 9);
      expect(strobeChain(order, count, false, 5, age + cycle, false)).toBeCloseTo(1, 9);
      expect(strobeChain(order, count, false, 5, age - 0.16 + 1.45, false)).toBe(0);
    }
  });

  it('joins the chase from 1.5 s, faded in over a second, and is dark under reduced motion', () => {
    expect(strobeChain(0, 4, false, 1.4, 3.16, false)).toBe(0);
    expect(strobeChain(0, 4, false, 2, 3.16, false)).toBeCloseTo(0.5, 9);
    expect(strobeChain(0, 4, true, 0.16, 3.16, true)).toBe(0);
  });
});

describe('living motion of the further lights', () => {
  const layerOf = (view: unknown, name: string) => (view as { layers: readonly LightLayer[] }).layers.find((l) => l.name === name)!;

  it.each([
    ['streetlamp', 'moths'],
    ['beacon', 'signal'],
    ['glowstick', 'glow'],
  ] as const)('%s shows its %s with motion and none under reduced motion', (kind, name) => {
    const view = lightViews[kind](testStroke(kind, line(60, 0.4, 0.5)));
    // Two beacon towers relay on a cycle of 3.2 s: at 20.4 s the signal is 1.2 s into its link.
    view.update(1000 + 20_400, 20.4, false);
    expect(layerOf(view, name).glows.shown).toBeGreaterThan(0);
    view.update(1000 + 20_400, 20.4, true);
    expect(layerOf(view, name).glows.shown).toBe(0);
    view.destroy();
  });

  it('strobes glow at 0.5 under reduced motion, their bursts hidden', () => {
    const view = lightViews.strobe(testStroke('strobe', line(60, 0.4, 0.5)));
    view.update(1000, 1, true);
    const [lit, burst] = layerOf(view, 'lenses').pieces.children;
    expect(lit!.alpha).toBeCloseTo(0.5, 9);
    expect(burst!.visible).toBe(false);
    // Five strobes chase on a cycle of 3.75 s: the first fires at full strength 0.16 s into its third.
    const popping = lightViews.strobe(testStroke('strobe', line(60, 0.4, 0.5)));
    popping.update(1000 + 7660, 7.66, false);
    expect(layerOf(popping, 'lenses').pieces.children[0]!.alpha).toBeCloseTo(1, 6);
    view.destroy();
    popping.destroy();
  });

  it('a neon tube is laid and gassed whole at once under reduced motion, and only partly while drawn', () => {
    const view = lightViews.neon(testStroke('neon', line(60, 0.4, 0.5)));
    view.update(1000 + 300, 0.3, false);
    const growing = layerOf(view, 'glass').moving.context.instructions.length;
    expect(growing).toBeGreaterThan(0);
    view.update(1000, 0, true);
    // The gas runs whole, from the tube's first point to its last, in stretches of it.
    const gas = layerOf(view, 'gas').pieces.children.map((g) => g.getLocalBounds());
    const tube = neonLayout(testStroke('neon', line(60, 0.4, 0.5))).tube;
    expect(gas.length).toBeGreaterThan(1);
    expect(Math.min(...gas.map((b) => b.x))).toBeLessThanOrEqual(tube[0]!.x);
    expect(Math.max(...gas.map((b) => b.x + b.width))).toBeGreaterThanOrEqual(tube[tube.length - 1]!.x);
    expect(layerOf(view, 'glass').stills.children.some((node) => (node.children[0] as Graphics).context.instructions.length > 0)).toBe(true);
    view.destroy();
  });
});
