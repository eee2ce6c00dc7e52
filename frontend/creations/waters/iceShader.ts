import { emptyBox, type PartBox } from '../contract/partVertices';
import { iceLagMs, type IceLayout } from './iceLayout';
import { partFragmentGlsl, partHeadAttributes, partVertexGlsl } from './partShapes';

/** What one ice part instance is: its `kind` attribute. */
export const icePart = { glint: 0, sheen: 1 } as const;

/** Floats of one ice part: path (2), clock (4), part (4), glint (4). */
export const icePartFloats = 14;

/** A glint is a cross of two square-ended bars, each this far from its centre to its ends and this wide, px. */
export const iceGlintArmPx = 3;
export const iceGlintWidthPx = 0.8;
/** A glint twinkles as max(0, sin(rate x a + phase))^2 of the animation time a (s), and is not drawn below the cutoff. */
export const iceGlintRate = 1.1;
export const iceGlintCutoff = 0.02;
/** A glint's alpha at its brightest; under reduced motion it holds still at `iceGlintStill` of it. */
export const iceGlintAlpha = 0.8;
export const iceGlintStill = 0.75;
/**
 * The sheen: a row of discs at places 1 to iceSheenSteps - 1 of a run of
 * iceSheenRunPx cut into iceSheenSteps (those at its ends would be clear),
 * running along at iceSheenPxPerS and off the end.
 */
export const iceSheenSteps = 8;
export const iceSheenRunPx = 60;
export const iceSheenPxPerS = 9;
/** A sheen disc's radius, of the ice's half-width, and its alpha at the middle of the row (it fades as sin(pi x place / steps)). */
export const iceSheenRadius = 0.7;
export const iceSheenAlpha = 0.05;

/** A number as a GLSL float literal. */
const glsl = (value: number) => (Number.isInteger(value) ? value.toFixed(1) : String(value));

/**
 * The settled ice's glints and sheen, drawn from the path texture at the
 * stroke's elapsed time as the view draws them itself: each bar of a glint is
 * one quad covering just the bar, so the canvas's multisampling shades its
 * edges as it shades the view's own triangles; each sheen disc is one quad
 * shaded as a disc.
 *
 * aPart: kind, index (a glint's bar: 0 across, 1 down; a sheen disc's place
 * in the row, 1 to iceSheenSteps - 1), 0, 0.
 * aGlint: a glint's start (px along the ice), speed (px/s), phase (radians) and lane (of the half-width).
 */
export const iceVertex = /* glsl */ `#version 300 es
precision highp float;
in vec4 aGlint;
${partVertexGlsl}
flat out vec4 vA;
flat out vec4 vStyle;
flat out float vKind;

const float lagMs = ${glsl(iceLagMs)};
const float PI = 3.14159265;

/* Places this vertex at its corner of the box lo..hi, not widened: the multisampling shades its edges. */
void placeBox(vec2 lo, vec2 hi) {
  mat3 m = uWorldTransformMatrix * uTransformMatrix;
  vPx = 1.0 / max(1e-6, length(m[0].xy));
  vPos = mix(lo, hi, aCorner);
  gl_Position = vec4((uProjectionMatrix * m * vec3(vPos, 1.0)).xy, 0.0, 1.0);
  vTint = uColor * uWorldColorAlpha;
}

void main() {
  if (!partStart(lagMs) || len <= 0.0) { collapse(); return; }
  bool still = aClock.y == 0.0;
  float kind = aPart.x;
  float k = aPart.y;
  vKind = kind;
  vec4 s;
  vec3 sm;
  if (kind == 0.0) {
    float w = max(0.0, sin(${glsl(iceGlintRate)} * a + aGlint.z));
    float bright = still ? ${glsl(iceGlintStill)} : w * w;
    if (bright < ${glsl(iceGlintCutoff)}) { collapse(); return; }
    pathSampleAt(base, head, first + mod(aGlint.x + a * aGlint.y, len), s, sm);
    vec2 c = s.xy + s.zw * aGlint.w * sm.x;
    vec2 arm = k == 0.0 ? vec2(${glsl(iceGlintArmPx)}, ${glsl(iceGlintWidthPx / 2)}) : vec2(${glsl(iceGlintWidthPx / 2)}, ${glsl(iceGlintArmPx)});
    vStyle = vec4(1.0, 1.0, 1.0, ${glsl(iceGlintAlpha)} * bright);
    placeBox(c - arm, c + arm);
    return;
  }
  float d = mod(a * ${glsl(iceSheenPxPerS)}, len + ${glsl(iceSheenRunPx)}) - ${glsl(iceSheenRunPx)} + ${glsl(iceSheenRunPx / iceSheenSteps)} * k;
  float alpha = ${glsl(iceSheenAlpha)} * sin(k / ${glsl(iceSheenSteps)} * PI);
  if (still || d < 0.0 || d > len) { collapse(); return; }
  pathSampleAt(base, head, first + d, s, sm);
  float radius = ${glsl(iceSheenRadius)} * sm.x;
  vA = vec4(s.xy, radius, 0.0);
  vStyle = vec4(1.0, 1.0, 1.0, alpha);
  placeCorner(s.xy, s.xy, radius);
}
`;

export const iceFragment = /* glsl */ `#version 300 es
precision highp float;
${partFragmentGlsl}
flat in vec4 vA;
flat in vec4 vStyle;
flat in float vKind;

void main() {
  float cover = vKind == 0.0 ? 1.0 : discCover(length(vPos - vA.xy), vA.z, vPx);
  paint(over(vec4(0.0), vStyle.rgb, vStyle.a * cover));
}
`;

/** The ice's parts as a batch knows them. */
export const icePartKind = {
  name: 'ice-parts',
  vertex: iceVertex,
  fragment: iceFragment,
  floats: icePartFloats,
  attributes: { ...partHeadAttributes, aGlint: [10, 4] },
} as const;

/**
 * Everywhere the glints and sheen may reach, px: each glint's lane at every
 * sample with its arms, and the sheen discs round the centre line (their
 * shaded rims and a glint between samples on a sharp bend may pass it by a
 * hair). Closer than the ice's half-width, so that fewer strokes painted later
 * meet the parts and cut their batch into more draws.
 */
export function icePartsBox(layout: Pick<IceLayout, 'samples' | 'glints'>): PartBox {
  const box = emptyBox();
  const grow = (x: number, y: number, reach: number) => {
    box.left = Math.min(box.left, x - reach);
    box.top = Math.min(box.top, y - reach);
    box.right = Math.max(box.right, x + reach);
    box.bottom = Math.max(box.bottom, y + reach);
  };
  const arm = iceGlintArmPx + iceGlintWidthPx / 2;
  for (const s of layout.samples) {
    grow(s.x, s.y, s.radius * iceSheenRadius);
    for (const { lane } of layout.glints) grow(s.x + s.nx * lane * s.radius, s.y + s.ny * lane * s.radius, arm);
  }
  return box;
}
