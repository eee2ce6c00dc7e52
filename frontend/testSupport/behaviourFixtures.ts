import { Container, Graphics, Sprite, TilingSprite } from 'pixi.js';
import type { MaterialId } from '../model/materialIds';
import type { Stroke } from '../model/Stroke';

/** The 1280 by 720 design world. */
export const designMetrics = { width: 1280, height: 720, unit: 7.2 };

let nextId = 1;

/** A straight stroke from (x0, y0) to (x1, y1) with `count` points. */
export function lineStroke(material: MaterialId, x0: number, y0: number, x1: number, y1: number, count = 24, seed?: number): Stroke {
  const id = nextId++;
  const length = Math.hypot(x1 - x0, y1 - y0);
  const points = Array.from({ length: count }, (_, i) => {
    const k = count === 1 ? 0 : i / (count - 1);
    return { x: x0 + (x1 - x0) * k, y: y0 + (y1 - y0) * k, time: i * 16, pressure: 0.5, speed: 0.5, distance: length * k };
  });
  return { id, material, author: 'local', serial: id, recipe: 1, seed: seed ?? id * 7919, startedAt: 0, points };
}

/** One stroke of every kind behaviours react to, spread over the design world. */
export function mixedStrokes(): Stroke[] {
  nextId = 1;
  return [
    lineStroke('vine', 200, 560, 700, 600),
    lineStroke('flowers', 300, 620, 700, 640),
    lineStroke('river', 100, 600, 900, 620),
    lineStroke('breeze', 150, 300, 900, 330),
    lineStroke('campfire', 600, 500, 700, 520),
    lineStroke('pine', 900, 400, 1100, 450),
    lineStroke('roots', 800, 640, 1000, 660, 1),
  ];
}

/**
 * The drawn geometry of a node tree: kinds, transforms, opacities, every
 * Graphics instruction with its style and path, and sprites' sizes and tints.
 */
export function drawing(node: Container): unknown {
  const own: Record<string, unknown> = {
    kind: node.constructor.name,
    at: [node.x, node.y, node.scale.x, node.scale.y, node.rotation, node.skew.x, node.alpha, node.visible],
  };
  if (node instanceof Graphics) {
    own.instructions = node.context.instructions.map((i) => {
      const data = i.data as { style?: { color?: number; alpha?: number; width?: number }; path?: { instructions: { action: string; data: unknown[] }[] } };
      return [
        i.action,
        data.style?.color ?? -1,
        data.style?.alpha ?? -1,
        data.style?.width ?? -1,
        data.path?.instructions.map((p) => [p.action, p.data.flat().filter((d) => typeof d === 'number')]) ?? [],
      ];
    });
  }
  if (node instanceof Sprite || node instanceof TilingSprite) own.picture = [node.width, node.height, node.tint];
  own.children = node.children.map(drawing);
  return own;
}

/** Every node of a tree, the root first. */
export function allNodes(node: Container): Container[] {
  return [node, ...node.children.flatMap(allNodes)];
}
