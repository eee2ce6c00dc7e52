// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import { maxStrokePoints } from '../model/strokeLimits';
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
  const { input, doc } = riverInputWithHost();
  return { input, doc };
}

function riverInputWithHost(): { input: CanvasInput; doc: WorldDocument; host: { -readonly [K in keyof InputHost]: InputHost[K] } } {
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
    strokeFull: none,
    report: none,
  } as unknown as InputHost;
  return { input: new CanvasInput(host), doc, host };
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
    [
      'takes every merged move in order',
      [
        [20, 10, 1],
        [30, 14, 2],
        [40, 10, 3],
      ] as Move[],
      [10, 20, 30, 40],
    ],
    ['takes the move itself without merged moves', undefined, [10, 40]],
    [
      'drops merged moves from before the press',
      [
        [500, 300, -5],
        [40, 10, 3],
      ] as Move[],
      [10, 40],
    ],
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

/** A press event of the given pointer and button; moves carry button -1. */
const pointer = (id: number, x: number, y: number, t: number, extra: Partial<PointerEvent> = {}) => ({
  pointerId: id,
  button: 0,
  isPrimary: true,
  clientX: x,
  clientY: y,
  pressure: 0.8,
  pointerType: 'mouse',
  timeStamp: t,
  ...extra,
});

describe('CanvasInput pointer rules', () => {
  it.each([
    ['the right button', { button: 2 }],
    ['the middle button', { button: 1 }],
    ['a second finger', { isPrimary: false, pointerType: 'touch' }],
  ])('does not start a stroke with %s', (_name, extra) => {
    const { input, doc } = riverInput();
    input.pointerDown(pointer(1, 10, 10, 0, extra));
    expect([doc.active, input.pointerId]).toEqual([undefined, undefined]);
  });

  it('ignores a second press and the moves of its pointer while a stroke is under way', () => {
    const { input, doc } = riverInput();
    input.pointerDown(pointer(1, 10, 10, 0));
    const stroke = doc.active;
    input.pointerDown(pointer(2, 300, 300, 1));
    input.pointerMove(pointer(2, 320, 300, 2, { button: -1 }));
    expect(doc.active).toBe(stroke);
    expect(stroke!.points).toHaveLength(1);
    input.pointerUp(pointer(2, 320, 300, 3));
    expect(doc.active).toBe(stroke);
    input.pointerUp(pointer(1, 40, 10, 4));
    expect(doc.strokes).toEqual([stroke]);
    expect(stroke!.points.every((p) => p.y === 10)).toBe(true);
  });

  it.each([
    ['a mouse records 0.5 at every point', 'mouse', 0.5],
    ['a pen records its pressure', 'pen', 0.8],
  ])('%s', (_name, pointerType, pressure) => {
    const { input, doc } = riverInput();
    input.pointerDown(pointer(1, 10, 10, 0, { pointerType }));
    input.pointerMove(pointer(1, 60, 10, 5, { pointerType, button: -1 }));
    input.pointerUp(pointer(1, 90, 10, 9, { pointerType }));
    const points = doc.strokes[0]!.points;
    expect(points.length).toBeGreaterThan(5);
    expect(new Set(points.map((p) => p.pressure))).toEqual(new Set([pressure]));
  });

  it('takes now for a move stamped later than now', () => {
    const { input, doc } = riverInput();
    const now = performance.now();
    input.pointerDown(pointer(1, 10, 10, now));
    const startedAt = doc.active!.startedAt;
    input.pointerMove(pointer(1, 60, 10, now + 1e9, { button: -1 }));
    const last = doc.active!.points.at(-1)!;
    expect(last.x).toBe(60);
    expect(last.time).toBeLessThan(1e6);
    expect(last.time).toBeLessThanOrEqual(performance.now() - startedAt + 1);
  });

  it('ends a stroke at the point limit as a release would, and tells the user once', () => {
    const { input, doc, host } = riverInputWithHost();
    let told = 0;
    host.strokeFull = () => (told += 1);
    input.pointerDown(pointer(1, 0, 10, 0));
    // Each move of 5000 px adds 1000 points; the 21st would pass the limit.
    for (let i = 1; i <= 25; i += 1) input.pointerMove(pointer(1, (i % 2) * 5000, 10, i, { button: -1 }));
    expect(doc.active).toBeUndefined();
    expect(doc.strokes).toHaveLength(1);
    expect(doc.strokes[0]!.points.length).toBeLessThanOrEqual(maxStrokePoints);
    expect(doc.strokes[0]!.points.length).toBeGreaterThan(maxStrokePoints - 1000);
    expect([told, input.pressing]).toEqual([1, false]);
    input.pointerUp(pointer(1, 0, 10, 30));
    expect([told, doc.strokes.length]).toEqual([1, 1]);
  });
});
