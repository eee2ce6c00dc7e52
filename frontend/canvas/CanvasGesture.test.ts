// @vitest-environment jsdom
import { Container, Graphics } from 'pixi.js';
import { describe, expect, it } from 'vitest';
import type { Stroke } from '../model/Stroke';
import { CanvasGesture, type TouchTargets } from './CanvasGesture';
import type { GesturePoint } from './paintDab';
import { CanvasPixels } from '../scenery/hitsPoint';

const at = (x: number, y: number): GesturePoint => ({ x, y, sx: x, sy: y, pressure: 0.5 });

/** `count` creations 2 px wide side by side from x 0, listed right to left, each a small square. */
function creationsInARow(count: number): TouchTargets {
  const world = new Container();
  const strokes = Array.from({ length: count }, (_, i) => {
    const node = world.addChild(new Graphics().rect(i * 2, 0, 1.5, 4).fill(0xffffff));
    const stroke = { id: i + 1, material: 'pine', author: 'local', serial: i + 1, recipe: 1, seed: 1, startedAt: 0, points: [] } as Stroke;
    return { stroke, node };
  }).reverse();
  return { strokes, scene: [], sceneSurface: () => ({}) };
}

describe('CanvasGesture caps', () => {
  it('an eraser drag across 5000 small creations takes the first 4096 it hits', () => {
    const targets = creationsInARow(5000);
    // A touch radius of 480 screen px; each step below is one touch, its world move under 3 px.
    const scale = { brushSize: 4, worldScale: 10 };
    const gesture = new CanvasGesture(true, at(0, 2), targets, scale, new CanvasPixels());
    for (let sx = 400; sx <= 10400; sx += 400) gesture.moveTo({ ...at(sx, 2), x: sx / 1000 }, targets, scale);
    const ids = gesture.strokeTargets().map((t) => Number(t.id));
    expect(ids).toHaveLength(4096);
    expect(Math.min(...ids)).toBe(1);
    // Touched from the left, so the first hit are the leftmost, whatever order they are listed in.
    expect(Math.max(...ids)).toBeLessThanOrEqual(4096 + 240);
  });
});
