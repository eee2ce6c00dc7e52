import type { Graphics } from 'pixi.js';
import { mixColour } from '../drawing/mixColour';

export interface CrystalColours {
  readonly dark: number;
  readonly light: number;
  readonly tip: number;
}

/** Where the shoulders and the tip facet sit, as shares of the reach. */
export interface CrystalShape {
  readonly shoulder: number;
  readonly facetAt: number;
  readonly facetAlpha: number;
  readonly ridgeAlpha: number;
}

export const amethystShape: CrystalShape = { shoulder: 0.72, facetAt: 0.74, facetAlpha: 0.55, ridgeAlpha: 0.45 };

/**
 * A pointed prism from its base (x, y) along `angle` (rad): base corners
 * ±width / 2 across, shoulders ±0.46 width, then the tip; its halves shaded
 * toward light by v and 1 - v.
 */
export function pointedCrystal(g: Graphics, x: number, y: number, angle: number, reach: number, width: number, c: CrystalColours, v: number, shape: CrystalShape): void {
  const dx = Math.cos(angle);
  const dy = Math.sin(angle);
  const at = (along: number, across: number) => [x + dx * along - dy * across, y + dy * along + dx * across] as const;
  const [b0x, b0y] = at(0, -width / 2);
  const [s0x, s0y] = at(shape.shoulder * reach, -0.46 * width);
  const [tx, ty] = at(reach, 0);
  const [s1x, s1y] = at(shape.shoulder * reach, 0.46 * width);
  const [b1x, b1y] = at(0, width / 2);
  g.poly([b0x, b0y, s0x, s0y, tx, ty, x, y], true).fill({ color: mixColour(c.dark, c.light, v) });
  g.poly([b1x, b1y, s1x, s1y, tx, ty, x, y], true).fill({ color: mixColour(c.dark, c.light, 1 - v) });
  g.poly([b0x, b0y, s0x, s0y, tx, ty, s1x, s1y, b1x, b1y], true).stroke({ color: c.dark, width: 0.6, alpha: 0.75, join: 'round' });
  g.moveTo(tx, ty).lineTo(x, y).stroke({ color: c.tip, width: 0.5, alpha: shape.ridgeAlpha });
  const [f0x, f0y] = at(shape.facetAt * reach, -0.3 * width);
  const [f1x, f1y] = at(shape.facetAt * reach, 0.3 * width);
  g.poly([tx, ty, f0x, f0y, f1x, f1y], true).fill({ color: c.tip, alpha: shape.facetAlpha });
}
