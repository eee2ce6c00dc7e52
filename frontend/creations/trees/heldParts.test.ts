// @vitest-environment jsdom
import type { Container } from 'pixi.js';
import { describe, expect, it, vi } from 'vitest';
import { strokePoints, testStroke } from '../../testSupport/testStrokes';
import { HeldPicture } from '../drawing/HeldPicture';
import type { CedarSprite } from './CedarView';
import type { PalmSprite } from './PalmView';
import type { PineSprite } from './PineView';
import type { TreeKind } from './treeScheme';
import { treeViews } from './treeViews';
import type { WillowSprite } from './WillowView';

/** The moving parts each kind keeps as a texture apiece, of one tree's sprite. */
const partsOf: readonly [TreeKind, (sprite: never) => readonly Container[]][] = [
  ['willow', (s: WillowSprite) => s.strandShapes.filter((g) => g.visible)],
  ['palm', (s: PalmSprite) => [s.coconuts, ...s.fronds]],
  ['pine', (s: PineSprite) => s.tiers],
  ['cedar', (s: CedarSprite) => s.layers],
];

const line = strokePoints(12, (i) => ({ x: 100 + 5 * i, y: 300 }));

describe.each(partsOf)('a %s', (kind, partsOfSprite) => {
  it('draws its moving parts directly while it grows, holds them once grown, and does not ask again each settled frame', () => {
    const stroke = testStroke(kind, line);
    const view = treeViews[kind]!(stroke) as unknown as { sprites: readonly never[]; update(strokeTime: number, worldTime: number, reduced: boolean): void };
    view.update(stroke.startedAt + 300, 0, false);
    const growing = partsOfSprite(view.sprites[0]!);
    expect(growing.some((p) => p.isCachedAsTexture)).toBe(false);
    const settled = stroke.startedAt + 60_000;
    view.update(settled, 0, false);
    const parts = partsOfSprite(view.sprites[0]!);
    expect(parts.length).toBeGreaterThan(2);
    expect(parts.filter((p) => !p.isCachedAsTexture)).toEqual([]);
    const hold = vi.spyOn(HeldPicture.prototype, 'hold');
    try {
      for (let f = 1; f <= 10; f += 1) view.update(settled + 16 * f, 0, false);
      const asked = new Set(hold.mock.contexts.map((picture) => (picture as HeldPicture).node));
      expect(parts.filter((p) => asked.has(p))).toEqual([]);
      expect(parts.filter((p) => !p.isCachedAsTexture)).toEqual([]);
    } finally {
      hold.mockRestore();
    }
  });
});

describe.each(['trees', 'pine', 'birch', 'palm', 'cedar', 'acacia'] as const)('a settled %s', (kind) => {
  it('fades its extras in and out without ever showing or hiding a shape, so the layer is not gathered again', () => {
    const stroke = testStroke(
      kind,
      strokePoints(40, (i) => ({ x: 100 + 5 * i, y: 300 })),
    );
    const view = treeViews[kind]!(stroke) as unknown as { life: Container; update(strokeTime: number, worldTime: number, reduced: boolean): void };
    const settled = stroke.startedAt + 10_000;
    view.update(settled, 0, false);
    const seen = new Map<Container, boolean>();
    let flips = 0;
    let faded = 0;
    let shown = false;
    for (let f = 0; f < 1500; f += 1) {
      view.update(settled + 16 * f, 0, false);
      // The extras show from the first one on.
      if (shown && !view.life.visible) flips += 1;
      shown ||= view.life.visible;
      for (const c of view.life.children) {
        if (seen.has(c) && seen.get(c) !== c.visible) flips += 1;
        seen.set(c, c.visible);
        if (c.alpha === 0) faded += 1;
      }
    }
    expect(seen.size).toBeGreaterThan(1);
    expect(faded).toBeGreaterThan(0);
    expect(flips).toBe(0);
  });
});
