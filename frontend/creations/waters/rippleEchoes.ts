import { lineIndices, StrandMesh, strandReach, type StrandKind } from './strandMesh';
import type { RippleEcho } from './ripplesLayout';

/** Points round each ring's ellipse. */
const ringPoints = 49;
/** Points along a ring's highlight. */
const highlightPoints = 6;
/** What each line of a ring is, as aLine.z. */
const ringLine = { outer: 0, inner: 1, highlight: 2 } as const;

/**
 * An echo's rings spread and fade with a line that thins as it grows, as a
 * touch's rings do (ring k at t = (elapsed - its start) / life: radius
 * max(1, reach x (1 - 0.07 k) x (1 - (1 - t)^2)), alpha min(1, t / 0.08) x
 * (1 - t)^1.5, strength alpha x 0.8 for k > 0 x 0.7 for an echo): the outer
 * ellipse, the inner one and the highlight of rings 0 and 1.
 * aRing: centre, reach, start (ms); aLine: life (ms), k, line, glint;
 * aAt: angle (or the highlight's point, 0 to 5), side (-1 or 1), squash, cap.
 */
const echoKind: StrandKind = {
  name: 'ripple-echoes',
  floats: 12,
  attributes: { aRing: [0, 4], aLine: [4, 4], aAt: [8, 4] },
  vertex: `in vec4 aRing;
in vec4 aLine;
in vec4 aAt;
void hide() {
  gl_Position = vec4(2.0, 2.0, 0.0, 1.0);
  vColour = vec4(0.0);
}
void main() {
  float t = (uElapsed - aRing.w) / aLine.x;
  float k = aLine.y;
  float line = aLine.z;
  if (!(t > 0.0 && t < 1.0)) {
    hide();
    return;
  }
  float r = max(1.0, aRing.z * (1.0 - 0.07 * k) * (1.0 - (1.0 - t) * (1.0 - t)));
  float s = min(1.0, t / 0.08) * pow(1.0 - t, 1.5) * (k > 0.0 ? 0.8 : 1.0) * 0.7;
  if (s < 0.012 || (line == 2.0 && (k > 1.0 || r < 6.0))) {
    hide();
    return;
  }
  float angle = aAt.x;
  float radius = r;
  float width = (1.25 - 0.5 * t) * (k > 0.0 ? 0.85 : 1.0);
  vec3 colour = vec3(0.957, 0.988, 1.0);
  float alpha = 0.62 * s;
  if (line == 1.0) {
    radius = max(0.5, r - 1.7 - 0.05 * r);
    width = 1.5;
    colour = vec3(0.31, 0.624, 0.776);
    alpha = 0.26 * s;
  } else if (line == 2.0) {
    float span = k == 0.0 ? 0.45 : 0.3;
    angle = aLine.w - span + 2.0 * span * aAt.x / ${highlightPoints - 1}.0;
    width = 1.5;
    colour = vec3(1.0);
    alpha = 0.8 * sin(3.14159265 * t) * s;
  }
  float squash = aAt.z;
  vec2 p = aRing.xy + vec2(cos(angle) * radius, sin(angle) * radius * squash);
  vec2 outward = normalize(vec2(squash * cos(angle), sin(angle)));
  vec2 along = vec2(-outward.y, outward.x);
  strandPlace(p + outward * aAt.y * 0.5 * width + along * aAt.w * 0.5 * width, colour, alpha);
}
`,
};

/** Every echo's rings, each its outer and inner ellipse and its highlight, as one mesh. */
export function rippleEchoes(echoes: readonly RippleEcho[], squash: number): StrandMesh | undefined {
  const lines: [RippleEcho, number, number][] = [];
  for (const echo of echoes) for (let k = 0; k < echo.rings; k += 1) for (const line of Object.values(ringLine)) lines.push([echo, k, line]);
  if (lines.length === 0) return undefined;
  const points = ringPoints;
  const vertices = new Float32Array(lines.length * points * 2 * echoKind.floats);
  let n = 0;
  for (const [echo, k, line] of lines) {
    const highlight = line === ringLine.highlight;
    for (let j = 0; j < points; j += 1) {
      // A highlight has fewer points: its last is repeated to fill the line.
      const at = highlight ? Math.min(j, highlightPoints - 1) : (2 * Math.PI * j) / (points - 1);
      const cap = highlight ? (j === 0 ? -1 : j >= highlightPoints - 1 ? 1 : 0) : 0;
      for (const side of [-1, 1]) {
        vertices.set([echo.x, echo.y, echo.reach, echo.bornAt + k * echo.gap, echo.life, k, line, echo.glint, at, side, squash, cap], n);
        n += echoKind.floats;
      }
    }
  }
  // A ring reaches its reach across and its squashed reach up and down, and its line's half-width and cap more.
  const reach = strandReach(echoes.map((e) => [e.x, e.y, e.reach + 2, e.reach * squash + 2] as const));
  return new StrandMesh(echoKind, vertices, lineIndices(lines.length, points), reach);
}
