import pathSamples from './pathSamples.glsl?raw';
import { glslInts, withIncludes } from './glslSource';
import { BufferImageSource } from 'pixi.js';
import type { BodySample } from './bodySampleAt';

/** Texels per row of the path texture. */
export const pathRowTexels = 1024;
/** Texels per sample: (x, y, nx, ny) then (radius, distance, time, 0). */
export const texelsPerSample = 2;
/** The least range a path is given, texels; ranges come in powers of two so freed ones fit again. */
const leastRange = 32;
const firstRows = 8;

/** Where one stroke's samples lie in the path texture. */
export interface PathRange {
  /** First texel. */
  readonly start: number;
  /** Texels the range holds. */
  readonly capacity: number;
  /** Samples written. */
  count: number;
}

/**
 * The centre lines of every river and stream drawn by a shader, in one float
 * texture: each stroke owns a range of texels, its samples in order, so a
 * vertex shader finds a point at any distance along any stroke with texelFetch.
 * Ranges are powers of two and reused once freed; the texture doubles its rows
 * when full.
 */
export class PathTexture {
  private data = new Float32Array(pathRowTexels * firstRows * 4);
  readonly source = new BufferImageSource({
    resource: this.data,
    width: pathRowTexels,
    height: firstRows,
    format: 'rgba32float',
    scaleMode: 'nearest',
    autoGenerateMipmaps: false,
    alphaMode: 'no-premultiply-alpha',
  });
  /** Texels handed out from the front. */
  private used = 0;
  /** Freed ranges by capacity. */
  private readonly free = new Map<number, number[]>();

  /** Writes `samples` into `range` when they fit, else into a new range (the old one freed); answers the range they are in. */
  write(samples: readonly BodySample[], range: PathRange | undefined): PathRange {
    const texels = Math.max(1, samples.length) * texelsPerSample;
    let target = range;
    if (!target || target.capacity < texels) {
      if (target) this.release(target);
      target = this.take(texels);
    }
    const data = this.data;
    let o = target.start * 4;
    for (const s of samples) {
      data[o] = s.x;
      data[o + 1] = s.y;
      data[o + 2] = s.nx;
      data[o + 3] = s.ny;
      data[o + 4] = s.radius;
      data[o + 5] = s.distance;
      data[o + 6] = s.time;
      data[o + 7] = 0;
      o += 8;
    }
    target.count = samples.length;
    this.source.update(target.start, target.start + samples.length * texelsPerSample);
    return target;
  }

  /** Gives a range back for another stroke. */
  release(range: PathRange): void {
    const list = this.free.get(range.capacity) ?? [];
    list.push(range.start);
    this.free.set(range.capacity, list);
  }

  /** Texels handed out, freed ones included. */
  get texelsInUse(): number {
    return this.used;
  }

  private take(texels: number): PathRange {
    let capacity = leastRange;
    while (capacity < texels) capacity *= 2;
    const reused = this.free.get(capacity)?.pop();
    if (reused !== undefined) return { start: reused, capacity, count: 0 };
    // A range never straddles the end of the texture's rows as they grow: rows only add texels at the end.
    const start = this.used;
    this.used += capacity;
    const needed = Math.ceil(this.used / pathRowTexels);
    if (needed > this.source.height) this.grow(needed);
    return { start, capacity, count: 0 };
  }

  private grow(rows: number): void {
    let height = this.source.height;
    while (height < rows) height *= 2;
    const data = new Float32Array(pathRowTexels * height * 4);
    data.set(this.data);
    this.data = data;
    this.source.resource = data;
    this.source.resize(pathRowTexels, height);
  }

  destroy(): void {
    this.source.destroy();
  }
}

/** GLSL: the sample helpers over the path texture `uPath`; a path is its first texel and its sample count. */
export const pathGlsl = withIncludes(pathSamples, { constants: glslInts({ pathRowTexels, texelsPerSample }) });
