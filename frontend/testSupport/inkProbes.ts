import type { Graphics } from 'pixi.js';
import type { PutSprite } from './testInkContext';
import { testTrace } from './testInkContext';
import type { Trace } from '../creations/lettering/InkStyle';

/** The test strokes every ink is painted over. */
export const testTraces: Readonly<Record<string, Trace>> = {
  line: testTrace([
    [
      { x: 40, y: 120 },
      { x: 260, y: 120 },
    ],
  ]),
  curve: testTrace([Array.from({ length: 40 }, (_, i) => ({ x: 100 + 70 * Math.cos(i * 0.15), y: 120 + 70 * Math.sin(i * 0.15) }))]),
  tap: testTrace([[{ x: 80, y: 80 }]]),
  twoLines: testTrace([
    [
      { x: 40, y: 40 },
      { x: 40, y: 200 },
    ],
    [
      { x: 40, y: 120 },
      { x: 140, y: 120 },
      { x: 140, y: 200 },
    ],
  ]),
};

/** A 20,000 px scribble with dots about 38 px apart, as the view spaces a very long trace. */
export const longTrace: Trace = testTrace([Array.from({ length: 400 }, (_, i) => ({ x: 50 * (i % 20), y: 60 * Math.floor(i / 20) + (i % 2) * 30 }))], 38);

/** Everything a Graphics was asked to draw, with numbers rounded: equal prints, equal pictures. */
export function graphicsPrint(g: Graphics): string {
  return JSON.stringify(
    g.context.instructions.map((ins) => {
      const data = ins.data as { style?: { color?: number; alpha?: number; width?: number }; path?: { instructions: { action: string; data: unknown[] }[] } };
      return [ins.action, data.style?.color, data.style?.alpha, data.style?.width, data.path?.instructions.map((p) => [p.action, p.data.filter((v) => typeof v === 'number')])];
    }),
    (_, v: unknown) => (typeof v === 'number' ? Math.round(v * 100) / 100 : v),
  );
}

/** Whether a Graphics has painted anything with area. */
export function paints(g: Graphics): boolean {
  const b = g.getLocalBounds();
  return b.width > 0 && b.height > 0;
}

/** The sprites each pool layer holds: every non-glow sprite also puts a shadow on the normal layer. */
export function layerCounts(sprites: readonly PutSprite[]): { normal: number; light: number } {
  let normal = 0;
  let light = 0;
  for (const s of sprites) {
    if (s.kind !== 'glow') normal += 1;
    if (s.light) light += 1;
    else normal += 1;
  }
  return { normal, light };
}
