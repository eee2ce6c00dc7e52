// @vitest-environment jsdom
import type { Container } from 'pixi.js';
import { describe, expect, it } from 'vitest';
import { strokePoints, testStroke } from '../../testSupport/testStrokes';
import { groundViews } from './groundViews';

/** The stones whose living touches are display objects built once. */
const kinds = ['stone', 'pebbles', 'gravel', 'boulder', 'granite', 'marble', 'limestone', 'sandstone', 'slate', 'basalt', 'obsidian', 'quartz', 'jade', 'flint', 'chalk'] as const;

/** A long wavy stroke, so that every kind lays items with living touches. */
const points = strokePoints(160, (i) => ({ x: 80 + i * 5, y: 300 + 30 * Math.sin(i / 9) }), 0.2, 0.7);
const world = { moisture: () => 0.6, wind: () => ({ x: 0, y: 0 }) };

/** Where and how every shown node of a view stands: what its display objects move by. */
function pose(node: Container): string {
  const out: string[] = [];
  const walk = (n: Container) => {
    if (!n.visible) return void out.push('-');
    out.push([n.x, n.y, n.alpha, n.scale.x, n.scale.y, n.rotation, n.skew.x, n.skew.y].map((v) => v.toFixed(3)).join(','));
    for (const child of n.children) walk(child);
  };
  walk(node);
  return out.join('|');
}

/** The view settled: updated through its growth to 16 s on its clock. */
function settled(kind: (typeof kinds)[number], reduced: boolean) {
  const view = groundViews[kind](testStroke(kind, points, { startedAt: 0 }));
  view.environment?.(world);
  for (let t = 0; t <= 16000; t += 100) view.update(t, t / 1000, reduced);
  return view;
}

describe('settled stones', () => {
  it.each(kinds)('%s keeps its living touches moving once settled, and does not rest while they move', (kind) => {
    const view = settled(kind, false);
    expect(view.resting?.()).toBe(false);
    const first = pose(view.container);
    const poses = new Set<string>();
    for (let t = 16050; t <= 40000; t += 50) {
      view.update(t, t / 1000, false);
      poses.add(pose(view.container));
    }
    // The touches move on: many different poses, and the picture does not stop on the one it settled with.
    expect(poses.size).toBeGreaterThan(20);
    expect([...poses].some((p) => p !== first)).toBe(true);
    view.destroy();
  });

  it.each(kinds)('%s holds still and rests once settled under reduced motion', (kind) => {
    const view = settled(kind, true);
    expect(view.resting?.()).toBe(true);
    const held = pose(view.container);
    view.update(30000, 30, true);
    expect(pose(view.container)).toBe(held);
    view.destroy();
  });

  it.each(kinds)('%s shows the same touches for a time however many frames it missed', (kind) => {
    const every = settled(kind, false);
    for (let t = 16000; t <= 23000; t += 16) every.update(t, t / 1000, false);
    const skipping = settled(kind, false);
    skipping.update(23000, 23, false);
    every.update(23000, 23, false);
    expect(pose(skipping.container)).toBe(pose(every.container));
    every.destroy();
    skipping.destroy();
  });
});
