#version 300 es
in vec4 vColor;
// Past the line's end and across it, px, and its half-width.
in vec3 vEdge;
// Past the end of the run of the line it lies in, px.
in float vPast;

out vec4 finalColor;

void main(void) {
  // Round ends: within the half-width of the line's end point there. Only there: a pixel the
  // renderer's edge samples cover in part is shaded at its centre, which may lie off the line.
  float past = max(vEdge.x, vPast);
  if (past > 0.0 && length(vec2(past, vEdge.y)) > vEdge.z) discard;
  finalColor = vColor;
}
