/** Per-channel rounded linear mix of two 24-bit colours; 0 gives `a`, 1 gives `b`. */
export function mixColour(a: number, b: number, k: number): number {
  let out = 0;
  for (const shift of [16, 8, 0]) {
    const ca = (a >> shift) & 0xff;
    const cb = (b >> shift) & 0xff;
    out |= Math.round(ca + (cb - ca) * k) << shift;
  }
  return out;
}
