import { describe, expect, it } from 'vitest';
import type { StrokePoint } from './Stroke';
import { seededRandom } from './seededRandom';
import { WorldDocument } from './WorldDocument';

const point = (x: number): StrokePoint => ({ x, y: 0, time: x, pressure: 0.5, speed: 0, distance: x });

function paint(doc: WorldDocument, x = 0) {
  doc.begin({ material: 'pine', x, y: 0, pressure: 0.5, startedAt: 0, seed: 1 });
  doc.append(x + 10, 0, 0.5, 50);
  doc.end();
  return doc.strokes[doc.strokes.length - 1]!;
}

function peer(doc: WorldDocument, author: string) {
  doc.beginFor(author, { material: 'river', seed: 2, points: [point(0), point(5)] }, 0);
  doc.endFor(author);
  return doc.strokes[doc.strokes.length - 1]!;
}

const dab = (x: number) => [{ x, y: 0.5, rx: 0.2, ry: 0.2 }];

describe('per-painter undo and redo', () => {
  it('undoes only the painter own stroke and redoes it back into step order', () => {
    const doc = new WorldDocument();
    const a = paint(doc);
    const b = peer(doc, 'bob');
    expect(doc.undo()).toBe(true);
    expect(doc.strokes).toEqual([b]);
    expect(doc.redo()).toBe(true);
    expect(doc.strokes[0]).toBe(a);
    expect(doc.strokes[1]).toBe(b);
  });

  it('empties only the author redo list on a new change', () => {
    const doc = new WorldDocument();
    paint(doc);
    peer(doc, 'bob');
    doc.undo();
    doc.undo('bob');
    expect(doc.canRedo).toBe(true);
    paint(doc, 50);
    expect(doc.canRedo).toBe(false);
    expect(doc.redo('bob')).toBe(true);
    expect(doc.strokes.map((s) => s.author)).toEqual(['bob', 'local']);
  });

  it('drops the stroke being drawn on undo and leaves the history as it was', () => {
    const doc = new WorldDocument();
    const a = paint(doc);
    doc.begin({ material: 'pine', x: 0, y: 0, pressure: 0.5, startedAt: 0, seed: 1 });
    expect(doc.undo()).toBe(true);
    expect(doc.active).toBeUndefined();
    expect(doc.strokes).toEqual([a]);
    expect(doc.historySteps()).toHaveLength(1);
    doc.begin({ material: 'pine', x: 0, y: 0, pressure: 0.5, startedAt: 0, seed: 1 });
    expect(doc.redo()).toBe(false);
  });

  it('lets a clear undo bring back only the strokes it removed, beside later ones', () => {
    const doc = new WorldDocument();
    const a = paint(doc);
    doc.clear();
    const b = peer(doc, 'bob');
    doc.undo();
    expect(doc.strokes).toEqual([a, b]);
  });
});

describe('undo depth', () => {
  it('counts each painter applied changes, not the undone ones', () => {
    const doc = new WorldDocument();
    const a = paint(doc);
    paint(doc, 50);
    peer(doc, 'bob');
    doc.finish('gold', [a.id], []);
    expect([doc.undoDepth(), doc.undoDepth('bob'), doc.undoDepth('nobody')]).toEqual([3, 1, 0]);
    doc.undo();
    expect(doc.undoDepth()).toBe(2);
    doc.undo('bob');
    expect([doc.undoDepth(), doc.history.undoDepth('bob')]).toEqual([2, 0]);
    doc.undoAll();
    expect(doc.undoDepth()).toBe(0);
    doc.redoAll();
    expect(doc.undoDepth()).toBe(3);
  });
});

describe('steps', () => {
  it('refuses undoSteps naming a step of another painter, as a whole', () => {
    const doc = new WorldDocument();
    paint(doc);
    peer(doc, 'bob');
    const [mine] = doc.historySteps();
    const [theirs] = doc.historySteps('bob');
    expect(doc.undoSteps([mine!.id, theirs!.id])).toBe(false);
    expect(doc.strokes).toHaveLength(2);
    expect(doc.undoSteps([])).toBe(false);
    expect(doc.undoSteps([mine!.id, mine!.id])).toBe(true);
    expect(doc.strokes.map((s) => s.author)).toEqual(['bob']);
  });

  it('refuses step jumps while a stroke is active, held or live', () => {
    const doc = new WorldDocument();
    paint(doc);
    doc.beginFor('bob', { material: 'river', seed: 2, points: [point(0)] }, 0);
    expect(doc.undoAll()).toBe(false);
    doc.cancelFor('bob');
    expect(doc.undoAll()).toBe(true);
  });

  it('redoes chosen steps out of their groups, and all the rest', () => {
    const doc = new WorldDocument();
    paint(doc, 0);
    paint(doc, 20);
    paint(doc, 40);
    expect(doc.undoAll()).toBe(true);
    expect(doc.strokes).toEqual([]);
    const ids = doc.historySteps().map((e) => e.id);
    expect(doc.historySteps().every((e) => !e.applied)).toBe(true);
    expect(doc.redoSteps([ids[1]!])).toBe(true);
    expect(doc.strokes.map((s) => s.points[0]!.x)).toEqual([20]);
    expect(doc.redoAll()).toBe(true);
    expect(doc.strokes.map((s) => s.points[0]!.x)).toEqual([0, 20, 40]);
    expect(doc.redoAll()).toBe(false);
  });
});

describe('scopes', () => {
  it('undoes a new world back to the old one with its strokes, notes and mood, and redoes it', () => {
    const doc = new WorldDocument();
    const old = paint(doc);
    doc.setMood('dusk');
    doc.takeEnvelope({ id: '00000000-0000-4000-8000-000000000000', created: '2025-01-01T00:00:00.000Z', worked: 500 });
    const baseline = doc.historyScope;
    expect(doc.startIn('night')).toBe(true);
    const scope = doc.historyScope;
    expect(scope).not.toBe(baseline);
    expect(doc.envelope()).toEqual({ worked: 0 });
    paint(doc, 10);
    paint(doc, 20);
    const after = [...doc.strokes];
    doc.undo();
    doc.undo();
    expect(doc.strokes).toEqual([]);
    expect(doc.world).toBe('night');
    doc.undo();
    expect([doc.world, doc.mood, doc.strokes]).toEqual(['island', 'dusk', [old]]);
    expect(doc.envelope()).toMatchObject({ id: '00000000-0000-4000-8000-000000000000', worked: 500 });
    expect(doc.historyScope).toBe(baseline);
    doc.redo();
    doc.redo();
    doc.redo();
    expect(doc.world).toBe('night');
    expect(doc.mood).toBeUndefined();
    expect(doc.strokes).toEqual(after);
    expect(doc.strokes[1]).toBe(after[1]);
    expect(doc.historyScope).toBe(scope);
  });

  it('undoes an opened world back to the previous one', () => {
    const doc = new WorldDocument(800, 600);
    const old = paint(doc);
    const record = { version: 2, width: 300, height: 200, world: 'reef', strokes: [{ material: 'koi', seed: 1, points: [point(0)] }] };
    expect(doc.replaceWith(record, 0)).toBe(true);
    expect([doc.world, doc.width, doc.strokes.map((s) => s.material)]).toEqual(['reef', 300, ['koi']]);
    expect(doc.historySteps().at(-1)).toMatchObject({ kind: 'open-world', choice: 'koi' });
    expect(doc.hasStrokeHistory).toBe(true);
    expect(doc.dirty).toBe(false);
    doc.undo();
    expect([doc.world, doc.width, doc.strokes]).toEqual(['island', 800, [old]]);
  });

  it('forgets everything on restore', () => {
    const doc = new WorldDocument();
    paint(doc);
    const scope = doc.historyScope;
    expect(doc.restore({ version: 2, width: 10, height: 10, world: 'dawn', strokes: [] }, 0, true)).toBe(true);
    expect(doc.canUndo).toBe(false);
    expect(doc.historyScope).not.toBe(scope);
    expect(doc.dirty).toBe(true);
    expect(doc.hasStrokeHistory).toBe(false);
  });
});

describe('finish replay', () => {
  it('keeps another painter later finish when one painter undoes theirs, and gives back the very records on redo', () => {
    const doc = new WorldDocument();
    const s = paint(doc);
    expect(doc.paintFinish('colour-ff0000', [{ id: s.id, points: dab(0.2) }], [])).toBe(true);
    const afterA = doc.strokes[0]!;
    expect(doc.paintFinish('colour-00ff00', [{ id: s.id, points: dab(0.8) }], [], 'bob')).toBe(true);
    const afterB = doc.strokes[0]!;
    doc.undo();
    const paint0 = doc.strokes[0]!.surface!.colour!.paint!;
    expect(paint0.map((r) => r.finish)).toEqual(['colour-00ff00']);
    expect(paint0[0]).toBe(afterB.surface!.colour!.paint![1]);
    doc.redo();
    expect(doc.strokes[0]).toBe(afterB);
    doc.undo('bob');
    expect(doc.strokes[0]).toBe(afterA);
    doc.undo();
    expect(doc.strokes[0]).toBe(s);
  });

  it('replays scene-part finishes and reuses the scene maps', () => {
    const doc = new WorldDocument();
    doc.finish('gold', [], ['hill']);
    const gold = [doc.scenery, doc.surfaces];
    doc.paintFinish('rough', [], [{ id: 'hill', points: dab(0.5) }], 'bob');
    const both = [doc.scenery, doc.surfaces];
    expect(doc.surfaces.get('hill')).toMatchObject({ material: { base: 'gold' }, texture: { paint: [{ finish: 'rough' }] } });
    doc.undo();
    expect(doc.scenery.size).toBe(0);
    expect(doc.surfaces.get('hill')).toMatchObject({ texture: { paint: [{ finish: 'rough' }] } });
    expect(doc.surfaces.get('hill')!.material).toBeUndefined();
    doc.redo();
    expect([doc.scenery, doc.surfaces]).toEqual(both);
    expect(doc.surfaces).toBe(both[1]);
    doc.undo('bob');
    expect(doc.scenery).toBe(gold[0]);
  });

  it('is clean after undoing back to the saved state', () => {
    const doc = new WorldDocument();
    const s = paint(doc);
    doc.markSaved();
    doc.finish('gold', [s.id], []);
    doc.setMood('noir');
    expect(doc.dirty).toBe(true);
    doc.undo();
    doc.undo();
    expect(doc.dirty).toBe(false);
    doc.redo();
    expect(doc.dirty).toBe(true);
  });
});

describe('undo and redo from the first touched step', () => {
  type Op = (doc: WorldDocument, pick: (n: number) => number) => void;
  const someStroke = (doc: WorldDocument, pick: (n: number) => number) => doc.strokes[pick(doc.strokes.length)];
  const painters = ['local', 'bob'];
  const ops: Op[] = [
    (doc, pick) => paint(doc, pick(50) * 10),
    (doc) => peer(doc, 'bob'),
    (doc, pick) => {
      const s = someStroke(doc, pick);
      if (s) doc.finish(pick(2) ? 'gold' : 'furry', [s.id], pick(2) ? ['hill'] : [], painters[pick(2)]);
    },
    (doc, pick) => {
      const s = someStroke(doc, pick);
      if (s) doc.paintFinish('colour-ff0000', [{ id: s.id, points: dab(pick(10) / 10) }], [], painters[pick(2)]);
    },
    (doc, pick) => {
      const s = someStroke(doc, pick);
      if (s) doc.erase([{ id: s.id, points: dab(pick(10) / 10) }], [{ id: 'hill', points: dab(0.5) }], painters[pick(2)]);
    },
    (doc, pick) => doc.setMood(pick(2) ? 'noir' : 'natural', painters[pick(2)]),
    (doc, pick) => doc.clear(painters[pick(2)]),
    (doc, pick) => doc.startIn(pick(2) ? 'night' : 'island', true),
    (doc, pick) => doc.undo(painters[pick(2)]),
    (doc, pick) => doc.undo(painters[pick(2)]),
    (doc, pick) => doc.redo(painters[pick(2)]),
    (doc, pick) => {
      const author = painters[pick(2)]!;
      const steps = doc.historySteps(author).filter((e) => e.applied);
      if (steps.length > 0) doc.undoSteps([steps[pick(steps.length)]!.id], author);
    },
    (doc, pick) => {
      const author = painters[pick(2)]!;
      const steps = doc.historySteps(author).filter((e) => !e.applied);
      if (steps.length > 0) doc.redoSteps([steps[pick(steps.length)]!.id, steps[pick(steps.length)]!.id], author);
    },
    (doc, pick) => doc.undoAll(painters[pick(2)]),
    (doc, pick) => doc.redoAll(painters[pick(2)]),
    (doc) => {
      doc.painter = doc.painter === 'local' ? 'carol' : 'local';
    },
  ];
  // The history list worked out afresh from the painters' lists.
  const listed = (doc: WorldDocument, author: string) => {
    const own = doc.history.histories.get(author);
    if (!own) return [];
    const applied = new Set(own.undo);
    const undone = new Set(own.redo.flat());
    return doc.history.steps
      .filter((s) => s.change.author === author && (applied.has(s.change) || undone.has(s.change)))
      .map((s) => ({ id: s.id, author, kind: s.change.kind, choice: s.change.choice, applied: applied.has(s.change) }));
  };
  const shown = (doc: WorldDocument) => ({ strokes: [...doc.strokes], ...doc.frame(), scope: doc.historyScope, steps: doc.historySteps() });

  it.each([1, 2, 3, 4, 5, 6])('gives the document of a full replay after every step of a random session (seed %i)', (seed) => {
    const random = seededRandom(seed);
    const pick = (n: number) => Math.floor(random() * n);
    const stepped = new WorldDocument();
    const replayed = new WorldDocument();
    for (let i = 0; i < 400; i += 1) {
      const op = ops[pick(ops.length)]!;
      const draws: number[] = [];
      op(stepped, (n) => {
        const v = pick(n);
        draws.push(v);
        return v;
      });
      op(replayed, () => draws.shift()!);
      replayed.history.replay();
      expect(shown(stepped), `after step ${i}`).toEqual(shown(replayed));
      for (const author of ['local', 'bob', 'carol']) expect(stepped.historySteps(author), `${author} after step ${i}`).toEqual(listed(stepped, author));
    }
  });

  it('keeps a saved snapshot while the list grows in place, and is clean again after undo', () => {
    const doc = new WorldDocument();
    paint(doc);
    doc.markSaved();
    const list = doc.strokes;
    paint(doc, 20);
    expect(doc.strokes).toBe(list);
    expect(doc.dirty).toBe(true);
    doc.undo();
    expect(doc.dirty).toBe(false);
    expect(doc.history.historyBase!.strokes).toEqual([]);
  });

  it('replays in full after the document changed outside the history', () => {
    const doc = new WorldDocument();
    paint(doc);
    paint(doc, 20);
    doc.nameStrokesFor('carol');
    doc.undo();
    // the history rebuilds from its own records, as a full replay would
    expect(doc.strokes.map((s) => s.author)).toEqual(['local']);
  });
});
