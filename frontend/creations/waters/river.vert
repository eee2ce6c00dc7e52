in vec4 aDrop;
in vec2 aDropTime;
#include <partVertex>
flat out vec4 vA;
flat out vec4 vB;
flat out vec4 vC;
flat out vec4 vStyle;
flat out vec2 vKind;

const float lagMs = 35.0;
const float growMs = 250.0;

float shownRadius(float radius, float r, float time) {
  float g = clamp((r - time - lagMs) / growMs, 0.0, 1.0);
  return radius * (1.0 - pow(1.0 - g, 3.0));
}

void main() {
  if (!partStart(lagMs)) { collapse(); return; }
  float phase = aClock.z;
  float kind = aPart.x;
  float k = aPart.y;
  float size = aPart.z;
  vec4 m0 = pathMeasure(base, 0);
  vKind = vec2(kind, 0.0);
  if (kind == 1.0) {
    float n = max(1.0, ceil(size * size));
    if (len >= 8.0 || k >= n) { collapse(); return; }
    float o = fract(0.4 * a + phase);
    float big = 0.75 * shownRadius(m0.x, r, m0.z);
    float rr = min(big, big / size);
    float reach = sqrt(k / n) * max(0.0, big - rr);
    float angle = 2.4 * k + phase;
    vec2 c = pathPoint(base, 0).xy + vec2(cos(angle), sin(angle)) * reach;
    vec2 radii = vec2(max(0.1, rr * o), max(0.1, 0.7 * rr * o));
    vA = vec4(c, radii);
    vStyle = vec4(229.0, 245.0, 238.0, 0.55 * (1.0 - o) * 255.0) / 255.0;
    vKind.y = 0.8;
    placeCorner(c - radii, c + radii, 0.4);
    return;
  }
  if (len < 8.0) { collapse(); return; }
  if (kind == 2.0) {
    float t = (r - aDropTime.x) / 650.0;
    if (aClock.y == 0.0 || t < 0.0 || t > 1.0) { collapse(); return; }
    float e = 1.0 - (1.0 - t) * (1.0 - t);
    vec2 c = aDrop.xy + aDrop.zw * e + vec2(0.0, 8.0 * t * t);
    float radius = aDropTime.y * (1.0 - 0.5 * t);
    vA = vec4(c, radius, 0.0);
    vStyle = vec4(118.0 / 255.0, 176.0 / 255.0, 196.0 / 255.0, 0.65 * (1.0 - t));
    placeCorner(c, c, radius);
    return;
  }
  float b = min(36.0, max(2.0, floor(len / 28.0)));
  float n = min(256.0, floor(b * max(1.0, size) + 0.5));
  if (k >= n) { collapse(); return; }
  float p = mod((k / n + phase) * len + a * aClock.w, len);
  float lateral = 0.55 * sin(2.39 * k + 8.0 * phase);
  float l = min(10.0 + 3.0 * mod(k, 4.0), len - p);
  vec4 u;
  vec3 um;
  pathSampleAt(base, head, first + p, u, um);
  float d = shownRadius(um.x, r, um.z) * (lateral + 0.06 * sin(p / 40.0 - a));
  vec4 s;
  vec3 sm;
  vec2 pts[4];
  for (int j = 0; j < 4; j++) {
    pathSampleAt(base, head, first + p + l * float(j) / 3.0, s, sm);
    pts[j] = s.xy + u.zw * d;
  }
  vA = vec4(pts[0], pts[1]);
  vB = vec4(pts[2], pts[3]);
  bool dark = mod(k, 3.0) < 0.5;
  float alpha = 0.36 + 0.08 * sin(1.4 * a + k);
  vStyle = dark ? vec4(67.0 / 255.0, 140.0 / 255.0, 164.0 / 255.0, alpha) : vec4(230.0 / 255.0, 247.0 / 255.0, 242.0 / 255.0, alpha);
  vKind.y = dark ? 0.7 : 1.1;
  vec2 lo = min(min(pts[0], pts[1]), min(pts[2], pts[3]));
  vec2 hi = max(max(pts[0], pts[1]), max(pts[2], pts[3]));
  vC = vec4(0.0, 0.0, -1.0, 0.0);
  if (dark) {
    vec2 dot = u.xy + u.zw * um.x * lateral;
    vC = vec4(dot, 1.1, 0.0);
    lo = min(lo, dot - 1.1);
    hi = max(hi, dot + 1.1);
  }
  placeCorner(lo, hi, 0.6);
}
