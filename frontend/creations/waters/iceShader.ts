import iceFragmentSource from './ice.frag?raw';
import iceVertexSource from './ice.vert?raw';
import { glslFloats, glslShader } from './glslSource';
import { emptyBox, type PartBox } from '../drawing/partVertices';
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
export const iceVertex = glslShader(iceVertexSource, {
  partVertex: partVertexGlsl,
  constants: glslFloats({
    lagMs: iceLagMs,
    iceGlintRate,
    iceGlintStill,
    iceGlintCutoff,
    iceGlintArmPx,
    iceGlintHalfWidthPx: iceGlintWidthPx / 2,
    iceGlintAlpha,
    iceSheenPxPerS,
    iceSheenRunPx,
    iceSheenStepPx: iceSheenRunPx / iceSheenSteps,
    iceSheenAlpha,
    iceSheenSteps,
    iceSheenRadius,
  }),
});

export const iceFragment = glslShader(iceFragmentSource, { partFragment: partFragmentGlsl });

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
