import { BufferImageSource, Container, Sprite, Texture } from 'pixi.js';

/** Sub-samples per texel side. */
const samples = 3;
/** The crown's texture: across its half-width units, up its height units, texels. */
const crownPx = { width: 96, height: 192 };
/** The bowl's texture, texels. */
const bowlPx = { width: 96, height: 14 };
/** Half-widths the textures span across: past the flame's widest point. */
const crownSpan = 1.1;
const bowlSpan = 1.05;

/** Points along a cubic Bezier, the start left out. */
export function cubic(out: number[], x0: number, y0: number, x1: number, y1: number, x2: number, y2: number, x3: number, y3: number, steps: number): void {
  for (let i = 1; i <= steps; i += 1) {
    const t = i / steps;
    const u = 1 - t;
    out.push(u * u * u * x0 + 3 * u * u * t * x1 + 3 * u * t * t * x2 + t * t * t * x3, u * u * u * y0 + 3 * u * u * t * y1 + 3 * u * t * t * y2 + t * t * t * y3);
  }
}

/** A white texture of the closed outline `poly` (x, y pairs) seen over x in [x0, x1], y in [y0, y1], alpha its coverage of each texel. */
export function coverageTexture(poly: readonly number[], width: number, height: number, x0: number, x1: number, y0: number, y1: number): Texture {
  const cover = new Float32Array(width * height);
  const rows = height * samples;
  const columns = width * samples;
  const crossings: number[] = [];
  const n = poly.length / 2;
  for (let row = 0; row < rows; row += 1) {
    const y = y0 + ((row + 0.5) / rows) * (y1 - y0);
    crossings.length = 0;
    for (let i = 0; i < n; i += 1) {
      const ax = poly[2 * i]!;
      const ay = poly[2 * i + 1]!;
      const bx = poly[(2 * i + 2) % poly.length]!;
      const by = poly[(2 * i + 3) % poly.length]!;
      if (ay <= y === by <= y) continue;
      crossings.push(ax + ((y - ay) / (by - ay)) * (bx - ax));
    }
    crossings.sort((a, b) => a - b);
    const texelRow = Math.floor(row / samples) * width;
    for (let k = 0; k + 1 < crossings.length; k += 2) {
      const from = Math.max(0, Math.ceil(((crossings[k]! - x0) / (x1 - x0)) * columns - 0.5));
      const to = Math.min(columns - 1, Math.floor(((crossings[k + 1]! - x0) / (x1 - x0)) * columns - 0.5));
      for (let c = from; c <= to; c += 1) cover[texelRow + Math.floor(c / samples)]! += 1;
    }
  }
  const data = new Uint8Array(width * height * 4);
  for (let i = 0; i < cover.length; i += 1) {
    const a = Math.round((255 * cover[i]!) / (samples * samples));
    data[4 * i] = data[4 * i + 1] = data[4 * i + 2] = data[4 * i + 3] = a;
  }
  return new Texture({ source: new BufferImageSource({ resource: data, width, height, alphaMode: 'premultiplied-alpha' }) });
}

/** A flame's outline above its base: from (-1, 0) two cubic Beziers' controls and ends to (1, 0), in half-widths across and heights up. */
export type CrownCurves = readonly (readonly [number, number, number, number, number, number])[];

/** `traceFlame` without wobble. */
export const flameCrown: CrownCurves = [
  [-1.15, -0.35, -0.55, -0.88, 0, -1],
  [0.55, -0.8, 1.15, -0.3, 1, 0],
];

/**
 * The textures of a flame outline in two parts that meet along its base: the
 * crown above it, which stretches with the flame's half-width across and its
 * height up, and the bowl below it, a quadratic curve `bowl` half-widths
 * deep at its control point, which stretches with the half-width both ways.
 * One view's flames are all sprites of these two, so that they draw in one
 * batch.
 */
export class FlameTextures {
  readonly crown: Texture;
  readonly bowl: Texture;
  /** How far below the base the bowl's texture reaches, half-widths. */
  private readonly bowlDepth: number;

  constructor(curves: CrownCurves = flameCrown, bowl = 0.55) {
    const crown = [-1, 0];
    let x = -1;
    let y = 0;
    for (const [x1, y1, x2, y2, x3, y3] of curves) {
      cubic(crown, x, y, x1, y1, x2, y2, x3, y3, 48);
      x = x3;
      y = y3;
    }
    this.crown = coverageTexture(crown, crownPx.width, crownPx.height, -crownSpan, crownSpan, -1, 0);
    // The curve's deepest point is half its control's depth; a texel row more keeps its edge.
    this.bowlDepth = 0.5 * bowl * (1 + 1 / bowlPx.height);
    const outline = [1, 0];
    for (let i = 1; i <= 32; i += 1) {
      const t = i / 32;
      outline.push((1 - t) * (1 - t) - t * t, 2 * (1 - t) * t * bowl);
    }
    this.bowl = coverageTexture(outline, bowlPx.width, bowlPx.height, -bowlSpan, bowlSpan, 0, this.bowlDepth);
  }

  /** A flame of half-width `w` and height `height` px, its base at the origin, white tinted `tint`. */
  flame(w: number, height: number, alpha: number, tint: number): Container {
    const shape = new Container();
    const crown = new Sprite({ texture: this.crown, anchor: { x: 0.5, y: 1 } });
    crown.scale.set((2 * crownSpan * w) / crownPx.width, height / crownPx.height);
    const bowl = new Sprite({ texture: this.bowl, anchor: { x: 0.5, y: 0 } });
    bowl.scale.set((2 * bowlSpan * w) / bowlPx.width, (this.bowlDepth * w) / bowlPx.height);
    for (const part of [crown, bowl]) {
      part.tint = tint;
      part.alpha = alpha;
      shape.addChild(part);
    }
    return shape;
  }

  destroy(): void {
    this.crown.destroy(true);
    this.bowl.destroy(true);
  }
}
