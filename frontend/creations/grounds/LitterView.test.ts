// @vitest-environment jsdom
import { Graphics } from 'pixi.js';
import { describe, expect, it } from 'vitest';
import type { Stroke } from '../../model/Stroke';
import { strokePoints, testStroke } from '../../testSupport/testStrokes';
import { LeavesView } from './LeavesView';
import type { LitterPose } from './LitterView';
import { PetalsView } from './PetalsView';

const flat: LitterPose = { x: 0, y: 0, angle: 0, alpha: 1, narrow: 1, lift: 0 };

/** Each item's size and the width of its picture lying flat along x, as its view paints it, px. */
interface Measured {
  widths(): { size: number; width: number }[];
}

function measure<Item extends { readonly size: number }>(items: readonly Item[], paint: (g: Graphics, item: Item) => void) {
  return items.map((item) => {
    const g = new Graphics();
    paint(g, item);
    return { size: item.size, width: g.bounds.width };
  });
}

class FlatLeaves extends LeavesView implements Measured {
  widths() {
    return measure(this.layout.items, (g, item) => this.paint(g, item, flat, 0, false));
  }
}

class FlatPetals extends PetalsView implements Measured {
  widths() {
    return measure(this.layout.items, (g, item) => this.paint(g, item, flat, 0, false));
  }
}

const painted = strokePoints(30, (i) => ({ x: 100 + i * 6, y: 300 }));

describe('litter is drawn at its size', () => {
  it.each([
    ['leaves', (s: Stroke): Measured => new FlatLeaves(s)],
    ['petals', (s: Stroke): Measured => new FlatPetals(s)],
  ] as const)('a resting %s item is as long as its size', (material, make) => {
    const measured = make(testStroke(material, painted)).widths();
    expect(measured.length).toBeGreaterThan(5);
    for (const { size, width } of measured) {
      // Its outline runs from -0.5 to 0.5 of its size (a leaf's midrib or stalk a little past it), plus the edge line.
      expect(width).toBeGreaterThan(0.85 * size);
      expect(width).toBeLessThan(1.2 * size + 1.2);
    }
  });
});
