// @vitest-environment jsdom
import { Container } from 'pixi.js';
import { describe, expect, it } from 'vitest';
import type { Stroke, StrokePoint } from '../../model/Stroke';
import { anchorLayout } from './anchorLayout';
import { bronzeBellLayout } from './bronzeBellLayout';
import { chainLayout } from './chainLayout';
import { chimeLayout } from './chimeLayout';
import { coilLayout } from './coilLayout';
import { compassLayout } from './compassLayout';
import { gearsLayout } from './gearsLayout';
import { goldenArchLayout } from './goldenArchLayout';
import { ironGateLayout } from './ironGateLayout';
import { keyLayout } from './keyLayout';
import { lanternLayout } from './lanternLayout';
import { metalViews } from './metalViews';
import { ringLayout } from './ringLayout';
import { spiralLayout } from './spiralLayout';
import { wireLayout } from './wireLayout';
import { strokePoints as points } from '../../testSupport/testStrokes';
import { describeFamily, type KindLayout } from '../../testSupport/familyTableTests';

type Kind = keyof typeof metalViews;
const kinds = Object.keys(metalViews) as Kind[];

const line = (count: number) => points(count, (i) => ({ x: 100 + i * 6, y: 200 }));
const curve = (count: number) => points(count, (i) => ({ x: 100 + i * 6, y: 200 + 30 * Math.sin(i / 8) }));
const tap = () => points(1, () => ({ x: 300, y: 300 }));

function stroke(material: string, pts: StrokePoint[], extra: Partial<Stroke> = {}): Stroke {
  return { id: 1, material: material as Stroke['material'], author: 'local', serial: 1, recipe: 1, seed: 99, startedAt: 1000, points: pts, ...extra };
}

export const metalLayouts = {
  wire: wireLayout,
  chain: chainLayout,
  spiral: spiralLayout,
  coil: coilLayout,
  key: keyLayout,
  irongate: ironGateLayout,
  bronzebell: bronzeBellLayout,
  goldenarch: goldenArchLayout,
  lantern: lanternLayout,
  gears: gearsLayout,
  anchor: anchorLayout,
  chime: chimeLayout,
  ring: ringLayout,
  compass: compassLayout,
} satisfies Record<Kind, (s: Stroke) => unknown>;

/** The items of a layout that stay put while the stroke grows. */
const placed = (kind: Kind, layout: unknown): unknown[] => {
  const l = layout as Record<string, unknown>;
  if (kind === 'wire') return (l.points as unknown[]).slice(0, -8);
  if (kind === 'chain') return l.links as unknown[];
  if (kind === 'spiral') return l.points as unknown[];
  if (kind === 'coil') return (l.axis as unknown[]).slice(0, -8);
  // Kinds that sort their items for drawing are compared in the order they were placed.
  const items = [...(l.items as { bornAt: number; x: number }[])];
  return kind === 'irongate' || kind === 'ring' ? items.sort((a, b) => a.bornAt - b.bornAt || a.x - b.x) : items;
};

const caps: Partial<Record<Kind, [string, number]>> = {
  key: ['items', 140],
  chain: ['links', 400],
  spiral: ['points', 3000],
  coil: ['marks', 121],
  irongate: ['items', 40],
  bronzebell: ['items', 46],
  goldenarch: ['items', 64],
  lantern: ['items', 48],
  gears: ['items', 56],
  anchor: ['items', 60],
  chime: ['items', 40],
  ring: ['items', 90],
  compass: ['items', 80],
};

describe('every metal', () => {
  it('has a layout for every kind it serves', () => {
    expect(Object.keys(metalLayouts).sort()).toEqual([...kinds].sort());
  });

  const shapes = { line: line(60), curve: curve(60), tap: tap() };
  it.each(kinds.flatMap((k) => Object.keys(shapes).map((s) => [k, s] as const)))('%s lays out a %s the same from the same seed', (kind, shape) => {
    const pts = shapes[shape as keyof typeof shapes];
    const layout = metalLayouts[kind];
    expect(
      layout(
        stroke(
          kind,
          pts.map((p) => ({ ...p })),
        ),
      ),
    ).toEqual(layout(stroke(kind, pts)));
  });

  it.each(kinds)('%s keeps earlier items in place as points are appended', (kind) => {
    const all = curve(120);
    const before = placed(kind, metalLayouts[kind](stroke(kind, all.slice(0, 70))));
    const after = placed(kind, metalLayouts[kind](stroke(kind, all)));
    expect(before.length).toBeGreaterThan(0);
    // The last few items may still move with the stroke's smoothing at its end.
    const kept = before.slice(0, Math.max(1, before.length - 3));
    expect(after.slice(0, kept.length)).toEqual(kept);
  });

  it.each(Object.entries(caps))('%s holds its cap on a very long stroke', (kind, [field, cap]) => {
    const long = points(20000, (i) => ({ x: (i * 7) % 3000, y: 100 + Math.floor((i * 7) / 3000) * 40 }), 0.1, 0.9);
    const layout = metalLayouts[kind as Kind](stroke(kind, long)) as unknown as Record<string, unknown[]>;
    expect(layout[field]!.length).toBeLessThanOrEqual(cap);
    expect(layout[field]!.length).toBeGreaterThan(cap / 4);
  });

  it.each(kinds)('%s grows, draws at every time with and without reduced motion, and frees everything', (kind) => {
    const view = metalViews[kind](stroke(kind, curve(60)));
    const widths: number[] = [];
    for (const [t, reduced] of [
      [1000, false],
      [1300, false],
      [2500, false],
      [6000, false],
      [12000, false],
      [12100, true],
      [20000, true],
      [20100, false],
    ] as const) {
      view.update(t, t / 1000, reduced);
      widths.push(view.container.getLocalBounds().width);
    }
    expect(widths[4]!).toBeGreaterThan(widths[0]!);
    expect(widths[4]!).toBeGreaterThan(0.8 * 59 * 6);
    const nodes: Container[] = [];
    const walk = (c: Container) => {
      nodes.push(c);
      c.children.forEach(walk);
    };
    walk(view.container);
    view.destroy();
    expect(nodes.every((c) => c.destroyed)).toBe(true);
  });

  it.each(kinds)('%s draws a tap near its point and grows into a line when points are appended', (kind) => {
    const s = stroke(kind, tap());
    const view = metalViews[kind](s);
    view.update(3000, 3, false);
    const box = view.container.getLocalBounds();
    expect(box.width).toBeGreaterThan(4);
    expect(Math.abs((box.minX + box.maxX) / 2 - 300)).toBeLessThan(30);
    (s.points as StrokePoint[]).push(
      ...line(40)
        .slice(1)
        .map((p) => ({ ...p, x: p.x + 200, y: p.y + 100 })),
    );
    view.update(9000, 9, false);
    expect(view.container.getLocalBounds().width).toBeGreaterThan(150);
    view.destroy();
  });

  it.each(kinds)('%s under reduced motion draws one still frame once settled and holds it', (kind) => {
    const view = metalViews[kind](stroke(kind, curve(60)));
    view.update(1500, 1.5, true);
    view.update(20000, 20, true);
    expect(view.resting?.()).toBe(true);
    const box = view.container.getLocalBounds();
    view.update(27000, 27, true);
    expect(view.container.getLocalBounds()).toEqual(box);
    view.update(27100, 27.1, false);
    expect(view.resting?.() ?? false).toBe(false);
    view.destroy();
  });
});

/** The items of a list born before the stroke's last ten points: those must keep their place as it grows. */
function early(list: readonly unknown[], s: Stroke): unknown[] {
  const cut = s.points[Math.max(0, s.points.length - 11)]!.time;
  return list.filter((item) => {
    const r = item as { bornAt?: number; time?: number };
    return (r.bornAt ?? r.time ?? Infinity) < cut;
  });
}

const familyLayouts = Object.fromEntries(
  kinds.map((kind) => [kind, { layout: metalLayouts[kind], items: (s: Stroke) => early(placed(kind, metalLayouts[kind](s)), s) }]),
) as unknown as Record<Kind, KindLayout>;

// The chain's links and the spiral's helix follow from the stroke alone.
describeFamily('the metal family table', metalViews, familyLayouts, ['chain', 'spiral']);
