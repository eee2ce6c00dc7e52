// @vitest-environment jsdom
import type { Container, Graphics } from 'pixi.js';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { RecognisedLetter } from '../contract/Lettering';
import type { InkContext, SpriteKind } from './InkStyle';
import { strokePoints, testStroke } from '../../testSupport/testStrokes';
import { auroraInk } from './inks/auroraInk';
import { inkTable } from './inks/inkTable';
import { LetterView } from './LetterView';
import { placeGlyph } from './placeGlyph';
import { RecognisedLetters } from './recognisedLetters';
import { SpriteTextures } from './spriteTextures';
import { SpritePool } from './SpritePool';

afterEach(() => vi.restoreAllMocks());

const startedAt = 1000;
/** The three strokes of an H, drawn 16 ms a point; the last ends at 1000 + 29 x 16 ms. */
const hStrokes = () => [
  testStroke(
    'text-a',
    strokePoints(30, (i) => ({ x: 100, y: 100 + i * 4 })),
    { id: 1, seed: 9 },
  ),
  testStroke(
    'text-a',
    strokePoints(30, (i) => ({ x: 180, y: 100 + i * 4 })),
    { id: 2, seed: 9 },
  ),
  testStroke(
    'text-a',
    strokePoints(20, (i) => ({ x: 100 + i * 4, y: 160 })),
    { id: 3, seed: 9 },
  ),
];
/** The letters and textures every view in these tests reads. */
const shared = { letters: new RecognisedLetters(), textures: new SpriteTextures() };
const settles = 3000;
const letterH = (index: number): RecognisedLetter => ({ letter: 'H', confidence: 0.8, settles, bounds: { left: 100, top: 100, width: 80, height: 116 }, index, count: 3 });

function parts(view: LetterView) {
  const [hand, glyph, lines, normal, light] = view.container.children as [Graphics, Graphics, Graphics, Container, Container];
  return { hand, glyph, lines, normal, light };
}

/** The kinds of sprite each update puts. */
function spritesPut(): SpriteKind[][] {
  const frames: SpriteKind[][] = [[]];
  const begin = SpritePool.prototype.begin;
  vi.spyOn(SpritePool.prototype, 'begin').mockImplementation(function (this: SpritePool) {
    frames.push([]);
    begin.call(this);
  });
  const put = SpritePool.prototype.put;
  vi.spyOn(SpritePool.prototype, 'put').mockImplementation(function (this: SpritePool, kind, ...rest) {
    frames[frames.length - 1]!.push(kind);
    put.call(this, kind, ...rest);
  });
  return frames;
}

/** The contexts the aurora ink is painted with. */
function inkPaints(): InkContext[] {
  const paints: InkContext[] = [];
  const ink = auroraInk.ink;
  vi.spyOn(auroraInk, 'ink').mockImplementation((c) => {
    paints.push(c);
    ink(c);
  });
  return paints;
}

function lettered(index: number) {
  const strokes = hStrokes();
  strokes.forEach((s, i) => shared.letters.record(s, letterH(i)));
  return { stroke: strokes[index]!, view: new LetterView(strokes[index]!, shared) };
}

describe('the letter view', () => {
  it('without a recognised letter (text prediction off) shows only the hand ink and its effects, at any time', () => {
    const frames = spritesPut();
    const [stroke] = hStrokes();
    const view = new LetterView(stroke!, shared);
    for (const t of [1200, 2000, 3500, 9000, 60_000]) {
      view.update(t, t / 1000, false);
      expect(parts(view).hand.visible).toBe(true);
      expect(parts(view).hand.alpha).toBe(1);
      expect(parts(view).glyph.visible).toBe(false);
    }
    expect(frames.flat()).not.toContain('ring');
    expect(frames.flat()).not.toContain('dot');
    view.destroy();
  });

  it('fades every stroke of an H, and only the first draws the clean letter, the whole H', () => {
    const views = [0, 1, 2].map((i) => lettered(i).view);
    for (const view of views) view.update(settles + 200, 4, false);
    for (const view of views) expect(parts(view).hand.alpha).toBeGreaterThan(0.01);
    for (const view of views) expect(parts(view).hand.alpha).toBeLessThan(1);
    for (const view of views) view.update(settles + 2000, 5, false);
    const [first, second, third] = views.map(parts);
    for (const p of [first, second, third]) expect(p!.hand.visible).toBe(false);
    expect(second!.glyph.visible).toBe(false);
    expect(third!.glyph.visible).toBe(false);
    expect(first!.glyph.visible).toBe(true);
    const box = first!.glyph.getLocalBounds();
    const placed = placeGlyph('text-a', letterH(0), settles)!.letter;
    expect(box.width).toBeGreaterThan(placed.w * 0.9);
    expect(box.height).toBeGreaterThan(placed.h * 0.9);
    for (const view of views) view.destroy();
  });

  it('traces the clean letter over 800 ms after settling, and sends sparkles from every stroke and a ring round the letter', () => {
    const paints = inkPaints();
    const frames = spritesPut();
    const { view } = lettered(0);
    const { view: other } = lettered(1);
    view.update(settles + 400, 4, false);
    const halfway = paints.filter((c) => c.lettered).at(-1)!;
    const whole = placeGlyph('text-a', letterH(0), settles)!.trace.length;
    expect(halfway.trace.length).toBeCloseTo(whole / 2, 0);
    expect(halfway.live).toBe(true);
    expect(frames.at(-1)).toContain('dot');
    other.update(settles + 400, 4, false);
    expect(frames.at(-1)).toContain('dot');
    expect(frames.at(-1)).not.toContain('ring');
    view.update(settles + 1000, 4, false);
    expect(frames.at(-1)).toContain('ring');
    expect(paints.at(-1)!.trace.length).toBeCloseTo(whole);
    expect(paints.at(-1)!.burst).toBeGreaterThan(0);
    view.update(settles + 4000, 7, false);
    expect(frames.at(-1)).not.toContain('ring');
    expect(frames.at(-1)).not.toContain('dot');
    view.destroy();
    other.destroy();
  });

  it('under reduced motion shows a settled letter at once, fully traced, with no sparkles, ring or moving ink', () => {
    const paints = inkPaints();
    const frames = spritesPut();
    const { view } = lettered(0);
    view.update(settles + 1, 0, true);
    const { hand, glyph } = parts(view);
    expect(hand.visible).toBe(false);
    expect(glyph.visible).toBe(true);
    const painted = paints.filter((c) => c.lettered);
    expect(painted).toHaveLength(1);
    expect(painted[0]!.trace.length).toBe(placeGlyph('text-a', letterH(0), settles)!.trace.length);
    expect(painted[0]).toMatchObject({ time: 0, live: false, since: Infinity, burst: 0 });
    for (const t of [settles + 100, settles + 700, settles + 3000]) view.update(t, t / 1000, true);
    expect(paints.filter((c) => c.lettered)).toHaveLength(1);
    expect(frames.flat()).not.toContain('dot');
    expect(frames.flat()).not.toContain('ring');
    view.destroy();
  });

  it('under reduced motion shows a recognised letter at once, without waiting for it to settle', () => {
    const { view } = lettered(0);
    view.update(settles - 300, 0, true);
    expect(parts(view).hand.visible).toBe(false);
    expect(parts(view).glyph.visible).toBe(true);
    view.update(settles - 200, 1, false);
    expect(parts(view).hand.visible).toBe(true);
    expect(parts(view).hand.alpha).toBe(1);
    expect(parts(view).glyph.visible).toBe(false);
    view.destroy();
  });

  it('holds its picture under reduced motion only once the letter can no longer be joined by another stroke', () => {
    const { view } = lettered(0);
    view.update(settles + 100, 0, true);
    expect(view.resting()).toBe(false);
    view.update(settles + 5000, 0, true);
    expect(view.resting()).toBe(true);
    view.update(settles + 5100, 5, false);
    expect(view.resting()).toBe(false);
    const [alone] = hStrokes();
    const plain = new LetterView(alone!, shared);
    plain.update(startedAt + 29 * 16 + 1000, 0, true);
    expect(plain.resting()).toBe(false);
    plain.update(startedAt + 29 * 16 + 5000, 0, true);
    expect(plain.resting()).toBe(true);
    view.destroy();
    plain.destroy();
  });

  it('scales its pen by the brush size, paints a live head while drawing, and repaints a moving ink every frame', () => {
    const paints = inkPaints();
    const stroke = testStroke(
      'text-a',
      strokePoints(30, (i) => ({ x: 100 + i * 4, y: 100 })),
      { size: 2 },
    );
    const view = new LetterView(stroke, shared);
    view.update(startedAt + 29 * 16 + 100, 1, false);
    expect(paints.at(-1)).toMatchObject({ w: 14, live: true, lead: true, lettered: false });
    expect(paints.at(-1)!.head).toBe(paints.at(-1)!.trace.dots.at(-1));
    view.update(startedAt + 29 * 16 + 400, 1.3, false);
    expect(paints.at(-1)).toMatchObject({ live: false, head: undefined });
    expect(paints).toHaveLength(2);
    view.destroy();
  });

  it('draws nothing for a stroke without points', () => {
    const view = new LetterView(testStroke('text-a', []), shared);
    view.update(2000, 2, false);
    expect(view.container.visible).toBe(false);
    view.destroy();
    expect(view.container.destroyed).toBe(true);
  });
});

describe('ink repaints', () => {
  const frameTimes = (from: number) => Array.from({ length: 10 }, (_, i) => from + 40 * i);
  /** How often the stroke's ink and effects are painted, for the hand and the clean letter. */
  function counted(material: 'text-a' | 'text-c' | 'text-n' | 'text-w') {
    const style = inkTable[material]!;
    const ink = vi.spyOn(style, 'ink');
    const fx = vi.spyOn(style, 'fx');
    const count = (spy: typeof ink, lettered: boolean) => spy.mock.calls.filter(([c]) => c.lettered === lettered).length;
    return {
      hand: () => count(ink, false),
      glyph: () => count(ink, true),
      effects: () => fx.mock.calls.length,
      reset: () => {
        ink.mockClear();
        fx.mockClear();
      },
    };
  }

  it.each([
    ['text-c', false],
    ['text-w', false],
    ['text-a', true],
    ['text-n', true],
  ] as const)('%s paints its hand ink once per change of the trace unless it moves, and its effects every frame', (material, moving) => {
    const paints = counted(material);
    const stroke = testStroke(
      material,
      strokePoints(30, (i) => ({ x: 100 + i * 4, y: 100 + 20 * Math.sin(i / 5) })),
      { seed: 9 },
    );
    const view = new LetterView(stroke, shared);
    const end = startedAt + 29 * 16;
    for (const t of frameTimes(end + 300)) view.update(t, t / 1000, false);
    expect(paints.hand()).toBe(moving ? 10 : 1);
    expect(paints.effects()).toBe(10);
    paints.reset();
    const grown = { ...stroke.points.at(-1)!, x: 240, time: 30 * 16 };
    (stroke.points as (typeof grown)[]).push(grown);
    for (const t of frameTimes(end + 700)) view.update(t, t / 1000, false);
    expect(paints.hand()).toBe(moving ? 10 : 1);
    paints.reset();
    for (const t of frameTimes(end + 1100)) view.update(t, t / 1000, true);
    expect(paints.hand()).toBe(1);
    view.destroy();
  });

  it.each([
    ['text-c', false],
    ['text-a', true],
  ] as const)('%s paints its traced clean letter once it stands unless it moves', (material, moving) => {
    const paints = counted(material);
    const strokes = hStrokes().map((s) => ({ ...s, material }));
    strokes.forEach((s, i) => shared.letters.record(s, letterH(i)));
    const view = new LetterView(strokes[0]!, shared);
    view.update(settles + 1000, 4, false);
    expect(paints.glyph()).toBeGreaterThan(0);
    paints.reset();
    for (const t of frameTimes(settles + 1100)) view.update(t, t / 1000, false);
    expect(paints.glyph()).toBe(moving ? 10 : 0);
    expect(paints.effects()).toBe(10);
    view.destroy();
  });
});
