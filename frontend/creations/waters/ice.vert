precision highp float;
in vec4 aGlint;
#include <partVertex>
flat out vec4 vA;
flat out vec4 vStyle;
flat out float vKind;

#include <constants>
const float PI = 3.14159265;

/* Places this vertex at its corner of the box lo..hi, not widened: the multisampling shades its edges. */
void placeBox(vec2 lo, vec2 hi) {
  mat3 m = uWorldTransformMatrix * uTransformMatrix;
  vPx = 1.0 / max(1e-6, length(m[0].xy));
  vPos = mix(lo, hi, aCorner);
  gl_Position = vec4((uProjectionMatrix * m * vec3(vPos, 1.0)).xy, 0.0, 1.0);
  vTint = uColor * uWorldColorAlpha;
}

void main() {
  if (!partStart(lagMs) || len <= 0.0) { collapse(); return; }
  bool still = aClock.y == 0.0;
  float kind = aPart.x;
  float k = aPart.y;
  vKind = kind;
  vec4 s;
  vec3 sm;
  if (kind == 0.0) {
    float w = max(0.0, sin(iceGlintRate * a + aGlint.z));
    float bright = still ? iceGlintStill : w * w;
    if (bright < iceGlintCutoff) { collapse(); return; }
    pathSampleAt(base, head, first + mod(aGlint.x + a * aGlint.y, len), s, sm);
    vec2 c = s.xy + s.zw * aGlint.w * sm.x;
    vec2 arm = k == 0.0 ? vec2(iceGlintArmPx, iceGlintHalfWidthPx) : vec2(iceGlintHalfWidthPx, iceGlintArmPx);
    vStyle = vec4(1.0, 1.0, 1.0, iceGlintAlpha * bright);
    placeBox(c - arm, c + arm);
    return;
  }
  float d = mod(a * iceSheenPxPerS, len + iceSheenRunPx) - iceSheenRunPx + iceSheenStepPx * k;
  float alpha = iceSheenAlpha * sin(k / iceSheenSteps * PI);
  if (still || d < 0.0 || d > len) { collapse(); return; }
  pathSampleAt(base, head, first + d, s, sm);
  float radius = iceSheenRadius * sm.x;
  vA = vec4(s.xy, radius, 0.0);
  vStyle = vec4(1.0, 1.0, 1.0, alpha);
  placeCorner(s.xy, s.xy, radius);
}
