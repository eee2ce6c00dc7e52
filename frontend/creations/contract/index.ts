export type { CreationView, Environment, ViewFactory, WindVector } from './CreationView';
export { CreationLayout } from './CreationLayout';
export { drawRevealedPath } from './drawRevealedPath';
export { easeOutBack, easeOutCubic, smoothstep } from './easing';
export { mixColour } from './mixColour';
export { originalStroke } from './originalStroke';
export { replicateForSize, replicatesForSize } from './replicateForSize';
export { offsetPoints, sizeOffsets, type CopyOffset } from './sizeOffsets';
export { wrapOpacity } from './wrapOpacity';
