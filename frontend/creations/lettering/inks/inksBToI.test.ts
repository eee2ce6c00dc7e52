// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import { testInkContext, testTrace } from '../../../testSupport/testInkContext';
import type { InkContext, InkStyle, Trace } from '../InkStyle';
import { graphicsPrint, layerCounts, longTrace, paints, testTraces } from '../../../testSupport/inkProbes';
import { inksBToI } from './inksBToI';

const inks = Object.entries(inksBToI) as [string, InkStyle][];
/** A 1300 px scribble at the view's 3 px spacing, about a large letter's length. */
const letterSized = testTrace([Array.from({ length: 27 }, (_, i) => ({ x: 40 + 50 * (i % 9), y: 40 + 70 * Math.floor(i / 9) + (i % 2) * 20 }))]);

/** The context of a settled clean letter, `since` s after tracing. */
function settled(since: number): Partial<InkContext> {
  return { lettered: true, since, burst: Math.exp(-1.5 * since) * (0.35 + 0.65 * 0.9), power: 0.9 };
}

const variants: [string, Partial<InkContext>][] = [
  ['growing', { live: true, time: 0.4, now: 300 }],
  ['drawn', { time: 3.2 }],
  ['late', { time: 11.7, now: 90_000 }],
  ['not lead', { lead: false, time: 2.1 }],
  ['lettered, bursting', { ...settled(0.1), time: 5.5 }],
  ['lettered, long after', { ...settled(30), time: 40.25, lead: false }],
  ['tracing, every dot fresh', { live: true, lettered: true, time: 1.3, age: () => 120 }],
  ['reduced', { reduced: true }],
  ['reduced, lettered', { reduced: true, ...settled(Infinity), burst: 0 }],
];

function paint(ink: InkStyle, trace: Trace, over: Partial<InkContext> = {}) {
  const head = trace.dots[trace.dots.length - 1];
  const c = testInkContext(trace, { ...(over.live ? { head } : {}), ...over });
  ink.ink(c);
  ink.fx(c);
  return c;
}

describe('the inks of b to i', () => {
  it('fill their whole share of the ink table', () => {
    expect(Object.keys(inksBToI).sort()).toEqual(['text-b', 'text-c', 'text-d', 'text-e', 'text-f', 'text-g', 'text-h', 'text-i']);
  });

  describe.each(inks)('%s', (_, ink) => {
    it.each(Object.entries(testTraces))('paints a %s in every state and its effects run', (_, trace) => {
      for (const [, over] of variants) {
        const c = paint(ink, trace, over);
        expect(paints(c.ink)).toBe(true);
        for (const s of c.fx.sprites) expect(Number.isFinite(s.x + s.y + s.width + s.height + s.alpha + s.rotation)).toBe(true);
      }
    });

    it('draws the same effects from the same seed and others from another seed', () => {
      const sprites = (seed: number) => paint(ink, testTraces.curve!, { seed, time: 2.6, now: 900 }).fx.sprites;
      expect(sprites(77)).toEqual(sprites(77));
      expect(sprites(78)).not.toEqual(sprites(77));
    });

    it("leaves room in the pool for the view's own sparkles on a letter-sized trace", () => {
      for (const [, over] of variants) {
        const counts = layerCounts(paint(ink, letterSized, { ...over, w: 12 }).fx.sprites);
        expect(counts.normal).toBeLessThanOrEqual(200);
        expect(counts.light).toBeLessThanOrEqual(200);
      }
    });

    it('keeps each layer within the pool on a very long trace', () => {
      for (const [, over] of variants) {
        const counts = layerCounts(paint(ink, longTrace, over).fx.sprites);
        expect(counts.normal).toBeLessThanOrEqual(260);
        expect(counts.light).toBeLessThanOrEqual(260);
      }
    });
  });

  it.each([
    ['text-c', 1.0, 6.3],
    ['text-f', 1.0, 6.3],
    ['text-i', 1.0, 6.3],
  ])('%s is still: its ink is the same at two times while its effects move', (id, t0, t1) => {
    const ink = inksBToI[id as 'text-c']!;
    expect(ink.moving).toBe(false);
    const a = paint(ink, testTraces.curve!, { time: t0 });
    const b = paint(ink, testTraces.curve!, { time: t1 });
    expect(graphicsPrint(a.ink)).toEqual(graphicsPrint(b.ink));
    expect(a.fx.sprites).not.toEqual(b.fx.sprites);
  });

  it.each([
    ['text-b', 1.0, 2.3],
    ['text-d', 1.0, 2.3],
    ['text-e', 1.0, 2.3],
    ['text-g', 1.0, 2.3],
    // a glitch at 0.1 s, a plain frame at 1 s
    ['text-h', 0.1, 1.0],
  ])('%s is moving: its ink changes with time', (id, t0, t1) => {
    const ink = inksBToI[id as 'text-b']!;
    expect(ink.moving).toBe(true);
    const a = paint(ink, testTraces.curve!, { time: t0 });
    const b = paint(ink, testTraces.curve!, { time: t1 });
    expect(graphicsPrint(a.ink)).not.toEqual(graphicsPrint(b.ink));
  });
});
