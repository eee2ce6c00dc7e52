import moonwaterFragmentSource from './moonwater.frag?raw';
import moonwaterVertexSource from './moonwater.vert?raw';
import { glslFloats, glslShader } from './glslSource';
import { partFragmentGlsl, partHeadAttributes, partVertexGlsl } from './partShapes';
import { moonwaterLagMs } from './moonwaterLayout';

/** What one moonwater part instance is: its `kind` attribute. */
export const moonwaterPart = { ring: 0, pulse: 1, glint: 2, star: 3, mote: 4 } as const;

/** Floats of one moonwater part: path (2), clock (4), part (4), light (4), size and tone (2). */
export const moonwaterPartFloats = 16;

/** A moon glint is its disc less a disc this far to its right and of this radius, in its size. */
export const moonwaterCut = { offset: 0.32, radius: 0.93 } as const;

/** Glow pulses: this many discs 7 px apart along each. */
export const moonwaterPulseDiscs = 11;
/** At most this many pulses travel along the water. */
export const moonwaterMostPulses = 4;
/** A moon glint drifts this far along the water from its place over its period, px. */
export const moonwaterGlintDriftPx = 20;

/**
 * The moonwater's lights, drawn from the path texture at the stroke's elapsed
 * time as the view draws them itself: the tap ring, the glow pulses, the
 * moon glints, the stars and the motes, all breathing with the water.
 *
 * aClock's phase is the water's; aPart: kind, index (a pulse's number), a
 * pulse disc's place (-5 to 5), 0.
 * aLight: at (px), lane, period (s), phase of a glint, star or mote;
 * aTone: its size (px) and 1 for a cool mote.
 */
export const moonwaterVertex = glslShader(moonwaterVertexSource, {
  partVertex: partVertexGlsl,
  constants: glslFloats({ lagMs: moonwaterLagMs, moonwaterMostPulses, moonwaterGlintDriftPx }),
});

export const moonwaterFragment = glslShader(moonwaterFragmentSource, {
  partFragment: partFragmentGlsl,
  constants: glslFloats({ moonwaterCutOffset: moonwaterCut.offset, moonwaterCutRadius: moonwaterCut.radius }),
});

/** The moonwater's parts as a batch knows them. */
export const moonwaterPartKind = {
  name: 'moonwater-parts',
  vertex: moonwaterVertex,
  fragment: moonwaterFragment,
  floats: moonwaterPartFloats,
  attributes: { ...partHeadAttributes, aLight: [10, 4], aTone: [14, 2] },
} as const;
