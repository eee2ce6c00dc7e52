import type { MaterialId } from '../../../frontend/model/materialIds';
import { measure } from './canvasFigures';
import type { FigureTable } from './FigureTable';

/** The heaviest grounds, woods and stones: the most shapes per stroke and living touches on every frame. */
const heaviest: readonly MaterialId[] = ['soil', 'mud', 'gravel', 'pebbles', 'stone', 'bark'];
/** The heaviest terrain, litter and further stones: the longest crests, the most falling items and living touches. */
const terrain: readonly MaterialId[] = ['cliff', 'ridge', 'hill', 'leaves', 'petals', 'seeds', 'basalt', 'quartz', 'jade'];
const waters: readonly MaterialId[] = ['river', 'stream', 'spring', 'lake', 'pond', 'ice', 'moonwater'];

/**
 * The frame of 50 and 200 strokes of the family's heaviest kinds, growing and
 * settled, against the empty world and against as many water bodies in the same run.
 */
export async function figures(query: URLSearchParams): Promise<FigureTable> {
  const o = { frames: Number(query.get('frames') ?? 40), budgetMs: Number(query.get('budget') ?? 1500) };
  const rows: (string | number)[][] = [];
  const counts = (query.get('counts') ?? '0,50,200').split(',').map(Number);
  for (const [name, kinds] of [
    ['grounds', heaviest],
    ['terrain', terrain],
    ['waters', waters],
  ] as const) {
    for (const count of counts) {
      if (count === 0 && name !== 'grounds') continue;
      for (const r of await measure(count, ['growing', 'settled'], { ...o, kinds })) rows.push([count === 0 ? 'empty' : name, ...r]);
    }
  }
  return {
    title: `grounds, woods and stones (${heaviest.join(' ')}) and terrain, litter and further stones (${terrain.join(' ')}) against the water bodies, 1280 by 720 world (means over the frames unless named)`,
    notes: ['frame: script of the frame step, views its views\u2019 updates; render: CPU time of the renderer; p50/p95: of frame + render; ms per frame'],
    columns: ['family', 'strokes', 'state', 'views', 'scene', 'own', 'frame', 'render', 'p50', 'p95', 'whole', 'draws', 'offscreen', 'frames', 'kverts'],
    digits: [0, 0, 0, 3, 3, 3, 3, 3, 2, 2, 2, 0, 1, 0, 1],
    rows,
  };
}
