import { clamp } from '../../model/clamp';

export function easeOutCubic(k: number): number {
  return 1 - (1 - k) ** 3;
}

/** k² (3 - 2k) on k clamped to 0 to 1. */
export function smoothstep(k: number): number {
  const c = clamp(k);
  return c * c * (3 - 2 * c);
}

/** An overshooting ease; a = 2.2, b = 1.2 unless a kind gives its own pair. */
export function easeOutBack(k: number, a = 2.2, b = 1.2): number {
  return 1 + a * (k - 1) ** 3 + b * (k - 1) ** 2;
}
