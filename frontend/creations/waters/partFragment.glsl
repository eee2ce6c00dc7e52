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
