// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import { TraceMemo } from '../TraceMemo';
import { testInkContext, testTrace } from '../../../testSupport/testInkContext';
import type { InkContext, InkStyle, TraceDot } from '../InkStyle';
import { bubbleInk } from './bubbleInk';
import { nibWidth } from './calligraphyInk';
import { circuitInk, circuitPads } from './circuitInk';
import { displayCells, dotDisplayInk } from './dotDisplayInk';
import { fireInk, heat } from './fireInk';
import { glitchBand, hologramAlpha, hologramInk } from './hologramInk';
import { iceInk } from './iceInk';
import { graphicsPrint, testTraces } from '../../../testSupport/inkProbes';
import { vineInk } from './vineInk';

const line = testTraces.line!;
/** The line's last dot is drawn at this stroke time, ms. */
const lineEndMs = line.dots[line.dots.length - 1]!.at;

function effects(ink: InkStyle, over: Partial<InkContext>, trace = line) {
  const c = testInkContext(trace, over);
  ink.fx(c);
  return c;
}

describe('fresh marks', () => {
  it.each([
    ['text-b bubbles', bubbleInk, 'bubble'],
    ['text-e sparks', fireInk, 'star'],
  ] as const)('%s come only from young dots and never under reduced motion', (_, ink, kind) => {
    const count = (over: Partial<InkContext>) => effects(ink, { time: 2, ...over }).fx.sprites.filter((s) => s.kind === kind).length;
    const young = count({ now: lineEndMs + 100 });
    const old = count({ now: lineEndMs + 5000 });
    expect(young).toBeGreaterThan(old + 3);
    expect(count({ now: lineEndMs + 100, reduced: true, time: 0 })).toBe(count({ now: lineEndMs + 5000, reduced: true, time: 0 }));
  });
});

describe('bubble ink', () => {
  it('lets bubbles rise at most 80 px and burst as rings only at the end of their cycle', () => {
    let rings = 0;
    for (let t = 0; t < 9; t += 0.25) {
      for (const s of effects(bubbleInk, { time: t, now: 1e6 }).fx.sprites) {
        expect(s.y).toBeGreaterThanOrEqual(120 - 80 - 0.01);
        expect(s.y).toBeLessThanOrEqual(120.01);
        if (s.kind === 'ring') rings += 1;
      }
    }
    const all = 36 * Math.ceil(line.length / 22);
    expect(rings).toBeGreaterThan(0.04 * all);
    expect(rings).toBeLessThan(0.18 * all);
  });
});

describe('circuit pads', () => {
  const pads = (polylines: { x: number; y: number }[][]) => circuitPads(new TraceMemo(), testTrace(polylines)).map((d) => [Math.round(d.x), Math.round(d.y)]);
  it.each([
    [
      'a line: its two ends',
      [
        [
          { x: 0, y: 0 },
          { x: 200, y: 0 },
        ],
      ],
      [
        [0, 0],
        [200, 0],
      ],
    ],
    [
      'a right angle: its corner too',
      [
        [
          { x: 0, y: 0 },
          { x: 100, y: 0 },
          { x: 100, y: 100 },
        ],
      ],
      [
        [0, 0],
        [100, 0],
        [100, 100],
      ],
    ],
    [
      'a bend of 60 degrees: no corner',
      [
        [
          { x: 0, y: 0 },
          { x: 100, y: 0 },
          { x: 150, y: 87 },
        ],
      ],
      [
        [0, 0],
        [150, 87],
      ],
    ],
    [
      'two lines: four ends',
      [
        [
          { x: 0, y: 0 },
          { x: 0, y: 90 },
        ],
        [
          { x: 50, y: 0 },
          { x: 50, y: 90 },
        ],
      ],
      [
        [0, 0],
        [0, 90],
        [50, 0],
        [50, 90],
      ],
    ],
  ])('%s', (_, polylines, expected) => {
    expect(pads(polylines)).toEqual(expected);
  });

  it('puts corner pads at least 22 px apart on a tight zigzag', () => {
    const zigzag = Array.from({ length: 30 }, (_, i) => ({ x: i * 8, y: (i % 2) * 8 }));
    const found = circuitPads(new TraceMemo(), testTrace([zigzag]));
    for (let i = 2; i < found.length - 1; i += 1) expect(found[i]!.s - found[i - 1]!.s).toBeGreaterThanOrEqual(22);
  });

  it('runs one pulse a 90 px of trace, each a 12-step trail with a white chip at its head, moving on with time', () => {
    const at = (time: number) => effects(circuitInk, { time, now: 1e6 }).fx.sprites;
    const chips = at(1).filter((s) => s.kind === 'chip');
    expect(chips).toHaveLength(Math.round(line.length / 90));
    expect(chips.every((s) => s.tint === 0xffffff && s.light)).toBe(true);
    expect(at(1).filter((s) => s.kind === 'glow' && s.width < 1.4 * 7).length).toBe(12 * chips.length);
    // 110 px/s: a tenth of a second later every head is 11 px on, to the trace's 3 px dots
    const moved = at(1.1).filter((s) => s.kind === 'chip');
    moved.forEach((s, i) => expect(Math.abs(s.x - chips[i]!.x - 11)).toBeLessThanOrEqual(3));
  });

  it('lights a pad as a pulse passes it', () => {
    const lit = (time: number) => effects(circuitInk, { time, now: 1e6 }).fx.sprites.some((s) => s.kind === 'dot');
    const times = Array.from({ length: 40 }, (_, i) => i * 0.05);
    expect(times.some(lit)).toBe(true);
    expect(times.every(lit)).toBe(false);
  });
});

describe('dot display ink', () => {
  const w = 9;
  it('snaps the hand trace to a grid of round(1.15 w) px, each cell once', () => {
    const { cells, pitch } = displayCells(testInkContext(line, { w }));
    expect(pitch).toBe(10);
    expect(cells.every((c) => c.x % 10 === 0 && c.y % 10 === 0)).toBe(true);
    expect(new Set(cells.map((c) => `${c.x},${c.y}`)).size).toBe(cells.length);
    expect(cells).toHaveLength(23);
    expect(displayCells(testInkContext(line, { w: 2 })).pitch).toBe(5);
  });

  const letterCells = [
    { x: 100, y: 100 },
    { x: 114, y: 100 },
    { x: 128, y: 114 },
  ];
  it('shows the letter cells while the clean letter is traced', () => {
    const c = testInkContext(line, { cells: letterCells, pitch: 14, lettered: true });
    dotDisplayInk.ink(c);
    const b = c.ink.getLocalBounds();
    expect([Math.round(b.x), Math.round(b.y), Math.round(b.width), Math.round(b.height)]).toEqual([94, 94, 41, 27]);
  });

  it.each([
    ['no burst before tracing ends', 0, 0],
    ['a burst glow on every cell after', 0.8, 3],
  ])('%s', (_, burst, glows) => {
    const c = effects(dotDisplayInk, { cells: letterCells, pitch: 14, lettered: true, burst, since: burst ? 0.1 : -1 });
    expect(c.fx.sprites.filter((s) => s.kind === 'glow' && s.tint === 0x7fc0ff)).toHaveLength(glows);
  });

  it('blinks the head only while live, and drips from about 22% of cells', () => {
    const head = line.dots[line.dots.length - 1]!;
    const big = c(false).fx.sprites.length;
    function c(live: boolean) {
      return effects(dotDisplayInk, { w, live, head: live ? head : undefined, time: 0.1 });
    }
    expect(c(true).fx.sprites.length).toBe(big + 1);
    const dripping = displayCells(testInkContext(testTraces.curve!, { w })).cells.filter((_, i) => testInkContext(line).rand(i, 3) < 0.22).length;
    const drips = effects(dotDisplayInk, { w }, testTraces.curve!).fx.sprites.filter((s) => s.tint === 0x6fa8ff);
    expect(drips).toHaveLength(dripping);
  });
});

describe('fire ink', () => {
  it.each([
    [0, 0x8a2208],
    [1 / 3, 0xf0701c],
    [2 / 3, 0xffc040],
    [1, 0xfff6d0],
    [1.7, 0xfff6d0],
  ])('heats %f to %s', (k, colour) => {
    expect(heat(k)).toBe(colour);
  });

  it('burns hotter where the trace is fresh', () => {
    const fillColours = (now: number) => {
      const c = testInkContext(line, { now, time: 1 });
      fireInk.ink(c);
      return c.ink.context.instructions.map((i) => (i.data as { style: { color: number } }).style.color);
    };
    const green = (colours: number[]) => colours.reduce((sum, c) => sum + ((c >> 8) & 0xff), 0) / colours.length;
    expect(green(fillColours(lineEndMs + 50))).toBeGreaterThan(green(fillColours(lineEndMs + 9000)) + 20);
  });
});

describe('ice ink', () => {
  it.each([
    ['no ferns on a dot just drawn', 0, false],
    ['ferns once grown', 10_000, true],
  ])('%s', (_, age, drawn) => {
    const c = testInkContext(line, { age: () => age });
    iceInk.fx(c);
    expect(c.g.context.instructions.length > 0).toBe(drawn);
  });

  it('grows its ferns over 1700 ms and shows them grown under reduced motion', () => {
    const width = (age: number, reduced = false) => {
      const c = testInkContext(line, { reduced, ...(reduced ? {} : { age: () => age }) });
      iceInk.fx(c);
      return c.g.getLocalBounds().height;
    };
    expect(width(900)).toBeGreaterThan(0);
    expect(width(900)).toBeLessThan(width(2300));
    expect(width(0, true)).toBeCloseTo(width(2300), 5);
  });

  it('ends about 40% of its ferns in a turning flake', () => {
    const flakes = (time: number) => effects(iceInk, { time, now: 1e6 }, testTraces.curve!).fx.sprites.filter((s) => s.kind === 'flake');
    const ferns = 2 * Math.ceil(testTraces.curve!.length / 24);
    expect(flakes(1).length).toBeGreaterThan(0.2 * ferns);
    expect(flakes(1).length).toBeLessThan(0.6 * ferns);
    expect(flakes(2).map((s) => s.rotation)).not.toEqual(flakes(1).map((s) => s.rotation));
  });
});

describe('calligraphy ink', () => {
  const dot = (angle: number): TraceDot => ({ x: 0, y: 0, tx: Math.cos(angle), ty: Math.sin(angle), nx: -Math.sin(angle), ny: Math.cos(angle), s: 0, at: 0, pressure: 0.5 });
  it('is thick across the nib and a hairline along it', () => {
    expect(nibWidth(dot(0.75), 10)).toBeCloseTo(2);
    expect(nibWidth(dot(0.75 + Math.PI), 10)).toBeCloseTo(2);
    expect(nibWidth(dot(0.75 + Math.PI / 2), 10)).toBeCloseTo(15.5);
  });
});

describe('hologram ink', () => {
  const c = (time: number) => testInkContext(testTraces.curve!, { time, seed: 4242 });
  it('slips a band of 0.12 to 0.27 of the letter sideways by up to 11 px for 7% of every 3.7 s', () => {
    let slipping = 0;
    const samples = 3700;
    for (let i = 0; i < samples; i += 1) {
      const ctx = c(i * 0.01);
      const band = glitchBand(ctx);
      if (!band) continue;
      slipping += 1;
      const share = (band.bottom - band.top) / ctx.letter.h;
      expect(share).toBeGreaterThanOrEqual(0.12);
      expect(share).toBeLessThanOrEqual(0.27);
      expect(Math.abs(band.shift)).toBeLessThanOrEqual(11);
      expect(band.top).toBeGreaterThanOrEqual(ctx.letter.cy - ctx.letter.h / 2 - 1e-9);
      expect(band.bottom).toBeLessThanOrEqual(ctx.letter.cy + ctx.letter.h / 2 + 1e-9);
    }
    expect(slipping / samples).toBeCloseTo(0.07, 2);
  });

  it('dims to 0.4 on about 5% of its 1/22 s ticks', () => {
    const ticks = Array.from({ length: 2000 }, (_, i) => hologramAlpha(c((i + 0.5) / 22)));
    const dim = ticks.filter((a) => a === 0.4).length;
    expect(ticks.every((a) => a === 0.4 || a === 1)).toBe(true);
    expect(dim).toBeGreaterThan(60);
    expect(dim).toBeLessThan(140);
  });

  it.each([
    [true, 6],
    [false, 0],
  ])('draws the scan line across the letter on the lead stroke only (lead %s)', (lead, lines) => {
    const ctx = testInkContext(testTraces.curve!, { lead, time: 1.5 });
    hologramInk.fx(ctx);
    expect(ctx.g.context.instructions.filter((i) => i.action === 'stroke')).toHaveLength(lines);
    expect(ctx.fx.sprites.some((s) => s.tint === 0x7ff6ff)).toBe(true);
  });
});

describe('vine ink', () => {
  it('grows leaves 17 to 28 px long on alternate sides from 0 to 1300 ms', () => {
    const leaves = (age: number) => {
      const c = testInkContext(line, { age: () => age });
      vineInk.fx(c);
      return c.fx.sprites.filter((s) => s.kind === 'leaf');
    };
    expect(leaves(0)).toHaveLength(0);
    const grown = leaves(1300);
    expect(grown).toHaveLength(Math.ceil(line.length / 13));
    for (const leaf of grown) {
      expect(leaf.height).toBeGreaterThanOrEqual(17);
      expect(leaf.height).toBeLessThanOrEqual(28);
    }
    const sides = grown.map((s) => Math.sign(s.y - 120));
    expect(sides.every((side, i) => i === 0 || side === -sides[i - 1]!)).toBe(true);
  });

  it.each([
    [800, 0],
    [1000, 1],
    [5000, 1],
  ])('opens flowers only from 900 ms (age %i)', (age, some) => {
    const c = testInkContext(testTraces.curve!, { age: () => age, seed: 3 });
    vineInk.fx(c);
    expect(Math.min(1, c.fx.sprites.filter((s) => s.kind === 'petal').length)).toBe(some);
  });

  it('paints the same still ink at every age', () => {
    const print = (now: number) => {
      const c = testInkContext(line, { now });
      vineInk.ink(c);
      return graphicsPrint(c.ink);
    };
    expect(print(100)).toEqual(print(99_999));
  });
});

describe('hologram ink under reduced motion', () => {
  it.each([0, 0.1, 2])('neither dims nor slips at time %f', (time) => {
    for (let seed = 0; seed < 40; seed += 1) {
      const c = testInkContext(testTraces.curve!, { reduced: true, time, seed });
      expect(glitchBand(c)).toBeUndefined();
      expect(hologramAlpha(c)).toBe(1);
    }
  });
});

describe('dot display flashes', () => {
  const flashes = (over: Partial<InkContext>) => effects(dotDisplayInk, { w: 9, ...over }, testTraces.curve!).fx.sprites.filter((s) => s.tint === 0xffffff).length;
  it('flash a few cells briefly in motion and none held still under reduced motion', () => {
    const counts = Array.from({ length: 40 }, (_, i) => flashes({ time: i * 0.1 }));
    expect(Math.max(...counts)).toBeGreaterThan(0);
    expect(Math.max(...counts)).toBeLessThan(0.2 * displayCells(testInkContext(testTraces.curve!, { w: 9 })).cells.length);
    expect(flashes({ reduced: true, time: 0 })).toBe(0);
  });

  it('paints the same cells with one fill for those away from the scan line', () => {
    const c = testInkContext(testTraces.curve!, { w: 9, time: 1.2 });
    dotDisplayInk.ink(c);
    const fills = c.ink.context.instructions.filter((i) => i.action === 'fill').length;
    expect(fills).toBeLessThan(displayCells(c).cells.length);
  });
});

describe('hologram fringes', () => {
  it('put the blue fringe 3 px left and the red 3 px right of the line', () => {
    const c = testInkContext(line, { time: 1 });
    hologramInk.ink(c);
    const startX = (colour: number) => {
      const stroke = c.ink.context.instructions.find((i) => (i.data as { style: { color: number } }).style.color === colour)!;
      return (stroke.data as unknown as { path: { instructions: { data: number[] }[] } }).path.instructions[0]!.data[0]!;
    };
    expect(startX(0x4a6cff)).toBeCloseTo(startX(0x35d2e8) - 3);
    expect(startX(0xff5a7a)).toBeCloseTo(startX(0x35d2e8) + 3);
  });
});
