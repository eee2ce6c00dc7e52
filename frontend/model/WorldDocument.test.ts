import { describe, expect, it } from 'vitest';
import type { StrokePoint } from './Stroke';
import { maxStrokePoints } from './strokeLimits';
import { WorldDocument } from './WorldDocument';

const point = (x: number, time = 0, distance = x): StrokePoint => ({ x, y: 0, time, pressure: 0.5, speed: 0, distance });

function painted(doc: WorldDocument, material: 'pine' | 'river' = 'pine', x = 0) {
  doc.begin({ material, x, y: 0, pressure: 0.5, startedAt: 1000, seed: 7 });
  doc.append(x + 10, 0, 0.5, 1100);
  doc.end();
  return doc.strokes[doc.strokes.length - 1]!;
}

const peerStroke = (n = 1) => ({ material: 'river', seed: 3, points: Array.from({ length: n }, (_, i) => point(i, i, i)) });

describe('painting', () => {
  it('ignores a move under 2 px and fills a 12 px move with three points 4 px apart', () => {
    const doc = new WorldDocument();
    doc.begin({ material: 'pine', x: 0, y: 0, pressure: 0.5, startedAt: 1000, seed: 1 });
    doc.append(1.9, 0, 0.5, 1010);
    expect(doc.active!.points).toHaveLength(1);
    doc.append(12, 0, 0.8, 1020);
    const pts = doc.active!.points;
    expect(pts.map((p) => p.x)).toEqual([0, 4, 8, 12]);
    expect(pts.map((p) => p.distance)).toEqual([0, 4, 8, 12]);
    expect(new Set(pts.slice(1).map((p) => p.speed)).size).toBe(1);
    expect(pts[3]!.pressure).toBeCloseTo(0.8);
    expect(pts[3]!.time).toBe(20);
  });

  it('keeps times 1 ms apart for moves in the same millisecond', () => {
    const doc = new WorldDocument();
    doc.begin({ material: 'pine', x: 0, y: 0, pressure: 0.5, startedAt: 1000, seed: 1 });
    doc.append(4, 0, 0.5, 1005);
    doc.append(8, 0, 0.5, 1005);
    const pts = doc.active!.points;
    expect(pts[pts.length - 1]!.time - pts[pts.length - 2]!.time).toBe(1);
  });

  it('keeps seed 0 and draws a fresh 32-bit seed when none is given', () => {
    const doc = new WorldDocument();
    expect(doc.begin({ material: 'pine', x: 0, y: 0, pressure: 0.5, startedAt: 0, seed: 0 }).seed).toBe(0);
    const drawn = doc.begin({ material: 'pine', x: 0, y: 0, pressure: 0.5, startedAt: 0 }).seed;
    expect(Number.isInteger(drawn) && drawn >= 0 && drawn <= 4294967295).toBe(true);
  });

  it.each([
    ['breeze', 1, 0.5, {}],
    ['pine', 1, 1, {}],
    ['pine', 2, 0.4, { size: 2, opacity: 0.4 }],
    ['pine', 9, -1, {}],
    ['fx-blur', 0.5, 0.5, { size: 0.5 }],
  ] as const)('begin of %s with size %d and opacity %d stores %o', (material, size, opacity, stored) => {
    const s = new WorldDocument().begin({ material, x: 0, y: 0, pressure: 0.5, startedAt: 0, seed: 1, paintStyle: 'matte', size, opacity });
    expect({ ...(s.size !== undefined ? { size: s.size } : {}), ...(s.opacity !== undefined ? { opacity: s.opacity } : {}) }).toEqual(stored);
    expect('size' in s && s.size === undefined).toBe(false);
  });

  it('gives a colour stroke its colour base, the default for a bad colour', () => {
    const doc = new WorldDocument();
    expect(doc.begin({ material: 'colour', x: 0, y: 0, pressure: 0.5, startedAt: 0, seed: 1, colour: '#AA00FF', paintStyle: 'glossy' }).surface).toEqual({
      colour: { base: 'colour-aa00ff-glossy' },
    });
    expect(doc.begin({ material: 'colour', x: 0, y: 0, pressure: 0.5, startedAt: 0, seed: 1, colour: 'red', paintStyle: 'shiny' as 'matte' }).surface).toEqual({
      colour: { base: 'colour-5d8fce' },
    });
  });

  it('stops a local stroke at the point limit and keeps coordinates in bounds', () => {
    const doc = new WorldDocument();
    doc.begin({ material: 'pine', x: 1e12, y: 0, pressure: 0.5, startedAt: 0, seed: 1 });
    expect(doc.active!.points[0]!.x).toBe(100000);
    doc.begin({ material: 'pine', x: 0, y: 0, pressure: 0.5, startedAt: 0, seed: 1 });
    for (let i = 1; i < maxStrokePoints; i++) doc.append(i * 5, 0, 0.5, i);
    expect(doc.active!.points.length).toBe(maxStrokePoints);
    expect(doc.activeFull).toBe(false);
    doc.append(Number.NaN, 0, 0.5, 1);
    expect(doc.activeFull).toBe(false);
    doc.append(maxStrokePoints * 5, 0, 0.5, maxStrokePoints);
    expect([doc.active!.points.length, doc.activeFull]).toEqual([maxStrokePoints, true]);
    // A new stroke starts with room again.
    doc.begin({ material: 'pine', x: 0, y: 0, pressure: 0.5, startedAt: 0, seed: 1 });
    expect(doc.activeFull).toBe(false);
  });

  it('holds a stroke until it is released into its author history', () => {
    const doc = new WorldDocument();
    doc.begin({ material: 'pine', x: 0, y: 0, pressure: 0.5, startedAt: 0, seed: 1 });
    const held = doc.hold()!;
    expect(doc.strokes).toEqual([]);
    expect(doc.waiting).toEqual([held]);
    expect(doc.release('someone', held.serial)).toBe(false);
    expect(doc.release('local', held.serial)).toBe(true);
    expect(doc.strokes).toEqual([held]);
    expect(doc.canUndo).toBe(true);
  });

  it('releases the held stroke of the given serial, and all held strokes in order', () => {
    const doc = new WorldDocument();
    const held = [1, 2, 3].map(() => {
      doc.begin({ material: 'pine', x: 0, y: 0, pressure: 0.5, startedAt: 0, seed: 1 });
      return doc.hold()!;
    });
    expect(doc.release('local', 9)).toBe(false);
    expect(doc.release('anna', 2)).toBe(false);
    expect(doc.release('local', 2)).toBe(true);
    expect(doc.strokes).toEqual([held[1]]);
    expect(doc.waiting).toEqual([held[0], held[2]]);
    doc.releaseAll();
    expect(doc.strokes).toEqual([held[1], held[0], held[2]]);
    expect(doc.waiting).toEqual([]);
  });
});

describe('relayed edits', () => {
  function painting() {
    const doc = new WorldDocument();
    const committed = painted(doc);
    doc.begin({ material: 'pine', x: 0, y: 0, pressure: 0.5, startedAt: 0, seed: 1 });
    const held = doc.hold()!;
    const active = doc.begin({ material: 'river', x: 5, y: 5, pressure: 0.5, startedAt: 0, seed: 1 });
    return { doc, committed, held, active };
  }

  it('applies the painter own undo and mood without ending, cancelling or committing the strokes set aside', () => {
    const { doc, held, active } = painting();
    expect(doc.undo('local', { relayed: true })).toBe(true);
    expect(doc.strokes).toEqual([]);
    expect(doc.setMood('dusk', 'local', { relayed: true })).toBe(true);
    expect(doc.mood).toBe('dusk');
    expect(doc.active).toBe(active);
    expect(doc.waiting).toEqual([held]);
    expect(doc.historySteps().map((e) => [e.kind, e.applied])).toEqual([['mood', true]]);
  });

  it('does not count held strokes as marks to clear', () => {
    const { doc, held } = painting();
    doc.cancel();
    doc.undo();
    expect(doc.strokes).toEqual([]);
    expect(doc.clear('local', { relayed: true })).toBe(false);
    expect(doc.waiting).toEqual([held]);
    expect(doc.clear()).toBe(true);
  });

  it('counts the held strokes in the undo depth and leaves them to a relayed finish', () => {
    const { doc, committed, held, active } = painting();
    expect(doc.undoDepth()).toBe(2);
    expect(doc.finish('gold', [committed.id], [], 'local', { relayed: true })).toBe(true);
    expect(doc.active).toBe(active);
    expect(doc.waiting).toEqual([held]);
    expect(doc.undoDepth()).toBe(3);
  });
});

describe('peers', () => {
  it('commits a live stroke that never ended when the peer begins another', () => {
    const doc = new WorldDocument();
    expect(doc.beginFor('anna', peerStroke(2), 5000, 4)).toBe(true);
    expect(doc.streams.get('anna')!.startedAt).toBe(4999);
    expect(doc.beginFor('anna', peerStroke(1), 6000)).toBe(true);
    expect(doc.strokes.map((s) => [s.author, s.serial])).toEqual([['anna', 4]]);
    expect(doc.streams.get('anna')!.serial).toBe(5);
  });

  it.each([
    ['an unreadable record', { material: 'nothing', seed: 1, points: [point(0)] }],
    ['a stroke past the point limit', peerStroke(maxStrokePoints + 1)],
  ])('refuses %s', (_, record) => {
    expect(new WorldDocument().beginFor('anna', record, 0)).toBe(false);
  });

  it('adds points that continue the live stroke, up to the point limit', () => {
    const doc = new WorldDocument();
    doc.beginFor('anna', peerStroke(3), 0);
    expect(doc.addPointsFor('anna', [point(1, 1, 1)])).toBe(false);
    expect(doc.addPointsFor('anna', [point(3, 3, 3), point(4, 4, 4)])).toBe(true);
    expect(
      doc.addPointsFor(
        'anna',
        Array.from({ length: maxStrokePoints }, (_, i) => point(5 + i, 5 + i, 5 + i)),
      ),
    ).toBe(false);
    expect(doc.streams.get('anna')!.points).toHaveLength(5);
    doc.endFor('anna');
    expect(doc.strokes[0]!.points).toHaveLength(5);
    expect(doc.addPointsFor('anna', [])).toBe(false);
  });
});

describe('finishes', () => {
  it('stores gold as the legacy finish, then folds it into the material layer for a texture', () => {
    const doc = new WorldDocument();
    const s = painted(doc);
    expect(doc.finish('gold', [s.id], [])).toBe(true);
    expect(doc.strokes[0]).toMatchObject({ finish: 'gold' });
    expect(doc.strokes[0]!.surface).toBeUndefined();
    expect(doc.finish('rough', [s.id], [])).toBe(true);
    expect(doc.strokes[0]!.finish).toBeUndefined();
    expect(doc.strokes[0]!.surface).toEqual({ material: { base: 'gold' }, texture: { base: 'rough' } });
    expect(doc.finish('rough', [s.id], [])).toBe(false);
    expect(doc.finish('shiny' as 'gold', [s.id], [])).toBe(false);
  });

  it('keeps scene part ids such as __proto__ as plain data and skips bad ids', () => {
    const doc = new WorldDocument();
    expect(doc.finish('gold', [], ['__proto__', 'constructor', '', 'x'.repeat(65)])).toBe(true);
    expect([...doc.scenery]).toEqual([
      ['__proto__', 'gold'],
      ['constructor', 'gold'],
    ]);
    expect(({} as Record<string, unknown>).constructor).toBe(Object);
  });

  it.each([
    [
      'two targets of one stroke',
      [
        { id: 1, points: [{ x: 0, y: 0, rx: 1, ry: 1 }] },
        { id: 1, points: [{ x: 1, y: 1, rx: 1, ry: 1 }] },
      ],
      [],
    ],
    ['a target without dabs', [{ id: 1, points: [] }], []],
    ['a stroke id that is not an integer', [{ id: 1.5, points: [{ x: 0, y: 0, rx: 1, ry: 1 }] }], []],
    ['a scene id of 65 characters', [], [{ id: 'x'.repeat(65), points: [{ x: 0, y: 0, rx: 1, ry: 1 }] }]],
  ])('refuses a painted finish with %s as a whole', (_, strokes, scene) => {
    const doc = new WorldDocument();
    painted(doc);
    expect(doc.paintFinish('gold', strokes, scene)).toBe(false);
    expect(doc.strokes[0]!.surface).toBeUndefined();
  });

  it('refuses a painted finish that would pass 4096 records in a layer', () => {
    const doc = new WorldDocument();
    const paint = Array.from({ length: 4096 }, (_, i) => ({ finish: 'gold' as const, points: [{ x: i / 4096, y: 0, rx: 0.1, ry: 0.1 }] }));
    doc.restore({ version: 3, width: 100, height: 100, world: 'island', strokes: [], surfaces: { sky: { material: { paint } } } }, 0);
    expect(doc.paintFinish('gold', [], [{ id: 'sky', points: [{ x: 5, y: 5, rx: 1, ry: 1 }] }])).toBe(false);
    expect(doc.paintFinish('rough', [], [{ id: 'sky', points: [{ x: 5, y: 5, rx: 1, ry: 1 }] }])).toBe(true);
  });

  it('erases a scene part and removes its legacy entry', () => {
    const doc = new WorldDocument();
    doc.finish('gold', [], ['hill']);
    expect(doc.erase([], [{ id: 'hill', points: [{ x: 0.5, y: 0.5, rx: 0.1, ry: 0.1 }] }])).toBe(true);
    expect(doc.scenery.has('hill')).toBe(false);
    expect(doc.surfaces.get('hill')).toMatchObject({ material: { base: 'gold' }, erasure: { paint: [{ finish: 'erase' }] } });
  });
});

describe('mood, clear and worlds', () => {
  it('does nothing for natural on a document without mood', () => {
    const doc = new WorldDocument();
    expect(doc.setMood('natural')).toBe(false);
    expect(doc.historySteps()).toEqual([]);
    expect(doc.setMood('dusk')).toBe(true);
    expect(doc.historySteps()[0]).toMatchObject({ kind: 'mood', choice: 'dusk' });
  });

  it('clears strokes and scene finishes but keeps mood and held strokes', () => {
    const doc = new WorldDocument();
    painted(doc);
    doc.finish('gold', [], ['hill']);
    doc.setMood('dusk');
    doc.begin({ material: 'pine', x: 0, y: 0, pressure: 0.5, startedAt: 0, seed: 1 });
    const held = doc.hold()!;
    expect(doc.clear()).toBe(true);
    expect(doc.strokes).toEqual([]);
    expect(doc.scenery.size).toBe(0);
    expect(doc.mood).toBe('dusk');
    expect(doc.waiting).toEqual([held]);
    expect(new WorldDocument().clear()).toBe(false);
  });

  it('starts a new world only when it differs, or by force on a painted document', () => {
    const doc = new WorldDocument();
    expect(doc.startIn('island')).toBe(false);
    expect(doc.startIn('island', true)).toBe(false);
    painted(doc);
    expect(doc.startIn('island')).toBe(false);
    expect(doc.startIn('island', true)).toBe(true);
    expect(doc.strokes).toEqual([]);
    expect(doc.startIn('night')).toBe(true);
    expect(doc.world).toBe('night');
  });

  it('joins a session frame with the strokes named for the host and the size locked', () => {
    const doc = new WorldDocument();
    painted(doc);
    const ok = doc.join({ version: 2, width: 640, height: 480, world: 'reef', strokes: [peerStroke(2)], mood: 'noir' }, 0, 'host');
    expect(ok).toBe(true);
    expect(doc.strokes.map((s) => s.author)).toEqual(['host']);
    expect([doc.width, doc.height, doc.world, doc.mood, doc.sizeLocked]).toEqual([640, 480, 'reef', 'noir', true]);
    expect(doc.canUndo).toBe(false);
    expect(doc.dirty).toBe(false);
  });
});

describe('naming strokes for one painter', () => {
  it('gives other painters strokes the author and fresh serials, keeping the author own records', () => {
    const doc = new WorldDocument();
    const own = painted(doc);
    doc.beginFor('anna', peerStroke(2), 0, 4);
    doc.endFor('anna');
    const later = painted(doc);
    const anna = doc.strokes[1]!;
    doc.nameStrokesFor('local');
    expect(doc.strokes.map((s) => [s.author, s.serial])).toEqual([
      ['local', 1],
      ['local', 3],
      ['local', 2],
    ]);
    expect(doc.strokes[0]).toBe(own);
    expect(doc.strokes[2]).toBe(later);
    expect(doc.strokes[1]).toEqual({ ...anna, author: 'local', serial: 3 });
    expect(anna.author).toBe('anna');
    expect(doc.begin({ material: 'pine', x: 0, y: 0, pressure: 0.5, startedAt: 0, seed: 1 }).serial).toBe(4);
  });

  it('leaves a painting of the author alone, serials included', () => {
    const doc = new WorldDocument();
    painted(doc);
    const strokes = doc.strokes;
    doc.nameStrokesFor('local');
    expect(doc.strokes).toBe(strokes);
    expect(doc.begin({ material: 'pine', x: 0, y: 0, pressure: 0.5, startedAt: 0, seed: 1 }).serial).toBe(2);
    const empty = new WorldDocument();
    empty.nameStrokesFor('anna');
    expect(empty.beginFor('anna', peerStroke(1), 0)).toBe(true);
    expect(empty.streams.get('anna')!.serial).toBe(1);
  });
});

describe('painter', () => {
  it('moves the local undo list to the signed-in user', () => {
    const doc = new WorldDocument();
    painted(doc);
    doc.painter = 'anna';
    expect(doc.strokes[0]!.author).toBe('anna');
    expect(doc.canUndo).toBe(true);
    doc.undo();
    expect(doc.strokes).toEqual([]);
    expect(doc.begin({ material: 'pine', x: 0, y: 0, pressure: 0.5, startedAt: 0, seed: 1 }).serial).toBe(2);
  });

  it('merges the two undo lists in step order', () => {
    const doc = new WorldDocument();
    doc.beginFor('anna', peerStroke(1), 0);
    doc.endFor('anna');
    painted(doc);
    doc.beginFor('anna', peerStroke(1), 0);
    doc.endFor('anna');
    doc.painter = 'anna';
    expect(doc.historySteps().map((e) => e.id)).toEqual([1, 2, 3]);
    doc.undo();
    expect(doc.strokes.map((s) => s.serial)).toEqual([1, 1]);
    doc.undo();
    expect(doc.strokes).toHaveLength(1);
  });
});

describe('work timer', () => {
  it.each([
    ['a normal gap', [0, 5000], 5000],
    ['a pause over two minutes', [0, 500000], 120000],
    ['a clock set back', [100000, 40000, 45000], 5000],
    ['a non-number', [0, Number.NaN, 1000], 1000],
  ])('counts %s', (_, touches, total) => {
    const doc = new WorldDocument();
    for (const t of touches) doc.work.touch(t);
    expect(doc.work.total).toBe(total);
  });
});

describe('dirty', () => {
  it('is clean again when undo goes back to the saved state', () => {
    const doc = new WorldDocument();
    expect(doc.dirty).toBe(false);
    painted(doc);
    expect(doc.dirty).toBe(true);
    doc.markSaved();
    expect(doc.dirty).toBe(false);
    painted(doc);
    expect(doc.dirty).toBe(true);
    doc.undo();
    expect(doc.dirty).toBe(false);
    doc.begin({ material: 'pine', x: 0, y: 0, pressure: 0.5, startedAt: 0, seed: 1 });
    expect(doc.dirty).toBe(true);
    doc.cancel();
    doc.markUnsaved();
    expect(doc.dirty).toBe(true);
  });
});
