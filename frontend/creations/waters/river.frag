precision highp float;
#include <partFragment>
flat in vec4 vA;
flat in vec4 vB;
flat in vec4 vC;
flat in vec4 vStyle;
flat in vec2 vKind;

void main() {
  vec4 colour = vec4(0.0);
  if (vKind.x == 1.0) {
    colour = over(colour, vStyle.rgb, vStyle.a * lineCover(ellipseDistance(vPos, vA.xy, vA.zw), vKind.y, vPx));
  } else if (vKind.x == 2.0) {
    colour = over(colour, vStyle.rgb, vStyle.a * discCover(length(vPos - vA.xy), vA.z, vPx));
  } else {
    float d = min(min(segmentDistance(vPos, vA.xy, vA.zw), segmentDistance(vPos, vA.zw, vB.xy)), segmentDistance(vPos, vB.xy, vB.zw));
    colour = over(colour, vStyle.rgb, vStyle.a * lineCover(d, vKind.y, vPx));
    if (vC.z > 0.0) colour = over(colour, vec3(240.0, 250.0, 241.0) / 255.0, 0.65 * discCover(length(vPos - vC.xy), vC.z, vPx));
  }
  paint(colour);
}
