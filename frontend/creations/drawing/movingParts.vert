#version 300 es
in vec2 aPosition;
in vec2 aPlace;
in vec2 aDrift;
in vec2 aSway;
in vec4 aColor;
in vec4 aCycle;
in vec4 aWave;
in vec4 aLook;
in vec4 aScale;
in vec4 aShape;
in vec4 aOffset;

out vec4 vColor;
out vec2 vLocal;
out vec4 vShape;

uniform mat3 uProjectionMatrix;
uniform mat3 uWorldTransformMatrix;
uniform vec4 uWorldColorAlpha;
uniform mat3 uTransformMatrix;
uniform vec4 uColor;
uniform float uTime;

const float PI = 3.14159265;

void main(void) {
  // The stroke's animation time, s.
  float a = uTime - aLook.w;
  float k = 0.0;
  bool shown = true;
  if (aCycle.x > 0.0) {
    float t = fract(a / aCycle.x + aCycle.y);
    shown = t >= aCycle.z && t < aCycle.w;
    k = clamp((t - aCycle.z) / max(1e-6, aCycle.w - aCycle.z), 0.0, 1.0);
  }
  float modes = aLook.z;
  float fade = mod(modes, 4.0);
  bool scaleArch = mod(floor(modes / 4.0), 2.0) > 0.5;
  float w = 0.0;
  if (modes >= 8.0) {
    w = sin(aWave.x * a + aWave.y);
    if (aWave.z > 0.0) w = pow(max(0.0, w), aWave.z);
    if (w < aWave.w) shown = false;
  }
  float envelope = fade < 0.5 ? 1.0 : (fade < 1.5 ? sin(PI * k) : 1.0 - k);
  float alpha = aColor.a * envelope * (aLook.x + aLook.y * w);
  float scale = (aScale.x + aScale.y * (scaleArch ? sin(PI * k) : k)) * (1.0 + aScale.z * w);
  vec2 place = aPlace + aDrift * k + aSway * w;
  mat3 model = uWorldTransformMatrix * uTransformMatrix;
  vec2 local;
  if (aScale.w < 0.5) {
    local = aPosition * scale;
    vLocal = vec2(0.0);
    vShape = vec4(0.0);
  } else {
    // An outline drawn here: a quad round it with room for its line and a pixel or two of edge,
    // placed at its offset from the place; a line's end takes its own share of the sway.
    float zoom = max(length(vec2(model[0][0], model[0][1])), 1e-3);
    vec2 radii = aShape.xy * scale + aOffset.zw * w;
    if (aScale.w > 3.5) {
      // A line from its start to radii further: a quad round it with room for its caps.
      vLocal = 0.5 * radii + aPosition * (0.5 * abs(radii) + 0.5 * aShape.z + 2.0 / zoom);
    } else {
      vLocal = aPosition * (radii + aShape.z + 2.0 / zoom);
    }
    local = aOffset.xy * scale + vLocal;
    vShape = vec4(radii, aShape.z, aScale.w);
  }
  if (!shown || alpha <= 0.0 || scale <= 0.0) {
    gl_Position = vec4(2.0, 2.0, 0.0, 1.0);
    vColor = vec4(0.0);
    return;
  }
  gl_Position = vec4((uProjectionMatrix * model * vec3(place + local, 1.0)).xy, 0.0, 1.0);
  vColor = vec4(aColor.rgb * alpha, alpha) * uColor * uWorldColorAlpha;
}
