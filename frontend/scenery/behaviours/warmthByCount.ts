/** 0.2 with nothing painted, rising toward 1 as strokes are added. */
export function warmthByCount(strokes: number): number {
  return 0.2 + 0.8 * (1 - Math.exp(-strokes / 9));
}
