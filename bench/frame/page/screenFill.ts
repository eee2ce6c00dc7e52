import { Container, Graphics, Mesh, Sprite, type Application } from 'pixi.js';

/** What one render fills, in windows (1 = every pixel of the window once), and its biggest parts. */
export interface ScreenFill {
  readonly windows: number;
  /** the largest parts: a path of labels or kinds, and its windows */
  readonly largest: readonly (readonly [string, number])[];
}

function nameOf(node: Container): string {
  return node.label || node.constructor.name;
}

/**
 * Estimates the pixels a render of the stage shades: the on-screen bounds of
 * every drawn leaf (a sprite, a texture-cached node, a graphic or a mesh), a
 * filtered node's bounds once more for its pass. Graphics count their bounding
 * box, so thin shapes count more than they shade; quads count exactly.
 */
export function screenFill(app: Application, largestCount = 8): ScreenFill {
  const screen = app.screen;
  const windowArea = screen.width * screen.height;
  const parts = new Map<string, number>();
  let total = 0;
  const count = (node: Container, path: string, times: number) => {
    const b = node.getBounds();
    const w = Math.max(0, Math.min(screen.width, b.maxX) - Math.max(0, b.minX));
    const h = Math.max(0, Math.min(screen.height, b.maxY) - Math.max(0, b.minY));
    const windows = ((w * h) / windowArea) * times;
    if (!(windows > 0)) return;
    total += windows;
    parts.set(path, (parts.get(path) ?? 0) + windows);
  };
  const walk = (node: Container, path: string) => {
    if (!node.visible || !node.renderable || node.alpha <= 0) return;
    const here = `${path}/${nameOf(node)}`;
    const filters = node.filters ? (Array.isArray(node.filters) ? node.filters.length : 1) : 0;
    if (filters > 0) count(node, `${here} (filter pass)`, filters);
    if (node.isCachedAsTexture) {
      count(node, `${here} (texture)`, 1);
      return;
    }
    if (node instanceof Sprite || node instanceof Graphics || node instanceof Mesh) count(node, here, 1);
    for (const child of node.children) walk(child, node.parent ? here : '');
  };
  walk(app.stage, '');
  const largest = [...parts].sort((a, b) => b[1] - a[1]).slice(0, largestCount);
  return { windows: total, largest };
}
