// @vitest-environment jsdom
import { Graphics, type Container } from 'pixi.js';
import { describe, expect, it } from 'vitest';
import type { Stroke, StrokePoint } from '../../model/Stroke';
import { strokePoints, testStroke } from '../../testSupport/testStrokes';
import type { Environment } from '../contract/CreationView';
import { acaciaLayout, birdFlightS, birdProgress } from './acaciaLayout';
import { appleLayout, applePose, type ApplePose } from './appleLayout';
import { banyanLayout, rootGrowth } from './banyanLayout';
import { baobabLayout, flowerOpen, podSwing } from './baobabLayout';
import { cedarLayout } from './cedarLayout';
import { CedarView } from './CedarView';
import { cherryLayout, drifterPose } from './cherryLayout';
import { fallerPose, mapleLayout, type FallerPose } from './mapleLayout';
import { beamPosition, redwoodLayout } from './redwoodLayout';
import type { TreeKind } from './treeScheme';
import { treeFamily } from './treeScheme';
import { treeViews } from './treeViews';

interface Seen {
  readonly sprites: readonly { readonly root: Container; readonly trunk: Container; readonly crown?: Container; readonly layers?: readonly Container[] }[];
  readonly life?: Container;
  readonly fruit?: Container;
  readonly roots?: Container;
  update(strokeTime: number, worldTime: number, reduced: boolean): void;
  environment?(env: Environment): void;
  destroy(): void;
}

const eight = ['maple', 'cherry', 'apple', 'cedar', 'baobab', 'acacia', 'redwood', 'banyan'] as const;
const line = (n: number, speed = 0.4, pressure = 0.5) => strokePoints(n, (i) => ({ x: 100 + 5 * i, y: 300 }), speed, pressure);
const tap = (pressure = 0.5) => strokePoints(1, () => ({ x: 200, y: 300 }), 0.4, pressure);
const viewOf = (kind: TreeKind, pts: StrokePoint[], extra: Partial<Stroke> = {}) => treeViews[kind]!(testStroke(kind, pts, extra)) as unknown as Seen;
const around = (moisture: number, wind: number): Environment => ({ moisture: () => moisture, wind: () => ({ x: wind, y: 0 }) });
const turning = (s: Seen['sprites'][number]) => (s.layers ? [...s.layers] : [s.crown!]);
/** What a view draws as its moving extras. */
const extras = (v: Seen) => v.fruit ?? v.roots ?? v.life!;
/** Whether a shape, or a shape inside a container, shows anything: shown, not faded out, and drawing something. */
const drawn = (c: Container): boolean => c.visible && c.alpha > 0 && (c instanceof Graphics ? c.context.instructions.length > 0 : c.children.some(drawn));
/** Every shown shape under `c`: where it stands, how it is turned, scaled and tinted, and what it draws. */
const pictureOf = (c: Container): unknown =>
  c.visible
    ? [c.x, c.y, c.rotation, c.scale.x, c.scale.y, c.skew.x, c.alpha, c.tint, c instanceof Graphics ? c.context.instructions.map((i) => i.action) : c.children.map(pictureOf)]
    : null;
const seeds = Array.from({ length: 60 }, (_, i) => 1000 + 7919 * i);

describe('every tree of the eight', () => {
  it.each([
    ['maple', 0.12],
    ['cherry', 0.12],
    ['apple', 0.1],
    ['cedar', 0.08],
    ['baobab', 0.035],
    ['acacia', 0.065],
    ['redwood', 0.025],
    ['banyan', 0.04],
  ] as const)('%s turns by %s rad per unit of wind from the right', (kind, W) => {
    const turns = [0, 1, 2].map((wind) => {
      const view = viewOf(kind, tap());
      view.environment!(around(0, wind));
      view.update(1000 + 5000, 3, false);
      const r = turning(view.sprites[0]!).map((c) => c.rotation);
      view.destroy();
      return r;
    });
    turns[1]!.forEach((r, i) => {
      expect(r - turns[0]![i]!).toBeCloseTo(W, 9);
      expect(turns[2]![i]! - turns[0]![i]!).toBeCloseTo(2 * W, 9);
    });
  });

  it.each([
    ['maple', 0.06],
    ['cherry', 0.06],
    ['apple', 0.06],
    ['cedar', 0.05],
    ['baobab', 0.08],
    ['acacia', 0.06],
    ['redwood', 0.05],
    ['banyan', 0.05],
  ] as const)('%s swells its crown by %s where the ground is wet', (kind, k) => {
    const view = viewOf(kind, tap());
    view.update(6000, 0, false);
    const dry = turning(view.sprites[0]!).map((c) => c.scale.y);
    view.environment!(around(1, 0));
    view.update(6000, 0, false);
    turning(view.sprites[0]!).forEach((c, i) => expect(c.scale.y / dry[i]!).toBeCloseTo(1 + k, 9));
    view.destroy();
  });

  it.each([
    ['maple', false],
    ['cherry', false],
    ['apple', true],
    ['cedar', false],
    ['baobab', true],
    ['acacia', false],
    ['redwood', true],
    ['banyan', true],
  ] as const)('%s under reduced motion stands grown and still; extras drawn: %s, as one still picture', (kind, shown) => {
    const view = viewOf(kind, line(160));
    view.environment!(around(0.3, 2));
    view.update(1000, 1, true);
    const g = extras(view);
    expect(drawn(g)).toBe(shown);
    const picture = JSON.stringify(pictureOf(g));
    for (const s of view.sprites) {
      expect(s.root.visible).toBe(true);
      expect(turning(s).every((c) => c.rotation === 0)).toBe(true);
    }
    view.update(20_000, 20, true);
    expect(JSON.stringify(pictureOf(g))).toBe(picture);
    view.destroy();
  });

  it.each(eight)('%s keeps its still art as one texture once grown, drawn directly while it grows', (kind) => {
    const view = viewOf(kind, tap());
    const art = () => view.sprites.flatMap((s) => (s as { art?: Container }).art ?? s.layers ?? []);
    const held = () =>
      art()
        .filter((a) => a.visible)
        .map((a) => a.isCachedAsTexture);
    view.update(1000 + treeFamily[kind].growMs / 10, 0, false);
    expect(held()).not.toContain(true);
    view.update(1000 + treeFamily[kind].growMs + 2000, 0, false);
    expect(art().length).toBeGreaterThan(0);
    expect(held()).not.toContain(false);
    view.update(1000 + treeFamily[kind].growMs / 10, 0, false);
    expect(held()).not.toContain(true);
    view.destroy();
  });

  // Apples show once the crown is 60% grown, tested with the apples.
  it.each(eight.filter((k) => k !== 'apple'))('%s draws no extras while its tree still grows', (kind) => {
    const view = viewOf(kind, tap());
    view.update(1000 + treeFamily[kind].growMs - 1, 0, false);
    expect(drawn(extras(view))).toBe(false);
    view.update(1000 + treeFamily[kind].growMs + 2000, 0, false);
    view.update(1000 + treeFamily[kind].growMs - 1, 0, false);
    expect(drawn(extras(view))).toBe(false);
    view.destroy();
  });
});

describe('maple', () => {
  it('is redder when drawn slowly with firm pressure than fast and light', () => {
    const heat = (speed: number, pressure: number) => {
      const ts = mapleLayout(testStroke('maple', line(300, speed, pressure))).trees;
      return ts.reduce((a, t) => a + t.heat, 0) / ts.length;
    };
    expect(heat(0, 1)).toBeGreaterThan(heat(1, 0) + 0.3);
  });

  it('turns the top and the rim of its crown first', () => {
    let hot = 0;
    let cool = 0;
    let nHot = 0;
    let nCool = 0;
    for (const seed of seeds) {
      for (const l of mapleLayout(testStroke('maple', tap(), { seed })).trees[0]!.lobes) {
        if (l.v > 0.75 || Math.abs(l.u) > 0.6) ((hot += l.heat), (nHot += 1));
        else if (l.v < 0.55 && Math.abs(l.u) < 0.3) ((cool += l.heat), (nCool += 1));
      }
    }
    expect(hot / nHot).toBeGreaterThan(cool / nCool + 0.1);
  });

  it('lets a fallen leaf lie where it landed for the last 28% of its cycle, fading out', () => {
    const f = mapleLayout(testStroke('maple', tap())).trees[0]!.fallers[0]!;
    const pose: FallerPose = { x: 0, y: 0, angle: 0, squash: 1, alpha: 0, landed: false };
    const at = (share: number) => ({ ...fallerPose(f, share * f.period - f.phase + 10 * f.period, 50, 100, 300, pose) });
    expect(at(0.7).landed).toBe(false);
    expect(at(0.3).y).toBeGreaterThan(100);
    expect(at(0.7).y).toBeGreaterThan(at(0.3).y);
    expect(at(0.7).y).toBeLessThan(300);
    const lying = [0.73, 0.8, 0.9, 0.99].map(at);
    for (const p of lying) {
      expect(p.landed).toBe(true);
      expect(p.y).toBe(300);
      expect(p.x).toBeCloseTo(lying[0]!.x, 9);
    }
    for (let i = 1; i < lying.length; i += 1) expect(lying[i]!.alpha).toBeLessThan(lying[i - 1]!.alpha);
    expect(lying[3]!.alpha).toBeLessThan(0.05);
  });
});

describe('cherry', () => {
  it('lets a drifting petal fall for 80% of its cycle and shows nothing after', () => {
    const d = cherryLayout(testStroke('cherry', tap())).trees[0]!.drifters[0]!;
    const out = { x: 0, y: 0, flip: 1, alpha: 0 };
    const at = (share: number) => drifterPose(d, share * d.period - d.phase + 4 * d.period, 50, 100, 300, out);
    expect(at(0.5)).toBe(true);
    expect(out.y).toBeGreaterThan(100);
    expect(out.y).toBeLessThan(300);
    expect(at(0.81)).toBe(false);
  });
});

describe('apple', () => {
  const pose = (): ApplePose => ({ stage: 'grow', dx: 0, drop: 0, lift: 0, rest: 1, size: 0, ripeness: 0, alpha: 0 });

  it('a tap grows a tree with 11 apples', () => {
    expect(appleLayout(testStroke('apple', tap())).trees[0]!.apples).toHaveLength(11);
  });

  it('grows each apple in, ripens it green to red within 9 to 15 s, drops it 4 s before its cycle ends, bounces, rolls at most 11 px and fades', () => {
    for (const seed of seeds.slice(0, 10)) {
      for (const a of appleLayout(testStroke('apple', tap(), { seed })).trees[0]!.apples) {
        const at = (c: number) => ({ ...applePose(a, c - a.phase + 3 * a.period, false, pose()) });
        expect(at(0.5)).toMatchObject({ stage: 'grow', ripeness: 0 });
        expect(at(0.5).size).toBeLessThan(1);
        expect(at(0.5).alpha).toBeLessThan(1);
        expect(at(1.6).ripeness).toBeLessThan(0.05);
        expect(at(1.5 + a.ripen).ripeness).toBeCloseTo(1, 6);
        expect(a.ripen).toBeGreaterThanOrEqual(9);
        expect(a.ripen).toBeLessThanOrEqual(15);
        const f = a.period - 4;
        expect(at(f - 0.01).stage).toBe('ripen');
        expect(at(f + 0.1).stage).toBe('fall');
        expect(at(f + 0.8).lift).toBeGreaterThan(0);
        expect(at(f + 1.5).stage).toBe('roll');
        expect(Math.abs(at(a.period - 0.7).dx)).toBeCloseTo(Math.abs(a.roll), 6);
        expect(Math.abs(a.roll)).toBeLessThanOrEqual(11);
        expect(at(a.period - 0.3)).toMatchObject({ stage: 'fade' });
        expect(at(a.period - 0.3).alpha).toBeCloseTo(0.5, 6);
      }
    }
  });

  it('hangs every apple ripe under reduced motion', () => {
    const a = appleLayout(testStroke('apple', tap())).trees[0]!.apples[0]!;
    for (const tau of [0, 13, 30]) expect(applePose(a, tau, true, pose())).toMatchObject({ ripeness: 1, drop: 0, dx: 0, alpha: 1, size: 1 });
  });

  it('shows no apple until the crown is 60% grown', () => {
    const view = viewOf('apple', tap());
    view.update(1000 + 0.5 * treeFamily.apple.growMs, 0, false);
    expect(drawn(view.fruit!)).toBe(false);
    view.update(1000 + treeFamily.apple.growMs, 0, false);
    expect(drawn(view.fruit!)).toBe(true);
    view.destroy();
  });
});

describe('cedar', () => {
  it('drops each layer into place from 8 px above, overshooting its size', () => {
    const pts = tap();
    const t = cedarLayout(testStroke('cedar', pts)).trees[0]!;
    const view = viewOf('cedar', pts);
    const n = t.layers.length;
    const start = 0.15 + 0.6 / n;
    const seen = (share: number) => {
      view.update(1000 + (start + share * 0.25) * 1200, 0, false);
      const g = view.sprites[0]!.layers![1]!;
      return { y: g.position.y, scale: g.scale.x };
    };
    const settled = seen(1);
    expect(seen(0.01).y).toBeCloseTo(settled.y - 8 * 0.99, 6);
    expect(Math.max(...[0.5, 0.6, 0.7, 0.8].map((k) => seen(k).scale))).toBeGreaterThan(1.02);
    expect(settled.scale).toBeCloseTo(1, 9);
    view.destroy();
  });

  it('starts layer i of n at 15% + 60% i / n of the growth', () => {
    expect(CedarView.layerGrowth(0.15 + 0.6 * (2 / 5), 2, 5, false)).toBeCloseTo(0, 9);
    expect(CedarView.layerGrowth(0.15 + 0.6 * (2 / 5) + 0.25, 2, 5, false)).toBeCloseTo(1, 9);
    expect(CedarView.layerGrowth(0, 2, 5, true)).toBe(1);
  });

  it('releases pollen from about 45% of its layers', () => {
    const layers = seeds.flatMap((seed) => cedarLayout(testStroke('cedar', line(200), { seed })).trees.flatMap((t) => t.layers));
    const share = layers.filter((l) => l.puff > 0).length / layers.length;
    expect(share).toBeGreaterThan(0.4);
    expect(share).toBeLessThan(0.5);
    for (const l of layers) if (l.puff > 0) expect(l.puff >= 7 && l.puff < 16).toBe(true);
  });
});

describe('baobab', () => {
  it('is as wide as 0.3 to 0.52 of its height, a tap 0.46', () => {
    const ratios = [0, 1].flatMap((speed) => [0, 1].flatMap((pressure) => baobabLayout(testStroke('baobab', line(400, speed, pressure))).trees.map((t) => t.w / t.h)));
    expect(Math.min(...ratios)).toBeCloseTo(0.3, 9);
    expect(Math.max(...ratios)).toBeCloseTo(0.52, 9);
    const t = baobabLayout(testStroke('baobab', tap())).trees[0]!;
    expect(t.w / t.h).toBeCloseTo(0.46, 9);
  });

  it('swings its pods and opens and closes its flowers; under reduced motion pods hang still and flowers stay 80% open', () => {
    const t = baobabLayout(testStroke('baobab', tap())).trees[0]!;
    const swings = Array.from({ length: 40 }, (_, i) => podSwing(t.pods[0]!, i * 0.3, false));
    expect(Math.max(...swings) - Math.min(...swings)).toBeGreaterThan(0.3);
    const opens = Array.from({ length: 80 }, (_, i) => flowerOpen(t.flowers[0]!, i * 0.5, false));
    expect(Math.min(...opens)).toBeLessThan(0.15);
    expect(Math.max(...opens)).toBeGreaterThan(0.9);
    expect(podSwing(t.pods[0]!, 7, true)).toBe(0);
    expect(flowerOpen(t.flowers[0]!, 7, true)).toBe(0.8);
  });
});

describe('acacia', () => {
  it('gives about half its trees a bird that flies 3.2 s in every 16 to 26 s', () => {
    const trees = seeds.flatMap((seed) => acaciaLayout(testStroke('acacia', line(300), { seed })).trees);
    const birds = trees.flatMap((t) => (t.bird ? [t.bird] : []));
    expect(birds.length / trees.length).toBeGreaterThan(0.4);
    expect(birds.length / trees.length).toBeLessThan(0.6);
    const b = birds[0]!;
    expect(b.period >= 16 && b.period < 26).toBe(true);
    const steps = 2000;
    const flying = Array.from({ length: steps }, (_, i) => birdProgress(b, (i / steps) * b.period)).filter((q) => q >= 0).length;
    expect(flying / steps).toBeCloseTo(birdFlightS / b.period, 2);
  });

  it('a tap grows one acacia of 3 pads leaning at most 0.15 rad', () => {
    for (const seed of seeds.slice(0, 20)) {
      const { trees } = acaciaLayout(testStroke('acacia', tap(), { seed }));
      expect(trees).toHaveLength(1);
      expect(trees[0]!.pads).toHaveLength(3);
      expect(Math.abs(trees[0]!.lean)).toBeLessThanOrEqual(0.15);
    }
  });
});

describe('redwood', () => {
  it('a tap is 128 to 168 px tall', () => {
    for (const p of [0, 0.5, 1]) expect(redwoodLayout(testStroke('redwood', tap(p))).trees[0]!.h).toBeCloseTo(128 + 40 * p, 9);
  });

  it('sends the light shaft across the trunk once per beam, 9 to 15 s; under reduced motion it stands at 42%', () => {
    const t = redwoodLayout(testStroke('redwood', tap())).trees[0]!;
    expect(t.beam >= 9 && t.beam < 15).toBe(true);
    for (const T of [0, 3.3, 20]) expect(beamPosition(t, T + t.beam, false)).toBeCloseTo(beamPosition(t, T, false), 9);
    expect(beamPosition(t, t.beam / 2, false)).not.toBeCloseTo(beamPosition(t, 0, false), 2);
    expect(beamPosition(t, 5, true)).toBe(0.42);
  });
});

describe('banyan', () => {
  it('a tap grows one banyan with 14 aerial roots', () => {
    expect(banyanLayout(testStroke('banyan', tap())).trees[0]!.roots).toHaveLength(14);
  });

  it('starts each root only after the tree is grown and its own delay, and reaches the ground 5 to 13 s later', () => {
    for (const r of banyanLayout(testStroke('banyan', tap())).trees[0]!.roots) {
      expect(r.delay).toBeLessThan(8);
      expect(r.reach >= 5 && r.reach < 13).toBe(true);
      expect(rootGrowth(r, 1000 * r.delay, false)).toBe(0);
      expect(rootGrowth(r, 1000 * (r.delay + r.reach / 2), false)).toBeLessThan(1);
      expect(rootGrowth(r, 1000 * (r.delay + r.reach), false)).toBe(1);
      expect(rootGrowth(r, 0, true)).toBe(1);
    }
  });

  it('draws no roots while the tree grows, growing roots with pale tips, then every root rooted with a flared foot', () => {
    const view = viewOf('banyan', tap());
    const G = treeFamily.banyan.growMs;
    view.update(1000 + G - 1, 0, false);
    expect(drawn(view.roots!)).toBe(false);
    const tips = (ms: number) => {
      view.update(1000 + G + ms, 0, false);
      const shown = view.roots!.children.filter((c): c is Graphics => c instanceof Graphics && c.visible);
      return shown.flatMap((g) => g.context.instructions).filter((i) => i.action === 'fill' && (i.data as { style: { color: number } }).style.color === 0xcdd8a0).length;
    };
    expect(tips(4000)).toBeGreaterThan(0);
    expect(tips(22_000)).toBe(0);
    view.destroy();
  });
});
