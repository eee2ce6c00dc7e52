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
export const pathGlsl = /* glsl */ `
uniform highp sampler2D uPath;

vec4 pathTexel(int i) {
  return texelFetch(uPath, ivec2(i % ${pathRowTexels}, i / ${pathRowTexels}), 0);
}
/* (x, y, nx, ny) of sample i of the path starting at texel base. */
vec4 pathPoint(int base, int i) { return pathTexel(base + i * ${texelsPerSample}); }
/* (radius, distance, time, 0) of sample i. */
vec4 pathMeasure(int base, int i) { return pathTexel(base + i * ${texelsPerSample} + 1); }

/* The last sample index in [0, last] whose distance is at most d (0 when none). */
int pathIndexAt(int base, int last, float d) {
  int lo = 0;
  int hi = last;
  if (pathMeasure(base, last).y <= d) return last;
  while (hi - lo > 1) {
    int mid = (lo + hi) / 2;
    if (pathMeasure(base, mid).y <= d) lo = mid; else hi = mid;
  }
  return lo;
}

/* The last sample index whose time plus lag is at most r, or -1 when none is shown yet. */
int pathShownUpTo(int base, int count, float r, float lag) {
  if (count <= 0 || pathMeasure(base, 0).z + lag > r) return -1;
  int lo = 0;
  int hi = count;
  while (hi - lo > 1) {
    int mid = (lo + hi) / 2;
    if (pathMeasure(base, mid).z + lag <= r) lo = mid; else hi = mid;
  }
  return lo;
}

/* The blended sample at distance d over samples 0 to last: point (x, y, nx, ny) and measure (radius, distance, time). */
void pathSampleAt(int base, int last, float d, out vec4 point, out vec3 measure) {
  vec4 m0 = pathMeasure(base, 0);
  vec4 mLast = pathMeasure(base, last);
  if (d <= m0.y) { point = pathPoint(base, 0); measure = vec3(m0.x, m0.y, m0.z); return; }
  if (d >= mLast.y) { point = pathPoint(base, last); measure = vec3(mLast.x, mLast.y, mLast.z); return; }
  int i = pathIndexAt(base, last, d);
  int j = min(i + 1, last);
  vec4 a = pathPoint(base, i);
  vec4 b = pathPoint(base, j);
  vec4 ma = pathMeasure(base, i);
  vec4 mb = pathMeasure(base, j);
  float span = mb.y - ma.y;
  float f = span > 0.0 ? (d - ma.y) / span : 0.0;
  vec2 n = mix(a.zw, b.zw, f);
  float len = length(n);
  n = len > 0.0 ? n / len : a.zw;
  point = vec4(mix(a.xy, b.xy, f), n);
  measure = vec3(mix(ma.x, mb.x, f), d, mix(ma.z, mb.z, f));
}
`;
