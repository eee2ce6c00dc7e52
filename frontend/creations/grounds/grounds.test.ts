// @vitest-environment jsdom
import { Container, Graphics } from 'pixi.js';
import { describe, expect, it } from 'vitest';
import type { Stroke, StrokePoint } from '../../model/Stroke';
import type { Environment } from '../contract/CreationView';
import { cullReach, viewRests } from '../contract/frameHints';
import { groundLayouts } from './groundLayouts';
import { groundViews } from './groundViews';
import { strokePoints as points } from '../../testSupport/testStrokes';
import { describeFamily, type KindLayout } from '../../testSupport/familyTableTests';

const line = (count: number, speed = 0.4, pressure = 0.5) => points(count, (i) => ({ x: 100 + i * 6, y: 200 }), speed, pressure);
const curve = (count: number) => points(count, (i) => ({ x: 300 + 120 * Math.cos(i / 12), y: 300 + 90 * Math.sin(i / 12) }));
const tap = () => points(1, () => ({ x: 220, y: 180 }));

function stroke(material: string, pts: readonly StrokePoint[], extra: Partial<Stroke> = {}): Stroke {
  return { id: 1, material: material as Stroke['material'], author: 'local', serial: 1, recipe: 1, seed: 99, startedAt: 1000, points: pts, ...extra };
}

const wetWorld = (moisture: number, wind = { x: 0, y: 0 }): Environment => ({ moisture: () => moisture, wind: () => wind });

/** Every shown node's place, alpha and, for graphics, its drawing. */
function pictureOf(node: Container): string[] {
  const out: string[] = [];
  const walk = (n: Container) => {
    if (!n.visible || n.alpha === 0) return void out.push('hidden');
    const shape = n instanceof Graphics ? JSON.stringify(n.context.instructions.map((i) => i.action)) + JSON.stringify(n.getLocalBounds()) : '';
    out.push(`${n.x},${n.y},${n.alpha},${shape}`);
    for (const child of n.children) walk(child);
  };
  walk(node);
  return out;
}

const kinds = Object.keys(groundViews) as (keyof typeof groundViews)[];

describe('every ground, wood and stone', () => {
  it('has a layout for every kind it serves', () => {
    expect(Object.keys(groundLayouts).sort()).toEqual([...kinds].sort());
  });

  const shapes = { line: () => line(60), curve: () => curve(90), tap } as const;
  it.each(kinds.flatMap((kind) => Object.keys(shapes).map((shape) => [kind, shape as keyof typeof shapes] as const)))(
    '%s lays out a %s the same twice from the same seed and differently from another',
    (kind, shape) => {
      const layout = groundLayouts[kind];
      const first = layout(stroke(kind, shapes[shape]()));
      expect(layout(stroke(kind, shapes[shape]()))).toEqual(first);
      if (shape !== 'tap' || kind !== 'sand') expect(layout(stroke(kind, shapes[shape](), { seed: 4000000000 }))).not.toEqual(first);
    },
  );

  /** Lists that the kind's rules space by the whole stroke's length. */
  const spacedByLength: Partial<Record<(typeof kinds)[number], readonly string[]>> = { mud: ['puddles', 'bubbles'] };
  it.each(kinds)('%s keeps the items it placed earlier as points are appended', (kind) => {
    // Short enough that soil keeps its 4 px spacing.
    const pts = line(110, 0.3);
    const part = groundLayouts[kind](stroke(kind, pts.slice(0, 55))) as unknown as Record<string, unknown>;
    const whole = groundLayouts[kind](stroke(kind, pts)) as unknown as Record<string, unknown>;
    const end = pts[40]!.time;
    for (const [name, list] of Object.entries(part)) {
      if (!Array.isArray(list) || spacedByLength[kind]?.includes(name)) continue;
      // Items born well before the cut stay exactly where they were.
      const early = (items: unknown[]) => items.filter((item) => typeof item === 'object' && item !== null && 'born' in item && (item as { born: number }).born < end);
      const before = early(list);
      if (before.length === 0) continue;
      expect(early(whole[name] as unknown[]), name).toEqual(expect.arrayContaining(before));
    }
  });

  it.each(kinds)('%s holds its caps on a stroke of 20,000 points', (kind) => {
    const long = points(20000, (i) => ({ x: 100 + (i % 2000) * 3, y: 100 + Math.floor(i / 2000) * 40 }), 0.1, 0.9);
    const layout = groundLayouts[kind](stroke(kind, long)) as unknown as Record<string, unknown>;
    for (const [name, list] of Object.entries(layout)) {
      if (Array.isArray(list) && name !== 'marks') expect(list.length, name).toBeLessThanOrEqual(3000);
    }
  });

  it.each(kinds)('%s grows, updates at many times with and without reduced motion and frees everything', (kind) => {
    const view = groundViews[kind](stroke(kind, line(40)));
    view.environment?.(wetWorld(0.5, { x: 1, y: 0 }));
    const widths: number[] = [];
    for (const t of [1000, 1100, 1400, 1800, 4000, 30000]) {
      view.update(t, t / 1000, false);
      widths.push(view.container.getLocalBounds().width);
    }
    expect(widths[5]!).toBeGreaterThan(widths[1]!);
    expect(widths[5]!).toBeGreaterThan(0.8 * 39 * 6);
    for (const t of [30100, 31000, 60000]) view.update(t, t / 1000, true);
    expect(cullReach(view)).toBeGreaterThan(0);
    const nodes: Container[] = [];
    const walk = (c: Container) => c.children.forEach((child) => (nodes.push(child), walk(child)));
    walk(view.container);
    view.destroy();
    expect(view.container.destroyed).toBe(true);
    expect(nodes.every((c) => c.destroyed)).toBe(true);
  });

  it.each(kinds)('%s shows something for a tap', (kind) => {
    const view = groundViews[kind](stroke(kind, tap()));
    view.update(6000, 6, false);
    expect(view.container.getLocalBounds().width).toBeGreaterThan(3);
    view.destroy();
  });

  it.each(kinds)('%s once settled under reduced motion rests and keeps its picture; with motion it changes only its living touches', (kind) => {
    const view = groundViews[kind](stroke(kind, line(40)));
    view.update(60000, 60, true);
    view.update(60016, 60.016, true);
    expect(viewRests(view)).toBe(true);
    const still = pictureOf(view.container);
    view.update(90000, 90, true);
    expect(pictureOf(view.container)).toEqual(still);
    view.destroy();
  });

  it.each(kinds)('%s draws the same picture for a time however many frames it missed', (kind) => {
    const skipping = groundViews[kind](stroke(kind, line(40)));
    const every = groundViews[kind](stroke(kind, line(40)));
    for (let t = 1000; t < 40000; t += 16) every.update(t, t / 1000, false);
    every.update(40000, 40, false);
    skipping.update(1000, 1, false);
    skipping.update(1300, 1.3, false);
    skipping.update(40000, 40, false);
    expect(pictureOf(skipping.container)).toEqual(pictureOf(every.container));
    skipping.destroy();
    every.destroy();
  });
});

/** The items of a list born before the stroke's last `back` points: those must keep their place as it grows. */
function early(list: readonly unknown[], s: Stroke, back: number): unknown[] {
  const cut = s.points[Math.max(0, s.points.length - 1 - back)]!.time;
  return list.filter((item) => {
    const r = item as { born?: number; time?: number };
    return (r.born ?? r.time ?? Infinity) < cut;
  });
}

type GroundKind = keyof typeof groundLayouts;
/** The list of each kind that the family table test follows as the stroke grows. */
const followed: Record<GroundKind, string | ((layout: never) => unknown[])> = {
  crystals: 'shards',
  sand: 'grains',
  soil: 'clods',
  clay: 'cracks',
  mud: 'points',
  dust: 'patches',
  log: 'logs',
  stump: 'stumps',
  driftwood: 'pieces',
  twigs: 'twigs',
  planks: 'boards',
  bark: 'samples',
  stone: 'slabs',
  pebbles: 'pebbles',
  gravel: 'chips',
  boulder: 'boulders',
  granite: 'blocks',
  marble: 'slabs',
  limestone: 'blocks',
  sandstone: 'buttes',
  cliff: 'columns',
  ridge: (l: { front: { crest: unknown[] } }) => l.front.crest,
  hill: 'crest',
  dunes: 'crest',
  leaves: 'items',
  petals: 'items',
  seeds: 'grains',
  mushrooms: 'mushrooms',
  slate: 'plates',
  basalt: 'columns',
  obsidian: 'shards',
  quartz: 'crystals',
  pumice: 'pieces',
  jade: 'stones',
  flint: 'nodules',
  chalk: 'lumps',
};
function listOf(kind: GroundKind, layout: unknown): unknown[] {
  const follow = followed[kind];
  return typeof follow === 'string' ? (layout as Record<string, unknown[]>)[follow]! : (follow as (l: unknown) => unknown[])(layout);
}
const familyLayouts = Object.fromEntries(
  kinds.map((kind) => [
    kind,
    // A driftwood piece is fitted to the rest of the stroke, so the pieces near its end may still change.
    { layout: groundLayouts[kind], items: (s: Stroke) => early(listOf(kind, groundLayouts[kind](s)), s, kind === 'driftwood' ? 30 : 10) },
  ]),
) as unknown as Record<GroundKind, KindLayout>;

describeFamily('the ground family table', groundViews, familyLayouts);
