/** A colour text "#rrggbb" as 24 bits, lightened (tone > 0) or darkened (tone < 0) by |tone|. */
export function toneColour(colourText: string, tone: number): number {
  const value = parseInt(colourText.slice(1), 16);
  if (tone === 0) return value;
  const k = Math.abs(tone);
  const target = tone > 0 ? 255 : 0;
  let out = 0;
  for (const shift of [16, 8, 0]) {
    const channel = (value >> shift) & 0xff;
    out |= Math.round(channel * (1 - k) + target * k) << shift;
  }
  return out;
}
