import { GraphicsContext } from 'pixi.js';
import { mixColour } from '../drawing/mixColour';

/** Lobe tips as (angle, radius), by lobe count. */
const lobeTips: Record<3 | 4 | 5, readonly (readonly [number, number])[]> = {
  3: [
    [-0.95, 0.62],
    [0, 1],
    [0.95, 0.62],
  ],
  4: [
    [-1, 0.62],
    [0, 1],
    [0.85, 0.68],
    [1.7, 0.35],
  ],
  5: [
    [-1.55, 0.42],
    [-0.8, 0.7],
    [0, 1],
    [0.8, 0.7],
    [1.55, 0.42],
  ],
};

/** Dark and light colours by shade. */
const shades: readonly (readonly [number, number])[] = [
  [0x58946a, 0x93cb92],
  [0x63a367, 0xa8d993],
  [0x49876f, 0x86c1a2],
  [0x70a862, 0xb5de92],
];

const base = 0.28;
const at = (angle: number, radius: number): [number, number] => [base + radius * Math.cos(angle), radius * Math.sin(angle)];

/** A lobed ivy leaf at unit size, pointing along +x from its petiole at the origin. */
export function ivyLeafContext(lobes: 3 | 4 | 5, shade: number): GraphicsContext {
  const [dark, light] = shades[shade] ?? shades[0]!;
  const tips = lobeTips[lobes];
  const outline: number[] = [base, 0];
  const upper: number[] = [base, 0];
  tips.forEach(([angle, radius], i) => {
    if (i > 0) {
      const [pa, pr] = tips[i - 1]!;
      const notch = at((pa + angle) / 2, 0.34 * (pr + radius));
      outline.push(...notch);
      if (angle <= 0) upper.push(...notch);
    }
    outline.push(...at(angle, radius));
    if (angle <= 0) upper.push(...at(angle, radius));
  });
  const c = new GraphicsContext();
  c.moveTo(0, 0).lineTo(base, 0).stroke({ color: 0x86a368, width: 0.07 });
  c.poly(outline, true).fill({ color: dark, alpha: 0.97 });
  c.poly(upper, true).fill({ color: light, alpha: 0.8 });
  for (const [angle, radius] of tips) {
    const [x, y] = at(angle, 0.84 * radius);
    c.moveTo(base, 0).lineTo(x, y);
  }
  c.stroke({ color: 0xe3f2c8, width: 0.045, alpha: 0.7 });
  c.poly(outline, true).stroke({ color: mixColour(light, 0xffffff, 0.4), width: 0.05, alpha: 0.5 });
  return c;
}
