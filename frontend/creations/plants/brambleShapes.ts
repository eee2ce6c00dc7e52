import { Graphics } from 'pixi.js';
import { mixColour } from '../drawing/mixColour';
import type { Berry, Blossom, BrambleLeaf } from './bramblesLayout';

const leafShades = [0x84b366, 0x96bf6e, 0x74a86c, 0xa6c67c, 0xbcc176];
const berryTones = [0xb04560, 0x8452a0, 0xc65a6e, 0x6c4c93];

/** A serrated leaflet along angle a from (bx, by). */
function leaflet(g: Graphics, bx: number, by: number, a: number, length: number, width: number, colour: number): void {
  const cos = Math.cos(a);
  const sin = Math.sin(a);
  const half = (x: number) => (width / 2) * Math.sin(Math.PI * Math.min(1, x) ** 0.72);
  const side: [number, number][] = [];
  for (let j = 0; j < 5; j += 1) {
    const x = 0.1 + 0.18 * j;
    side.push([x, 1.12 * half(x)], [x + 0.09, 0.8 * half(x + 0.09)]);
  }
  const pts: number[] = [bx, by];
  const at = (u: number, v: number) => pts.push(bx + (u * cos - v * sin) * 1, by + (u * sin + v * cos) * 1);
  for (const [x, h] of side) at(x * length, h);
  at(length, 0);
  for (const [x, h] of [...side].reverse()) at(x * length, -h);
  g.poly(pts).fill({ color: colour, alpha: 0.96 }).stroke({ color: 0xe3efb8, width: 0.7, alpha: 0.5 });
  g.moveTo(bx + 0.08 * length * cos, by + 0.08 * length * sin)
    .lineTo(bx + 0.86 * length * cos, by + 0.86 * length * sin)
    .stroke({ color: 0xeaf4c4, width: 0.5, alpha: 0.55 });
}

/** A three-leaflet bramble leaf along +x from its petiole at the origin. */
export function brambleLeafShape(leaf: BrambleLeaf): Graphics {
  const z = leaf.size;
  const g = new Graphics();
  g.moveTo(0, 0)
    .lineTo(0.42 * z, 0)
    .stroke({ color: 0x88a368, width: 1, alpha: 0.9 });
  const colour = leafShades[leaf.shade] ?? leafShades[0]!;
  for (const s of [-1, 1]) leaflet(g, 0.75 * 0.42 * z, 0, s * 0.95, 0.74 * z, 0.46 * z, colour);
  leaflet(g, 0.42 * z, 0, 0, z, 0.5 * z, colour);
  return g;
}

export function blossomShape(b: Blossom): Graphics {
  const z = b.size;
  const g = new Graphics();
  for (let j = 0; j < 5; j += 1) {
    const a = (2 * Math.PI * j) / 5 - Math.PI / 2;
    g.circle(0.52 * z * Math.cos(a), 0.52 * z * Math.sin(a), 0.5 * z);
  }
  g.fill({ color: 0xfffaf2, alpha: 0.97 }).stroke({ color: 0xedcdd2, width: 0.6, alpha: 0.75 });
  g.circle(0, 0, 0.36 * z).fill({ color: 0xf6d6da, alpha: 0.75 });
  g.circle(0, 0, 0.24 * z).fill({ color: 0xeac75e });
  for (let j = 0; j < 7; j += 1) g.circle(0.22 * z * Math.cos(0.9 * j), 0.22 * z * Math.sin(0.9 * j), 0.55);
  g.fill({ color: 0xd29a45 });
  return g;
}

export function berryShape(b: Berry): Graphics {
  const z = b.size;
  const tone = berryTones[b.tone] ?? berryTones[0]!;
  const light = mixColour(tone, 0xffffff, 0.18);
  const g = new Graphics();
  g.circle(0, 0, z).fill({ color: tone });
  g.circle(0, 0, 0.4 * z).fill({ color: light, alpha: 0.9 });
  for (let j = 0; j < 6; j += 1) {
    const a = (Math.PI * j) / 3 + 0.3;
    g.circle(0.58 * z * Math.cos(a), 0.58 * z * Math.sin(a), 0.38 * z);
  }
  g.fill({ color: light, alpha: 0.85 });
  g.circle(-0.32 * z, -0.36 * z, 0.22 * z).fill({ color: 0xffffff, alpha: 0.55 });
  for (const a of [-0.7, 0, 0.7]) g.poly([0, -0.8 * z, 0.75 * z * Math.sin(a), -0.8 * z - 0.5 * z * Math.cos(a), 0.3 * z * Math.sin(a) + 0.6, -0.8 * z]);
  g.fill({ color: 0x7ea05c, alpha: 0.95 });
  return g;
}
