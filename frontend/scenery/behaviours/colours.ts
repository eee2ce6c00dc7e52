/** "r,g,b" of a 24-bit colour, as glow sprites take it. */
export function lightOf(colour: number): string {
  return `${(colour >> 16) & 255},${(colour >> 8) & 255},${colour & 255}`;
}

/** "#rrggbb" of a 24-bit colour, as scene shapes take it. */
export function hexOf(colour: number): string {
  return `#${(Math.floor(colour) & 0xffffff).toString(16).padStart(6, '0')}`;
}
