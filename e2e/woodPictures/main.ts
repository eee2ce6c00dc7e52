// The picture page of the woods, the leaf litter and the mushrooms.
import { GraphicsContext } from 'pixi.js';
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
  (p) => {
    /** Paints one stroke of a kind on the paper, seed 5, as the family's pictures do; answers its start. */
    const paint = (kind: MaterialId) => {
      const e = p.canvas.engine;
      e.undoAll();
      p.useSky('blank');
      const startedAt = p.nextStart();
      e.begin({ material: kind, x: 40, y: baselineY, pressure: 0.6, startedAt, seed: 5 });
      for (let i = 1; i <= 40; i += 1) e.append(40 + 6 * i, baselineY + Math.sin(i / 6) * 14, 0.6, startedAt + i * 16);
      e.end();
      return startedAt;
    };
    return {
      /** One stroke of a kind on the paper's white, its tile pictured every `stepMs` from `fromMs` of its elapsed time. */
      watch(kind: MaterialId, fromMs: number, stepMs: number, count: number): string[] {
        const startedAt = paint(kind);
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
      /** The Graphics clear, fill and stroke calls a stroke of a kind makes through the canvas from `fromMs` to `untilMs` of its elapsed time. */
      settledCalls(kind: MaterialId, fromMs: number, untilMs: number): number {
        const startedAt = paint(kind);
        p.drawUntil(startedAt, startedAt + fromMs);
        const proto = GraphicsContext.prototype as unknown as Record<'clear' | 'fill' | 'stroke', (...args: unknown[]) => unknown>;
        const originals = { clear: proto.clear, fill: proto.fill, stroke: proto.stroke };
        let calls = 0;
        for (const name of ['clear', 'fill', 'stroke'] as const)
          proto[name] = function (this: unknown, ...args: unknown[]) {
            calls += 1;
            return originals[name].apply(this, args);
          };
        try {
          p.drawUntil(startedAt + fromMs, startedAt + untilMs);
        } finally {
          Object.assign(proto, originals);
        }
        return calls;
      },
    };
  },
);
