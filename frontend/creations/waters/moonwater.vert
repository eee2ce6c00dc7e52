precision highp float;
in vec4 aLight;
in vec2 aTone;
#include <partVertex>
flat out vec4 vA;
flat out vec4 vStyle;
flat out float vKind;

#include <constants>
const float tau = 6.28;
const float PI = 3.14159265;

void main() {
  if (!partStart(lagMs)) { collapse(); return; }
  float phase = aClock.z;
  float kind = aPart.x;
  bool still = aClock.y == 0.0;
  float breath = still ? 1.0 : 0.85 + 0.15 * sin(1.1 * a + phase * tau);
  vKind = kind;
  vec4 m0 = pathMeasure(base, 0);
  vec4 p0 = pathPoint(base, 0);
  if (kind == 0.0) {
    if (len >= 8.0) { collapse(); return; }
    float o = fract(0.4 * a + phase);
    vec2 radii = vec2(m0.x * 1.3 * o + 1.0, m0.x * o + 0.7);
    vA = vec4(p0.xy, radii);
    vStyle = vec4(210.0 / 255.0, 217.0 / 255.0, 251.0 / 255.0, 0.5 * (1.0 - o) * breath);
    placeCorner(p0.xy - radii, p0.xy + radii, 0.4);
    return;
  }
  vec4 s;
  vec3 sm;
  if (kind == 1.0) {
    if (still) { collapse(); return; }
    float pulses = min(moonwaterMostPulses, 1.0 + floor(len / 260.0));
    if (aPart.y >= pulses) { collapse(); return; }
    float p = mod((aPart.y / pulses) * len + a * 26.0, len + 70.0) - 35.0;
    float j = aPart.z * 7.0;
    float d = p + j;
    if (d < 0.0 || d > len) { collapse(); return; }
    pathSampleAt(base, head, first + d, s, sm);
    float radius = sm.x * 0.5;
    vA = vec4(s.xy, radius, 0.0);
    vStyle = vec4(205.0 / 255.0, 213.0 / 255.0, 251.0 / 255.0, 0.05 * (1.0 - abs(j) / 35.0) * breath);
    placeCorner(s.xy, s.xy, radius);
    return;
  }
  float at = aLight.x;
  float lane = aLight.y;
  float period = aLight.z;
  float lightPhase = aLight.w;
  float size = aTone.x;
  float end = first + len;
  if (kind == 2.0) {
    float t = still ? 0.5 : fract(a / period + lightPhase);
    pathSampleAt(base, head, min(end, first + at + (still ? 0.0 : t * moonwaterGlintDriftPx)), s, sm);
    vec2 c = s.xy + s.zw * lane * sm.x;
    float alpha = 0.6 * sin(t * PI) * breath;
    if (alpha <= 0.0) { collapse(); return; }
    vA = vec4(c, size, 0.0);
    vStyle = vec4(244.0 / 255.0, 242.0 / 255.0, 1.0, alpha);
    placeCorner(c - vec2(size), c + vec2(size), 0.0);
    return;
  }
  if (at > len || (kind == 4.0 && still)) { collapse(); return; }
  pathSampleAt(base, head, min(end, first + at), s, sm);
  vec2 c = s.xy + s.zw * lane * sm.x;
  if (kind == 3.0) {
    float w = max(0.0, sin(a * (tau / period) + lightPhase * tau));
    float alpha = (still ? 0.6 : 0.3 + 0.7 * w * w) * breath;
    vA = vec4(c, size, 0.0);
    vStyle = vec4(1.0, 253.0 / 255.0, 240.0 / 255.0, alpha);
    placeCorner(c, c, size + 0.3);
    return;
  }
  float t = fract(a / period + lightPhase);
  c.y -= t * size;
  float alpha = 0.7 * sin(t * PI) * breath;
  if (alpha <= 0.0) { collapse(); return; }
  vA = vec4(c, 0.9, 0.0);
  vStyle = aTone.y > 0.5 ? vec4(216.0 / 255.0, 232.0 / 255.0, 1.0, alpha) : vec4(244.0 / 255.0, 242.0 / 255.0, 1.0, alpha);
  placeCorner(c, c, 0.9);
}
