import type { MaterialId } from '../../../frontend/model/materialIds';
import { kindsOf, measure } from './canvasFigures';
import type { FigureTable } from './FigureTable';

/** The trees that cost most a frame, and the water bodies to set them against. */
const heaviest: readonly MaterialId[] = ['willow', 'birch', 'trees', 'pine', 'palm', 'oak', 'maple', 'apple', 'banyan', 'redwood'];
const waters: readonly MaterialId[] = ['river', 'stream', 'spring', 'lake', 'pond', 'ice', 'moonwater'];

/**
 * The frame of `?counts=` strokes (0, 50 and 200 by default) of each of the
 * heaviest trees, of `?kinds=` instead when given, growing and settled,
 * beside the water bodies in the same run.
 */
export async function figures(query: URLSearchParams): Promise<FigureTable> {
  const o = { frames: Number(query.get('frames') ?? 30), budgetMs: Number(query.get('budget') ?? 1500) };
  const counts = (query.get('counts') ?? '0,50,200').split(',').map(Number);
  const trees = query.has('kinds') ? kindsOf(query) : heaviest;
  const groups: [string, readonly MaterialId[]][] = [...trees.map((k): [string, readonly MaterialId[]] => [k, [k]]), ['waters', waters]];
  const rows: (string | number)[][] = [];
  for (const [name, kinds] of groups) {
    for (const count of counts) {
      if (count === 0 && name !== groups[0]![0]) continue;
      for (const r of await measure(count, ['growing', 'settled'], { ...o, kinds })) {
        const [strokes, state, views, , , frame, render, p50, p95, , draws] = r;
        rows.push([count === 0 ? 'empty world' : name, strokes!, state!, views!, frame!, render!, p50!, p95!, draws!]);
      }
    }
  }
  return {
    title: 'trees against the water bodies: the frame of 50 and 200 strokes, growing and settled, 1280 by 720 world',
    notes: ['views: their updates; frame: script of the frame step; render: CPU time of the renderer; p50/p95: of frame + render; ms per frame'],
    columns: ['kind', 'strokes', 'state', 'views', 'frame', 'render', 'p50', 'p95', 'draws'],
    digits: [0, 0, 0, 3, 3, 3, 2, 2, 0],
    rows,
  };
}
