// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import type { Stroke, StrokePoint } from '../../model/Stroke';
import { animalLayouts } from './animalLayouts';
import { animalViews } from './animalViews';

export function points(count: number, at: (i: number) => { x: number; y: number }, speed = 0.4): StrokePoint[] {
  let distance = 0;
  return Array.from({ length: count }, (_, i) => {
    const p = at(i);
    if (i > 0) {
      const q = at(i - 1);
      distance += Math.hypot(p.x - q.x, p.y - q.y);
    }
    return { ...p, time: i * 16, pressure: 0.5, speed, distance };
  });
}

export const straight = (count: number, step = 6, speed = 0.4) => points(count, (i) => ({ x: 100 + i * step, y: 200 }), speed);
const curve = (count: number) => points(count, (i) => ({ x: 100 + i * 6, y: 200 + 40 * Math.sin(i / 9) }));
const tap = () => points(1, () => ({ x: 300, y: 200 }));

export function stroke(material: string, pts: StrokePoint[], extra: Partial<Stroke> = {}): Stroke {
  return { id: 1, material: material as Stroke['material'], author: 'local', serial: 1, recipe: 1, seed: 99, startedAt: 1000, points: pts, ...extra };
}

const kinds = Object.keys(animalViews) as (keyof typeof animalViews)[];

describe('every land animal', () => {
  it('has a layout for every kind it serves', () => {
    expect(Object.keys(animalLayouts).sort()).toEqual([...kinds].sort());
  });

  const shapes = { line: () => straight(80), curve: () => curve(80), tap };
  describe.each(kinds)('%s', (kind) => {
    const layout = animalLayouts[kind] as (s: Stroke) => unknown;
    it.each(Object.keys(shapes) as (keyof typeof shapes)[])('lays out a %s the same twice from one seed', (shape) => {
      const pts = shapes[shape]();
      expect(layout(stroke(kind, pts.map((p) => ({ ...p }))))).toEqual(layout(stroke(kind, pts)));
    });

    it('keeps its creatures on a very long stroke within its cap', () => {
      const long = straight(20000, 1);
      const view = animalViews[kind](stroke(kind, long));
      view.update(1000 + 400_000, 400, false);
      const shapes = view.container.children.length;
      expect(shapes).toBeLessThanOrEqual(40);
      view.destroy();
    });

    it('updates at many times, with and without reduced motion, and frees everything', () => {
      const pts = curve(90);
      const s = stroke(kind, pts.slice(0, 10));
      const growing = { ...s, points: [...s.points] as StrokePoint[] };
      const view = animalViews[kind](growing);
      const env = { moisture: () => 0.7, wind: () => ({ x: 0, y: 0 }) };
      for (const [t, reduced] of [[1000, false], [1100, false], [1900, true], [3000, false], [9000, false], [60_000, true], [61_000, false]] as const) {
        while (growing.points.length < pts.length && pts[growing.points.length]!.time <= t - 1000) growing.points.push(pts[growing.points.length]!);
        if (t === 3000) view.environment?.(env);
        expect(() => view.update(t, t / 1000, reduced)).not.toThrow();
      }
      expect(view.container.children.some((c) => c.visible)).toBe(true);
      const children = [...view.container.children];
      view.destroy();
      expect(view.container.destroyed).toBe(true);
      expect(children.every((c) => c.destroyed)).toBe(true);
    });
  });
});
