/** The procedural patterns a look may choose; the index is the shader's pattern number. */
export const finishPatterns = [
  'none',
  'noise',
  'cells',
  'stripes',
  'dots',
  'weave',
  'bricks',
  'grain',
  'cracks',
  'veins',
  'scales',
  'swirl',
  'flow',
  'spikes',
  'bubbles',
  'ridges',
  'knit',
  'quilt',
  'mesh',
  'lace',
  'speckle',
  'pits',
  'flakes',
  'static',
  'marble',
  'dapple',
  'barbs',
  'braid',
  'facets',
  'bumps',
  'droplets',
  'foam',
  'wisps',
  'fibres',
  'fleece',
] as const;

/** The shader's number of a pattern; "none" (0) without one. */
export function patternNumber(pattern: string | undefined): number {
  const index = pattern === undefined ? 0 : (finishPatterns as readonly string[]).indexOf(pattern);
  return Math.max(0, index);
}
