in vec2 vTextureCoord;
in vec2 vSurfaceCoord;

out vec4 finalColor;

uniform sampler2D uTexture;
// White where the node shows, clear where it was erased; over the node's local box.
uniform sampler2D uErasure;
// 1 when the colour layer has a base colour.
uniform float uColoured;
uniform vec3 uColour;

void main(void)
{
    vec4 source = texture(uTexture, vTextureCoord);
    vec2 at = clamp(vSurfaceCoord, 0.0, 1.0);
    float kept = texture(uErasure, at).a;
    vec3 colour = source.a > 0.0 ? source.rgb / source.a : vec3(0.0);
    if (uColoured > 0.5) {
        // The chosen colour, darkened where the node itself is dark.
        float lum = dot(colour, vec3(0.299, 0.587, 0.114));
        float t = smoothstep(0.2, 0.92, lum);
        float shade = t < 0.5 ? mix(0.25, 0.7, 2.0 * t) : mix(0.7, 1.0, 2.0 * t - 1.0);
        colour = uColour * shade;
    }
    float alpha = source.a * kept;
    finalColor = vec4(colour * alpha, alpha);
}
