/** Limits a value to [low, high]; 0 to 1 by default. */
export function clamp(value: number, low = 0, high = 1): number {
  return Math.min(high, Math.max(low, value));
}
