#version 300 es
in vec4 vColor;
// Past the line's end and across it, px; its half-width; a pixel, px.
in vec4 vEdge;

out vec4 finalColor;

void main(void) {
  // Round ends: within the half-width of the line's end point there.
  float d = length(vec2(max(vEdge.x, 0.0), vEdge.y));
  finalColor = vColor * clamp((vEdge.z - d) / vEdge.w + 0.5, 0.0, 1.0);
}
