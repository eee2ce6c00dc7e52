import { pathGlsl } from './pathTexture';

/**
 * GLSL shared by the shaders that draw moving parts along a path: the vertex
 * inputs every such part has, the corner of its quad, and the coverage of
 * antialiased lines, discs and rings in screen pixels (a box filter one pixel
 * wide, as the canvas's multisampling gives the tessellated shapes).
 */

/**
 * Vertex inputs and outputs common to the part shaders; each part is one quad.
 * Every part record starts alike: aPath (first texel, sample count), aClock
 * (the stroke's start on the batch clock in s, motion 1 or 0 under reduced
 * motion, phase, speed in px/s), aPart (kind, index, two values of its own).
 */
export const partVertexGlsl = /* glsl */ `
in vec2 aPath;
in vec4 aClock;
in vec4 aPart;
uniform float uTime;
in vec2 aCorner;
${pathGlsl}
uniform mat3 uProjectionMatrix;
uniform mat3 uWorldTransformMatrix;
uniform vec4 uWorldColorAlpha;
uniform mat3 uTransformMatrix;
uniform vec4 uColor;

out vec2 vPos;
flat out float vPx;
flat out vec4 vTint;

/* Places this vertex at its corner of the box lo..hi widened by the line half-width and a pixel of antialiasing. */
void placeCorner(vec2 lo, vec2 hi, float halfWidth) {
  mat3 m = uWorldTransformMatrix * uTransformMatrix;
  float scale = max(1e-6, length(m[0].xy));
  vPx = 1.0 / scale;
  vec2 grow = vec2(halfWidth + 1.5 * vPx);
  vPos = mix(lo - grow, hi + grow, aCorner);
  gl_Position = vec4((uProjectionMatrix * m * vec3(vPos, 1.0)).xy, 0.0, 1.0);
  vTint = uColor * uWorldColorAlpha;
}

/* The stroke's path and clock, read by partStart. */
int base;
int count;
/* Elapsed stroke time (ms), animation time (s, 0 under reduced motion). */
float r;
float a;
/* The last sample shown, the first sample's distance and the shown length (px). */
int head;
float first;
float len;

/* Reads the record's path and clock; false while no sample is shown yet (samples show lag ms after their time). */
bool partStart(float lag) {
  base = int(aPath.x + 0.5);
  count = int(aPath.y + 0.5);
  r = (uTime - aClock.x) * 1000.0;
  a = aClock.y * r / 1000.0;
  head = pathShownUpTo(base, count, r, lag);
  if (head < 0) return false;
  first = pathMeasure(base, 0).y;
  len = pathMeasure(base, head).y - first;
  return true;
}

/* A part with nothing to show: every corner on one point. */
void collapse() {
  vPos = vec2(0.0);
  vPx = 1.0;
  vTint = vec4(0.0);
  gl_Position = vec4(2.0, 2.0, 0.0, 1.0);
}
`;

/** Coverage helpers of the fragment shaders; distances are in world px, `px` world px per screen pixel. */
export const partFragmentGlsl = /* glsl */ `
in vec2 vPos;
flat in float vPx;
flat in vec4 vTint;
out vec4 finalColor;

/* Share of a pixel d px from a line's centre covered by a line w px wide. */
float lineCover(float d, float w, float px) {
  float dd = d / px;
  float h = 0.5 * w / px;
  return clamp(min(h, dd + 0.5) - max(-h, dd - 0.5), 0.0, 1.0);
}
/* Share of a pixel d px from a disc's centre covered by a disc of radius r. */
float discCover(float d, float r, float px) {
  return clamp((r - d) / px + 0.5, 0.0, 1.0);
}
float segmentDistance(vec2 p, vec2 a, vec2 b) {
  vec2 ab = b - a;
  float len2 = dot(ab, ab);
  float t = len2 > 0.0 ? clamp(dot(p - a, ab) / len2, 0.0, 1.0) : 0.0;
  return length(p - a - ab * t);
}
/* Distance from p to an ellipse's outline of radii r round c (first order). */
float ellipseDistance(vec2 p, vec2 c, vec2 r) {
  vec2 q = (p - c) / r;
  float k = length(q);
  float g = length((p - c) / (r * r));
  return g > 0.0 ? abs(k * (k - 1.0) / g) : min(r.x, r.y);
}
/* Writes the part's premultiplied colour, tinted by its layer; nothing where it is clear. */
void paint(vec4 colour) {
  if (colour.a <= 0.0) discard;
  finalColor = colour * vTint;
}
/* Paints colour c with alpha a over the premultiplied colour under it. */
vec4 over(vec4 under, vec3 c, float a) {
  return vec4(c * a, a) + under * (1.0 - a);
}
`;

/** The attributes every part record starts with (floats 0 to 9), as partVertexGlsl reads them. */
export const partHeadAttributes = { aPath: [0, 2], aClock: [2, 4], aPart: [6, 4] } as const;
