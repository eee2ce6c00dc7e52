precision highp float;
#include <partFragment>
#include <constants>
flat in vec4 vA;
flat in vec4 vStyle;
flat in float vKind;

void main() {
  vec4 colour = vec4(0.0);
  vec2 p = vPos;
  if (vKind == 0.0) {
    colour = over(colour, vStyle.rgb, vStyle.a * lineCover(ellipseDistance(p, vA.xy, vA.zw), 0.8, vPx));
  } else if (vKind == 2.0) {
    // A moon glint: inside its disc and outside the cut disc.
    float e = vA.z;
    float disc = discCover(length(p - vA.xy), e, vPx);
    float cut = discCover(length(p - vA.xy - vec2(moonwaterCutOffset * e, 0.0)), moonwaterCutRadius * e, vPx);
    colour = over(colour, vStyle.rgb, vStyle.a * max(0.0, disc - cut));
  } else if (vKind == 3.0) {
    vec2 q = abs(p - vA.xy);
    float e = vA.z;
    float hBar = lineCover(q.y, 0.6, vPx) * clamp((e - q.x) / vPx + 0.5, 0.0, 1.0);
    float vBar = lineCover(q.x, 0.6, vPx) * clamp((e - q.y) / vPx + 0.5, 0.0, 1.0);
    colour = over(colour, vStyle.rgb, 0.8 * vStyle.a * hBar);
    colour = over(colour, vStyle.rgb, 0.8 * vStyle.a * vBar);
    colour = over(colour, vStyle.rgb, vStyle.a * discCover(length(p - vA.xy), 0.7, vPx));
  } else {
    colour = over(colour, vStyle.rgb, vStyle.a * discCover(length(p - vA.xy), vA.z, vPx));
  }
  paint(colour);
}
