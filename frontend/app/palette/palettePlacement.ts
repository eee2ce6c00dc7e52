/** The Library panel's width for a viewport, px. */
export function libraryWidth(viewportWidth: number, smallViewportHeight: number): number {
  return Math.min(280, Math.max(232, Math.min(0.18 * viewportWidth, 0.36 * smallViewportHeight)), viewportWidth - 24);
}

export interface PalettePlacement {
  /** the panel's centre moves right by this, px */
  readonly shiftX: number;
  /** the panel is at most this wide, px */
  readonly maxWidth: number;
}

/** Where the palette stands: centred, or beside the open Library panel. */
export function palettePlacement(windowWidth: number, libraryOpen: boolean, library: number): PalettePlacement {
  if (!libraryOpen) return { shiftX: 0, maxWidth: windowWidth - 24 };
  return { shiftX: library / 2 + 6, maxWidth: windowWidth - library - 36 };
}

/** A tooltip's centre kept at least 12 px inside the window edges, px. */
export function tooltipCentre(centre: number, labelWidth: number, windowWidth: number): number {
  const half = labelWidth / 2;
  return Math.min(Math.max(centre, 12 + half), windowWidth - 12 - half);
}
