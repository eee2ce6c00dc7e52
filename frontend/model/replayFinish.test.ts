import { describe, expect, it } from 'vitest';
import type { PaintPoint } from './Surface';
import { WorldDocument } from './WorldDocument';

/** One dab that covers a whole target, and one that covers only a corner. */
const whole: PaintPoint[] = [{ x: 0.5, y: 0.5, rx: 2, ry: 2 }];
const corner: PaintPoint[] = [{ x: 0.1, y: 0.1, rx: 0.1, ry: 0.1 }];

const peer = 'peer';
const peerStroke = (x: number) => ({
  material: 'river',
  seed: 5,
  points: [0, 1, 2].map((i) => ({ x: x + i * 10, y: 20, time: i * 10, pressure: 0.5, speed: 0, distance: i * 10 })),
});

interface Edit {
  readonly name: string;
  readonly author: string;
  /** stroke numbers (1 = the first painted) and scene parts the edit touches */
  readonly strokes: readonly number[];
  readonly parts: readonly string[];
  readonly run: (doc: WorldDocument, ids: readonly number[]) => boolean;
}

function paintLocal(doc: WorldDocument, x: number): boolean {
  doc.begin({ material: 'pine', x, y: 10, pressure: 0.5, startedAt: 1000, seed: 3 });
  doc.append(x + 30, 10, 0.5, 1100);
  doc.end();
  return true;
}

function paintPeer(doc: WorldDocument, x: number): boolean {
  if (!doc.beginFor(peer, peerStroke(x), 1000)) return false;
  doc.endFor(peer);
  return true;
}

const id = (ids: readonly number[], n: number) => ids[n - 1]!;

/** Strokes by both painters, with whole-cover erasures of strokes and scene parts among the edits. */
const edits: readonly Edit[] = [
  { name: 'a stroke', author: 'local', strokes: [1], parts: [], run: (doc) => paintLocal(doc, 10) },
  { name: "a peer's stroke", author: peer, strokes: [2], parts: [], run: (doc) => paintPeer(doc, 100) },
  { name: 'a whole-cover erasure of a stroke', author: 'local', strokes: [1], parts: [], run: (doc, ids) => doc.erase([{ id: id(ids, 1), points: whole }], []) },
  { name: 'a whole-cover erasure of the sky', author: peer, strokes: [], parts: ['sky'], run: (doc) => doc.erase([], [{ id: 'sky', points: whole }], peer) },
  { name: 'a whole gold finish', author: 'local', strokes: [2], parts: ['hill'], run: (doc, ids) => doc.finish('gold', [id(ids, 2)], ['hill']) },
  { name: 'a corner erasure', author: peer, strokes: [2], parts: [], run: (doc, ids) => doc.erase([{ id: id(ids, 2), points: corner }], [], peer) },
  { name: 'a whole-cover erasure of a gilded part', author: 'local', strokes: [], parts: ['hill'], run: (doc) => doc.erase([], [{ id: 'hill', points: whole }]) },
  { name: 'a mood', author: peer, strokes: [], parts: [], run: (doc) => doc.setMood('dawn', peer) },
  {
    name: 'a painted silver finish',
    author: 'local',
    strokes: [2],
    parts: ['tree'],
    run: (doc, ids) => doc.paintFinish('silver', [{ id: id(ids, 2), points: corner }], [{ id: 'tree', points: corner }]),
  },
  { name: 'a later stroke', author: 'local', strokes: [3], parts: [], run: (doc) => paintLocal(doc, 200) },
  { name: 'a whole-cover erasure of a peer stroke', author: 'local', strokes: [3], parts: [], run: (doc, ids) => doc.erase([{ id: id(ids, 3), points: whole }], []) },
];

function strokeIds(doc: WorldDocument): number[] {
  return [...doc.strokes].sort((a, b) => a.id - b.id).map((s) => s.id);
}

/** The edits in order; answers the document, the step id of each edit and the stroke ids. */
function edited() {
  const doc = new WorldDocument();
  const steps: { edit: Edit; step: number }[] = [];
  let ids: number[] = [];
  for (const edit of edits) {
    if (!edit.run(doc, ids)) throw new Error(`${edit.name} was refused`);
    ids = [...new Set([...ids, ...strokeIds(doc)])];
    const own = doc.historySteps(edit.author);
    steps.push({ edit, step: own[own.length - 1]!.id });
  }
  return { doc, steps, ids };
}

/** Every record of the document by what names it. */
function records(doc: WorldDocument) {
  return {
    strokes: new Map(doc.strokes.map((s) => [s.id, s])),
    scenery: new Map(doc.scenery),
    surfaces: new Map(doc.surfaces),
    mood: doc.mood,
  };
}

function expectSameRecords(doc: WorldDocument, before: ReturnType<typeof records>, skip: { strokes: Set<number>; parts: Set<string> }) {
  const now = records(doc);
  for (const [sid, stroke] of before.strokes) {
    if (skip.strokes.has(sid)) continue;
    expect(now.strokes.get(sid), `stroke ${sid}`).toBe(stroke);
  }
  const parts = new Set([...before.scenery.keys(), ...before.surfaces.keys(), ...now.scenery.keys(), ...now.surfaces.keys()]);
  for (const part of parts) {
    if (skip.parts.has(part)) continue;
    expect(now.scenery.get(part), `legacy finish of ${part}`).toBe(before.scenery.get(part));
    expect(now.surfaces.get(part), `surface of ${part}`).toBe(before.surfaces.get(part));
  }
}

describe('replaying finishes and erasures', () => {
  it('commits a whole-cover erasure as the record that replay builds', () => {
    const { doc, ids } = edited();
    const erased = doc.strokes.find((s) => s.id === id(ids, 1))!;
    expect(erased.surface).toEqual({ erasure: { base: 'erase' } });
    expect(erased.finish).toBeUndefined();
    expect(doc.surfaces.get('sky')).toEqual({ erasure: { base: 'erase' } });
    expect(doc.scenery.has('sky')).toBe(false);
    const before = records(doc);
    doc.setMood('dusk');
    expect(doc.undo()).toBe(true);
    expectSameRecords(doc, before, { strokes: new Set(), parts: new Set() });
  });

  it.each(edits.map((edit, index) => [edit.name, index] as const))('undo and redo of %s leave every other record identical', (_, index) => {
    const { doc, steps, ids } = edited();
    const { edit, step } = steps[index]!;
    const before = records(doc);
    const touched = { strokes: new Set(edit.strokes.map((n) => id(ids, n))), parts: new Set(edit.parts) };
    expect(doc.undoSteps([step], edit.author)).toBe(true);
    expectSameRecords(doc, before, touched);
    expect(doc.redoSteps([step], edit.author)).toBe(true);
    expectSameRecords(doc, before, { strokes: new Set(), parts: new Set() });
    expect(doc.mood).toBe(before.mood);
  });

  it('is clean after undoing back to the saved state past whole-cover erasures', () => {
    const doc = new WorldDocument();
    paintLocal(doc, 10);
    paintLocal(doc, 100);
    const [first, second] = strokeIds(doc) as [number, number];
    expect(doc.erase([{ id: first, points: whole }], [{ id: 'sky', points: whole }])).toBe(true);
    doc.markSaved();
    expect(doc.erase([{ id: second, points: whole }], [{ id: 'hill', points: whole }])).toBe(true);
    expect(doc.finish('gold', [second], ['tree'])).toBe(true);
    expect(doc.erase([], [{ id: 'tree', points: corner }])).toBe(true);
    expect(doc.dirty).toBe(true);
    for (let i = 0; i < 3; i += 1) expect(doc.undo()).toBe(true);
    expect(doc.dirty).toBe(false);
    for (let i = 0; i < 3; i += 1) expect(doc.redo()).toBe(true);
    expect(doc.undo()).toBe(true);
    expect(doc.undo()).toBe(true);
    expect(doc.undo()).toBe(true);
    expect(doc.dirty).toBe(false);
  });

  it('is clean again after a history jump returns to a saved state that replay built', () => {
    const doc = new WorldDocument();
    paintLocal(doc, 10);
    const [only] = strokeIds(doc) as [number];
    expect(doc.finish('gold', [only], ['hill'])).toBe(true);
    const gold = doc.historySteps('local').at(-1)!.id;
    expect(doc.paintFinish('silver', [{ id: only, points: corner }], [{ id: 'hill', points: corner }])).toBe(true);
    // silver replayed without the gold under it: a record no commit made
    expect(doc.undoSteps([gold])).toBe(true);
    doc.markSaved();
    expect(doc.redoSteps([gold])).toBe(true);
    expect(doc.dirty).toBe(true);
    expect(doc.undoSteps([gold])).toBe(true);
    expect(doc.dirty).toBe(false);
  });
});
