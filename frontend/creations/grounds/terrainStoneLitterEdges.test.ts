// @vitest-environment jsdom
import { Graphics } from 'pixi.js';
import { describe, expect, it, vi } from 'vitest';
import type { Stroke, StrokePoint } from '../../model/Stroke';
import type { Environment } from '../contract/CreationView';
import { mixColour } from '../drawing/mixColour';
import { strokePoints } from '../../testSupport/testStrokes';
import { basaltLayout } from './basaltLayout';
import { seamGlow } from './BasaltView';
import { chalkLayout } from './chalkLayout';
import { cliffLayout } from './cliffLayout';
import { CliffView } from './CliffView';
import { dunesLayout } from './dunesLayout';
import { flintLayout } from './flintLayout';
import { FlintView } from './FlintView';
import { HillView } from './HillView';
import { JadeView } from './JadeView';
import { leafPose } from './LeavesView';
import { leavesLayout } from './leavesLayout';
import { LeavesView } from './LeavesView';
import { mushroomsLayout } from './mushroomsLayout';
import { MushroomsView } from './MushroomsView';
import { obsidianLayout } from './obsidianLayout';
import { petalPose } from './PetalsView';
import { petalsLayout } from './petalsLayout';
import { pumiceLayout } from './pumiceLayout';
import { pumiceMotion, PumiceView } from './PumiceView';
import { quartzLayout } from './quartzLayout';
import { crestProfile, ridgeCap, ridgeLayout } from './ridgeLayout';
import { grainCap, seedsLayout, tuftCap, wingedCap } from './seedsLayout';
import { SeedsView } from './SeedsView';
import { slateLayout } from './slateLayout';

const line = (count: number, speed = 0.4, pressure = 0.5, dx = 6) => strokePoints(count, (i) => ({ x: 100 + i * dx, y: 300 }), speed, pressure);
const tapAt = (pressure = 0.5): StrokePoint[] => strokePoints(1, () => ({ x: 300, y: 300 }), 0.2, pressure);
const stroke = (material: string, points: readonly StrokePoint[], seed = 99): Stroke => ({
  id: 1,
  material: material as Stroke['material'],
  author: 'local',
  serial: 1,
  recipe: 1,
  seed,
  startedAt: 1000,
  points,
});
const world = (moisture: number, wind = { x: 0, y: 0 }): Environment => ({ moisture: () => moisture, wind: () => wind });

/** The colours a Graphics strokes and fills with. */
function coloursOf(g: Graphics): number[] {
  return g.context.instructions.map((i) => (i.data as { style: { color: number } }).style.color);
}

describe('terrain', () => {
  it('a ridge tap rises from its centre outward', () => {
    const crest = ridgeLayout(stroke('ridge', tapAt())).front.crest;
    expect(crest).toHaveLength(16);
    const borns = crest.map((c) => c.born);
    expect(borns[7]).toBeCloseTo(7 + 12);
    expect(borns[8]).toBeCloseTo(7 + 12);
    expect(borns[0]).toBeCloseTo(105 + 12);
    expect(borns[15]).toBeCloseTo(105 + 12);
    expect(Math.min(...borns)).toBe(borns[7]);
  });

  it('a ridge longer than 1320 px stops its crest at 220 samples', () => {
    const long = ridgeLayout(stroke('ridge', line(400)));
    const longer = ridgeLayout(stroke('ridge', line(800)));
    expect(long.front.crest).toHaveLength(ridgeCap);
    expect(longer.front.crest).toEqual(long.front.crest);
  });

  it('the back range carries 0.6 of the front range\u2019s snow on the same knots', () => {
    const samples = ridgeLayout(stroke('ridge', line(200))).front.crest.map((c, i) => ({ ...line(200)[0]!, x: c.x, y: 300, time: i, angle: 0 }));
    for (const seed of [3, 17, 99, 1234]) {
      const front = crestProfile(samples, seed, 1, 0, 0, 1);
      const back = crestProfile(samples, seed, 0.7, 22, -24, 0.6);
      expect(front.peaks.length).toBeGreaterThan(0);
      front.peaks.forEach((p, k) => expect(back.peaks[k]!.snow).toBeCloseTo(0.6 * p.snow, 9));
    }
    // Some knots are high enough for snow, and snow never passes 1.
    const snows = [1, 2, 3, 4, 5, 6, 7, 8].flatMap((seed) => crestProfile(samples, seed, 1, 0, 0, 1).peaks.map((p) => p.snow));
    expect(snows.some((s) => s > 0)).toBe(true);
    expect(Math.max(...snows)).toBeLessThanOrEqual(1);
  });

  it.each([
    [0.5, 0.175, true],
    [0.1, 0.035, false],
  ])('a cliff on ground of moisture %s mixes its rock %s toward the wet colour; wet streaks: %s', (moisture, mix, streaks) => {
    const view = new CliffView(stroke('cliff', line(120, 0.2, 0.8)));
    view.environment(world(moisture));
    view.update(20000, 20, false);
    const rocks = [0xbfa27c, 0xa5a39b, 0xb08a7a, 0x8d96a4];
    expect(view.colours().rock).toBe(mixColour(rocks[view['layout'].rock]!, 0x5f6a7c, mix));
    expect(view['layout'].columns.some((c) => c.crack)).toBe(true);
    expect(coloursOf(view['still']).includes(0x4e5c68)).toBe(streaks);
    view.destroy();
  });

  it('a cliff drops its pebbles only from 1120 ms after their column was born, and never under reduced motion', () => {
    const s = stroke('cliff', line(300, 0.2, 0.8));
    const columns = cliffLayout(s).columns.filter((c) => c.pebble);
    expect(columns.length).toBeGreaterThan(0);
    const pebbleDrawn = (t: number, reduced: boolean) => {
      const view = new CliffView(s);
      view.update(1000 + t, t / 1000, reduced);
      const falling = view['pebbles'].filter((p) => p.stone.visible).length;
      view.destroy();
      return falling;
    };
    const c = columns[0]!;
    expect(pebbleDrawn(c.born + 1100, false)).toBe(0);
    // Across a whole period some pebble is drawn once the wait is over.
    const later = Array.from({ length: 60 }, (_, k) => pebbleDrawn(c.born + 1200 + k * 250, false));
    expect(later.some((n) => n > 0)).toBe(true);
    expect(Array.from({ length: 20 }, (_, k) => pebbleDrawn(c.born + 1200 + k * 700, true)).every((n) => n === 0)).toBe(true);
  });

  it('a settled hill moves its cloud shadow and sways its flowers without drawing; under reduced motion it draws once', () => {
    for (const reduced of [false, true]) {
      const view = new HillView(stroke('hill', line(60)));
      view.update(30000, 30, reduced);
      const touches = view['touches'];
      const look = () => touches.children.map((c) => `${c.visible},${c.alpha.toFixed(3)},${c.x.toFixed(2)},${c.rotation.toFixed(3)}`).join(' ');
      const before = look();
      const live = vi.spyOn(view['live'], 'clear');
      const still = vi.spyOn(view['still'], 'clear');
      for (let t = 30016; t <= 31000; t += 16) view.update(t, t / 1000, reduced);
      expect(still).not.toHaveBeenCalled();
      expect(live).not.toHaveBeenCalled();
      if (reduced) expect(touches.children).toHaveLength(0);
      else expect(look()).not.toEqual(before);
      view.destroy();
    }
  });

  it.each([
    ['rightward', 1, 1],
    ['leftward', -1, -1],
  ])('a dunes stroke painted %s blows its sand that way', (_name, dx, wind) => {
    const pts = strokePoints(80, (i) => ({ x: 600 + dx * i * 6, y: 300 }));
    const { plumes } = dunesLayout(stroke('dunes', pts));
    expect(plumes.length).toBeGreaterThan(1);
    expect(plumes.every((p) => p.wind === wind)).toBe(true);
  });
});

describe('leaf litter and mushrooms', () => {
  const still = { x: 0, y: 0 };
  it('a leaf with a gust period is always drawn on its own, lying still between stirs; without one it rests unless wind blows', () => {
    const { items } = leavesLayout(stroke('leaves', line(80)));
    const gusty = items.find((l) => l.gust > 0)!;
    const calm = items.find((l) => l.gust === 0)!;
    const landed = Math.max(gusty.born + gusty.fall, calm.born + calm.fall) + 10;
    const poses = Array.from({ length: 200 }, (_, k) => leafPose(gusty, landed + k * 100, 0, still));
    expect(poses.every((p) => p !== undefined)).toBe(true);
    const between = poses.filter((p) => p!.x === gusty.x && p!.y === gusty.y);
    expect(between.length).toBeGreaterThan(50);
    expect(poses.some((p) => p!.y < gusty.y - 1)).toBe(true);
    expect(leafPose(calm, landed, 0, still)).toBeUndefined();
    const blown = leafPose(calm, landed, 0, { x: 0.5, y: 0 });
    expect(blown!.x).toBeGreaterThan(calm.x + 20);
  });

  it('with no wind every settled leaf without a gust rests; wind takes them all off the resting layer', () => {
    const s = stroke('leaves', line(60));
    for (const [wind, moving] of [
      [still, 'gusty'],
      [{ x: 0.4, y: 0 }, 'all'],
    ] as const) {
      const view = new LeavesView(s);
      view.environment(world(0, wind));
      view.update(60000, 60, false);
      const gusty = leavesLayout(s).items.filter((l) => l.gust > 0).length;
      const nodes = view['movers'].size;
      expect(nodes).toBe(moving === 'gusty' ? gusty : leavesLayout(s).items.length);
      view.destroy();
    }
  });

  it('a petal\u2019s swirl starts later the further along the stroke it lies', () => {
    const { items, period } = petalsLayout(stroke('petals', line(200, 0.2)));
    const swirling = items.filter((p) => p.swirl > 0);
    const start = (p: (typeof items)[number]) => {
      // The first time after landing at which it lifts off.
      const moving = (t: number) => {
        const pose = petalPose(p, t, 0, still, period)!;
        return pose.x !== p.x || pose.y !== p.y;
      };
      let t = p.born + p.fall;
      while (moving(t)) t += 10;
      for (; t < p.born + p.fall + 40000; t += 10) if (moving(t)) return (((t / 1000 - p.lag) % period) + period) % period;
      return Number.NaN;
    };
    // Each swirl starts at the same point of its own lagged cycle, however far along it lies.
    for (const p of swirling.slice(0, 6)) expect(start(p)).toBeLessThan(0.02);
    const far = swirling.at(-1)!;
    const near = swirling[0]!;
    expect(far.lag - near.lag).toBeGreaterThan(0.006 * (far.x - near.x) - 0.5);
  });

  it('caps winged seeds at 14 and tufts at 18, still drawing their numbers so the grains stay the same', () => {
    const long = seedsLayout(stroke('seeds', line(500, 0.2, 0.3)));
    expect(long.winged).toHaveLength(wingedCap);
    expect(long.tufts).toHaveLength(tuftCap);
    expect(long.grains.length).toBeLessThanOrEqual(grainCap);
    // A stroke long enough for 14 winged seeds but not 15 lays out its grains as the longer one does.
    const shorter = seedsLayout(stroke('seeds', line(300, 0.2, 0.3)));
    const cut = line(300)[299]!.time - 200;
    const early = (gs: typeof long.grains) => gs.filter((g) => g.born < cut);
    expect(early(long.grains)).toEqual(early(shorter.grains));
  });

  it.each([
    ['fast and light', 'none', 0.95, 0.1],
    ['slow and heavy', 'most', 0.05, 0.95],
  ])('a mushroom stroke painted %s makes small ones beside %s of its main ones', (_name, small, speed, pressure) => {
    const { mushrooms } = mushroomsLayout(stroke('mushrooms', line(200, speed, pressure)));
    const mains = mushrooms.filter((m) => !m.small).length;
    const smalls = mushrooms.filter((m) => m.small).length;
    expect(mains).toBeGreaterThan(5);
    if (small === 'none') expect(smalls).toBe(0);
    else expect(smalls).toBeGreaterThan(mains);
  });

  it('under reduced motion leaves lie at rest from the start, winged seeds are held and mushrooms stand grown without spores', () => {
    const leaves = new LeavesView(stroke('leaves', line(40)));
    leaves.update(1001, 0, true);
    expect(leaves['movers'].size).toBe(0);
    leaves.destroy();
    const seeds = new SeedsView(stroke('seeds', tapAt()));
    const heights: number[] = [];
    for (const t of [2000, 5000, 9000, 20000]) {
      seeds.update(t, t / 1000, true);
      heights.push(seeds['wings'][0]!.node.y);
    }
    expect(new Set(heights).size).toBe(1);
    expect(heights[0]).toBeCloseTo(seedsLayout(stroke('seeds', tapAt())).winged[0]!.y);
    seeds.destroy();
    const s = stroke('mushrooms', line(40));
    const m = mushroomsLayout(s).mushrooms[0]!;
    const mush = new MushroomsView(s);
    mush.update(1000 + m.born + 1, 1, true);
    const atBirth = mush.container.getLocalBounds().height;
    for (let t = 3000; t < 40000; t += 500) mush.update(1000 + t, t / 1000, true);
    expect(mush.container.getLocalBounds().height).toBeCloseTo(atBirth);
    expect((mush['live'] as Graphics).context.instructions).toHaveLength(0);
    mush.destroy();
  });
});

describe('further stones', () => {
  it('a slate tap makes a fan of five plates, the tallest in the middle', () => {
    const { plates } = slateLayout(stroke('slate', tapAt()));
    expect(plates).toHaveLength(5);
    const byX = [...plates].sort((a, b) => a.x - b.x);
    expect(byX.map((p) => p.x - byX[0]!.x)).toEqual([0, 8, 16, 24, 32]);
    expect(byX.map((p) => Math.sign(p.lean))).toEqual([-1, -1, 0, 1, 1]);
    for (const seed of [1, 2, 3, 4, 5, 6]) {
      const fan = [...slateLayout(stroke('slate', tapAt(), seed)).plates].sort((a, b) => a.x - b.x);
      const heights = fan.map((p) => p.height);
      expect(Math.max(...heights)).toBe(heights[2]);
      expect(heights[1]! / heights[2]!).toBeCloseTo(0.88);
      expect(heights[0]! / heights[2]!).toBeCloseTo(0.76);
      expect(fan[2]!.born - fan[0]!.born).toBe(120);
    }
  });

  it('basalt seams glow as a column rises and cool over its cooling time to a faint breathing glow', () => {
    const column = basaltLayout(stroke('basalt', line(40))).columns[0]!;
    expect(column.cooling).toBeGreaterThanOrEqual(2600);
    expect(column.cooling).toBeLessThanOrEqual(5000);
    expect(seamGlow(column, 460, 0, false).glow).toBeGreaterThan(0.7);
    for (const s of [0, 1, 2, 3, 4, 5, 100]) {
      const cold = seamGlow(column, 460 + column.cooling + 10, s, false).glow;
      expect(cold).toBeGreaterThanOrEqual(0.02 - 1e-9);
      expect(cold).toBeLessThanOrEqual(0.12 + 1e-9);
    }
    expect(seamGlow(column, 460, 0, true).glow).toBe(0.08);
  });

  it.each([
    [0.95, 0.85],
    [0, 0.35],
  ])('an obsidian stroke of speed %s fans its shards up to %s per half fan', (speed, spread) => {
    const { shards } = obsidianLayout(stroke('obsidian', line(200, speed, 0.9)));
    const most = Math.max(...shards.map((s) => Math.abs(s.angle + Math.PI / 2)));
    expect(most).toBeGreaterThan(spread - 0.02);
    expect(most).toBeLessThanOrEqual(spread + 0.1 + 1e-9);
  });

  it('a quartz stroke keeps one crystal colour for runs of samples, changing on about one sample in eight', () => {
    const { lumps, crystals } = quartzLayout(
      stroke(
        'quartz',
        strokePoints(3000, (i) => ({ x: 100 + (i % 500) * 4, y: 200 + Math.floor(i / 500) * 60 }), 0.5, 0.1),
      ),
    );
    // Each lump is one sample; its crystals share a colour.
    const tones = lumps.map((l) => crystals.find((c) => c.born >= l.born && c.born < l.born + 400 && Math.abs(c.y - l.y) < 1)?.tone);
    let changes = 0;
    for (let i = 1; i < tones.length; i += 1) if (tones[i] !== tones[i - 1]) changes += 1;
    expect(lumps.length).toBeGreaterThan(25);
    expect(changes / (tones.length - 1)).toBeGreaterThan(0.02);
    expect(changes / (tones.length - 1)).toBeLessThan(0.3);
  });

  it('flint nodules that are not knapped never spark; under reduced motion the knapped scars are open', () => {
    const s = stroke('flint', line(200, 0.5, 0.3));
    const { nodules } = flintLayout(s);
    expect(nodules.some((n) => !n.scar)).toBe(true);
    expect(nodules.some((n) => n.scar)).toBe(true);
    const view = new FlintView(s);
    view.update(1000, 0, true);
    expect(coloursOf(view['still'])).toContain(0x56626f);
    view.destroy();
    const plain = stroke('flint', line(200, 0.5, 0.3));
    const unknapped = new FlintView(plain);
    (unknapped['layout'] as { nodules: unknown }).nodules = nodules.filter((n) => !n.scar);
    for (let t = 2000; t < 30000; t += 50) unknapped.update(t, t / 1000, false);
    expect(coloursOf(unknapped['live'])).not.toContain(0xfff1c8);
    unknapped.destroy();
  });

  it.each([
    [0, 0.9],
    [1, 3.5],
  ])('pumice on ground of moisture %s bobs by at most %s px', (w, most) => {
    const piece = pumiceLayout(stroke('pumice', line(40))).pieces[0]!;
    const ys = Array.from({ length: 2000 }, (_, k) => pumiceMotion(piece, k * 0.01, w));
    expect(Math.max(...ys.map((m) => Math.abs(m.y)))).toBeLessThanOrEqual(most + 1e-9);
    expect(Math.max(...ys.map((m) => Math.abs(m.y)))).toBeGreaterThan(most - 0.05);
    // Only wet pumice floats sideways.
    expect(Math.max(...ys.map((m) => Math.abs(m.x))) > 1).toBe(w === 1);
    const view = new PumiceView(stroke('pumice', line(40)));
    view.environment(world(w));
    view.update(20000, 20, false);
    expect(view['shown'].every((p) => p.rings.every((r) => r.visible === w > 0.25))).toBe(true);
    view.destroy();
  });

  it('a jade disc\u2019s hole shows the ground through it', () => {
    const pts = tapAt();
    const view = new JadeView(stroke('jade', pts));
    view.update(30000, 30, false);
    const disc = view['layout'].stones.find((st) => st.kind === 1)!;
    const still = view['still'] as Graphics;
    expect(still.containsPoint({ x: disc.x, y: disc.y })).toBe(false);
    expect(still.containsPoint({ x: disc.x + 0.7 * disc.radius, y: disc.y })).toBe(true);
    view.destroy();
  });

  it('the chalk smear keeps about 200 points on a very long stroke', () => {
    const long = chalkLayout(
      stroke(
        'chalk',
        strokePoints(20000, (i) => ({ x: 100 + (i % 2000) * 3, y: 100 + Math.floor(i / 2000) * 40 })),
      ),
    );
    expect(long.smear.length).toBeLessThanOrEqual(400);
    const short = chalkLayout(stroke('chalk', line(100)));
    expect(short.smear.length).toBeGreaterThan(80);
  });
});
