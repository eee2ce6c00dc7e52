in vec2 vTextureCoord;

out vec4 finalColor;

// The current picture of the chain; a look adds its weighted change to it.
uniform sampler2D uTexture;
// What the look is computed from: the channel's input.
uniform sampler2D uFinishSource;
// Where the look was painted, or the pigment for the colour channel.
uniform sampler2D uPaintMask;
// Paint styles: r metallic, g pastel, b glossy.
uniform sampler2D uColourStyle;
uniform vec4 uInputSize;

uniform float uTime;
uniform float uDensity;
uniform float uMasked;
uniform mat3 uSurfaceMatrix;
uniform float uMapped;
uniform vec4 uBounds;
uniform float uColourSurface;
uniform vec4 uPath[32];
uniform float uPathCount;

uniform float uDirectional;
uniform float uGlass;
uniform vec3 uDeep;
uniform vec3 uMid;
uniform vec3 uBright;
uniform vec3 uShine;
uniform float uRecolour;
uniform float uBevel;
uniform float uGlint;
uniform float uIridescence;
uniform float uRainbow;
uniform float uOpacity;
uniform float uKind;
uniform float uScale;
uniform vec2 uStretch;
uniform float uAngle;
uniform float uRelief;
uniform float uTone;
uniform vec3 uInk;
uniform float uInkAmount;
uniform vec2 uFlow;
uniform float uBend;
uniform float uCut;
uniform float uSparkle;
uniform float uSoft;
uniform float uWarp;
uniform float uFringe;
uniform float uRim;
uniform float uGlow;
uniform float uFlicker;
uniform float uVeil;
uniform float uSaturation;
uniform float uGain;
uniform float uShade;

const float PI = 3.14159265359;
const vec3 LUMA = vec3(0.299, 0.587, 0.114);

float hash(vec2 p) {
    p = fract(p * vec2(123.34, 456.21));
    p += dot(p, p + 45.32);
    return fract(p.x * p.y);
}

vec2 hash2(vec2 p) {
    return vec2(hash(p), hash(p + 19.19));
}

float vnoise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    float a = hash(i);
    float b = hash(i + vec2(1.0, 0.0));
    float c = hash(i + vec2(0.0, 1.0));
    float d = hash(i + vec2(1.0, 1.0));
    return mix(mix(a, b, u.x), mix(c, d, u.x), u.y);
}

float fbm(vec2 p) {
    float sum = 0.0;
    float amplitude = 0.5;
    for (int i = 0; i < 4; i++) {
        sum += amplitude * vnoise(p);
        p = p * 2.03 + 17.1;
        amplitude *= 0.5;
    }
    return sum / 0.9375;
}

// Nearest feature distance, gap to the second nearest, and the nearest cell's id.
vec3 cell(vec2 p) {
    vec2 i = floor(p);
    float d1 = 8.0;
    float d2 = 8.0;
    vec2 nearest = i;
    for (int y = -1; y <= 1; y++) {
        for (int x = -1; x <= 1; x++) {
            vec2 corner = i + vec2(float(x), float(y));
            float d = length(p - (corner + hash2(corner)));
            if (d < d1) {
                d2 = d1;
                d1 = d;
                nearest = corner;
            } else if (d < d2) {
                d2 = d;
            }
        }
    }
    return vec3(d1, d2 - d1, hash(nearest + 7.7));
}

float band(float lo, float hi, float x) {
    return 1.0 - smoothstep(lo, hi, x);
}

// Height and mask of the recipe's pattern at pattern point q.
vec2 pattern(vec2 q, int kind) {
    if (kind == 0) return vec2(0.5, 0.0);
    if (kind == 1) { float n = fbm(q); return vec2(n, n); }
    if (kind == 2) { vec3 c = cell(q); return vec2(smoothstep(0.0, 0.32, c.y) * (0.82 + 0.18 * c.z), band(0.0, 0.07, c.y)); }
    if (kind == 3) { float w = 0.5 + 0.5 * sin(2.0 * PI * q.x); return vec2(w, smoothstep(0.42, 0.58, w)); }
    if (kind == 4) {
        vec2 r = q;
        if (mod(floor(q.y), 2.0) > 0.5) r.x += 0.5;
        float v = band(0.26, 0.34, length(fract(r) - 0.5));
        return vec2(v, v);
    }
    if (kind == 5) {
        vec2 f = fract(q);
        float odd = mod(floor(q.x) + floor(q.y), 2.0);
        float thread = odd < 0.5 ? sin(PI * f.y) : sin(PI * f.x);
        return vec2(0.8 * thread + 0.2 * odd, 1.0 - thread);
    }
    if (kind == 6) {
        float row = floor(q.y);
        vec2 b = vec2(q.x / 2.0 + 0.5 * mod(row, 2.0), q.y);
        vec2 f = fract(b);
        float e = min(2.0 * min(f.x, 1.0 - f.x), min(f.y, 1.0 - f.y));
        float mortar = band(0.05, 0.12, e);
        return vec2((1.0 - mortar) * (0.78 + 0.22 * hash(floor(b))), mortar);
    }
    if (kind == 7) {
        float w = q.x + 1.2 * fbm(q * vec2(0.7, 0.12) + 3.0);
        float ring = 1.0 - abs(2.0 * fract(1.4 * w) - 1.0);
        return vec2(ring, ring * ring * ring);
    }
    if (kind == 8) {
        vec2 r = q + 0.4 * vec2(vnoise(2.0 * q), vnoise(2.0 * q + 5.0));
        float line = band(0.0, 0.06, cell(r).y);
        return vec2(1.0 - line, line);
    }
    if (kind == 9) {
        float n = fbm(q);
        float k = fbm(2.3 * q + 9.0);
        return vec2(n, max(band(0.0, 0.05, abs(n - 0.5)), 0.5 * band(0.0, 0.04, abs(k - 0.5))));
    }
    if (kind == 10) {
        float base = floor(q.y / 0.65);
        float seam = 8.0;
        float dome = 0.5;
        bool inside = false;
        for (int k = -1; k <= 1; k++) {
            float row = base + float(k);
            float x = fract(q.x + 0.5 * mod(row, 2.0)) - 0.5;
            float arc = sqrt(max(0.0, 1.0 - 4.0 * x * x));
            float edge = q.y - 0.65 * row - 0.58 * arc;
            seam = min(seam, abs(edge));
            if (!inside && edge > -0.65 && edge < 0.0) {
                inside = true;
                dome = 0.5 + 0.25 * arc - 0.2 * abs(edge);
            }
        }
        float line = band(0.015, 0.07, seam);
        return vec2(dome - 0.2 * line, line);
    }
    if (kind == 11) {
        vec2 f = fract(q) - 0.5;
        float r = length(f);
        float s = 0.5 + 0.5 * sin(2.0 * atan(f.y, f.x) - 18.0 * r);
        return vec2(s, smoothstep(0.65, 0.95, s) * band(0.4, 0.5, r));
    }
    if (kind == 12) {
        float n = fbm(q + vec2(0.0, fbm(1.3 * q + 0.1 * uTime)));
        return vec2(n, smoothstep(0.55, 0.8, n));
    }
    if (kind == 13) { float v = pow(clamp(1.0 - cell(q).x / 0.55, 0.0, 1.0), 1.5); return vec2(v, v); }
    if (kind == 14) {
        vec3 c = cell(q);
        float radius = 0.29 + 0.14 * c.z;
        float ring = band(0.025, 0.085, abs(c.x - radius));
        float interior = band(0.0, radius, c.x);
        return vec2(0.5 + 0.1 * interior + 0.15 * ring, ring);
    }
    if (kind == 15) {
        float w = q.y + 1.5 * uBend * fbm(0.6 * q + 4.0);
        float h = 0.5 + 0.5 * sin(2.0 * PI * w);
        return vec2(h, 1.0 - h);
    }
    if (kind == 16) {
        float h = sin(PI * fract(q.y + abs(fract(q.x) - 0.5)));
        return vec2(h, 1.0 - h);
    }
    if (kind == 17) {
        float u = fract(q.x + q.y);
        float v = fract(q.x - q.y);
        float cushion = pow(max(0.0, sin(PI * u) * sin(PI * v)), 0.55);
        return vec2(cushion, band(0.015, 0.075, min(min(u, 1.0 - u), min(v, 1.0 - v))));
    }
    if (kind == 18) {
        vec2 f = fract(q);
        float line = band(0.0, 0.13, min(min(f.x, 1.0 - f.x), min(f.y, 1.0 - f.y)));
        return vec2(line, 1.0 - line);
    }
    if (kind == 19) {
        vec3 c = cell(q);
        float solid = max(band(0.02, 0.13, c.y), band(0.02, 0.07, abs(c.x - 0.28)));
        return vec2(solid, 1.0 - solid);
    }
    if (kind == 20) {
        vec2 c = floor(q);
        float present = hash(c + 3.1) >= 0.6 ? 1.0 : 0.0;
        float spot = present * band(0.07, 0.17, length(fract(q) - (0.2 + 0.6 * hash2(c + 1.7))));
        return vec2(1.0 - 0.5 * spot, spot);
    }
    if (kind == 21) {
        vec3 c = cell(q);
        float r = 0.18 + 0.2 * fract(5.0 * c.z);
        float pit = band(r - 0.05, r, c.x);
        return vec2(1.0 - pit, pit);
    }
    if (kind == 22) { vec3 c = cell(q); return vec2(0.8 * c.z + 0.2 * smoothstep(0.0, 0.15, c.y), band(0.0, 0.05, c.y)); }
    if (kind == 23) { float v = hash(floor(q) + 0.5); return vec2(v, v); }
    if (kind == 24) {
        float w = 0.5 * q.x + 0.3 * q.y + 3.0 * fbm(0.8 * q);
        return vec2(0.6 * fbm(2.0 * q) + 0.2, pow(1.0 - abs(sin(PI * w)), 12.0));
    }
    if (kind == 25) { float v = smoothstep(0.42, 0.62, fbm(q)); return vec2(v, v); }
    if (kind == 26) {
        vec2 f = vec2(fract(q.x / 1.5) - 0.5, fract(q.y / 3.0));
        float width = 0.42 * pow(max(0.0, sin(PI * f.y)), 0.65);
        float feather = band(width - 0.04, width + 0.04, abs(f.x));
        float shaft = band(0.008, 0.035, abs(f.x));
        float barbs = (0.5 + 0.5 * sin(40.0 * PI * (f.y - 1.1 * abs(f.x)))) * (0.7 + 0.3 * vnoise(9.0 * q));
        return vec2(0.45 + feather * (0.18 * barbs + 0.2 * shaft), feather * (0.45 * shaft + 0.15 * barbs));
    }
    if (kind == 27) {
        vec2 f = fract(q);
        float u = f.y + 0.5 * (mod(floor(q.x), 2.0) < 0.5 ? f.x : 1.0 - f.x);
        float h = 0.5 + 0.5 * sin(2.0 * PI * u);
        return vec2(h, 1.0 - h);
    }
    if (kind == 28) { vec3 c = cell(q); return vec2(c.z, band(0.0, 0.06, c.y)); }
    if (kind == 29) { float d = cell(q).x; return vec2(0.35 + 0.55 * exp(-5.0 * d * d), 0.0); }
    if (kind == 30) {
        vec2 c = floor(q);
        float radius = 0.1 + 0.11 * hash(c + 2.3);
        float present = hash(c + 7.0) >= 0.58 ? 1.0 : 0.0;
        vec2 delta = fract(q) - (0.2 + 0.6 * hash2(c + 1.7));
        float reach = length(delta);
        float drop = present * band(radius - 0.035, radius, reach);
        float shine = band(0.015, 0.05, length(delta + 0.3 * radius));
        return vec2(0.5 + drop * (0.18 - reach), drop * (0.9 * shine + 0.1));
    }
    if (kind == 31) {
        float wall = band(0.035, 0.15, min(cell(q).y, 0.8 * cell(1.9 * q + 8.0).y));
        return vec2(0.55 + 0.25 * wall, wall);
    }
    if (kind == 32) {
        vec2 w = q + vec2(1.8 * fbm(0.7 * q + vec2(0.0, -0.04 * uTime)), 0.0);
        float wisp = smoothstep(0.22, 0.65, fbm(w * vec2(2.5, 0.45)));
        return vec2(0.35 + 0.4 * wisp, 0.0);
    }
    if (kind == 33) {
        float strand = fbm(q * vec2(2.0, 0.12));
        float bend = 18.0 * fbm(q * vec2(0.7, 0.22));
        float fine = 0.5 + 0.5 * sin(24.0 * q.x + bend);
        return vec2(0.35 + 0.35 * strand + 0.09 * fine, 0.0);
    }
    float loft = fbm(2.0 * q);
    float curl = 0.5 + 0.5 * sin(22.0 * fbm(0.8 * q) + 2.0 * q.x + 3.0 * q.y);
    return vec2(0.35 + 0.25 * loft + 0.2 * curl, 0.0);
}

vec2 patternAt(vec2 p, int kind) {
    vec2 s = p + uFlow * uTime;
    float c = cos(uAngle);
    float n = sin(uAngle);
    vec2 q = vec2(s.x * c + s.y * n, -s.x * n + s.y * c) / uScale * uStretch;
    return pattern(q, kind);
}

// Across and along the nearest segment of the stroke's path.
vec2 alongPath(vec2 p) {
    float best = 1e20;
    vec2 grain = p;
    for (int i = 0; i < 31; i++) {
        if (float(i + 1) >= uPathCount) break;
        vec4 a = uPath[i];
        vec4 b = uPath[i + 1];
        vec2 ab = b.xy - a.xy;
        float span = dot(ab, ab);
        if (span <= 0.0) continue;
        float t = clamp(dot(p - a.xy, ab) / span, 0.0, 1.0);
        vec2 off = p - (a.xy + ab * t);
        float d = dot(off, off);
        if (d < best) {
            best = d;
            vec2 left = vec2(-ab.y, ab.x) / sqrt(span);
            grain = vec2(dot(off, left), mix(a.z, b.z, t));
        }
    }
    return grain;
}

float sourceAlpha(vec2 at) {
    return texture(uFinishSource, at).a;
}

float insideAlpha(vec2 uv, vec2 step) {
    return min(min(sourceAlpha(uv + vec2(step.x, 0.0)), sourceAlpha(uv - vec2(step.x, 0.0))),
        min(sourceAlpha(uv + vec2(0.0, step.y)), sourceAlpha(uv - vec2(0.0, step.y))));
}

vec4 finished(vec2 uv, vec2 pp, vec2 grainPoint, vec2 shape, vec4 unfinished) {
    vec2 texel = uInputSize.zw;
    float t = uTime;
    vec2 moved = uv;
    if (uWarp > 0.0) {
        vec2 wobble = vec2(vnoise(pp / 9.0 + t * vec2(0.35, 0.2)), vnoise(pp / 9.0 + 11.3 - t * vec2(0.25, 0.3))) - 0.5;
        moved += wobble * 2.0 * uWarp * uDensity * texel;
    }
    vec4 source = texture(uFinishSource, moved);
    vec4 base = source;
    if (uSoft > 0.01) {
        vec2 r = uSoft * uDensity * texel;
        vec4 blur = 0.2 * source;
        for (int k = 0; k < 8; k++) {
            float a = float(k) * PI / 4.0;
            vec2 dir = vec2(cos(a), sin(a)) * r;
            blur += 0.05 * texture(uFinishSource, moved + dir) + 0.05 * texture(uFinishSource, moved + dir * 0.5);
        }
        base = mix(blur, source, 0.6);
    }
    float alpha = max(base.a, 0.9 * source.a);
    if (uFringe > 0.0) {
        float n = 0.6 * vnoise(pp / 1.6) + 0.4 * vnoise(pp / 4.0 + 5.0);
        alpha = min(1.0, max(0.85 * source.a, alpha * (1.0 + (n - 0.5) * uFringe * 0.7)));
    }
    if (alpha < 0.002) return vec4(0.0);
    vec3 colour = base.a > 0.0 ? base.rgb / base.a : vec3(0.0);
    float lum = dot(colour, LUMA);

    int kind = int(uKind + 0.5);
    vec2 hm = patternAt(grainPoint, kind);
    float h = hm.x;
    float m = hm.y;
    float lit = 2.0 * (h - patternAt(grainPoint - vec2(0.7) * max(uScale, 1.0) * 0.1, kind).x);

    float tt = smoothstep(0.2, 0.92, lum);
    vec3 ramp = tt < 0.5 ? mix(uDeep, uMid, 2.0 * tt) : mix(uMid, uBright, 2.0 * tt - 1.0);
    vec3 col = mix(colour, ramp, uRecolour);

    if (uColourSurface > 0.5) {
        vec2 at = (pp - uBounds.xy) / max(uBounds.zw, vec2(1.0));
        vec4 pigment = texture(uPaintMask, at);
        vec3 chosen = pigment.a > 0.0 ? pigment.rgb / pigment.a : vec3(0.0);
        col = chosen * (tt < 0.5 ? mix(0.25, 0.7, 2.0 * tt) : mix(0.7, 1.0, 2.0 * tt - 1.0));
        vec3 style = texture(uColourStyle, at).rgb;
        float matte = max(0.0, 1.0 - style.r - style.g - style.b);
        float grain = hash(floor(1.4 * pp));
        vec2 d = (shape - 0.5) * 1.4;
        vec3 n = normalize(vec3(d, sqrt(max(0.12, 1.0 - dot(d, d)))));
        vec3 l = normalize(vec3(-0.45, -0.6, 1.0));
        float diffuse = max(0.0, dot(n, l));
        float facing = max(0.0, dot(n, normalize(l + vec3(0.0, 0.0, 1.0))));
        float sky = smoothstep(-0.55, 0.65, -n.y + 0.15 * n.x);
        float reflection = pow(max(0.0, dot(n, normalize(vec3(-0.8, -0.9, 0.6)))), 3.0);
        vec3 metallic = mix(0.32 * chosen, 1.05 * chosen, sky) * (0.6 + 0.4 * tt);
        metallic = mix(metallic, mix(chosen, vec3(0.82, 0.9, 1.0), 0.72), 0.94 * reflection);
        metallic *= 0.9 + 0.16 * vnoise(pp * vec2(0.35, 2.8)) + 0.04 * grain;
        vec3 pastel = mix(chosen, vec3(1.0, 0.97, 0.93), 0.46) * (0.84 + 0.16 * tt) * (0.985 + 0.03 * grain);
        vec3 glossy = col * (0.84 + 0.16 * diffuse);
        glossy = mix(glossy, vec3(1.0), 0.9 * pow(facing, 48.0) + 0.06 * pow(facing, 6.0));
        col = matte * col + style.r * metallic + style.g * pastel + style.b * glossy;
    }

    col *= 1.0 + (h - 0.5) * uTone * 0.9;
    col = mix(col, uInk, clamp(m, 0.0, 1.0) * uInkAmount);
    col = col * (1.0 + 0.5 * lit * uRelief) + 0.1 * max(lit, 0.0) * uRelief;

    vec2 diagonal = 1.5 * uDensity * texel;
    float edgeLight = sourceAlpha(uv + diagonal) - sourceAlpha(uv - diagonal);
    col += (edgeLight > 0.0 ? edgeLight : 0.25 * edgeLight) * uBevel * uBright;
    col *= 1.0 - uShade * shape.y;

    vec3 hue = 0.5 + 0.5 * cos(2.0 * PI * (vec3(0.0, 0.33, 0.67) + 0.8 * shape.x + 0.6 * shape.y + 0.5 * lum + 0.03 * t));
    col = mix(col, col * (0.84 + 0.32 * hue), uIridescence);
    vec3 spectrum = 0.5 + 0.5 * cos(2.0 * PI * (vec3(0.0, 0.33, 0.67) + pp.x / 260.0 + pp.y / 340.0 - 0.05 * t));
    col = mix(col, spectrum * (0.55 + 0.6 * tt), uRainbow);

    float sweep = fract(0.9 * shape.x + 0.35 * shape.y - 0.12 * t);
    float s = 6.0 * (sweep - 0.5);
    col = mix(col, uShine, exp(-s * s) * (0.35 + 0.55 * tt) * uGlint);

    float outAlpha = alpha * uOpacity;
    if (uGlass > 0.0) {
        float edge = clamp(2.0 * (source.a - insideAlpha(moved, 2.0 * uDensity * texel)), 0.0, 1.0);
        float streak = max(0.0, 1.0 - 12.0 * abs(shape.x + 0.3 * shape.y - 0.28));
        streak *= streak;
        col = mix(col, mix(uDeep, uShine, smoothstep(-0.2, 0.4, edgeLight)), 0.75 * edge);
        col = mix(col, uShine, 0.7 * streak);
        outAlpha = alpha * clamp(uOpacity + 0.38 * edge + 0.2 * streak, 0.0, 1.0);
    }
    if (uRim != 0.0) {
        float edge = clamp(1.0 - insideAlpha(moved, 4.0 * uDensity * texel), 0.0, 1.0);
        if (uRim > 0.0) {
            col += uShine * edge * uRim;
            outAlpha = max(outAlpha, 0.8 * alpha * edge * uRim);
        } else {
            col *= 1.0 + 0.7 * uRim * edge;
        }
    }
    if (uSparkle > 0.0) {
        vec2 c = floor(pp / 7.0);
        float r = hash(c + 2.3);
        if (r >= 1.0 - min(0.6, 0.22 * uSparkle)) {
            vec2 local = fract(pp / 7.0) - (0.2 + 0.6 * hash2(c + 5.1));
            float twinkle = pow(0.5 + 0.5 * sin(t * (1.5 + 3.0 * r) + 40.0 * r), 6.0);
            float spot = band(0.0, 0.2, length(local));
            float armX = band(0.0, 0.03, abs(local.y)) * band(0.0, 0.3, abs(local.x));
            float armY = band(0.0, 0.03, abs(local.x)) * band(0.0, 0.3, abs(local.y));
            float star = max(spot, 0.7 * max(armX, armY));
            col += uShine * twinkle * star * min(uSparkle, 1.0);
        }
    }
    col = mix(col, uShine, uVeil);
    col = mix(vec3(dot(col, LUMA)), col, uSaturation);
    float pulse = 1.0 + 2.0 * uFlicker * (vnoise(vec2(7.0 * t, 0.05 * pp.y + 0.03 * pp.x)) - 0.5);
    col += uGlow * uBright * (0.5 + 0.8 * lum) * pulse;
    col *= uGain * mix(1.0, pulse, 0.5);
    outAlpha *= mix(1.0, h, uCut);
    return vec4(clamp(col, 0.0, 1.0) * outAlpha, outAlpha);
}

void main(void)
{
    vec2 uv = vTextureCoord;
    vec2 pp = uMapped > 0.5 ? (uSurfaceMatrix * vec3(uv, 1.0)).xy : uv * uInputSize.xy / uDensity;
    vec2 grainPoint = (uDirectional > 0.5 && uPathCount >= 2.0) ? alongPath(pp) : pp;
    vec2 shape = uMapped > 0.5 ? clamp((pp - uBounds.xy) / max(uBounds.zw, vec2(1.0)), 0.0, 1.0) : uv;
    vec4 unfinished = texture(uFinishSource, uv);
    vec4 done = finished(uv, pp, grainPoint, shape, unfinished);
    if (uMasked < 0.5) {
        finalColor = done;
        return;
    }
    float weight = 1.0;
    if (uMasked < 1.5) {
        vec2 at = (pp - uBounds.xy) / max(uBounds.zw, vec2(1.0));
        bool within = at.x >= 0.0 && at.y >= 0.0 && at.x <= 1.0 && at.y <= 1.0;
        weight = within ? texture(uPaintMask, at).a : 0.0;
        // Paint stays on the creation: never more opaque than it was.
        if (done.a > unfinished.a) done *= unfinished.a / done.a;
    }
    finalColor = clamp(texture(uTexture, uv) + (done - unfinished) * weight, 0.0, 1.0);
}
