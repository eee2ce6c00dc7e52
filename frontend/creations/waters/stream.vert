precision highp float;
in vec4 aDetail;
in vec4 aPlace;
#include <partVertex>
flat out vec4 vA;
flat out vec4 vB;
flat out vec4 vStyle;
flat out float vKind;

#include <constants>
const float tau = 6.28;

void disc(vec2 c, float radius, vec3 colour, float alpha) {
  vA = vec4(c, radius, 0.0);
  vStyle = vec4(colour, alpha);
  placeCorner(c, c, radius);
}

void main() {
  if (!partStart(lagMs)) { collapse(); return; }
  float phase = aClock.z;
  float kind = aPart.x;
  float k = aPart.y;
  vKind = kind;
  if (kind == 0.0) {
    float o = fract(a * 0.4 + phase + k / 2.0);
    vec2 radii = aPlace.z * vec2(1.0, 0.7) * (0.3 + 0.7 * o);
    vA = vec4(aPlace.xy, radii);
    vB = vec4(0.8, 0.0, 0.0, 0.0);
    vStyle = vec4(232.0 / 255.0, 249.0 / 255.0, 1.0, 0.5 * (1.0 - o));
    placeCorner(aPlace.xy - radii, aPlace.xy + radii, 0.4);
    return;
  }
  if (kind == 1.0) {
    float o = fract(a * 0.5 + phase * 3.0 + k / 3.0);
    vec2 c = aPlace.xy + vec2((k - 1.0) * aPlace.z * 0.35, -o * aPlace.z * 0.6);
    disc(c, 0.9 + 0.4 * k, vec3(232.0 / 255.0, 249.0 / 255.0, 1.0), 0.7 * (1.0 - o));
    return;
  }
  if (kind == 5.0) {
    if (r < aPlace.w) { collapse(); return; }
    float side = k;
    float t = fract(a * 0.8 + (side + 1.0) * 0.25);
    vec2 d = aDetail.xy;
    float size = aPlace.z;
    vec2 end = aPlace.xy + d * size * 4.0 + vec2(-d.y, d.x) * side * size * 1.6;
    disc(mix(aPlace.xy, end, t), 0.8, vec3(1.0), 0.7 * (1.0 - t));
    return;
  }
  if (kind == 6.0) {
    vec4 lastPoint = pathPoint(base, count - 1);
    float since = r - (pathMeasure(base, count - 1).z + lagMs);
    if (aClock.y == 0.0 || since < 0.0 || since >= splashMs) { collapse(); return; }
    float t = since / splashMs;
    float angle = phase * tau + k * 2.1;
    vec2 c = lastPoint.xy + vec2(cos(angle) * 6.0 * t, sin(angle) * 6.0 * t - 4.0 * t);
    disc(c, 1.2 * (1.0 - t), vec3(232.0 / 255.0, 249.0 / 255.0, 1.0), 0.7 * (1.0 - t));
    return;
  }
  float rep = k;
  float speed = kind == 2.0 ? 1.0 : kind == 3.0 ? 0.85 : 0.35;
  float rate = aDetail.z;
  float t = fract(aDetail.x + a * aClock.w * rate * speed / periodPx);
  float at = (rep + t) * periodPx;
  if (at > len) { collapse(); return; }
  float fade = min(min(1.0, t / 0.15), min((1.0 - t) / 0.15, (len - at) / 12.0));
  if (fade <= 0.0) { collapse(); return; }
  vec4 s;
  vec3 sm;
  pathSampleAt(base, head, first + at, s, sm);
  float lane = (fract(aDetail.y + 0.6180339887 * rep) * 1.6 - 0.8) * sm.x;
  vec2 c = s.xy + s.zw * lane;
  float extent = aPart.z;
  if (kind == 2.0) {
    vec2 tangent = vec2(s.w, -s.z);
    float wave = sin(a * 3.0 + aDetail.w * tau) * 1.2;
    vA = vec4(c, tangent);
    vB = vec4(extent / 2.0, wave, s.zw);
    bool light = aPart.w > 0.5;
    vStyle = light ? vec4(246.0 / 255.0, 253.0 / 255.0, 1.0, 0.62 * fade) : vec4(111.0 / 255.0, 186.0 / 255.0, 214.0 / 255.0, 0.3 * fade);
    placeCorner(c - vec2(extent / 2.0 + 1.2), c + vec2(extent / 2.0 + 1.2), 0.5);
    return;
  }
  if (kind == 3.0) {
    vA = vec4(c, extent, 0.0);
    vStyle = vec4(1.0, 1.0, 1.0, fade);
    placeCorner(c, c, extent + 0.25);
    return;
  }
  float bright = pow(max(0.0, sin(a * (2.2 + 1.5 * rate) + aDetail.w * tau)), 6.0) * fade * (aClock.y == 0.0 ? 0.5 : 1.0);
  if (bright <= 0.01) { collapse(); return; }
  vA = vec4(c, extent, 0.0);
  vStyle = vec4(1.0, 1.0, 1.0, bright);
  placeCorner(c, c, extent + 0.4);
}
