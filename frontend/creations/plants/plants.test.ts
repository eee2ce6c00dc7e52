// @vitest-environment jsdom
import { Container, Graphics, Mesh, UniformGroup } from 'pixi.js';
import { describe, expect, it } from 'vitest';
import type { Stroke, StrokePoint } from '../../model/Stroke';
import { describeFamily, type KindLayout } from '../../testSupport/familyTableTests';
import { viewRests } from '../contract/frameHints';
import { bambooLayout } from './bambooLayout';
import { bramblesLayout } from './bramblesLayout';
import { branchLayout } from './branchLayout';
import { bushesLayout } from './bushesLayout';
import { cactiLayout } from './cactiLayout';
import { fernsLayout } from './fernsLayout';
import { flowersLayout } from './flowersLayout';
import { grassLayout } from './grassLayout';
import { ivyLayout } from './ivyLayout';
import { liliesLayout } from './liliesLayout';
import { mossLayout } from './mossLayout';
import { plantViews, type PlantKind } from './plantViews';
import { curve, line, stroke, surroundings, tap } from '../../testSupport/plantStrokes';
import { reedsLayout } from './reedsLayout';
import { rootsLayout } from './rootsLayout';
import { rosesLayout } from './rosesLayout';
import { seaweedLayout } from './seaweedLayout';
import { sproutsLayout } from './sproutsLayout';
import { sunflowersLayout } from './sunflowersLayout';
import { vineLayout } from './vineLayout';

const kinds = Object.keys(plantViews) as PlantKind[];

/** Each kind's layout and the items in it that must stay put as points are appended. */
const layouts: Record<PlantKind, { layout: (s: Stroke) => unknown; placed: (layout: never) => readonly (readonly unknown[])[] }> = {
  vine: { layout: vineLayout, placed: (l: ReturnType<typeof vineLayout>) => [l] },
  flowers: { layout: flowersLayout, placed: (l: ReturnType<typeof flowersLayout>) => [l] },
  // Twig lengths and widths follow the whole stroke's length; where they start and which way they point do not.
  branch: {
    layout: branchLayout,
    placed: (l: ReturnType<typeof branchLayout>) => [
      l.twigs
        .filter((t) => t.depth === 2)
        .map((t) => [t.knots[0]!.x, t.knots[0]!.y, Math.atan2(t.knots[1]!.y - t.knots[0]!.y, t.knots[1]!.x - t.knots[0]!.x).toFixed(9), t.bornAt, t.sway, t.phase]),
    ],
  },
  roots: { layout: rootsLayout, placed: (l: ReturnType<typeof rootsLayout>) => [l.rootlets] },
  seaweed: { layout: seaweedLayout, placed: (l: ReturnType<typeof seaweedLayout>) => [l.fronds] },
  ivy: { layout: ivyLayout, placed: (l: ReturnType<typeof ivyLayout>) => [l.leaves, l.stem, l.twine, l.hairs] },
  moss: { layout: mossLayout, placed: (l: ReturnType<typeof mossLayout>) => [l.cushions, l.dews, l.spores] },
  grass: { layout: grassLayout, placed: (l: ReturnType<typeof grassLayout>) => [l.tufts] },
  reeds: { layout: reedsLayout, placed: (l: ReturnType<typeof reedsLayout>) => [l.clumps] },
  bushes: { layout: bushesLayout, placed: (l: ReturnType<typeof bushesLayout>) => [l.bushes] },
  sunflowers: { layout: sunflowersLayout, placed: (l: ReturnType<typeof sunflowersLayout>) => [l.plants] },
  sprouts: { layout: sproutsLayout, placed: (l: ReturnType<typeof sproutsLayout>) => [l.sprouts] },
  // Canes are listed farther first; along the test strokes, left to right is the order they were placed in.
  bamboo: { layout: bambooLayout, placed: (l: ReturnType<typeof bambooLayout>) => [[...l.canes].sort((a, b) => a.x - b.x)] },
  ferns: { layout: fernsLayout, placed: (l: ReturnType<typeof fernsLayout>) => [l.fronds] },
  roses: { layout: rosesLayout, placed: (l: ReturnType<typeof rosesLayout>) => [l.canes] },
  lilies: { layout: liliesLayout, placed: (l: ReturnType<typeof liliesLayout>) => [l.lilies] },
  // The main cane follows the whole stroke; the side canes and their items keep their place.
  brambles: {
    layout: bramblesLayout,
    placed: (l: ReturnType<typeof bramblesLayout>) => [
      l.canes.slice(1),
      l.thorns.filter((t) => t.cane > 0),
      l.leaves.filter((t) => t.cane > 0),
      l.berries.filter((t) => t.cane > 0),
    ],
  },
  cacti: { layout: cactiLayout, placed: (l: ReturnType<typeof cactiLayout>) => [l.cacti] },
};

/** The shared family table over every plant, with each kind's placed items tagged by their list. */
const tagged = (kind: PlantKind) => (s: Stroke) =>
  (layouts[kind].placed as (l: unknown) => readonly (readonly unknown[])[])(layouts[kind].layout(s)).flatMap((list, i) => list.map((item) => [i, item]));
describeFamily(
  'every plant in the family table',
  plantViews,
  Object.fromEntries(kinds.map((kind): [PlantKind, KindLayout] => [kind, { layout: layouts[kind].layout, items: tagged(kind) }])) as Record<PlantKind, KindLayout>,
);

/** A short fingerprint of everything a graphics draws. */
function digest(g: Graphics): string {
  const text = JSON.stringify(
    g.context.instructions.map((x) => [
      x.action,
      (x.data as { path?: { instructions: unknown } }).path?.instructions ?? null,
      (x.data as { style?: { color?: number; alpha?: number } }).style?.color,
    ]),
  );
  let h = 0;
  for (let i = 0; i < text.length; i += 1) h = (Math.imul(h, 31) + text.charCodeAt(i)) | 0;
  return `${g.context.instructions.length}:${h}`;
}

/** Every node of a view: whether it shows, where, and what its graphics hold. */
/** The uniforms a mesh's shader places its points by, as text. */
function uniformsOf(mesh: Mesh): string {
  const resources = (mesh.shader?.resources ?? {}) as Record<string, unknown>;
  const groups = Object.getOwnPropertyNames(resources)
    .map((name) => resources[name])
    .filter((r): r is UniformGroup => r instanceof UniformGroup);
  return JSON.stringify(groups.map((g) => Object.values(g.uniforms).map((v: unknown) => (v instanceof Float32Array ? Array.from(v) : v))));
}

function pictureOf(node: Container): string[] {
  const out: string[] = [];
  const walk = (n: Container) => {
    if (!n.visible || n.alpha === 0) return void out.push('hidden');
    const shape = n instanceof Graphics ? JSON.stringify(n.getLocalBounds()) + digest(n) : n instanceof Mesh ? uniformsOf(n) : '';
    out.push(
      `${n.x.toFixed(3)},${n.y.toFixed(3)},${n.rotation.toFixed(4)},${n.scale.x.toFixed(4)},${n.scale.y.toFixed(4)},${n.skew.x.toFixed(4)},${n.skew.y.toFixed(4)},${n.alpha.toFixed(4)},${n.tint},${shape}`,
    );
    for (const child of n.children) walk(child);
  };
  walk(node);
  return out;
}

const shapes = { line: () => line(60), curve: () => curve(60), tap } as const;

describe('every plant', () => {
  it('has a layout for every kind it serves', () => {
    expect(Object.keys(layouts).sort()).toEqual([...kinds].sort());
  });

  const cases = kinds.flatMap((kind) => (Object.keys(shapes) as (keyof typeof shapes)[]).map((shape) => [kind, shape] as const));
  it.each(cases)('%s lays out a %s the same from the same seed and differently from another', (kind, shape) => {
    const { layout } = layouts[kind];
    const first = layout(stroke(kind, shapes[shape]()));
    expect(layout(stroke(kind, shapes[shape]()))).toEqual(first);
    expect(layout(stroke(kind, shapes[shape](), { seed: 4000000000 }))).not.toEqual(first);
  });

  it.each(kinds)('%s keeps the items already placed as points are appended', (kind) => {
    const { layout, placed } = layouts[kind];
    const pts = curve(120, 0.3);
    const items = placed as (l: unknown) => readonly (readonly unknown[])[];
    const part = items(layout(stroke(kind, pts.slice(0, 50))));
    const whole = items(layout(stroke(kind, pts)));
    expect(part[0]!.length).toBeGreaterThan(2);
    expect(whole[0]!.length).toBeGreaterThan(part[0]!.length);
    part.forEach((list, i) => expect(whole[i]!.slice(0, list.length)).toEqual(list));
  });

  it.each(kinds)('%s grows, keeps its picture under reduced motion, throws nothing and frees everything', (kind) => {
    const s = stroke(kind, curve(60));
    const view = plantViews[kind](s);
    view.environment?.(surroundings(0.3, { x: 0.5, y: 0 }));
    const sizes: number[] = [];
    for (const t of [1000, 1100, 1400, 2000, 3000, 6000]) {
      view.update(t, t / 1000, false);
      const box = view.container.getLocalBounds();
      sizes.push(box.width * box.height);
    }
    expect(sizes[5]!).toBeGreaterThan(sizes[1]!);
    expect(view.container.getLocalBounds().width).toBeGreaterThan(0.8 * (s.points.at(-1)!.x - s.points[0]!.x));
    view.update(6100, 6.1, true);
    view.update(6200, 6.2, true);
    expect(viewRests(view)).toBe(true);
    const still = pictureOf(view.container);
    view.update(9000, 9, true);
    expect(pictureOf(view.container)).toEqual(still);
    const all: Container[] = [];
    const walk = (c: Container) => {
      all.push(c);
      c.children.forEach(walk);
    };
    walk(view.container);
    view.destroy();
    expect(all.every((c) => c.destroyed)).toBe(true);
  });

  it.each(kinds)('%s keeps moving once grown, unless under reduced motion', (kind) => {
    const view = plantViews[kind](stroke(kind, curve(60)));
    view.environment?.(surroundings(0));
    view.update(6000, 6, false);
    const a = pictureOf(view.container);
    view.update(6500, 7.3, false);
    expect(viewRests(view)).toBe(false);
    expect(pictureOf(view.container)).not.toEqual(a);
    view.destroy();
  });

  it.each(kinds)('%s measures only what it shows, never the origin', (kind) => {
    const view = plantViews[kind](stroke(kind, curve(60)));
    for (const t of [1000, 1030, 1100, 1400, 2000, 6000]) {
      view.update(t, t / 1000, false);
      const box = view.container.getLocalBounds();
      if (box.width === 0) continue;
      expect(box.minX, `at ${t}`).toBeGreaterThan(20);
      expect(box.minY, `at ${t}`).toBeGreaterThan(20);
    }
    view.destroy();
  });

  it.each(kinds)('%s copes with a tap that becomes a stroke, points appended in place', (kind) => {
    const pts = tap();
    const view = plantViews[kind](stroke(kind, pts));
    view.update(3000, 3, false);
    expect(view.container.getLocalBounds().width).toBeGreaterThan(4);
    (pts as StrokePoint[]).push(
      ...line(60)
        .slice(1)
        .map((p) => ({ ...p, x: p.x + 100 })),
    );
    view.update(6000, 6, false);
    expect(view.container.getLocalBounds().width).toBeGreaterThan(200);
    view.update(6100, 6.1, true);
    view.destroy();
  });

  it.each(kinds)('%s shows the same picture for a time however many frames it missed', (kind) => {
    const every = plantViews[kind](stroke(kind, curve(60)));
    const skipping = plantViews[kind](stroke(kind, curve(60)));
    for (let t = 1000; t <= 5000; t += 16) every.update(t, 5, false);
    skipping.update(1000, 5, false);
    skipping.update(5000, 5, false);
    expect(pictureOf(skipping.container)).toEqual(pictureOf(every.container));
    every.destroy();
    skipping.destroy();
  });
});

describe('plant caps on a very long stroke', () => {
  const long = () => line(20000, 0.1, 0.9);
  it.each([
    ['seaweed', () => seaweedLayout(stroke('seaweed', long())).fronds.length, 86],
    ['ivy', () => ivyLayout(stroke('ivy', long())).leaves.length, 320],
    ['grass', () => grassLayout(stroke('grass', long())).tufts.length, 110],
    ['moss mat', () => mossLayout(stroke('moss', long())).mat.length, 1400],
    ['moss cushions', () => mossLayout(stroke('moss', long())).cushions.length, 1300],
    ['moss dews', () => mossLayout(stroke('moss', long())).dews.length, 80],
    ['moss spores', () => mossLayout(stroke('moss', long())).spores.length, 60],
  ] as const)('%s stops at its cap', (_name, count, cap) => {
    const n = count();
    expect(n).toBeLessThanOrEqual(cap);
    expect(n).toBeGreaterThanOrEqual(cap - 2);
  });
});
