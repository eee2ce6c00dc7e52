import { GraphicsContext } from 'pixi.js';
import type { MovingPart, PartMotion, PartWave } from '../drawing/movingPart';

/**
 * Helpers that say a settled gem's sparkle as parts that move by themselves
 * on the stroke's clock a (s, from the stroke's start): an item's age s is
 * a - bornAt / 1000, so a wave sin(rate s + phase) is sin(rate a + phase - rate bornAt / 1000).
 */

/** The wave max(0, sin(rate s + phase))^power of an item born at `bornAt` ms, hidden below `cutoff`. */
export function itemWave(rate: number, phase: number, bornAt: number, power: number, cutoff: number): PartWave {
  return { rate, phase: phase - (rate * bornAt) / 1000, power, cutoff };
}

/** Alpha that follows the wave w, scale (1 + pulse w). */
export function glinting(wave: PartWave, pulse = 0): PartMotion {
  return { wave, alphaBase: 0, alphaGain: 1, pulse };
}

/** A cross of half-size `size` px at (x, y). */
export function crossPart(x: number, y: number, size: number, width: number, colour: number, alpha: number, motion?: PartMotion): MovingPart {
  return { shape: { kind: 'cross', size, width, colour, alpha: 1 }, x, y, alpha, motion };
}

/** Makes the traced shapes of one batch and frees them once the batch holds their triangles. */
export class PartShapes {
  private made: GraphicsContext[] = [];

  /** A context traced round (0, 0). */
  context(draw: (c: GraphicsContext) => void): GraphicsContext {
    const c = new GraphicsContext();
    draw(c);
    this.made.push(c);
    return c;
  }

  /** A traced part drawn round its place (x, y). */
  traced(x: number, y: number, draw: (c: GraphicsContext) => void, alpha = 1, motion?: PartMotion): MovingPart {
    return { shape: { kind: 'traced', context: this.context(draw) }, x, y, alpha, motion };
  }

  free(): void {
    for (const c of this.made) c.destroy();
    this.made = [];
  }
}
