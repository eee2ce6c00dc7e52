import partFragment from './partFragment.glsl?raw';
import partVertex from './partVertex.glsl?raw';
import { withIncludes } from './glslSource';
import { pathGlsl } from './pathTexture';

/**
 * GLSL shared by the shaders that draw moving parts along a path: the vertex
 * inputs every such part has, the corner of its quad, and the coverage of
 * antialiased lines, discs and rings in screen pixels (a box filter one pixel
 * wide, as the canvas's multisampling gives the tessellated shapes).
 */

/**
 * Vertex inputs and outputs common to the part shaders; each part is one quad.
 * Every part record starts alike: aPath (first texel, sample count), aClock
 * (the stroke's start on the batch clock in s, motion 1 or 0 under reduced
 * motion, phase, speed in px/s), aPart (kind, index, two values of its own).
 */
export const partVertexGlsl = withIncludes(partVertex, { pathSamples: pathGlsl });

/** Coverage helpers of the fragment shaders; distances are in world px, `px` world px per screen pixel. */
export const partFragmentGlsl = partFragment;

/** The attributes every part record starts with (floats 0 to 9), as partVertexGlsl reads them. */
export const partHeadAttributes = { aPath: [0, 2], aClock: [2, 4], aPart: [6, 4] } as const;
