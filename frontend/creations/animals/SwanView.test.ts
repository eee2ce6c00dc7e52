// @vitest-environment jsdom
import { Container, Graphics, Point } from 'pixi.js';
import { describe, expect, it } from 'vitest';
import type { StrokePoint } from '../../model/Stroke';
import { strokePoints, testShapes, testStroke } from '../../testSupport/testStrokes';
import { SwanView } from './SwanView';

const pondColour = 0xa9d3e6;

/** The pond band's line width, read from what the view drew. */
function pondWidth(root: Container): number {
  const widths: number[] = [];
  const walk = (node: Container): void => {
    if (node instanceof Graphics)
      for (const i of node.context.instructions) {
        const style = (i.data as { style?: { color?: number; width?: number } }).style;
        if (i.action === 'stroke' && style?.color === pondColour && style.width !== undefined) widths.push(style.width);
      }
    node.children.forEach(walk);
  };
  walk(root);
  expect(widths).toHaveLength(1);
  return widths[0]!;
}

const bodyColours = [0xf8f4ec, 0xb9b4aa];

/** The shown swans and cygnets: containers whose first shape is filled in a swan's body colour. */
function swansIn(root: Container): Container[] {
  const found: Container[] = [];
  const walk = (node: Container): void => {
    const body = node.children[0];
    if (body instanceof Graphics && body.context.instructions.some((i) => i.action === 'fill' && bodyColours.includes((i.data as { style: { color: number } }).style.color)))
      found.push(node);
    else node.children.forEach(walk);
  };
  walk(root);
  return found.filter((swan) => swan.visible && swan.alpha >= 1);
}

/** Distance from (x, y) to the polyline of the points. */
function toStroke(points: readonly StrokePoint[], x: number, y: number): number {
  let best = Math.hypot(x - points[0]!.x, y - points[0]!.y);
  for (let i = 1; i < points.length; i += 1) {
    const a = points[i - 1]!;
    const b = points[i]!;
    const dx = b.x - a.x;
    const dy = b.y - a.y;
    const len2 = dx * dx + dy * dy;
    const u = len2 > 0 ? Math.max(0, Math.min(1, ((x - a.x) * dx + (y - a.y) * dy) / len2)) : 0;
    best = Math.min(best, Math.hypot(x - a.x - u * dx, y - a.y - u * dy));
  }
  return best;
}

/** The middle of each swan's hull at the waterline, in its own units. */
const waterline = [new Point(-0.6, 0.05), new Point(0, 0.05), new Point(0.6, 0.05)];

describe('swans on their pond', () => {
  it.each([
    ['a curve', testShapes.curve],
    ['a tap', testShapes.tap],
    ['a long line', strokePoints(120, (i) => ({ x: 100 + i * 6, y: 300 - i }))],
  ])('every swan and cygnet on %s floats on the pond band its view draws', (_name, points) => {
    const stroke = testStroke('swan', points);
    const view = new SwanView(stroke);
    view.strokeLive(false);
    let checked = 0;
    for (let t = 4000; t <= 40_000; t += 250) {
      view.update(t, t / 1000, false);
      const half = pondWidth(view.container) / 2;
      for (const swan of swansIn(view.container)) {
        for (const p of waterline) {
          const at = view.container.toLocal(swan.toGlobal(p));
          expect(toStroke(points, at.x, at.y)).toBeLessThan(half);
          checked += 1;
        }
      }
    }
    expect(checked).toBeGreaterThan(100);
    view.destroy();
  });
});
