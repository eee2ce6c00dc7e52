#version 300 es
in vec2 aPosition;
in vec4 aLine;
in vec4 aColor;
in vec4 aP0;
in vec4 aP1;
in vec4 aP2;
in vec4 aP3;

out vec4 vColor;
out vec3 vEdge;
out float vPast;

uniform mat3 uProjectionMatrix;
uniform mat3 uWorldTransformMatrix;
uniform vec4 uWorldColorAlpha;
uniform mat3 uTransformMatrix;
uniform vec4 uColor;
uniform float uTime;
uniform highp sampler2D uTable;

const float PI = 3.14159265;

// What the kind's placing may set besides: the line's half-width here, px, and how far past
// the end of a run of the line the point lies, px (0 within it), where the line is cut off round.
float lineHalf;
float linePast;

// placePoint(t, point, along, alpha): the kind's own, from aPosition, aP0 to aP3 and aLine.w.
//PLACE_POINT

void main(void) {
  lineHalf = aLine.z;
  linePast = 0.0;
  vec2 point;
  vec2 along;
  float alpha;
  placePoint(uTime, point, along, alpha);
  float len = length(along);
  vec2 dir = len > 1e-6 ? along / len : vec2(1.0, 0.0);
  vec2 across = vec2(-dir.y, dir.x);
  mat3 model = uWorldTransformMatrix * uTransformMatrix;
  // The line's half-width across it and past its ends, edged as the renderer edges triangles, as a Graphics stroke is.
  float reach = lineHalf;
  vec2 place = point + across * aLine.x * reach + dir * aLine.y * reach;
  vEdge = vec3(abs(aLine.y) * reach, aLine.x * reach, lineHalf);
  vPast = linePast;
  if (alpha <= 0.0) {
    gl_Position = vec4(2.0, 2.0, 0.0, 1.0);
    vColor = vec4(0.0);
    return;
  }
  gl_Position = vec4((uProjectionMatrix * model * vec3(place, 1.0)).xy, 0.0, 1.0);
  float a = aColor.a * alpha;
  vColor = vec4(aColor.rgb * a, a) * uColor * uWorldColorAlpha;
}
