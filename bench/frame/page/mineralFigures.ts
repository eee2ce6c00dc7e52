import { measure, waterKinds } from './canvasFigures';
import type { FigureTable } from './FigureTable';
import type { MaterialId } from '../../../frontend/model/materialIds';

/** The gems that cost most a frame: the most items and sparkles per stroke. */
const heaviest: readonly MaterialId[] = ['peridot', 'garnet', 'amethyst', 'diamond', 'citrine', 'emerald', 'malachite', 'aquamarine'];

/**
 * The heaviest minerals, `?counts=` strokes of them (0, 50 and 200 by default)
 * growing and settled, beside as many water bodies in the same run.
 */
export async function figures(query: URLSearchParams): Promise<FigureTable> {
  const o = { frames: Number(query.get('frames') ?? 40), budgetMs: Number(query.get('budget') ?? 1500) };
  const minerals = query.get('kinds')?.split(',') as MaterialId[] | undefined;
  const rows: (string | number)[][] = [];
  for (const [family, kinds] of [
    ['minerals', minerals ?? heaviest],
    ['waters', waterKinds],
  ] as const) {
    for (const count of (query.get('counts') ?? '0,50,200').split(',').map(Number)) {
      for (const measured of await measure(count, ['growing', 'settled'], { ...o, kinds })) {
        const [strokes, state, views, , , frame, render, p50, p95, , draws] = measured;
        rows.push([family, strokes!, state!, views!, frame!, render!, p50!, p95!, draws!]);
      }
    }
  }
  return {
    title: `minerals beside waters, 1280 by 720 world; minerals: ${(minerals ?? heaviest).join(' ')} (means over the frames unless named)`,
    notes: ['views: their updates; frame: script of the frame step; render: CPU time of the renderer; p50/p95: of frame + render; ms per frame'],
    columns: ['family', 'strokes', 'state', 'views', 'frame', 'render', 'p50', 'p95', 'draws'],
    digits: [0, 0, 0, 3, 3, 3, 2, 2, 0],
    rows,
  };
}
