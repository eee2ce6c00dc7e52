// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import { strokePoints, testShapes } from '../../testSupport/testStrokes';
import { archPath, archScrolls } from './GoldenArchView';
import { goldenArchLayout, type Arch } from './goldenArchLayout';

/** Distance from a point to the arch's centre line. */
function toBar(a: Arch, x: number, y: number): number {
  const path = archPath(a);
  let best = Infinity;
  for (let i = 1; i < path.length; i += 1) {
    const p = path[i - 1]!;
    const q = path[i]!;
    const dx = q.x - p.x;
    const dy = q.y - p.y;
    const u = Math.max(0, Math.min(1, ((x - p.x) * dx + (y - p.y) * dy) / (dx * dx + dy * dy || 1)));
    best = Math.min(best, Math.hypot(x - p.x - u * dx, y - p.y - u * dy));
  }
  return best;
}

const strokes = {
  'slow and heavy': strokePoints(80, (i) => ({ x: 100 + i * 6, y: 300 }), 0.05, 0.95),
  'quick and light': strokePoints(80, (i) => ({ x: 100 + i * 6, y: 300 }), 0.9, 0.2),
  curve: testShapes.curve,
  tap: testShapes.tap,
};

describe('golden arch scrolls', () => {
  it.each(Object.entries(strokes))('hang from the arch and curl inside it (%s)', (_name, points) => {
    const arches = goldenArchLayout({ points, seed: 4242 }).items;
    expect(arches.length).toBeGreaterThan(0);
    for (const a of arches) {
      const scrolls = archScrolls(a);
      expect(scrolls.length).toBeGreaterThan(0);
      for (const sc of scrolls) {
        // The stem starts on the bar (within its thickness) ...
        expect(toBar(a, sc.stemX, sc.stemY)).toBeLessThanOrEqual(a.thickness / 2 + 0.5);
        // ... next to where its curl begins, facing the bar.
        const curlX = sc.x + Math.cos(sc.start) * sc.r;
        const curlY = sc.y + Math.sin(sc.start) * sc.r;
        expect(Math.hypot(curlX - sc.stemX, curlY - sc.stemY)).toBeLessThan(a.thickness / 2 + sc.r * 0.5);
        // ... and the curl lies within the arch, below its crown and between its legs.
        expect(Math.abs(sc.x) + sc.r).toBeLessThan(a.W / 2);
        expect(Math.hypot(sc.x, sc.y + a.leg) + sc.r).toBeLessThan(a.W / 2 + 0.01 + (sc.y > -a.leg ? a.leg : 0));
      }
    }
  });
});
