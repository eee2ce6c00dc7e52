import { measure } from './canvasFigures';
import type { FigureTable } from './FigureTable';
import type { MaterialId } from '../../../frontend/model/materialIds';

/** The heaviest fire, wind and moving-water kinds, with a water body to compare against. */
const heaviest: readonly MaterialId[] = ['campfire', 'roaring', 'sparks', 'twister', 'gale', 'ocean', 'waves', 'snow', 'mist', 'ripples', 'lake'];

/**
 * Each of `?kinds=` (the family's heaviest by default) alone: 50 and 200
 * strokes (`?counts=`), growing and settled, against the empty world.
 */
export async function figures(query: URLSearchParams): Promise<FigureTable> {
  const kinds = (query.get('kinds')?.split(',') as MaterialId[] | undefined) ?? heaviest;
  const counts = (query.get('counts') ?? '50,200').split(',').map(Number);
  const o = { frames: Number(query.get('frames') ?? 30), budgetMs: Number(query.get('budget') ?? 1500) };
  const rows: (string | number)[][] = [];
  const pick = (kind: string, r: (string | number)[]) => [kind, r[0]!, r[1]!, r[5]!, r[6]!, r[7]!, r[8]!, r[10]!];
  const [empty] = await measure(0, ['settled'], { ...o, kinds: ['lake'] });
  rows.push(pick('empty world', empty!));
  for (const kind of kinds) {
    for (const count of counts) for (const r of await measure(count, ['growing', 'settled'], { ...o, kinds: [kind] })) rows.push(pick(kind, r));
  }
  return {
    title: 'fire, wind and moving waters: each kind alone, 1280 by 720 world (means over the frames unless named)',
    notes: ['frame: script of the frame step; render: CPU time of the renderer; p50/p95: of frame + render; ms per frame'],
    columns: ['kind', 'strokes', 'state', 'frame', 'render', 'p50', 'p95', 'draws'],
    digits: [0, 0, 0, 3, 3, 2, 2, 0],
    rows,
  };
}
