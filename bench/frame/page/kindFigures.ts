import { kindsOf, measure } from './canvasFigures';
import type { FigureTable } from './FigureTable';

/**
 * Each kind of `?kinds=` alone: `?count=` of its strokes (200 by default),
 * settled, so that the kind that costs most a frame stands out, with its draw
 * calls, vertices drawn and off-screen passes.
 */
export async function figures(query: URLSearchParams): Promise<FigureTable> {
  const count = Number(query.get('count') ?? 200);
  const o = { frames: Number(query.get('frames') ?? 40), budgetMs: Number(query.get('budget') ?? 1500) };
  const rows: (string | number)[][] = [];
  for (const kind of kindsOf(query)) {
    const [settled] = await measure(count, ['settled'], { ...o, kinds: [kind] });
    const [, , , , , frame, render, p50, p95, , draws, offscreen, frames, vertices] = settled!;
    rows.push([kind, frame!, render!, p50!, p95!, draws!, vertices!, offscreen!, frames!]);
  }
  return {
    title: `each kind alone: ${count} settled strokes, 1280 by 720 world (means over the frames unless named)`,
    notes: ['frame: script of the frame step; render: CPU time of the renderer; p50/p95: of frame + render; ms per frame'],
    columns: ['kind', 'frame', 'render', 'p50', 'p95', 'draws', 'kverts', 'offscreen', 'frames'],
    digits: [0, 3, 3, 2, 2, 0, 1, 1, 0],
    rows,
  };
}
