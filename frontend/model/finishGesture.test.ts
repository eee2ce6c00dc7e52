import { describe, expect, it } from 'vitest';
import { FinishAssembly, finishPieces, gestureFits } from './finishGesture';
import { readPaintEvent } from './readSessionMessage';
import type { FinishPiece, ScenePaint, StrokePaint } from './sessionMessage';
import type { PaintPoint } from './Surface';

const dabs = (n: number): PaintPoint[] => Array.from({ length: n }, (_, i) => ({ x: i / n, y: 0.5, rx: 0.1, ry: 0.1 }));
const strokeEntry = (serial: number, n: number): StrokePaint => ({ author: 'bob', serial, points: dabs(n) });
const sceneEntry = (id: string, n: number): ScenePaint => ({ id, points: dabs(n) });

/** Feeds pieces to an assembly as one author; answers every completed gesture. */
function assemble(pieces: readonly FinishPiece[], assembly = new FinishAssembly()) {
  return pieces.map((piece) => assembly.add('bob', piece)).filter((g) => g !== undefined);
}

describe('finish gesture pieces', () => {
  it('sends 301 points over one stroke as 300 with more, then 1 under the same stroke', () => {
    const pieces = finishPieces('g', 'gold', [strokeEntry(4, 301)], []);
    expect(pieces.map((p) => [p.more, p.strokes.map((s) => [s.serial, s.points.length])])).toEqual([
      [true, [[4, 300]]],
      [undefined, [[4, 1]]],
    ]);
    const [gesture] = assemble(pieces);
    expect(gesture?.strokes).toEqual([strokeEntry(4, 301)]);
  });

  it.each([
    ['stroke entries at 200 a piece', Array.from({ length: 201 }, (_, i) => strokeEntry(i + 1, 1)), [], [200, 1]],
    ['scene entries at 50 a piece', [], Array.from({ length: 51 }, (_, i) => sceneEntry(`p${i}`, 1)), [50, 1]],
    ['strokes and scene parts sharing a piece', [strokeEntry(1, 100)], [sceneEntry('sky', 150)], [2]],
  ] as const)('closes pieces by %s', (_name, strokes, scenery, sizes) => {
    const pieces = finishPieces('g', 'erase', strokes, scenery);
    expect(pieces.map((p) => p.strokes.length + p.scenery.length)).toEqual(sizes);
    for (const piece of pieces) expect(readPaintEvent(JSON.parse(JSON.stringify(piece)), false)).toEqual(piece);
    expect(assemble(pieces)).toHaveLength(1);
  });

  it('sends a whole gesture as one piece without points', () => {
    const [piece, ...rest] = finishPieces('g', 'gold', [strokeEntry(1, 5)], [sceneEntry('sky', 5)], true);
    expect(rest).toEqual([]);
    expect(piece).toEqual({
      kind: 'finish-paint',
      gesture: 'g',
      finish: 'gold',
      whole: true,
      strokes: [{ author: 'bob', serial: 1, points: [] }],
      scenery: [{ id: 'sky', points: [] }],
    });
    expect(assemble([piece!])).toEqual([{ finish: 'gold', whole: true, strokes: [piece!.strokes[0]], scenery: [piece!.scenery[0]] }]);
  });
});

describe('finish gesture assembly', () => {
  it('drops an unfinished gesture when the same author starts another', () => {
    const first = finishPieces('one', 'gold', [strokeEntry(1, 400)], []);
    const second = finishPieces('two', 'gold', [strokeEntry(2, 3)], []);
    const done = assemble([first[0]!, ...second, first[1]!]);
    expect(done.map((g) => g.strokes.map((s) => [s.serial, s.points.length]))).toEqual([[[2, 3]], [[1, 100]]]);
  });

  it('drops a gesture whose piece changes the finish or wholeness', () => {
    const pieces = finishPieces('g', 'gold', [strokeEntry(1, 400)], []);
    expect(assemble([pieces[0]!, { ...pieces[1]!, finish: 'silver' }])).toEqual([]);
    expect(assemble([pieces[0]!, { ...pieces[1]!, whole: true }])).toEqual([]);
  });

  it('keeps gestures of different authors apart', () => {
    const assembly = new FinishAssembly();
    const a = finishPieces('g', 'gold', [strokeEntry(1, 400)], []);
    expect(assembly.add('bob', a[0]!)).toBeUndefined();
    expect(assembly.add('carol', finishPieces('h', 'erase', [strokeEntry(1, 1)], [])[0]!)).toBeDefined();
    expect(assembly.add('bob', a[1]!)?.strokes[0]?.points).toHaveLength(400);
  });

  it.each([
    ['a target at 20000 points', 'gold', [strokeEntry(1, 20000)], [], true],
    ['a target past 20000 points', 'gold', [strokeEntry(1, 20001)], [], false],
    ['200000 points in all', 'erase', Array.from({ length: 10 }, (_, i) => strokeEntry(i + 1, 20000)), [], true],
    ['past 200000 points in all', 'erase', [...Array.from({ length: 10 }, (_, i) => strokeEntry(i + 1, 20000)), strokeEntry(11, 1)], [], false],
    ['200 strokes of a finish', 'gold', Array.from({ length: 200 }, (_, i) => strokeEntry(i + 1, 1)), [], true],
    ['201 strokes of a finish', 'gold', Array.from({ length: 201 }, (_, i) => strokeEntry(i + 1, 1)), [], false],
    ['51 scene parts of a finish', 'gold', [], Array.from({ length: 51 }, (_, i) => sceneEntry(`p${i}`, 1)), false],
    ['4096 strokes of the eraser', 'erase', Array.from({ length: 4096 }, (_, i) => strokeEntry(i + 1, 1)), [], true],
    ['4097 strokes of the eraser', 'erase', Array.from({ length: 4097 }, (_, i) => strokeEntry(i + 1, 1)), [], false],
  ] as const)('accepts a gesture of %s only within the limits', (_name, finish, strokes, scenery, accepted) => {
    const done = assemble(finishPieces('g', finish, strokes, scenery));
    expect(done).toHaveLength(accepted ? 1 : 0);
    if (strokes.every((s) => s.points.length <= 20000)) {
      expect(gestureFits([...strokes, ...scenery])).toBe(strokes.reduce((n, s) => n + s.points.length, 0) <= 200000);
    }
  });
});
