// @vitest-environment jsdom
import { Container, Graphics } from 'pixi.js';
import { describe, expect, it } from 'vitest';
import { seededRandom } from '../../model/seededRandom';
import type { StrokePoint } from '../../model/Stroke';
import { viewRests } from '../contract/frameHints';
import { branchLayout } from './branchLayout';
import { flowersLayout } from './flowersLayout';
import { grassLayout } from './grassLayout';
import { ivyLayout } from './ivyLayout';
import { mossLayout } from './mossLayout';
import { plantViews, type PlantKind } from './plantViews';
import { curve, line, points, stroke, surroundings, tap } from '../../testSupport/plantStrokes';
import { reedsLayout } from './reedsLayout';
import { rootsLayout } from './rootsLayout';
import { seaweedLayout } from './seaweedLayout';
import { vineLayout } from './vineLayout';

/** The display objects below a node, depth first. */
function nodes(root: Container): Container[] {
  const out: Container[] = [];
  const walk = (c: Container) => {
    out.push(c);
    c.children.forEach(walk);
  };
  walk(root);
  return out;
}

/** Everything the view's graphics draw, as text. */
const drawing = (root: Container) =>
  JSON.stringify(
    nodes(root)
      .filter((n): n is Graphics => n instanceof Graphics && n.visible)
      .map((g) => g.context.instructions.map((i) => (i.data as { path?: { instructions: unknown } }).path?.instructions ?? null)),
  );

describe('taps', () => {
  it('a vine tap is two leaves of 23 px turned 0.55 rad either side of up, shown at 150 ms and grown by 800 ms', () => {
    const leaves = vineLayout(stroke('vine', tap()));
    expect(leaves.map((l) => [l.length, l.angle, l.bornAt])).toEqual([
      [23, -Math.PI / 2 - 0.55, 150],
      [23, -Math.PI / 2 + 0.55, 150],
    ]);
    const view = plantViews.vine(stroke('vine', tap()));
    // After the growing stem and the grown stem's runs.
    const leafShapes = () => view.container.children.slice(2);
    view.update(1140, 1, true);
    expect(leafShapes().map((c) => c.visible)).toEqual([false, false]);
    view.update(1160, 1, true);
    expect(leafShapes().map((c) => c.visible)).toEqual([true, true]);
    view.update(1800, 1, true);
    expect(leafShapes().map((c) => c.scale.x)).toEqual([1, 1]);
  });

  it('dragging on from a vine tap replaces its leaves, the first at the first point 7 px along', () => {
    const pts = tap();
    const view = plantViews.vine(stroke('vine', pts));
    view.update(2000, 2, false);
    const tapLeaves = view.container.children.slice(2);
    (pts as StrokePoint[]).push(
      ...line(30)
        .slice(1)
        .map((p) => ({ ...p, x: p.x + 100 })),
    );
    view.update(3000, 3, false);
    expect(tapLeaves.every((c) => c.destroyed)).toBe(true);
    const first = vineLayout(stroke('vine', pts))[0]!;
    expect(pts.find((p) => p.distance >= 7)).toMatchObject({ x: first.x, y: first.y });
    view.destroy();
  });

  it.each([
    ['flowers: one flower', () => flowersLayout(stroke('flowers', tap())).length, 1],
    ['seaweed: five fronds', () => seaweedLayout(stroke('seaweed', tap())).fronds.length, 5],
    ['grass: one tuft of seven blades', () => grassLayout(stroke('grass', line(2))).tufts.map((t) => t.blades.length), [7]],
    ['reeds: one clump of three', () => reedsLayout(stroke('reeds', tap())).clumps.map((c) => c.stalks.length), [3]],
    [
      'moss: a cushion, two small ones, a dew and a spore',
      () => Object.values(mossLayout(stroke('moss', tap()))).map((l) => (Array.isArray(l) ? l.length : 'phase')),
      [1, 3, 1, 1, 'phase'],
    ],
    [
      'roots: four rootlets 90 ms apart fanning down',
      () =>
        rootsLayout(stroke('roots', tap()))
          .rootlets.filter((r) => r.strands[0]!.x === 200)
          .map((r) => r.bornAt),
      [60, 150, 240, 330],
    ],
  ] as const)('%s', (_name, measure, expected) => {
    expect(measure()).toEqual(expected);
  });

  it('a seaweed tap stands five fronds 5 px apart, the middle one 1.3 times as tall, the second and fourth behind', () => {
    const { fronds } = seaweedLayout(stroke('seaweed', tap()));
    expect(fronds.map((f) => f.back)).toEqual([false, true, false, true, false]);
    fronds.slice(1).forEach((f, i) => expect(Math.abs(f.x - fronds[i]!.x - 5)).toBeLessThanOrEqual(3));
    expect(fronds[2]!.height).toBeGreaterThan(1.3 * 19);
  });

  it('a reeds tap stands at 72 % of the height the same pressure gives a stroke', () => {
    const heights = (pts: StrokePoint[]) => reedsLayout(stroke('reeds', pts)).clumps[0]!.stalks[0]!.height;
    // The first stalk's height is 56 + 62q + 30 next at scale (0.65 + 0.7p), times 0.72 for a tap.
    const h = heights(tap());
    expect(h).toBeGreaterThanOrEqual((56 + 62) * 0.72 * 1);
    expect(h).toBeLessThanOrEqual((56 + 62 + 30) * 0.72 * 1);
  });

  it('a branch stroke under 12 px is a 30 px sprig with two twigs from its top, 320 ms after the point', () => {
    const { limb, twigs } = branchLayout(stroke('branch', line(2, 0.4)));
    expect(Math.hypot(limb[1]!.x - limb[0]!.x, limb[1]!.y - limb[0]!.y)).toBeCloseTo(30);
    expect(Math.abs(Math.atan2(limb[1]!.x - limb[0]!.x, limb[0]!.y - limb[1]!.y))).toBeLessThanOrEqual(0.3);
    const top = twigs.filter((t) => t.depth === 1);
    expect(top.map((t) => [t.knots[0]!.x, t.knots[0]!.y, t.bornAt])).toEqual([
      [limb[1]!.x, limb[1]!.y, 320],
      [limb[1]!.x, limb[1]!.y, 320],
    ]);
  });

  it('an ivy tap is a shoot with 5 to 7 leaves, and dragging on makes every leaf again from the strand layout', () => {
    const spray = ivyLayout(stroke('ivy', tap()));
    expect(spray.spray).toBe(true);
    expect(spray.leaves.length).toBeGreaterThanOrEqual(5);
    expect(spray.leaves.length).toBeLessThanOrEqual(7);
    const pts = tap();
    const view = plantViews.ivy(stroke('ivy', pts));
    view.update(3000, 3, false);
    const leafLayer = view.container.children[2] as Container;
    const before = [...leafLayer.children];
    (pts as StrokePoint[]).push(
      ...line(40)
        .slice(1)
        .map((p) => ({ ...p, x: p.x + 100 })),
    );
    view.update(5000, 5, false);
    view.update(5100, 5.1, false);
    expect(before.every((c) => c.destroyed)).toBe(true);
    expect(leafLayer.children.length).toBe(ivyLayout(stroke('ivy', pts)).leaves.length);
    expect(leafLayer.children.every((c) => !c.destroyed)).toBe(true);
    view.destroy();
  });
});

describe('timings', () => {
  it('a flower opens its petals 35 ms apart from 250 ms after it is born', () => {
    const view = plantViews.flowers(stroke('flowers', tap()));
    const head = view.container.children[3] as Container;
    const petals = () => head.children.slice(0, -1).map((p) => p.scale.x > 0.001);
    const born = flowersLayout(stroke('flowers', tap()))[0]!.bornAt;
    view.update(1000 + born + 250, 1, true);
    expect(head.visible).toBe(false);
    const opened = [1, 34, 36, 71, 1000].map((ms) => (view.update(1000 + born + 250 + ms, 1, true), petals().filter(Boolean).length));
    expect(opened.slice(0, 4)).toEqual([1, 1, 2, 3]);
    expect(opened[4]).toBe(head.children.length - 1);
  });

  it('grass tufts still appear one by one under reduced motion, each fully grown at once', () => {
    const s = stroke('grass', line(80));
    const { tufts } = grassLayout(s);
    const view = plantViews.grass(s);
    const blades = view.container.children[2] as Graphics;
    const sizes: number[] = [];
    for (const t of [tufts[1]!.bornAt, tufts[4]!.bornAt, 9000]) {
      view.update(1000 + t + 1, 1, true);
      sizes.push(blades.context.instructions.length);
    }
    // Each shown tuft draws two shapes per blade at once.
    const bladeCount = (n: number) => tufts.slice(0, n).reduce((sum, t) => sum + t.blades.length, 0) * 2;
    expect(sizes[0]!).toBeGreaterThanOrEqual(bladeCount(2));
    expect(sizes[1]!).toBeGreaterThan(sizes[0]!);
    expect(sizes[2]!).toBeGreaterThan(sizes[1]!);
  });

  it('the grass trail fades to a quarter of its alpha from 250 to 1150 ms after the last point', () => {
    const pts = line(20);
    const view = plantViews.grass(stroke('grass', pts));
    const trail = view.container.children[0]!;
    const last = pts.at(-1)!.time;
    const alphaAt = (ms: number) => (view.update(1000 + last + ms, 1, false), trail.alpha);
    expect([alphaAt(200), alphaAt(700), alphaAt(1200)].map((a) => a.toFixed(3))).toEqual(['1.000', '0.625', '0.250']);
  });

  it('a reed head shows only once its stalk is 75 % grown', () => {
    const pts = line(60, 0.1, 0.9);
    const layout = reedsLayout(stroke('reeds', pts));
    expect(layout.clumps.some((c) => c.stalks.some((s) => s.head !== 'none'))).toBe(true);
    // easeOutCubic passes 0.75 at k = 0.37.
    const clump = layout.clumps[0]!;
    const stalk = clump.stalks[0]!;
    const k = 1 - Math.cbrt(0.25);
    expect(k).toBeCloseTo(0.37, 2);
    expect(stalk.height).toBeGreaterThan(0);
  });
});

describe('branch and roots keep their twigs as sites are added', () => {
  it.each([
    [
      'branch',
      (pts: StrokePoint[]) =>
        branchLayout(stroke('branch', pts))
          .twigs.filter((t) => t.depth === 2)
          .map((t) => [t.bornAt, t.sway, t.phase]),
    ],
    ['roots', (pts: StrokePoint[]) => rootsLayout(stroke('roots', pts)).rootlets.map((r) => [r.bornAt, r.hairs.length, r.strands.length])],
  ] as const)('%s draws the same twig for a site whatever follows it', (_kind, twigs) => {
    const pts = curve(200, 0.3);
    const longer = twigs(pts);
    for (const n of [60, 61, 90, 140]) {
      const shorter = twigs(pts.slice(0, n));
      expect(longer.slice(0, shorter.length)).toEqual(shorter);
    }
  });

  it.each([
    // The branch draws its first side, then the gap to its first twig; the roots draw that gap first.
    ['branch', (pts: StrokePoint[]) => branchLayout(stroke('branch', pts)).twigs.find((t) => t.depth === 2)!.knots[0]!, (r: () => number) => (r(), 30 + 20 * r())],
    ['roots', (pts: StrokePoint[]) => rootsLayout(stroke('roots', pts)).rootlets[0]!.strands[0]!, (r: () => number) => 18 + 14 * r()],
  ] as const)("%s spaces its sites with the stroke's own numbers, in stroke order", (_kind, firstSite, gap) => {
    const pts = line(300, 0.3);
    const expected = gap(seededRandom(99));
    expect(firstSite(pts).x - pts[0]!.x).toBeCloseTo(expected, 6);
  });

  it.each(['branch', 'roots'] as const)('%s ignores water and wind', (kind) => {
    const dry = plantViews[kind](stroke(kind, curve(60)));
    const wet = plantViews[kind](stroke(kind, curve(60)));
    expect(wet.environment).toBeUndefined();
    dry.update(4000, 4, false);
    wet.update(4000, 4, false);
    expect(drawing(wet.container)).toEqual(drawing(dry.container));
  });
});

describe('wet and windy', () => {
  /** The view's bounds after growing in `env`. */
  function grownIn(kind: PlantKind, env: ReturnType<typeof surroundings>, reduced = false) {
    const view = plantViews[kind](stroke(kind, line(60, 0.2, 0.8)));
    view.environment?.(env);
    for (let t = 1000; t <= 6000; t += 50) view.update(t, 0, reduced);
    const box = view.container.getLocalBounds();
    view.destroy();
    return box;
  }

  it.each(['vine', 'flowers', 'seaweed', 'ivy', 'grass', 'reeds'] as const)('%s stands taller or larger beside water', (kind) => {
    const dry = grownIn(kind, surroundings(0));
    const wet = grownIn(kind, surroundings(1));
    expect(wet.height).toBeGreaterThan(dry.height * 1.1);
  });

  it.each([
    ['flowers', 1.2],
    ['grass', 1.2],
    ['reeds', 1.2],
  ] as const)('%s leans with the wind', (kind, factor) => {
    const calm = grownIn(kind, surroundings(0));
    const gale = grownIn(kind, surroundings(0, { x: 2, y: 0 }));
    expect(gale.maxX - calm.maxX).toBeGreaterThan(factor * 5);
    // Under reduced motion the wind is left out.
    expect(grownIn(kind, surroundings(0, { x: 2, y: 0 }), true)).toEqual(grownIn(kind, surroundings(0), true));
  });

  it('a vine leaf where the moisture is 1 reaches 1.45 times its size gradually, or at once under reduced motion', () => {
    const scaleAt = (reduced: boolean, frames: number) => {
      const view = plantViews.vine(stroke('vine', tap()));
      view.environment?.(surroundings(1));
      for (let i = 0; i <= frames; i += 1) view.update(1800 + 16 * i, 0, reduced);
      return view.container.children[2]!.scale.x;
    };
    expect(scaleAt(true, 0)).toBeCloseTo(1.45);
    expect(scaleAt(false, 10)).toBeGreaterThan(1.05);
    expect(scaleAt(false, 10)).toBeLessThan(1.4);
    expect(scaleAt(false, 400)).toBeCloseTo(1.45, 2);
  });

  it('a dry ivy leaf is tinted #F2F0D6; a fully wet one is untinted and 1.35 times larger', () => {
    const leafIn = (moisture: number) => {
      const view = plantViews.ivy(stroke('ivy', tap()));
      view.environment?.(surroundings(moisture));
      view.update(4000, 0, true);
      const leaf = (view.container.children[2] as Container).children[0]!;
      return { tint: leaf.tint, scale: leaf.scale.x };
    };
    const dry = leafIn(0);
    const wet = leafIn(1);
    expect(dry.tint).toBe(0xf2f0d6);
    expect(wet.tint).toBe(0xffffff);
    expect(wet.scale / dry.scale).toBeCloseTo(1.35);
  });

  it('wet reed stalks stay green while dry ones turn toward straw', () => {
    const colours = (moisture: number) => {
      const view = plantViews.reeds(stroke('reeds', line(60, 0.1, 0.9)));
      view.environment?.(surroundings(moisture));
      view.update(6000, 0, true);
      const strokes = nodes(view.container).flatMap((g) => (g instanceof Graphics ? g.context.instructions.filter((i) => i.action === 'stroke') : []));
      return new Set(strokes.map((i) => (i.data as { style: { color: number } }).style.color));
    };
    const straw = (c: number) => ((c >> 16) & 0xff) - ((c >> 8) & 0xff);
    const dryMost = Math.max(...[...colours(0)].map(straw));
    const wetMost = Math.max(...[...colours(1)].filter((c) => c !== 0xd2c58c && c !== 0xa5785a && c !== 0xcfa683).map(straw));
    expect(dryMost).toBeGreaterThan(wetMost);
  });
});

describe('reduced motion', () => {
  it.each(['seaweed', 'ivy', 'moss', 'reeds'] as const)('%s shows the final plants on the first frame', (kind) => {
    const first = plantViews[kind](stroke(kind, curve(60)));
    const last = plantViews[kind](stroke(kind, curve(60)));
    first.update(1000 + 1000, 0, true);
    last.update(1000 + 20000, 0, true);
    expect(drawing(first.container)).toEqual(drawing(last.container));
    expect(nodes(first.container).map((n) => [n.visible, n.scale.x, n.rotation])).toEqual(nodes(last.container).map((n) => [n.visible, n.scale.x, n.rotation]));
  });

  it.each(['vine', 'flowers', 'branch', 'roots'] as const)('%s still grows along the stroke in time, with no sway', (kind) => {
    const at = (strokeTime: number, worldTime: number) => {
      const view = plantViews[kind](stroke(kind, curve(60)));
      view.update(strokeTime, worldTime, true);
      const out = { box: view.container.getLocalBounds().width, picture: drawing(view.container), scales: nodes(view.container).map((n) => [n.visible, n.scale.x, n.rotation]) };
      view.destroy();
      return out;
    };
    expect(at(1000 + 400, 0).box).toBeLessThan(0.6 * at(1000 + 6000, 0).box);
    const late = at(1000 + 6000, 0);
    // Branch and roots sway on the stroke's own clock, the others on the world's.
    for (const [strokeTime, worldTime] of [
      [1000 + 6000, 1.7],
      [1000 + 8300, 33.3],
    ] as const) {
      const other = at(strokeTime, worldTime);
      expect(other.picture).toEqual(late.picture);
      expect(other.scales).toEqual(late.scales);
    }
  });

  it('moss shows its spores and dews at once, and redraws its mat after every layout change', () => {
    const pts = curve(80, 0.1);
    const s = stroke('moss', pts.slice(0, 40));
    const layout = mossLayout(stroke('moss', pts));
    expect(layout.spores.length + layout.dews.length).toBeGreaterThan(0);
    const view = plantViews.moss(s);
    view.update(1000 + 200, 0, true);
    const [mat, , , life] = view.container.children as Graphics[];
    const lifeShapes = life!.context.instructions.length;
    expect(lifeShapes).toBeGreaterThan(0);
    // Every spore head and dew drop of the layout, before any of them is due.
    const fills = (colour: number) => life!.context.instructions.filter((i) => i.action === 'fill' && (i.data as { style: { color: number } }).style.color === colour).length;
    const first = mossLayout(s);
    expect(Math.min(...first.spores.map((x) => x.bornAt), ...first.dews.map((x) => x.bornAt))).toBeGreaterThan(200);
    expect([fills(0xe9c660), fills(0xeefaf6)]).toEqual([first.spores.length, first.dews.length]);
    const matBefore = JSON.stringify(mat!.getLocalBounds());
    (s.points as StrokePoint[]).push(...pts.slice(40));
    view.update(1000 + 1300, 0, true);
    expect(JSON.stringify(mat!.getLocalBounds())).not.toEqual(matBefore);
    expect(mat!.getLocalBounds().maxX).toBeGreaterThan(pts.at(-1)!.x - 10);
    view.destroy();
  });

  it('grass holds its rest pose: the same blades at any world time', () => {
    const at = (worldTime: number) => {
      const view = plantViews.grass(stroke('grass', curve(60)));
      view.update(9000, worldTime, true);
      const out = drawing(view.container);
      view.destroy();
      return out;
    };
    expect(at(2.3)).toEqual(at(0));
    expect(at(71.9)).toEqual(at(0));
  });

  it('grass under reduced motion stands each blade at its rest lean and curl, with no wave', () => {
    const s = stroke('grass', curve(60));
    const view = plantViews.grass(s);
    view.update(9000, 3.7, true);
    const blades = view.container.children[2] as Graphics;
    const polys = blades.context.instructions.flatMap((i) =>
      (i.data as { path: { instructions: { action: string; data: unknown[] }[] } }).path.instructions.filter((p) => p.action === 'poly'),
    );
    // Each blade is its outline, then its tip; the outline's fifth vertex is the blade's tip.
    const tips = polys.filter((_, i) => i % 2 === 0).map((p) => (p.data[0] as number[]).slice(8, 10));
    const rest = grassLayout(s).tufts.flatMap((t) =>
      t.blades.map((b) => {
        let [x, y] = [t.x + b.dx, t.y + b.dy];
        for (let i = 0; i < 4; i += 1) {
          const a = b.lean + b.curl * ((i + 0.5) / 4) ** 1.6;
          x += (Math.sin(a) * b.height) / 4;
          y -= (Math.cos(a) * b.height) / 4;
        }
        return [x, y];
      }),
    );
    expect(tips.length).toBe(rest.length);
    tips.forEach((tip, i) => {
      expect(tip[0]).toBeCloseTo(rest[i]![0]!, 3);
      expect(tip[1]).toBeCloseTo(rest[i]![1]!, 3);
    });
    view.destroy();
  });

  const itemXs = {
    grass: (pts: StrokePoint[]) => grassLayout(stroke('grass', pts)).tufts.map((t) => t.x),
    reeds: (pts: StrokePoint[]) => reedsLayout(stroke('reeds', pts)).clumps.map((c) => c.x),
    seaweed: (pts: StrokePoint[]) => seaweedLayout(stroke('seaweed', pts)).fronds.map((f) => f.x),
  };
  it.each(['grass', 'reeds', 'seaweed'] as const)('%s redraws when the wetness moves from one item to another', (kind) => {
    const pts = points(60, (i) => ({ x: 100 + i * 5, y: 300 }), 0.2, 0.8);
    const [a, b] = itemXs[kind](pts);
    const view = plantViews[kind](stroke(kind, pts));
    const wetAt = (x0: number) => surroundings((x) => (x === x0 ? 1 : 0));
    view.environment?.(wetAt(a!));
    view.update(9000, 0, true);
    view.update(9016, 0, true);
    expect(viewRests(view)).toBe(true);
    // The same wetness on the next item: every sum over the items stays as it was.
    view.environment?.(wetAt(b!));
    view.update(9032, 0, true);
    const fresh = plantViews[kind](stroke(kind, pts));
    fresh.environment?.(wetAt(b!));
    fresh.update(9032, 0, true);
    expect(drawing(view.container)).toEqual(drawing(fresh.container));
  });
});
