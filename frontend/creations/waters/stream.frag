precision highp float;
#include <partFragment>
flat in vec4 vA;
flat in vec4 vB;
flat in vec4 vStyle;
flat in float vKind;

const vec3 foam = vec3(232.0 / 255.0, 249.0 / 255.0, 1.0);

void main() {
  vec4 colour = vec4(0.0);
  vec2 p = vPos;
  if (vKind == 0.0) {
    colour = over(colour, vStyle.rgb, vStyle.a * lineCover(ellipseDistance(p, vA.xy, vA.zw), vB.x, vPx));
  } else if (vKind == 2.0) {
    /* A quadratic curve from -h to h along the tangent, its middle raised by half the wave along the normal. */
    vec2 q = p - vA.xy;
    float u = dot(q, vA.zw);
    float v = dot(q, vB.zw);
    float h = vB.x;
    float d;
    if (abs(u) <= h) {
      float f = 0.5 * vB.y * (1.0 - (u / h) * (u / h));
      float slope = -vB.y * u / (h * h);
      d = abs(v - f) / sqrt(1.0 + slope * slope);
    } else {
      d = length(vec2(abs(u) - h, v));
    }
    colour = over(colour, vStyle.rgb, vStyle.a * lineCover(d, 1.0, vPx));
  } else if (vKind == 3.0) {
    float e = vA.z;
    float d = length(p - vA.xy);
    colour = over(colour, foam, 0.55 * vStyle.a * discCover(d, e, vPx));
    colour = over(colour, vec3(1.0), 0.7 * vStyle.a * lineCover(abs(d - e), 0.5, vPx));
    colour = over(colour, vec3(1.0), 0.8 * vStyle.a * discCover(length(p - vA.xy + 0.35 * e), 0.3 * e, vPx));
  } else if (vKind == 4.0) {
    vec2 q = abs(p - vA.xy);
    float e = vA.z;
    float hBar = lineCover(q.y, 0.8, vPx) * clamp((e - q.x) / vPx + 0.5, 0.0, 1.0);
    float vBar = lineCover(q.x, 0.8, vPx) * clamp((e - q.y) / vPx + 0.5, 0.0, 1.0);
    colour = over(colour, vStyle.rgb, vStyle.a * hBar);
    colour = over(colour, vStyle.rgb, vStyle.a * vBar);
  } else {
    colour = over(colour, vStyle.rgb, vStyle.a * discCover(length(p - vA.xy), vA.z, vPx));
  }
  paint(colour);
}
