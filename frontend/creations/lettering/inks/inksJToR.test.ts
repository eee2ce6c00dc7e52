// @vitest-environment jsdom
import type { Graphics } from 'pixi.js';
import { describe, expect, it } from 'vitest';
import { TraceMemo } from '../TraceMemo';
import type { InkContext, InkStyle, Trace } from '../InkStyle';
import { testInkContext, testTrace, type PutSprite } from '../../../testSupport/testInkContext';
import { inksJToR } from './inksJToR';
import { sparseTrace } from './sparseTrace';
import { polylineEnds, smoothedTrace } from './tracePlaces';

const line = testTrace([
  [
    { x: 20, y: 40 },
    { x: 320, y: 40 },
  ],
]);
const curve = testTrace([Array.from({ length: 40 }, (_, i) => ({ x: 100 + 80 * Math.cos(i / 6), y: 120 + 80 * Math.sin(i / 6) }))]);
const tap = testTrace([[{ x: 60, y: 60 }]]);
const twoLines = testTrace([
  [
    { x: 20, y: 20 },
    { x: 20, y: 160 },
  ],
  [
    { x: 30, y: 20 },
    { x: 110, y: 90 },
  ],
]);
const traces: Record<string, Trace> = { line, curve, tap, 'two polylines': twoLines };

const inks = Object.entries(inksJToR) as [string, InkStyle][];
const movingIds = ['text-j', 'text-k', 'text-l', 'text-m', 'text-n', 'text-q', 'text-r'];

/** Every instruction of a Graphics as text: action, colour, alpha, width and rounded path. */
function drawn(g: Graphics): string[] {
  return g.context.instructions.map((i) => {
    const style = i.data.style as { color: number; alpha: number; width?: number };
    const shape = 'path' in i.data ? i.data.path.instructions.map((p) => [p.action, p.data]) : [];
    return JSON.stringify([i.action, style.color, style.alpha, style.width ?? 0, shape], (_, v: unknown) => (typeof v === 'number' ? Math.round(v * 100) / 100 : v));
  });
}

/** The colours a Graphics painted with. */
function colours(g: Graphics): Set<number> {
  return new Set(g.context.instructions.map((i) => (i.data.style as { color: number }).color));
}

/** Runs ink and fx in one context and returns what they drew. */
function paint(ink: InkStyle, trace: Trace, over: Partial<InkContext> = {}): { c: InkContext; ink: string[]; g: string[]; sprites: PutSprite[] } {
  const c = testInkContext(trace, over);
  ink.ink(c);
  ink.fx(c);
  return { c, ink: drawn(c.ink), g: drawn(c.g), sprites: c.fx.sprites };
}

function tinted(sprites: readonly PutSprite[], tint: number): PutSprite[] {
  return sprites.filter((s) => s.tint === tint);
}

describe('the inks of j to r', () => {
  it('fill every brush from j to r', () => {
    expect(Object.keys(inksJToR).sort()).toEqual(['text-j', 'text-k', 'text-l', 'text-m', 'text-n', 'text-o', 'text-p', 'text-q', 'text-r']);
    for (const [id, ink] of inks) expect(ink.moving, id).toBe(movingIds.includes(id));
  });

  describe.each(inks)('%s', (_id, ink) => {
    it.each(Object.entries(traces))('paints a %s in every state and its effects never throw', (_name, trace) => {
      for (const reduced of [false, true])
        for (const lead of [true, false])
          for (const lettered of [false, true])
            for (const time of [0, 1.7, 12.3, 3600.05]) {
              const since = lettered ? time - 1 : -1;
              const burst = since >= 0 ? Math.exp(-1.5 * since) * (0.35 + 0.65 * 0.8) : 0;
              const head = trace.dots[trace.dots.length - 1];
              const c = testInkContext(trace, {
                reduced,
                lead,
                lettered,
                time: reduced ? 0 : time,
                now: 1000 * time,
                since,
                burst,
                power: lettered ? 0.8 : 0,
                live: !reduced,
                head,
              });
              ink.ink(c);
              const box = c.ink.getLocalBounds();
              expect(box.maxX - box.minX).toBeGreaterThan(0);
              expect(box.maxY - box.minY).toBeGreaterThan(0);
              expect(() => ink.fx(c)).not.toThrow();
              for (const s of c.fx.sprites) expect([s.x, s.y, s.width, s.height, s.alpha, s.rotation].every(Number.isFinite)).toBe(true);
            }
    });

    it('draws the same for the same seed and differently for another', () => {
      const a = paint(ink, curve, { seed: 7 });
      const again = paint(ink, curve, { seed: 7 });
      const other = paint(ink, curve, { seed: 8 });
      expect([again.ink, again.g, again.sprites]).toEqual([a.ink, a.g, a.sprites]);
      expect([...other.ink, ...other.g, JSON.stringify(other.sprites)]).not.toEqual([...a.ink, ...a.g, JSON.stringify(a.sprites)]);
    });

    it(ink.moving ? 'repaints its ink differently as time passes' : 'paints the same ink at any time; only its effects move', () => {
      const early = paint(ink, curve, { time: 1.3 });
      const late = paint(ink, curve, { time: 7.9 });
      if (ink.moving) expect(late.ink).not.toEqual(early.ink);
      else expect(late.ink).toEqual(early.ink);
      expect(JSON.stringify([late.g, late.sprites])).not.toEqual(JSON.stringify([early.g, early.sprites]));
    });

    it('keeps its sprites within the pool on a very long trace', () => {
      // 20,000 px at the view's spacing of length / 520
      const long = testTrace([Array.from({ length: 200 }, (_, i) => ({ x: 100 * i, y: 200 + 150 * Math.sin(i) }))], 20000 / 520);
      const { sprites } = paint(ink, long, { now: long.dots[long.dots.length - 1]!.at + 200, burst: 0.9, since: 0.1, lettered: true });
      // the pool gives every sprite but a glow a shadow on the normal layer
      const normal = sprites.filter((s) => !s.light).length + sprites.filter((s) => s.kind !== 'glow').length;
      const light = sprites.filter((s) => s.light).length;
      expect(normal).toBeLessThanOrEqual(260);
      expect(light).toBeLessThanOrEqual(260);
    });
  });
});

describe('neon', () => {
  const neon = inksJToR['text-n']!;
  const tubeColours = [0xff4fa8, 0x30d8ff, 0x9dff4f, 0xffa82e];

  it('lights a stroke in the same one of its four colours every time it is shown', () => {
    const seen = new Set<number>();
    for (let seed = 1; seed <= 40; seed += 1) {
      const lit = [0, 2.5, 99].map((time) => [...colours(paint(neon, line, { seed, time }).c.ink)].filter((k) => tubeColours.includes(k)));
      expect(lit[0]).toHaveLength(1);
      expect(lit[1]).toEqual(lit[0]);
      expect(lit[2]).toEqual(lit[0]);
      seen.add(lit[0]![0]!);
    }
    expect(seen.size).toBe(4);
  });

  /** The tube glow's alpha at a world time. */
  function level(time: number, seed = 3): number {
    const c = testInkContext(tap, { time, seed });
    neon.ink(c);
    const glow = c.ink.context.instructions.find((i) => (i.data.style as { color: number }).color !== 0x9aa4b4)!;
    return (glow.data.style as { alpha: number }).alpha / 0.07;
  }

  it('hums, drops to 0.3 on 2% of twelfth-second ticks and on 60% in the last 0.2 s of every 5.3 s', () => {
    let calm = 0;
    let calmDark = 0;
    let stutter = 0;
    let stutterDark = 0;
    for (let tick = 0; tick < 12 * 5.3 * 150; tick += 1) {
      const time = (tick + 0.5) / 12;
      const v = level(time);
      if (v < 0.31) {
        expect(v).toBeCloseTo(0.3, 6);
      } else {
        expect(v).toBeCloseTo(0.94 + 0.06 * Math.sin(60 * time), 6);
      }
      if (time % 5.3 >= 5.1) {
        stutter += 1;
        if (v < 0.31) stutterDark += 1;
      } else {
        calm += 1;
        if (v < 0.31) calmDark += 1;
      }
    }
    expect(calmDark / calm).toBeGreaterThan(0.01);
    expect(calmDark / calm).toBeLessThan(0.03);
    expect(stutterDark / stutter).toBeGreaterThan(0.5);
    expect(stutterDark / stutter).toBeLessThan(0.72);
  });

  it('burns steadily under reduced motion, whatever the stroke', () => {
    for (let seed = 0; seed < 300; seed += 1) {
      const c = testInkContext(tap, { seed, reduced: true, time: 0 });
      neon.ink(c);
      const glow = c.ink.context.instructions.find((i) => (i.data.style as { color: number }).color !== 0x9aa4b4)!;
      expect((glow.data.style as { alpha: number }).alpha / 0.07).toBeCloseTo(0.94, 6);
    }
  });
});

describe('plasma', () => {
  const plasma = inksJToR['text-l']!;
  const coreAlpha = (time: number): number => {
    const c = testInkContext(line, { time });
    plasma.ink(c);
    const core = c.ink.context.instructions.find((i) => (i.data.style as { color: number }).color === 0xf2ecff)!;
    return (core.data.style as { alpha: number }).alpha;
  };

  it('flickers its core 24 times a second between 0.8 and 1', () => {
    const values: number[] = [];
    for (let tick = 0; tick < 48; tick += 1) {
      const start = coreAlpha(tick / 24 + 0.002);
      expect(coreAlpha(tick / 24 + 0.039)).toBe(start);
      expect(start).toBeGreaterThanOrEqual(0.8);
      expect(start).toBeLessThanOrEqual(1);
      values.push(start);
    }
    expect(new Set(values).size).toBeGreaterThan(40);
  });

  it('chooses its bolts afresh 9 times a second', () => {
    const bolts = (time: number): string[] => paint(plasma, curve, { time, lead: false }).g;
    expect(bolts(1 / 9 + 0.01)).toEqual(bolts(2 / 9 - 0.01));
    expect(bolts(2 / 9 + 0.01)).not.toEqual(bolts(2 / 9 - 0.01));
    expect(bolts(2 / 9 + 0.01).length).toBeGreaterThan(0);
  });

  it.each([
    ['the lead stroke in its flash', { lead: true, time: 3.2 * 5 + 0.2 }, true],
    ['the lead stroke between flashes', { lead: true, time: 3.2 * 5 + 1.5 }, false],
    ['a later stroke of the letter in the flash time', { lead: false, time: 3.2 * 5 + 0.2 }, false],
    ['the lead stroke under reduced motion', { lead: true, reduced: true, time: 0 }, false],
  ] as const)('flashes %s: %s', (_name, over, flashes) => {
    const { c } = paint(plasma, curve, over);
    expect(colours(c.g).has(0xcbb8ff)).toBe(flashes);
  });

  it('throws three small bolts from the live head, new every 55 ms', () => {
    const head = curve.dots[curve.dots.length - 1]!;
    const atHead = (g: string[]): number => g.length;
    const still = paint(plasma, curve, { time: 0.05 });
    const live = paint(plasma, curve, { time: 0.05, live: true, head, now: 1000 });
    const sameTick = paint(plasma, curve, { time: 0.05, live: true, head, now: 1040 });
    const nextTick = paint(plasma, curve, { time: 0.05, live: true, head, now: 1050 });
    expect(atHead(live.g) - atHead(still.g)).toBe(6);
    expect(sameTick.g).toEqual(live.g);
    expect(nextTick.g).not.toEqual(live.g);
  });
});

describe('orbits', () => {
  const orbits = inksJToR['text-o']!;
  const moonColours = [0xffe49a, 0xb6c4ff, 0xffb0c8];

  it.each([
    ['the lead stroke', true, 3],
    ['a later stroke of the letter', false, 0],
  ] as const)('circles the letter with three orbits and their moons only on %s', (_name, lead, count) => {
    const { c, sprites } = paint(orbits, curve, { lead });
    expect(c.g.context.instructions.filter((i) => (i.data.style as { color: number }).color === 0x6a6ee0)).toHaveLength(count);
    expect(sprites.filter((s) => s.kind === 'dot' && moonColours.includes(s.tint))).toHaveLength(count);
  });

  it('sends its orbit moons only forward as the burst after tracing fades', () => {
    const moonAngle = (since: number): number => {
      const power = 0.9;
      const burst = Math.exp(-1.5 * since) * (0.35 + 0.65 * power);
      const { c, sprites } = paint(orbits, curve, { time: 200 + since, since, burst, power, lettered: true });
      const moon = sprites.find((s) => s.kind === 'dot' && s.tint === 0xffe49a)!;
      // the first orbit, untilted and unflattened
      const tilt = -0.5;
      const dx = moon.x - c.letter.cx;
      const dy = moon.y - c.letter.cy;
      return Math.atan2((-dx * Math.sin(tilt) + dy * Math.cos(tilt)) / 0.36, dx * Math.cos(tilt) + dy * Math.sin(tilt));
    };
    let before = moonAngle(0);
    for (let since = 0.02; since < 4; since += 0.02) {
      const now = moonAngle(since);
      const step = ((((now - before) % (2 * Math.PI)) + 3 * Math.PI) % (2 * Math.PI)) - Math.PI;
      expect(step).toBeGreaterThan(0);
      before = now;
    }
  });
});

describe('travellers along the trace', () => {
  const lineOf = (length: number): Trace =>
    testTrace([
      [
        { x: 0, y: 0 },
        { x: length, y: 0 },
      ],
    ]);
  it.each([
    ['text-j lights', 'text-j', 0x4af0e0, 60, 2],
    ['text-j lights', 'text-j', 0x4af0e0, 1100, 10],
    ['text-j echoes', 'text-j', 0xf07ae8, 660, 6],
    ['text-o moons', 'text-o', 0x8c96ff, 50, 1],
    ['text-o moons', 'text-o', 0x8c96ff, 720, 6],
    ['text-q pearls', 'text-q', 0xc8d2e2, 900, 6],
  ] as const)('%s: one per stretch of the trace (%s, tint %s, length %s)', (_name, id, tint, length, count) => {
    const { sprites } = paint(inksJToR[id]!, lineOf(length), { lead: false });
    expect(tinted(sprites, tint)).toHaveLength(count);
  });

  it('sends the tube lights along at 46 px/s with their echo half a trace ahead', () => {
    const trace = lineOf(600);
    const lights = (time: number): PutSprite[] => tinted(paint(inksJToR['text-j']!, trace, { time }).sprites, 0x4af0e0).sort((a, b) => a.x - b.x);
    const a = lights(1);
    const b = lights(2);
    expect(b[0]!.x - a[0]!.x).toBeCloseTo(46, -1);
    const echo = tinted(paint(inksJToR['text-j']!, trace, { time: 1 }).sprites, 0xf07ae8)
      .map((s) => s.x)
      .sort((p, q) => p - q);
    const ahead = a.map((s) => (s.x + 300) % 600).sort((p, q) => p - q);
    echo.forEach((x, i) => expect(Math.abs(x - ahead[i]!)).toBeLessThanOrEqual(3));
  });
});

describe('electric', () => {
  const electric = inksJToR['text-k']!;
  const arcs = (g: Graphics): number =>
    g.context.instructions.filter((i) => (i.data.style as { color: number; width: number }).color === 0xd9a93a && (i.data.style as { width: number }).width === 2.4).length;
  const sparks = (g: Graphics): number =>
    g.context.instructions.filter((i) => (i.data.style as { color: number; width: number }).color === 0xfff0a8 && (i.data.style as { width: number }).width === 1.2).length;

  it.each([
    ['a close next polyline', 40, 1],
    ['a far next polyline', 4 * 7 + 12 + 5, 0],
  ])('joins %s with an arc', (_name, gap, count) => {
    const trace = testTrace([
      [
        { x: 0, y: 0 },
        { x: 100, y: 0 },
      ],
      [
        { x: 100, y: gap },
        { x: 0, y: gap + 30 },
      ],
    ]);
    const c = testInkContext(trace);
    electric.ink(c);
    expect(arcs(c.ink)).toBe(count);
  });

  it.each([
    ['every dot younger than 300 ms', 250, false],
    ['dots older than 300 ms', 5000, true],
  ] as const)('sparks across the line only at dots older than 300 ms: %s', (_name, now, some) => {
    const c = testInkContext(line, { now });
    electric.ink(c);
    expect(sparks(c.ink) > 0).toBe(some);
  });

  it.each([
    ['one polyline', line, 1],
    ['two polylines', twoLines, 0],
  ] as const)('gives %s a jagged centre line', (_name, trace, count) => {
    const c = testInkContext(trace);
    electric.ink(c);
    const centre = c.ink.context.instructions.filter((i) => (i.data.style as { color: number }).color === 0xd9a93a && (i.data.style as { width: number }).width === 1.2);
    expect(centre).toHaveLength(count);
  });
});

describe('fresh marks', () => {
  // the line's dots are drawn 2 ms per px over 600 ms
  it.each([['cloud puffs', 'text-m', 0xc2d2ea, 900]] as const)('%s only over dots younger than %s ms, and never under reduced motion', (_name, id, tint, ms) => {
    const now = 600 + 100;
    const { sprites } = paint(inksJToR[id]!, line, { now });
    const puffs = tinted(sprites, tint);
    expect(puffs.length).toBeGreaterThan(0);
    for (const p of puffs) expect(now - 2 * (p.x - 20)).toBeLessThan(ms);
    expect(tinted(paint(inksJToR[id]!, line, { now: 600 + ms + 10 }).sprites, tint)).toHaveLength(0);
    expect(tinted(paint(inksJToR[id]!, line, { now, reduced: true, time: 0 }).sprites, tint)).toHaveLength(0);
  });

  it('sheds petals from young dots and none under reduced motion', () => {
    const petals = inksJToR['text-p']!;
    const count = (over: Partial<InkContext>): number => paint(petals, line, over).sprites.filter((s) => s.kind === 'petal').length;
    const settled = count({ now: 100000 });
    expect(count({ now: 650 })).toBeGreaterThan(settled);
    expect(count({ now: 650, reduced: true, time: 0 })).toBe(settled);
  });

  it('opens the petals ink blossoms as their dots age, fully under reduced motion', () => {
    const petals = inksJToR['text-p']!;
    const centres = (over: Partial<InkContext>): PutSprite[] => tinted(paint(petals, line, over).sprites, 0xf6c447);
    expect(centres({ now: 0 })).toHaveLength(0);
    const opening = centres({ now: 300 });
    const open = centres({ now: 100000 });
    expect(open.length).toBeGreaterThan(opening.length);
    expect(Math.max(...opening.map((s) => s.width))).toBeLessThan(open[0]!.width);
    expect(centres({ now: 0, reduced: true, time: 0 })).toEqual(open);
  });
});

describe('polyline ends', () => {
  it.each([
    ['a tap', tap, [[60, 60]]],
    [
      'a line',
      line,
      [
        [20, 40],
        [line.dots[line.dots.length - 1]!.x, 40],
      ],
    ],
    [
      'two polylines',
      twoLines,
      [
        [20, 20],
        [20, 160],
        [30, 20],
        [110, 90],
      ],
    ],
  ] as const)('are the first and last dot of every polyline of %s', (_name, trace, ends) => {
    expect(polylineEnds(trace).map((d) => [d.x, d.y])).toEqual(ends);
  });
});

describe('smoothed trace', () => {
  // a zigzag of 3 px every 7 px along y = 0, then a second polyline
  const zigzag = testTrace(
    [
      Array.from({ length: 21 }, (_, i) => ({ x: 7 * i, y: i % 2 ? 3 : -3 })),
      [
        { x: 0, y: 50 },
        { x: 60, y: 50 },
      ],
    ],
    1,
  );

  it('flattens small zigzags, keeps every polyline its own ends and is kept by the memo it is asked with', () => {
    const memo = new TraceMemo();
    const smooth = smoothedTrace(memo, zigzag, 8);
    expect(smooth.dots).toHaveLength(zigzag.dots.length);
    const inner = smooth.dots.filter((d) => d.y < 20 && d.x > 10 && d.x < 130);
    expect(Math.max(...inner.map((d) => Math.abs(d.y)))).toBeLessThan(0.8);
    expect(polylineEnds(smooth)).toEqual(polylineEnds(zigzag));
    expect(smooth.dots.filter((d) => d.lift)).toHaveLength(1);
    expect(smooth.dots.filter((d) => d.y > 20).every((d) => d.y === 50)).toBe(true);
    expect(smoothedTrace(memo, zigzag, 8)).toBe(smooth);
    const other = smoothedTrace(new TraceMemo(), zigzag, 8);
    expect(other).not.toBe(smooth);
    expect(other).toEqual(smooth);
  });
});

describe('sparse trace', () => {
  it('keeps dots at least the spacing apart and every polyline its ends and lift', () => {
    const sparse = sparseTrace(new TraceMemo(), twoLines, 8);
    expect(polylineEnds(sparse)).toEqual(polylineEnds(twoLines));
    expect(sparse.dots.filter((d) => d.lift)).toHaveLength(1);
    const inner = sparse.dots.filter((d, i) => i > 0 && !d.lift && i < sparse.dots.length - 1 && !sparse.dots[i + 1]!.lift);
    for (const d of inner) expect(d.s - sparse.dots[sparse.dots.indexOf(d) - 1]!.s).toBeGreaterThanOrEqual(8);
    expect(sparse.dots.length).toBeLessThan(twoLines.dots.length / 2);
  });
});
