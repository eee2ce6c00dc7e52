// @vitest-environment jsdom
import { Graphics, Sprite, type Bounds, type Container } from 'pixi.js';
import { describe, expect, it } from 'vitest';
import { testShapes, testStroke } from '../../testSupport/testStrokes';
import type { GroundFrame } from './GroundView';
import { groundViews } from './groundViews';

/** The kinds whose settled living touches are built once and moved. */
const movedTouches = ['crystals', 'sand', 'soil', 'clay', 'mud', 'dust', 'log', 'stump', 'driftwood', 'twigs', 'planks', 'bark', 'ridge', 'hill', 'dunes', 'mushrooms'] as const;
/**
 * Lines drawn as bars, sheared or turned measure a little differently from the
 * lines they stand for (a turned shape's box is the box round its turned box), px.
 */
const slackPx = 2;

interface Touching {
  readonly touches: Container;
  readonly live: Graphics;
  drawLive(frame: GroundFrame): void;
}

const corners = (b: Bounds) => [b.minX, b.minY, b.maxX, b.maxY];

/** The box round the shown shapes under `node`, px: hidden ones are left out. */
function shownBox(node: Container): number[] {
  const box = [Infinity, Infinity, -Infinity, -Infinity];
  const walk = (n: Container) => {
    if (!n.visible || n.alpha <= 0) return;
    if (n instanceof Graphics || n instanceof Sprite) {
      const [minX, minY, maxX, maxY] = corners(n.getBounds());
      box[0] = Math.min(box[0]!, minX!);
      box[1] = Math.min(box[1]!, minY!);
      box[2] = Math.max(box[2]!, maxX!);
      box[3] = Math.max(box[3]!, maxY!);
    }
    for (const child of n.children) walk(child);
  };
  walk(node);
  return box[0] === Infinity ? [0, 0, 0, 0] : box;
}

describe('settled touches', () => {
  it.each(movedTouches)('%s moves its touches built once to where it would have drawn them', (kind) => {
    const view = groundViews[kind](testStroke(kind, testShapes.curve, { startedAt: 0 }));
    const parts = view as unknown as Touching;
    view.environment?.({ moisture: () => 0.5, wind: (_x, _y, t) => ({ x: Math.sin(t), y: 0.3 }) });
    // Long after even damp clay has dried and mud has lost its gloss.
    for (let t = 0; t < 30000; t += 250) view.update(t, t / 1000, false);
    let shown = 0;
    for (const t of [30000, 31300, 33700, 36100, 39900, 44400]) {
      view.update(t, t / 1000, false);
      const moved = shownBox(parts.touches);
      parts.live.clear();
      parts.drawLive({ e: t, s: t / 1000, reduced: false, world: t / 1000 });
      const drawn = corners(parts.live.getLocalBounds());
      parts.live.clear();
      for (let i = 0; i < 4; i += 1) expect(Math.abs(moved[i]! - drawn[i]!)).toBeLessThanOrEqual(slackPx);
      if (drawn[2]! > drawn[0]!) shown += 1;
    }
    // Every kind but dry clay shows a touch at some of these times.
    expect(shown > 0).toBe(kind !== 'clay');
    view.destroy();
  });
});
