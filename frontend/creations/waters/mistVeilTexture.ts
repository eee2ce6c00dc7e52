import { BufferImageSource, Texture } from 'pixi.js';
import type { LayerBatch } from '../drawing/DrawingLayer';

/** Side of the veil texture, px. */
export const veilTexturePx = 128;
const stops: readonly [number, number][] = [
  [0, 0.9],
  [0.35, 0.5],
  [0.7, 0.14],
  [1, 0],
];

function alphaAt(f: number): number {
  for (let i = 1; i < stops.length; i += 1) {
    const [p1, a1] = stops[i]!;
    const [p0, a0] = stops[i - 1]!;
    if (f <= p1) return a0 + ((a1 - a0) * (f - p0)) / (p1 - p0);
  }
  return 0;
}

/** The white radial gradient every mist veil shows. */
export function veilTexture(): Texture {
  const size = veilTexturePx;
  const data = new Uint8Array(size * size * 4);
  for (let y = 0; y < size; y += 1) {
    for (let x = 0; x < size; x += 1) {
      const f = Math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) / (size / 2);
      const a = Math.round(255 * alphaAt(Math.min(1, f)));
      data.set([a, a, a, a], (y * size + x) * 4);
    }
  }
  return new Texture({ source: new BufferImageSource({ resource: data, width: size, height: size, alphaMode: 'premultiplied-alpha' }) });
}

/**
 * The veil texture of one owner, kept by a drawing layer for every mist in
 * it (or by a mist in no layer for itself): made the first time it is asked
 * for and freed with its owner.
 */
export class MistVeil implements LayerBatch {
  /** The name a drawing layer keeps it under. */
  static readonly layerName = 'mistVeil';
  private made: Texture | undefined;
  private gone = false;

  get texture(): Texture {
    return (this.made ??= veilTexture());
  }

  get destroyed(): boolean {
    return this.gone;
  }

  /** A texture needs no packing. */
  repack(): void {}

  destroy(): void {
    this.gone = true;
    this.made?.destroy(true);
    this.made = undefined;
  }
}
