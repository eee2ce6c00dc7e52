import type { MaterialId } from '../../../frontend/model/materialIds';
import { measure } from './canvasFigures';
import type { FigureTable } from './FigureTable';

/** The land animals that draw most a frame: packs, herds and pads. */
const heaviest: readonly MaterialId[] = ['wolf', 'deer', 'turtle', 'frog'];
/** The fliers and swimmers that draw most a frame: spines bent every frame, flames, swarms. */
const fliers: readonly MaterialId[] = ['dragon', 'phoenix', 'whale', 'koi', 'firefly'];
const waters: readonly MaterialId[] = ['river', 'stream', 'spring', 'lake', 'pond', 'ice', 'moonwater'];

/**
 * The animals' frame: 50 and 200 strokes of the heaviest land kinds and fliers, growing
 * and settled, against the empty world and the water bodies in the same run.
 */
export async function figures(query: URLSearchParams): Promise<FigureTable> {
  const o = { frames: Number(query.get('frames') ?? 40), budgetMs: Number(query.get('budget') ?? 1500) };
  const rows: (string | number)[][] = [];
  const add = (label: string, row: (string | number)[]) => {
    const [strokes, state, , , , frame, render, p50, p95, , draws] = row;
    rows.push([label, strokes!, state!, frame!, render!, p50!, p95!, draws!]);
  };
  for (const r of await measure(0, ['settled'], { ...o, kinds: heaviest })) add('empty', r);
  for (const [label, kinds] of [
    ['animals', heaviest],
    ['fliers', fliers],
    ['waters', waters],
  ] as const) {
    for (const count of [50, 200]) for (const r of await measure(count, ['growing', 'settled'], { ...o, kinds })) add(label, r);
  }
  return {
    title: `land animals (${heaviest.join(' ')}) and fliers (${fliers.join(' ')}) against water bodies, 1280 by 720 world (means over the frames unless named)`,
    notes: ['frame: script of the frame step; render: CPU time of the renderer; p50/p95: of frame + render; ms per frame'],
    columns: ['family', 'strokes', 'state', 'frame', 'render', 'p50', 'p95', 'draws'],
    digits: [0, 0, 0, 3, 3, 2, 2, 0],
    rows,
  };
}
