import { lineIndices, StrandMesh, strandReach, type StrandKind } from './strandMesh';
import type { SeaPoint } from './oceanLayout';

/** The sea's five bands: share of the half-width, padding px, colour, alpha. */
export const seaBands = [
  [1, 7, 0xc2ecec, 0.13],
  [1, 2, 0x92d8d8, 0.2],
  [1, 0, 0x52b4c2, 0.32],
  [0.72, 0, 0x3f90bf, 0.14],
  [0.4, 0, 0x3578b4, 0.08],
] as const;
/** The shore lines along both sides of the band padded by 2 px. */
const shore = { padding: 2, colour: 0xe2f6f6, width: 1.2, alpha: 0.6 } as const;
/** A sample is reached this long after its time and then widens over `widenMs`, ms. */
export const seaReachLagMs = 30;
export const seaWidenMs = 280;

/**
 * The sea's bands heave as a wave runs along them: at a sample reached and
 * widened w (0 to 1) a band's edge lies (half x share x (1 + 0.12 calm
 * amplitude sin(wave - travel)) + padding) x w off the sample along its
 * normal, each side; a shore line straddles an edge. uKnobs: calm, travel
 * (rad), the stroke's time, ms (far on under reduced motion).
 * aPoint: x, y, nx, ny; aSea: half, wave, amplitude, time (ms); aBand: side
 * (-1 or 1), share, padding, across (0 for a fill, -1 or 1 for a shore line's
 * two sides); aLook: colour, alpha.
 */
const seaKind: StrandKind = {
  name: 'ocean-sea',
  floats: 16,
  attributes: { aPoint: [0, 4], aSea: [4, 4], aBand: [8, 4], aLook: [12, 4] },
  vertex: `in vec4 aPoint;
in vec4 aSea;
in vec4 aBand;
in vec4 aLook;
void main() {
  float calm = uKnobs.x;
  float travel = uKnobs.y;
  float now = uKnobs.z;
  float widen = strandEaseOutCubic((now - aSea.w - ${seaReachLagMs}.0) / ${seaWidenMs}.0);
  float heave = 1.0 + 0.12 * calm * aSea.z * sin(aSea.y - travel);
  float w = (aSea.x * aBand.y * heave + aBand.z) * widen;
  vec2 n = aPoint.zw;
  vec2 p = aPoint.xy + n * aBand.x * w + n * aBand.w * ${shore.width / 2};
  // A sample not yet reached shows nothing of its shore lines.
  float shown = aBand.w != 0.0 && now < aSea.w + ${seaReachLagMs}.0 ? 0.0 : aLook.a;
  strandPlace(p, aLook.rgb, shown);
}
`,
};

const rgb = (colour: number): [number, number, number] => [((colour >> 16) & 255) / 255, ((colour >> 8) & 255) / 255, (colour & 255) / 255];

/** Every band of the sea in turn, the shore lines over the band they edge, as one mesh; none for fewer than two samples. */
export function oceanSea(points: readonly SeaPoint[]): StrandMesh | undefined {
  if (points.length < 2) return undefined;
  const lines: [number, number, number, number, number, number][] = [];
  for (const [share, padding, colour, alpha] of seaBands) {
    lines.push([0, share, padding, 0, colour, alpha]);
    if (padding === shore.padding) for (const side of [-1, 1]) lines.push([side, share, padding, 1, shore.colour, shore.alpha]);
  }
  const vertices = new Float32Array(lines.length * points.length * 2 * seaKind.floats);
  let n = 0;
  for (const [side, share, padding, shoreLine, colour, alpha] of lines) {
    for (const p of points) {
      for (const pair of [-1, 1]) {
        // A fill's pair is its two edges; a shore line's pair the two sides of the line along one edge.
        const bandSide = shoreLine ? side : pair;
        const across = shoreLine ? pair : 0;
        vertices.set([p.x, p.y, p.nx, p.ny, p.half, p.wave, p.amplitude, p.time, bandSide, share, padding, across, ...rgb(colour), alpha], n);
        n += seaKind.floats;
      }
    }
  }
  // A band heaves by at most 12% of its half-width past its padding.
  const reach = strandReach(points.map((p) => [p.x, p.y, 1.12 * p.half + 7 + shore.width, 1.12 * p.half + 7 + shore.width] as const));
  return new StrandMesh(seaKind, vertices, lineIndices(lines.length, points.length), reach);
}
