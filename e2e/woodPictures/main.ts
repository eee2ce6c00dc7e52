// The picture page of the woods, the leaf litter and the mushrooms.
import { groundViews } from '../../frontend/creations/grounds/groundViews';
import type { MaterialId } from '../../frontend/model/materialIds';
import { showFamilyPictures } from '../familyPicturePage';

const kinds = ['log', 'stump', 'driftwood', 'twigs', 'planks', 'bark', 'leaves', 'petals', 'seeds', 'mushrooms'] as const;
const tile = { w: 320, h: 180 };
const baselineY = 110;

showFamilyPictures(
  {
    views: Object.fromEntries(kinds.map((kind) => [kind, groundViews[kind]])),
    tile,
    // Petals drift down for up to 6.5 s and seedlings finish sprouting within 9 s of their grain.
    caseMs: { growing: 420, settled: 10_000, later: 11_000, reduced: 10_000 },
    baseline: () => baselineY,
    sheet: { cols: 4, length: 240, inset: 40 },
  },
  (p) => ({
    /** One stroke of a kind on the paper's white, its tile pictured every `stepMs` from `fromMs` of its elapsed time. */
    watch(kind: MaterialId, fromMs: number, stepMs: number, count: number): string[] {
      const e = p.canvas.engine;
      e.undoAll();
      p.useSky('blank');
      const startedAt = p.nextStart();
      e.begin({ material: kind, x: 40, y: baselineY, pressure: 0.6, startedAt, seed: 5 });
      for (let i = 1; i <= 40; i += 1) e.append(40 + 6 * i, baselineY + Math.sin(i / 6) * 14, 0.6, startedAt + i * 16);
      e.end();
      const shots: string[] = [];
      let at = startedAt;
      for (let k = 0; k < count; k += 1) {
        const next = startedAt + fromMs + k * stepMs;
        p.drawUntil(at, next);
        at = next;
        shots.push(p.capture(0, 0, tile.w, tile.h, false).toDataURL('image/png'));
      }
      return shots;
    },
  }),
);
