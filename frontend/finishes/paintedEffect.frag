in vec2 vTextureCoord;
in vec2 vTexel;

out vec4 finalColor;

uniform sampler2D uTexture;
uniform vec4 uInputClamp;
// Where the effect was painted, over the world's rectangle.
uniform sampler2D uMask;
// Filter texture coordinates to world pixels, and back.
uniform mat3 uMap;
uniform mat3 uUnmap;
uniform vec2 uWorldSize;
uniform vec2 uDirection;
// Screen pixels per world pixel.
uniform float uDensity;
uniform float uMode;
uniform float uTime;

const vec3 luma = vec3(0.2126, 0.7152, 0.0722);

vec4 at(vec2 uv)
{
    return texture(uTexture, clamp(uv, uInputClamp.xy, uInputClamp.zw));
}

vec4 blurred(vec2 uv, vec2 d)
{
    vec4 sum = 0.2 * at(uv);
    sum += 0.12 * (at(uv + vec2(d.x, 0.0)) + at(uv - vec2(d.x, 0.0)) + at(uv + vec2(0.0, d.y)) + at(uv - vec2(0.0, d.y)));
    sum += 0.08 * (at(uv + d) + at(uv - d) + at(uv + vec2(d.x, -d.y)) + at(uv + vec2(-d.x, d.y)));
    return sum;
}

vec4 effect(vec4 c, vec2 uv, vec2 pp, vec2 p, int mode)
{
    if (mode == 0) {
        return vec4(c.rgb + 0.38 * blurred(uv, 5.0 * p).rgb, c.a);
    }
    if (mode == 1) {
        vec3 b = blurred(uv, 7.0 * p).rgb;
        return vec4(c.rgb + b * smoothstep(0.45, 0.95, dot(b, luma)) * 0.48, c.a);
    }
    if (mode == 2) {
        return blurred(uv, 5.5 * p);
    }
    if (mode == 3) {
        return vec4(c.rgb * vec3(0.72, 0.74, 0.79), c.a);
    }
    if (mode == 4) {
        vec2 dx = vec2(1.6 * p.x, 0.0);
        vec2 dy = vec2(0.0, 1.6 * p.y);
        float h = dot(at(uv + dx).rgb, luma) - dot(at(uv - dx).rgb, luma);
        float v = dot(at(uv + dy).rgb, luma) - dot(at(uv - dy).rgb, luma);
        float edge = smoothstep(0.025, 0.2, length(vec2(h, v)));
        return vec4(mix(c.rgb, vec3(0.12, 0.2, 0.3) * c.a, 0.88 * edge), c.a);
    }
    if (mode == 5) {
        vec2 d = uDirection * 6.0 * p;
        return 0.45 * c + 0.25 * at(uv - d) + 0.18 * at(uv - 2.0 * d) + 0.12 * at(uv - 3.0 * d);
    }
    if (mode == 6) {
        vec2 d = uDirection * 14.0 * p;
        return 0.55 * c + 0.28 * at(uv - d) + 0.17 * at(uv - 2.0 * d);
    }
    if (mode == 7) {
        vec2 d = vec2(3.2, 1.2) * p;
        vec3 col = vec3(at(uv + d).r, c.g, at(uv - d).b);
        col += (0.5 + 0.5 * cos(0.055 * pp.x + 0.035 * pp.y + vec3(0.0, 2.1, 4.2))) * 0.07 * c.a;
        return vec4(col, c.a);
    }
    if (mode == 8) {
        float band = floor(pp.y / 9.0);
        vec2 moved = uv + vec2(7.0 * sin(13.71 * band + 2.3 * floor(0.4 * uTime)) * p.x, 0.0);
        vec4 g = at(moved);
        vec3 col = vec3(at(moved + vec2(2.0 * p.x, 0.0)).r, g.g, at(moved - vec2(2.0 * p.x, 0.0)).b);
        float row = mod(floor(pp.y / 3.0), 2.0);
        return vec4(col * (0.94 + 0.06 * row), g.a);
    }
    if (mode == 9) {
        vec2 centre = (floor(pp / 9.0) + 0.5) * 9.0;
        return at((uUnmap * vec3(centre, 1.0)).xy);
    }
    return c;
}

void main(void)
{
    vec2 uv = vTextureCoord;
    vec4 c = at(uv);
    vec2 pp = (uMap * vec3(uv, 1.0)).xy;
    vec2 m = pp / uWorldSize;
    float mask = 0.0;
    if (m.x >= 0.0 && m.x <= 1.0 && m.y >= 0.0 && m.y <= 1.0) mask = texture(uMask, m).a;
    if (mask < 0.0001) {
        finalColor = c;
        return;
    }
    vec2 p = vTexel * uDensity;
    vec4 result = effect(c, uv, pp, p, int(uMode + 0.5));
    result = clamp(result, 0.0, 1.0);
    finalColor = mix(c, result, clamp(mask, 0.0, 1.0));
}
