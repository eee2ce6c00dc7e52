import { describe, expect, it } from 'vitest';
import type { Stroke } from '../model/Stroke';
import type { CreationView, ViewFactory } from '../creations/contract/CreationView';
import { longTestPoints, strokePoints, testShapes, testStroke } from './testStrokes';

/** A kind's layout, and the items of it that must keep their place as its stroke grows. */
export interface KindLayout {
  readonly layout: (stroke: Stroke) => unknown;
  readonly items: (stroke: Stroke) => readonly unknown[];
}

/** A stroke of 70 points and the first 50 of them: the items of the shorter must stand in the longer. */
const grown = strokePoints(70, (i) => ({ x: 100 + i * 6, y: 300 + 20 * Math.sin(i / 9) }), 0.5);

/**
 * The table test every creation family runs over all its kinds: the same
 * layout twice from one seed on a line, a curve and a tap; earlier items kept
 * as points are appended; a stroke of 20,000 points drawn; updates at many
 * stroke times with and without reduced motion; `destroy` frees everything.
 */
function expectDrawn(view: CreationView, unseen: boolean): void {
  const width = view.container.getLocalBounds().width;
  if (unseen) expect(width).toBe(0);
  else expect(width).toBeGreaterThan(0);
}

export function describeFamily<Kind extends string>(
  title: string,
  views: Readonly<Record<Kind, ViewFactory>>,
  layouts: Readonly<Record<Kind, KindLayout>>,
  /** Kinds whose layout draws no random number: the same for every seed. */
  seedless: readonly Kind[] = [],
  /** Kinds whose view draws nothing of its own: the canvas shows them another way. */
  unseen: readonly Kind[] = [],
): void {
  const kinds = Object.keys(views) as Kind[];
  const shapeNames = Object.keys(testShapes) as (keyof typeof testShapes)[];
  describe(title, () => {
    it('has a layout for every kind it serves', () => {
      expect(Object.keys(layouts).sort()).toEqual([...kinds].sort());
    });

    it.each(kinds.flatMap((kind) => shapeNames.map((shape) => [kind, shape] as const)))('%s on a %s lays out the same twice from one seed', (kind, shape) => {
      const pts = testShapes[shape];
      const { layout } = layouts[kind];
      const first = layout(testStroke(kind, pts));
      expect(
        layout(
          testStroke(
            kind,
            pts.map((p) => ({ ...p })),
          ),
        ),
      ).toEqual(first);
      const other = layout(testStroke(kind, pts, { seed: 7 }));
      if (seedless.includes(kind)) expect(other).toEqual(first);
      else expect(other).not.toEqual(first);
    });

    it.each(kinds)('%s keeps its earlier items in place as points are appended', (kind) => {
      const full = layouts[kind].items(testStroke(kind, grown));
      const part = layouts[kind].items(testStroke(kind, grown.slice(0, 50)));
      expect(part.length).toBeGreaterThan(1);
      // The last item of the shorter stroke may still change with its neighbours.
      for (const item of part.slice(0, -1)) expect(full).toContainEqual(item);
    });

    it.each(kinds)('%s draws a stroke of 20,000 points', (kind) => {
      const view = views[kind](testStroke(kind, longTestPoints));
      view.update(1000 + 400_000, 400, false);
      expectDrawn(view, unseen.includes(kind));
      view.destroy();
    });

    it.each(kinds)('%s updates at many times with and without reduced motion, then rests, and destroy frees everything', (kind) => {
      for (const pts of Object.values(testShapes)) {
        const view = views[kind](testStroke(kind, pts));
        view.environment?.({ moisture: () => 0.5, wind: () => ({ x: 1, y: 0.5 }) });
        for (const t of [1000, 1050, 1300, 1900, 3000, 9000, 30_000]) view.update(t, t / 1000, false);
        expectDrawn(view, unseen.includes(kind));
        for (const t of [30_100, 30_200]) view.update(t, t / 1000, true);
        expect(view.resting?.()).toBe(true);
        const children = [...view.container.children];
        view.destroy();
        expect(view.container.destroyed).toBe(true);
        expect(children.every((c) => c.destroyed)).toBe(true);
      }
    });
  });
}
