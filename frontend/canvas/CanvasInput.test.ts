// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import { WorldDocument } from '../model/WorldDocument';
import { CanvasInput, type InputHost } from './CanvasInput';
import webkitHoverCarries from './testdata/webkitHoverCarries.json';
import webkitTwoStrokes from './testdata/webkitTwoStrokes.json';

type Move = [x: number, y: number, t: number];
interface Logged {
  type: string;
  x: number;
  y: number;
  t: number;
  merged?: Move[];
}

/** Input over a document of its own on a surface at the page's corner, the world unscaled, River chosen. */
function riverInput(): { input: CanvasInput; doc: WorldDocument } {
  const doc = new WorldDocument();
  const none = () => undefined;
  const host = {
    document: doc,
    together: {
      ready: true,
      begin: (start: Parameters<WorldDocument['begin']>[0]) => doc.begin(start),
      append: (x: number, y: number, pressure: number, now: number) => doc.append(x, y, pressure, now),
      end: () => doc.end(),
    },
    navigation: { moving: false },
    tools: { material: 'river', finishing: undefined, erasing: false, brushSize: 1, brushOpacity: 1, paintStyle: 'matte' },
    sound: { unlock: none, shimmer: none, creation: none },
    inscriptionPen: { seed: () => 0, end: none },
    stage: {
      surface: { getBoundingClientRect: () => ({ left: 0, top: 0 }), setPointerCapture: none, hasPointerCapture: () => false, releasePointerCapture: none },
      world: { position: { x: 0, y: 0 }, scale: { x: 1, y: 1 } },
    },
    edited: none,
    persist: none,
    report: none,
  } as unknown as InputHost;
  return { input: new CanvasInput(host), doc };
}

const sample = ([x, y, t]: Move) => ({ pointerId: 1, clientX: x, clientY: y, pressure: 0, pointerType: 'mouse', timeStamp: t });

/** Feeds logged events to the input as the engine dispatched them; `merged: undefined` for an engine without merged moves. */
function feed(input: CanvasInput, events: readonly Logged[]): void {
  for (const e of events) {
    const event = {
      ...sample([e.x, e.y, e.t]),
      button: e.type === 'pointermove' ? -1 : 0,
      isPrimary: true,
      ...(e.merged ? { getCoalescedEvents: () => e.merged!.map(sample) } : {}),
    };
    if (e.type === 'pointerdown') input.pointerDown(event);
    else if (e.type === 'pointermove') input.pointerMove(event);
    else input.pointerUp(event);
  }
}

const ys = (points: readonly { y: number }[]) => points.map((p) => p.y);

describe('CanvasInput pointer moves', () => {
  it('keeps two quick drags apart when WebKitGTK merges the second into a move of the first', () => {
    const { input, doc } = riverInput();
    feed(input, webkitTwoStrokes.events as Logged[]);
    expect(doc.strokes).toHaveLength(2);
    const [first, second] = doc.strokes.map((s) => s.points);
    // The first drag waves about y 250, the second about y 470; the release ends each where it was.
    expect(Math.max(...ys(first!))).toBeLessThan(300);
    expect(Math.min(...ys(second!))).toBeGreaterThan(420);
    expect(first!.at(-1)).toMatchObject({ x: 900, y: 228 });
    expect(second!.at(0)).toMatchObject({ x: 300, y: 470 });
    expect(second!.at(-1)).toMatchObject({ x: 900, y: 448 });
    // The second drag's merged moves, delivered early, still give it its wave.
    expect(Math.max(...ys(second!)) - Math.min(...ys(second!))).toBeGreaterThan(60);
    for (const points of [first!, second!]) {
      for (let i = 1; i < points.length; i += 1) expect(points[i]!.x).toBeGreaterThanOrEqual(points[i - 1]!.x);
    }
  });

  it('gives a drag the moves WebKitGTK merged into the hover move before its press', () => {
    const { input, doc } = riverInput();
    feed(input, webkitHoverCarries.events as Logged[]);
    expect(doc.strokes).toHaveLength(2);
    const second = doc.strokes[1]!.points;
    // The hover move at (300, 470) carried the second drag's moves from x 690 to 780, its wave's trough.
    for (const x of [690, 740, 780]) expect(second.some((p) => p.x === x)).toBe(true);
    expect(Math.max(...ys(second))).toBe(510);
    expect(Math.min(...ys(doc.strokes[0]!.points))).toBeGreaterThan(200);
    expect(Math.max(...ys(doc.strokes[0]!.points))).toBeLessThan(300);
  });

  it.each([
    ['takes every merged move in order', [[20, 10, 1], [30, 14, 2], [40, 10, 3]] as Move[], [10, 20, 30, 40]],
    ['takes the move itself without merged moves', undefined, [10, 40]],
    ['drops merged moves from before the press', [[500, 300, -5], [40, 10, 3]] as Move[], [10, 40]],
  ])('%s', (_name, merged, xs) => {
    const { input, doc } = riverInput();
    feed(input, [
      { type: 'pointerdown', x: 10, y: 10, t: 0 },
      { type: 'pointermove', x: 40, y: 10, t: 3, merged },
      { type: 'pointerup', x: 40, y: 10, t: 4 },
    ]);
    const points = doc.strokes[0]!.points;
    // The document fills long moves in with points every few px; the moves are among them.
    for (const x of xs) expect(points.some((p) => p.x === x)).toBe(true);
    expect(Math.max(...points.map((p) => p.x))).toBe(40);
  });
});
