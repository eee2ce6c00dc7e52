// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import { testInkContext, testTrace } from '../../../testSupport/testInkContext';
import { hsl } from '../inkDrawing';
import { auroraInk } from './auroraInk';

const down = testTrace([
  [
    { x: 100, y: 100 },
    { x: 100, y: 190 },
  ],
]);
const up = testTrace([
  [
    { x: 100, y: 190 },
    { x: 100, y: 100 },
  ],
]);

/** The widths of a ribbon's quadrilaterals at their first end. */
function ribbonWidths(c: ReturnType<typeof testInkContext>): number[] {
  return c.ink.context.instructions
    .map((i) => (i.data as unknown as { path: { instructions: { action: string; data: unknown[] }[] } }).path.instructions.find((p) => p.action === 'poly'))
    .filter((p) => p !== undefined)
    .map((p) => {
      const q = p!.data[0] as number[];
      return Math.hypot(q[0]! - q[6]!, q[1]! - q[7]!);
    });
}

describe('the aurora ink', () => {
  it('is a moving ink in 45c9a4', () => {
    expect(auroraInk).toMatchObject({ colour: 0x45c9a4, moving: true });
  });

  it('paints strokes drawn downward thick and upward strokes hairline thin, under a white line', () => {
    const thick = testInkContext(down);
    auroraInk.ink(thick);
    const thin = testInkContext(up);
    auroraInk.ink(thin);
    const wide = Math.max(...ribbonWidths(thick));
    expect(wide).toBeCloseTo(1.6 * 7 * 1.45, 1);
    expect(Math.max(...ribbonWidths(thin))).toBeCloseTo(1.6 * 7 * 0.3, 1);
    const last = thick.ink.context.instructions.at(-1)!;
    expect(last.action).toBe('stroke');
    expect((last.data as unknown as { style: { color: number; alpha: number; width: number } }).style).toMatchObject({
      color: 0xffffff,
      alpha: 0.55,
      width: expect.closeTo(0.22 * 7),
    });
  });

  it('colours its bands from green to blue by the distance along the letter and the time', () => {
    const c = testInkContext(down, { time: 0 });
    auroraInk.ink(c);
    const colours = new Set(c.ink.context.instructions.map((i) => (i.data as unknown as { style: { color: number } }).style.color));
    expect(colours.has(hsl(150 + 85 * (0.5 + 0.5 * Math.sin(0.02 * 3)), 0.7, 0.34))).toBe(true);
    expect(colours.size).toBeGreaterThan(10);
  });

  it('raises a curtain every 9 px and a star every 30 px, and fresh glows behind the pen', () => {
    const still = testInkContext(down, { now: 1e6 });
    auroraInk.fx(still);
    const kinds = (c: typeof still) =>
      c.fx.sprites.reduce<Record<string, number>>((n, s) => ({ ...n, [`${s.kind}${s.light ? ' light' : ''}`]: (n[`${s.kind}${s.light ? ' light' : ''}`] ?? 0) + 1 }), {});
    expect(kinds(still)).toEqual({ glow: 11, 'star light': 4 });
    const curtain = still.fx.sprites[0]!;
    expect(curtain.width).toBeCloseTo(2.6 * 7);
    expect(curtain.y).toBeCloseTo(100 - curtain.height / 2);
    const fresh = testInkContext(down, { now: down.dots.at(-1)!.at + 100 });
    auroraInk.fx(fresh);
    expect(kinds(fresh)['glow light']).toBeGreaterThan(0);
  });

  it('holds still under reduced motion', () => {
    const a = testInkContext(down, { reduced: true, now: 5000 });
    const b = testInkContext(down, { reduced: true, now: 9000 });
    auroraInk.fx(a);
    auroraInk.fx(b);
    expect(b.fx.sprites).toEqual(a.fx.sprites);
    expect(a.fx.sprites.some((s) => s.light && s.kind === 'glow')).toBe(false);
  });
});
