import type { MaterialId } from '../../../frontend/model/materialIds';
import { measure } from './canvasFigures';
import type { FigureTable } from './FigureTable';

/** The effects with the most shapes a mark or the most marks, all moving every frame. */
const effects: readonly MaterialId[] = ['fx-particles', 'fx-explosion', 'fx-aurora', 'fx-bigbang', 'fx-bloom', 'fx-lightning'];
/** One sound of each kind: rhythm, melody and tone glyphs. */
const sounds: readonly MaterialId[] = ['sound-rhythm', 'sound-bells', 'sound-choir', 'sound-kick-long'];

/** The frame of 50 and 200 effect or sound strokes, growing and settled, against the empty world. */
export async function figures(query: URLSearchParams): Promise<FigureTable> {
  const o = { frames: Number(query.get('frames') ?? 40), budgetMs: Number(query.get('budget') ?? 1500) };
  const rows: (string | number)[][] = [];
  for (const [name, kinds] of [
    ['effects', effects],
    ['sounds', sounds],
  ] as const) {
    for (const count of [0, 50, 200]) {
      if (count === 0 && name === 'sounds') continue;
      for (const r of await measure(count, ['growing', 'settled'], { ...o, kinds })) rows.push([count === 0 ? 'empty' : name, ...r]);
    }
  }
  return {
    title: `effect strokes (${effects.join(' ')}) and sound strokes (${sounds.join(' ')}), 1280 by 720 world (means over the frames unless named)`,
    notes: ['frame: script of the frame step, views its views\u2019 updates; render: CPU time of the renderer; p50/p95: of frame + render; ms per frame'],
    columns: ['family', 'strokes', 'state', 'views', 'scene', 'own', 'frame', 'render', 'p50', 'p95', 'whole', 'draws', 'offscreen', 'frames', 'kverts'],
    digits: [0, 0, 0, 3, 3, 3, 3, 3, 2, 2, 2, 0, 1, 0, 1],
    rows,
  };
}
