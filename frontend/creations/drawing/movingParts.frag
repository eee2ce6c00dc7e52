#version 300 es
in vec4 vColor;
in vec2 vLocal;
in vec4 vShape;

out vec4 finalColor;

/** How much of a pixel lies within `inside` px of an edge (positive inside). */
float cover(float inside, float px) {
  return clamp(inside / px + 0.5, 0.0, 1.0);
}

void main(void) {
  if (vShape.w < 0.5) {
    finalColor = vColor;
    return;
  }
  float px = max(length(fwidth(vLocal)) * 0.7071, 1e-4);
  float halfLine = vShape.z * 0.5;
  float c;
  if (vShape.w > 3.5) {
    // A round-capped line from (0, 0) to vShape.xy.
    vec2 d = vShape.xy;
    float k = clamp(dot(vLocal, d) / max(dot(d, d), 1e-6), 0.0, 1.0);
    c = cover(halfLine - length(vLocal - d * k), px);
  } else if (vShape.w < 1.5 || vShape.w > 2.5) {
    // Distance to the ellipse, to first order.
    vec2 r = max(vShape.xy, vec2(1e-3));
    vec2 q = vLocal / r;
    float l = length(q);
    float d = (l - 1.0) * l / max(length(q / r), 1e-4);
    // A ring covers its line round the ellipse; a disc everything inside it.
    c = vShape.w < 1.5 ? cover(halfLine - abs(d), px) : cover(-d, px);
  } else {
    vec2 p = abs(vLocal);
    float s = vShape.x;
    float across = cover(halfLine - p.y, px) * cover(s - p.x, px);
    float down = cover(halfLine - p.x, px) * cover(s - p.y, px);
    c = max(across, down);
  }
  finalColor = vColor * c;
}
