import streamFragmentSource from './stream.frag?raw';
import streamVertexSource from './stream.vert?raw';
import { glslFloats, glslShader } from './glslSource';
import { partFragmentGlsl, partHeadAttributes, partVertexGlsl } from './partShapes';
import { streamLagMs, streamMaxRepeats, streamPeriodPx } from './streamLayout';

/** What one stream part instance is: its `kind` attribute. */
export const streamPart = { ring: 0, poolBead: 1, riffle: 2, bubble: 3, glint: 4, wakeBead: 5, splash: 6 } as const;

/** Floats of one stream part: path (2), clock (4), part (4), detail (4), place (4). */
export const streamPartFloats = 18;

/** The head throws a splash for this long after the last sample shows, ms. */
export const streamSplashMs = 450;

/**
 * The stream's moving parts, drawn from the path texture at the stroke's
 * elapsed time as the view draws them itself: the tap pool's rings and beads,
 * the riffles, bubbles and glints the flow carries, the beads running down the
 * stones' wakes and the splash at a growing head.
 *
 * aClock's speed is the flow; aPart: kind, index (repeat, ring, bead or
 * side), extent (px), light (1 or 0).
 * aDetail: slot, lane, rate, phase of a carried detail; a wake's direction.
 * aPlace: the pool (x, y, radius), or a stone (x, y, size, born at ms).
 */
export const streamVertex = glslShader(streamVertexSource, {
  partVertex: partVertexGlsl,
  constants: glslFloats({ lagMs: streamLagMs, periodPx: streamPeriodPx, splashMs: streamSplashMs }),
});

export const streamFragment = glslShader(streamFragmentSource, { partFragment: partFragmentGlsl });

/** The stream's parts as a batch knows them. */
export const streamPartKind = {
  name: 'stream-parts',
  vertex: streamVertex,
  fragment: streamFragment,
  floats: streamPartFloats,
  attributes: { ...partHeadAttributes, aDetail: [10, 4], aPlace: [14, 4] },
} as const;

/** Repeats of the carried details a stream of this length can show. */
export function streamRepeats(length: number): number {
  return Math.min(streamMaxRepeats, Math.ceil(length / streamPeriodPx));
}
