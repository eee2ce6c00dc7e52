import { describe, expect, it } from 'vitest';
import type { FinishId } from '../model/finishIds';
import type { Stroke } from '../model/Stroke';
import { WorldDocument } from '../model/WorldDocument';
import type { CanvasGesture } from './CanvasGesture';
import { recoveryDraft } from './recoveryDraft';

/** A saved world of two rivers, ids renumbered as a restored world's would be. */
function savedWorld(): WorldDocument {
  const doc = new WorldDocument(800, 600);
  for (const y of [100, 300]) {
    doc.begin({ material: 'river', x: 100, y, pressure: 0.5, startedAt: 0, seed: y });
    doc.append(300, y, 0.5, 40);
    doc.end();
  }
  doc.markSaved();
  return doc;
}

/** A gesture that has dabbed the middle of `stroke`. */
function dabbing(stroke: Stroke): CanvasGesture {
  return {
    strokeTargets: () => [{ id: stroke.id, points: [{ x: 0.5, y: 0.5, rx: 0.3, ry: 0.6 }] }],
    sceneTargets: () => [],
  } as unknown as CanvasGesture;
}

const strokesIn = (text: string) => (JSON.parse(text) as { strokes: { surface?: unknown; finish?: unknown }[] }).strokes;

describe('recoveryDraft', () => {
  it('without a gesture takes the saved world as clean', () => {
    const doc = savedWorld();
    const draft = recoveryDraft({ engine: doc, gesture: undefined, gestureFinish: undefined, file: undefined });
    expect(draft.checkpoint.dirty).toBe(false);
    expect(strokesIn(draft.checkpoint.text).map((s) => s.surface)).toEqual([undefined, undefined]);
  });

  it.each([
    ['an eraser', 'erase'],
    ['a finish', 'gold'],
  ] as const)('during %s drag takes the world as the release would leave it, unsaved, and leaves the document alone', (_name, finish: FinishId) => {
    const doc = savedWorld();
    const second = doc.strokes[1]!;
    const before = recoveryDraft({ engine: doc, gesture: undefined, gestureFinish: undefined, file: undefined });
    const draft = recoveryDraft({ engine: doc, gesture: dabbing(second), gestureFinish: finish, file: undefined });
    expect(draft.checkpoint.dirty).toBe(true);
    expect(draft.key).not.toBe(before.key);
    const [first, touched] = strokesIn(draft.checkpoint.text);
    expect(first!.surface ?? first!.finish).toBeUndefined();
    expect(JSON.stringify(touched!.surface)).toContain(finish);
    // The same gesture applied on release gives the same strokes.
    const released = savedWorld();
    released.paintFinish(finish, [{ id: released.strokes[1]!.id, points: [{ x: 0.5, y: 0.5, rx: 0.3, ry: 0.6 }] }], []);
    expect(strokesIn(JSON.stringify(released.export()))[1]).toEqual(touched);
    expect(doc.dirty).toBe(false);
    expect(doc.strokes[1]).toBe(second);
  });
});
