import { linesIndices, StrandMesh, strandReach, type StrandKind } from './strandMesh';
import type { DriftPoint, SnowLayout } from './snowLayout';

/** A drift point shows this long after its time and grows over `growMs`, ms; then piles 12% more with time constant `pileMs`. */
export const driftGrowLagMs = 40;
const growMs = 800;
const pileMs = 2500;
const pileShare = 0.12;

/**
 * The drift grows and piles up, placed by its shader: a point grown k (1.12
 * under reduced motion) puts a line's vertex k x (a x up - b x down) off the
 * point along its normal, moved down by dy; a fill's pair are its upper and
 * lower edge, a line's the two sides of its width. uKnobs.x: 1 under reduced motion.
 * aPoint: x, y, nx, ny; aDrift: up, down, time (ms), dy; aMix: a, b, side
 * (-1 or 1 for a line, 0 for a fill), half the line's width; aLook: colour, alpha.
 */
const driftKind: StrandKind = {
  name: 'snow-drift',
  floats: 16,
  attributes: { aPoint: [0, 4], aDrift: [4, 4], aMix: [8, 4], aLook: [12, 4] },
  vertex: `in vec4 aPoint;
in vec4 aDrift;
in vec4 aMix;
in vec4 aLook;
void main() {
  float since = uElapsed - aDrift.z - ${driftGrowLagMs}.0;
  float k = uKnobs.x > 0.5 ? ${1 + pileShare} : since <= 0.0 ? 0.0 : strandEaseOutCubic(since / ${growMs}.0) * (1.0 + ${pileShare} * (1.0 - exp(-since / ${pileMs}.0)));
  vec2 n = aPoint.zw;
  vec2 p = aPoint.xy + n * k * (aMix.x * aDrift.x - aMix.y * aDrift.y) + n * aMix.z * aMix.w + vec2(0.0, aDrift.w);
  // A line shows nothing along points not grown yet.
  strandPlace(p, aLook.rgb, aMix.z != 0.0 && k <= 0.0 ? 0.0 : aLook.a);
}
`,
};

/** One line or fill of the drift: its points, its a and b, dy, half-width (0 for a fill), colour, alpha. */
type DriftLine = readonly [readonly DriftPoint[], number, number, number, number, number, number];

const rgb = (colour: number): [number, number, number] => [((colour >> 16) & 255) / 255, ((colour >> 8) & 255) / 255, (colour & 255) / 255];

/** The drift's shadows, body, outline, highlights and folds in the order they are painted, as one mesh; none for fewer than two points. */
export function snowDrift(layout: SnowLayout): StrandMesh | undefined {
  const drift = layout.drift;
  if (drift.length < 2) return undefined;
  const lines: DriftLine[] = [
    [drift, 0.9, 1.1, 4, 0, 0xaeb8e6, 0.45],
    [drift, 0.95, 1.05, 2, 0, 0xa4b0e2, 0.5],
    [drift, 1, 1, 0, 0, 0xcbd5ef, 1],
    [drift, 1, 0, 0, 0.5, 0xb9c3ea, 0.9],
    [drift, 0, 1, 0, 0.5, 0xb9c3ea, 0.9],
    [drift, 0.85, -0.1, -1, 0, 0xe4eaf8, 0.9],
    [drift, 0.55, -0.25, -2, 0, 0xffffff, 0.85],
  ];
  for (const fold of layout.folds) {
    const run = drift.slice(fold.from, fold.to + 1);
    if (run.length < 2) continue;
    lines.push([run, 0, fold.depth, 0, 0.5, 0x8493d4, 0.45], [run, 0, fold.depth, 1.2, 0.5, 0x7f8fd0, 0.45], [run, 0.6 * fold.depth, 0, 0, 0.5, 0xffffff, 0.7]);
  }
  let count = 0;
  for (const [points] of lines) count += points.length;
  const vertices = new Float32Array(count * 2 * driftKind.floats);
  let n = 0;
  for (const [points, a, b, dy, half, colour, alpha] of lines) {
    for (const p of points) {
      for (const side of [-1, 1]) {
        // A fill's pair: its upper edge (a) and its lower edge (b); a line's: its two sides.
        const mix = half === 0 ? (side < 0 ? [a, 0, 0, 0] : [0, b, 0, 0]) : [a, b, side, half];
        vertices.set([p.x, p.y, p.nx, p.ny, p.up, p.down, p.time, dy, ...mix, ...rgb(colour), alpha], n);
        n += driftKind.floats;
      }
    }
  }
  const reach = strandReach(drift.map((p) => [p.x, p.y, 1.12 * Math.max(p.up, p.down) * 1.1 + 5, 1.12 * Math.max(p.up, p.down) * 1.1 + 5] as const));
  return new StrandMesh(driftKind, vertices, linesIndices(lines.map(([points]) => points.length)), reach);
}
