#version 300 es
in vec4 vColor;
// Past the line's end and across it, px, and its half-width.
in vec3 vEdge;

out vec4 finalColor;

void main(void) {
  // Round ends: within the half-width of the line's end point there. Only there: a pixel the
  // renderer's edge samples cover in part is shaded at its centre, which may lie off the line.
  if (vEdge.x > 0.0 && length(vEdge.xy) > vEdge.z) discard;
  finalColor = vColor;
}
