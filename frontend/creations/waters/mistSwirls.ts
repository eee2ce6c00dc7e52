import { lineIndices, StrandMesh, strandReach, type StrandKind } from './strandMesh';
import type { MistSwirl } from './mistLayout';

/** Points along each swirl's spiral, as the view once traced it. */
const spiralPoints = 23;
/** Each swirl is stroked twice: a haze, then a line over it: colour, width. */
const swirlLines = [
  [0xe9f4fa, 3.2],
  [0xffffff, 1],
] as const;

/**
 * The swirls turn inside their flattened spiral: a point at u (0 to 1) of a
 * swirl grown g is at angle phase + 0.5 t + 3 pi u, radius radius x g x
 * (1 - 0.75 u), flattened to half its height; both lines are alpha 0.55 g.
 * aSwirl: centre, radius, phase; aLine: u, side (-1 or 1), half-width, cap
 * (-1 at the start, 1 at the end, else 0); aLook: colour, bornAt (ms).
 */
const swirlKind: StrandKind = {
  name: 'mist-swirls',
  floats: 12,
  attributes: { aSwirl: [0, 4], aLine: [4, 4], aLook: [8, 4] },
  vertex: `in vec4 aSwirl;
in vec4 aLine;
in vec4 aLook;
vec2 swirlAt(float u, float grown) {
  float a = aSwirl.w + 0.5 * uT + 3.0 * 3.14159265 * u;
  float r = aSwirl.z * grown * (1.0 - 0.75 * u);
  return aSwirl.xy + vec2(cos(a) * r, sin(a) * r * 0.5);
}
void main() {
  float grown = strandEaseOutCubic((uElapsed - aLook.w) / 900.0);
  if (grown <= 0.0) {
    gl_Position = vec4(2.0, 2.0, 0.0, 1.0);
    vColour = vec4(0.0);
    return;
  }
  float u = aLine.x;
  float du = 1.0 / ${spiralPoints - 1}.0;
  vec2 p = swirlAt(u, grown);
  vec2 d = swirlAt(min(1.0, u + du), grown) - swirlAt(max(0.0, u - du), grown);
  vec2 along = length(d) > 0.0 ? normalize(d) : vec2(1.0, 0.0);
  p += vec2(-along.y, along.x) * aLine.y * aLine.z + along * aLine.w * aLine.z;
  strandPlace(p, aLook.rgb, 0.55 * grown);
}
`,
};

/** The mist's swirls as one mesh, the haze and the line of each in turn. */
export function mistSwirls(swirls: readonly MistSwirl[]): StrandMesh {
  const lines = swirls.length * swirlLines.length;
  const vertices = new Float32Array(lines * spiralPoints * 2 * swirlKind.floats);
  let n = 0;
  for (const swirl of swirls) {
    for (const [colour, width] of swirlLines) {
      for (let j = 0; j < spiralPoints; j += 1) {
        const cap = j === 0 ? -1 : j === spiralPoints - 1 ? 1 : 0;
        for (const side of [-1, 1]) {
          vertices.set(
            [
              swirl.x,
              swirl.y,
              swirl.radius,
              swirl.phase,
              j / (spiralPoints - 1),
              side,
              width / 2,
              cap,
              ((colour >> 16) & 255) / 255,
              ((colour >> 8) & 255) / 255,
              (colour & 255) / 255,
              swirl.bornAt,
            ],
            n,
          );
          n += swirlKind.floats;
        }
      }
    }
  }
  // A swirl reaches its radius across, half of it up and down, and half the haze's width more.
  const reach = strandReach(swirls.map((s) => [s.x, s.y, s.radius + 2.5, 0.5 * s.radius + 2.5] as const));
  return new StrandMesh(swirlKind, vertices, lineIndices(lines, spiralPoints), reach);
}
