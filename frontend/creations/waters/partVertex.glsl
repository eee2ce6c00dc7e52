in vec2 aPath;
in vec4 aClock;
in vec4 aPart;
uniform float uTime;
in vec2 aCorner;
#include <pathSamples>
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
