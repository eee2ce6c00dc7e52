// Bounds that no real painting reaches; past them a stroke from a file or a
// peer is refused, so that later layout code cannot allocate or loop without end.

/** Points of one stroke, for local painting, files and peers alike. */
export const maxStrokePoints = 20000;
/** Largest absolute stroke coordinate, world px. */
export const maxCoordinatePx = 100000;
/** Longest stroke path, px: twice what 20000 points at most 5 px apart can travel. */
export const maxStrokeDistancePx = 200000;
/** Largest document width or height, world px. */
export const maxWorldSizePx = 32768;
