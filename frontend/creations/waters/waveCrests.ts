import { mixColour } from '../drawing/mixColour';
import { lineIndices, StrandMesh, strandReach, type StrandKind } from './strandMesh';
import type { StripPoint, WavesLayout } from './wavesLayout';

/** Points along each line of a crest. */
const linePoints = 16;
/** A crest fades in over this long after its time, ms. */
export const crestFadeMs = 550;

/** A crest's lines in the order they are painted: [colour, width, alpha]; the body (first) is a fill, its width 0. */
const crestLines: readonly (readonly [number, number, number])[] = [
  [-1, 0, 0.85],
  [0x3f86bd, 0.8, 0.35],
  [0x3f86bd, 0.8, 0.35],
  [0x3f86bd, 0.8, 0.35],
  [0xf7fdfb, 3, 0.95],
  [0x86c9d6, 0.8, 0.8],
  [0xe6f8f6, 1.4, 0.6],
  ...[0, 1, 2, 3, 4, 5].flatMap((k) => [[0xf7fdfb, 1, 0.7 * (1 - 0.1 * k)] as const, [0xffffff, 1.8, 0.8] as const]),
];

/**
 * A side view of a curling wave standing on the strip, breaking in a cycle
 * of the period shifted by its lag: at cycle fraction c it stands lift high
 * and curls curl far (and spills), as crestShape in WavesView says; the
 * body is filled between its back (a cubic from the back foot to the tip)
 * and its front (the lip's two quadratics from the front foot), and face
 * lines, the foam lip, its outline, the curl line and, while it spills, six
 * foam arcs and flecks are stroked over it. uKnobs: the period (s), 1 under
 * reduced motion.
 * aCrest: x, base, height, facing; aMore: slope, lag, time (ms), line (0 the
 * body, then 1 to 18 as painted); aAt: u (0 to 1), side (-1 or 1), half-width,
 * cap; aLook: colour, alpha.
 */
const crestKind: StrandKind = {
  name: 'wave-crests',
  floats: 16,
  attributes: { aCrest: [0, 4], aMore: [4, 4], aAt: [8, 4], aLook: [12, 4] },
  vertex: `in vec4 aCrest;
in vec4 aMore;
in vec4 aAt;
in vec4 aLook;
float lift;
float curl;
float spill;
float f;
float w;
float h;
float tipX;
float tipY;
float lipX;
float lipY;
float smooth01(float k) {
  float c = clamp(k, 0.0, 1.0);
  return c * c * (3.0 - 2.0 * c);
}
void shapeAt(float c) {
  if (c < 0.3) {
    lift = mix(0.35, 1.0, smooth01(c / 0.3));
    curl = mix(0.12, 0.5, smooth01(c / 0.3));
    spill = 0.0;
  } else if (c < 0.62) {
    lift = 1.0;
    curl = mix(0.5, 1.0, smooth01((c - 0.3) / 0.32));
    spill = 0.0;
  } else if (c < 0.76) {
    lift = 1.0;
    curl = 1.0;
    spill = 0.0;
  } else if (c < 0.92) {
    lift = mix(1.0, 0.75, smooth01((c - 0.76) / 0.16));
    curl = mix(1.0, 0.22, smooth01((c - 0.76) / 0.16));
    spill = (c - 0.76) / 0.16;
  } else {
    lift = mix(0.75, 0.35, smooth01((c - 0.92) / 0.08));
    curl = mix(0.22, 0.12, smooth01((c - 0.92) / 0.08));
    spill = 1.0 - (c - 0.92) / 0.08;
  }
}
vec2 feetAt(float dx) {
  return vec2(aCrest.x + dx, aCrest.y + dx * aMore.x);
}
vec2 quad(vec2 a, vec2 b, vec2 c, float s) {
  return mix(mix(a, b, s), mix(b, c, s), s);
}
vec2 cubic(vec2 a, vec2 b, vec2 c, vec2 d, float s) {
  return mix(quad(a, b, c, s), quad(b, c, d, s), s);
}
/* The point at u of line n; side picks the body's back (-1) or front (1). */
vec2 lineAt(float n, float u, float side) {
  vec2 tip = vec2(tipX, tipY);
  vec2 lip = vec2(lipX, lipY);
  if (n == 0.0) {
    if (side < 0.0) return cubic(feetAt(-f * w), feetAt(-0.4 * f * w) - vec2(0.0, 0.2 * h), vec2(tipX - 0.35 * f * w, tipY), tip, u);
    if (u < 0.5) return quad(feetAt(0.45 * f * w), vec2(tipX + 0.05 * f * w, tipY + 0.4 * h), lip, 2.0 * u);
    return quad(lip, vec2(lipX + 4.0 * f, tipY + 2.0), tip, 2.0 * u - 1.0);
  }
  if (n <= 3.0) {
    float k = n / 4.0;
    vec2 a = feetAt(-f * w * (1.0 - k) * 0.7) - vec2(0.0, 0.1 * h * k);
    return quad(a, vec2(tipX - f * w * 0.2 * (1.0 - k), tipY + h * (0.25 + 0.15 * n)), vec2(tipX - 3.0 * f * n, tipY + 0.3 * h * k), u);
  }
  if (n == 4.0) return quad(vec2(tipX - 0.3 * f * w, tipY + 2.0), vec2(tipX, tipY - 1.0), lip, u);
  if (n == 5.0) return quad(vec2(tipX - 0.3 * f * w, tipY + 3.5), vec2(tipX, tipY + 0.5), vec2(lipX, lipY + 1.5), u);
  if (n == 6.0) return quad(vec2(tipX - 0.15 * f * w, tipY + 0.15 * h), vec2(tipX + 0.05 * f * w, tipY + 0.3 * h), vec2(tipX - 2.0 * f, tipY + 0.5 * h), u);
  float k = floor((n - 7.0) / 2.0);
  float reach = (0.3 + 0.12 * k) * w * spill;
  vec2 at = vec2(lipX + f * reach, lipY + h * 0.5 * spill * (0.4 + 0.1 * k));
  if (mod(n - 7.0, 2.0) < 0.5) {
    float r = 2.0 + 0.8 * k;
    float a = 3.14159265 * (1.0 + u);
    return at + r * vec2(cos(a), sin(a));
  }
  return vec2(at.x + f * 3.0 * sin(uT * 3.0 + k), at.y - 4.0 - 2.0 * k * spill);
}
void main() {
  bool reduced = uKnobs.y > 0.5;
  float fade = reduced ? 1.0 : clamp((uElapsed - aMore.z) / ${crestFadeMs}.0, 0.0, 1.0);
  float lag = aMore.y;
  float c = reduced ? mod(0.55 + lag, 1.0) : fract(uT / uKnobs.x - lag);
  shapeAt(c);
  float n = aMore.w;
  f = aCrest.w;
  w = aCrest.z * 0.9;
  h = aCrest.z * lift;
  tipX = aCrest.x + f * w * 0.35 * curl;
  tipY = aCrest.y - h;
  lipX = tipX + f * w * 0.3 * curl;
  lipY = tipY + h * 0.35 * curl;
  float alpha = aLook.a * fade * (n == 6.0 ? curl : 1.0);
  if (fade <= 0.0 || (n >= 7.0 && spill <= 0.0)) {
    gl_Position = vec4(2.0, 2.0, 0.0, 1.0);
    vColour = vec4(0.0);
    return;
  }
  float u = aAt.x;
  if (n == 0.0) {
    strandPlace(lineAt(n, u, aAt.y), aLook.rgb, alpha);
    return;
  }
  float du = 1.0 / ${linePoints - 1}.0;
  vec2 p = lineAt(n, u, 0.0);
  vec2 d = lineAt(n, min(1.0, u + du), 0.0) - lineAt(n, max(0.0, u - du), 0.0);
  vec2 along = length(d) > 1e-4 ? normalize(d) : vec2(1.0, 0.0);
  strandPlace(p + vec2(-along.y, along.x) * aAt.y * aAt.z + along * aAt.w * aAt.z, aLook.rgb, alpha);
}
`,
};

const rgb = (colour: number): [number, number, number] => [((colour >> 16) & 255) / 255, ((colour >> 8) & 255) / 255, (colour & 255) / 255];

/**
 * Where a crest stands: its foot point x and the height of the strip's
 * surface there, and the surface's slope, on which its feet stand at
 * x + dx, base + dx x slope: the back foot at dx = -0.9 x height x facing,
 * the front foot at 0.45 x 0.9 x height x facing.
 */
export function crestStance(layout: WavesLayout, index: number): { x: number; base: number; slope: number } {
  const p: StripPoint = layout.strip[layout.crests[index]!.at]!;
  return { x: p.x, base: p.y - p.depth * 0.3, slope: Math.min(1, Math.max(-1, -p.nx / Math.max(0.2, p.ny))) };
}

/** Every crest of the waves as one mesh, in the order they are painted; none without crests. */
export function waveCrests(layout: WavesLayout): StrandMesh | undefined {
  const { crests } = layout;
  if (crests.length === 0) return undefined;
  const vertices = new Float32Array(crests.length * crestLines.length * linePoints * 2 * crestKind.floats);
  let n = 0;
  const boxes: [number, number, number, number][] = [];
  crests.forEach((crest, i) => {
    const { x, base, slope } = crestStance(layout, i);
    const body = rgb(mixColour(0x5cbfc6, 0x5aa6d6, crest.tone));
    crestLines.forEach(([colour, width, alpha], line) => {
      const look = line === 0 ? body : rgb(colour);
      for (let j = 0; j < linePoints; j += 1) {
        const cap = line === 0 ? 0 : j === 0 ? -1 : j === linePoints - 1 ? 1 : 0;
        for (const side of [-1, 1]) {
          vertices.set([x, base, crest.height, crest.facing, slope, crest.lag, crest.time, line, j / (linePoints - 1), side, width / 2, cap, ...look, alpha], n);
          n += crestKind.floats;
        }
      }
    });
    // A crest reaches its width back and forth, its height and spill over its base, and its slope's rise.
    const w = 0.9 * crest.height;
    boxes.push([x, base - 0.5 * crest.height, 1.6 * w + 8, 1.5 * crest.height + w + 12]);
  });
  return new StrandMesh(crestKind, vertices, lineIndices(crests.length * crestLines.length, linePoints), strandReach(boxes));
}
