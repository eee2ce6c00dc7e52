import riverFragmentSource from './river.frag?raw';
import riverVertexSource from './river.vert?raw';
import { glslShader } from './glslSource';
import { partFragmentGlsl, partHeadAttributes, partVertexGlsl } from './partShapes';

/** What one river part instance is: its `kind` attribute. */
export const riverPart = { mark: 0, ring: 1, drop: 2 } as const;

/** Floats of one river part: path (2), clock (4), part (4), drop (4), drop timing (2). */
export const riverPartFloats = 16;

/**
 * The river's flow marks with their dots, its tap rings and its spray, drawn
 * from the path texture at the stroke's elapsed time: the same shapes the view
 * draws itself, as a function of time alone.
 *
 * aClock's speed is the flow speed; aPart: kind, index, brush size, 0.
 * aDrop: start and displacement of a droplet; aDropTime: its stroke time (ms)
 * and radius (px).
 */
export const riverVertex = glslShader(riverVertexSource, { partVertex: partVertexGlsl });

export const riverFragment = glslShader(riverFragmentSource, { partFragment: partFragmentGlsl });

/** The river's parts as a batch knows them. */
export const riverPartKind = {
  name: 'river-parts',
  vertex: riverVertex,
  fragment: riverFragment,
  floats: riverPartFloats,
  attributes: { ...partHeadAttributes, aDrop: [10, 4], aDropTime: [14, 2] },
} as const;
