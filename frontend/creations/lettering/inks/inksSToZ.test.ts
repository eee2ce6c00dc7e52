// @vitest-environment jsdom
import type { Graphics } from 'pixi.js';
import { describe, expect, it } from 'vitest';
import { TraceMemo } from '../TraceMemo';
import type { InkContext, InkStyle, Trace } from '../InkStyle';
import { testInkContext, testTrace, type PutSprite } from '../../../testSupport/testInkContext';
import { constellationStars } from './constellationInk';
import { inksSToZ } from './inksSToZ';

type Id = keyof typeof inksSToZ;
const ids = Object.keys(inksSToZ) as Id[];
const inkOf = (id: Id): InkStyle => inksSToZ[id]!;

const arc = Array.from({ length: 25 }, (_, i) => ({ x: 150 + 80 * Math.cos(Math.PI * (0.2 + i / 15)), y: 120 + 80 * Math.sin(Math.PI * (0.2 + i / 15)) }));
const traces: Record<string, Trace> = {
  line: testTrace([
    [
      { x: 20, y: 50 },
      { x: 220, y: 50 },
    ],
  ]),
  curve: testTrace([arc]),
  tap: testTrace([[{ x: 100, y: 100 }]]),
  'two polylines': testTrace([
    [
      { x: 40, y: 20 },
      { x: 40, y: 180 },
    ],
    [
      { x: 10, y: 100 },
      { x: 90, y: 100 },
    ],
  ]),
};

/** The Graphics' drawing as text: every fill and stroke with its style and path. */
function drawing(g: Graphics): string {
  return JSON.stringify(
    g.context.instructions.map((i) => {
      const style = i.data.style as { color: number; alpha: number; width?: number };
      const shape = 'path' in i.data ? i.data.path.instructions.map((p) => [p.action, p.data]) : [];
      return [i.action, style.color, style.alpha, style.width ?? 0, shape];
    }),
  );
}

/** The colours a Graphics fills and strokes with. */
function colours(g: Graphics): Set<number> {
  return new Set(g.context.instructions.map((i) => (i.data.style as { color: number }).color));
}

function painted(id: Id, trace: Trace, over: Partial<InkContext> = {}): ReturnType<typeof testInkContext> {
  const c = testInkContext(trace, over);
  inkOf(id).ink(c);
  inkOf(id).fx(c);
  return c;
}

/** The sprites a pool of two 260-sprite layers has to hold: non-glow sprites bring a shadow on the normal layer. */
function layerLoads(sprites: readonly PutSprite[]): { normal: number; light: number } {
  let normal = 0;
  let light = 0;
  for (const s of sprites) {
    if (s.kind !== 'glow') normal += 1;
    if (s.light) light += 1;
    else normal += 1;
  }
  return { normal, light };
}

const lettering = [
  { lettered: false, since: -1, burst: 0, power: 0 },
  { lettered: true, since: -0.3, burst: 0, power: 0.8 },
  { lettered: true, since: 0.6, burst: Math.exp(-0.9) * 0.87, power: 0.8 },
];

describe.each(ids)('%s', (id) => {
  it('paints every kind of trace and runs its effects in every state, with finite sprites', () => {
    for (const [name, trace] of Object.entries(traces)) {
      for (const reduced of [false, true]) {
        for (const lead of [true, false]) {
          for (const state of lettering) {
            for (const time of [0, 3.2, 47.9]) {
              const c = painted(id, trace, { reduced, lead, ...state, time: reduced ? 0 : time, since: reduced && state.lettered ? Infinity : state.since });
              const b = c.ink.bounds;
              expect(b.width > 0 && b.height > 0, `${name} ink`).toBe(true);
              expect(Number.isFinite(b.minX + b.maxX + b.minY + b.maxY), `${name} ink bounds`).toBe(true);
              for (const s of c.fx.sprites) expect([s.x, s.y, s.width, s.height, s.alpha, s.rotation].every(Number.isFinite), `${name} sprite ${s.kind}`).toBe(true);
            }
          }
        }
      }
    }
  });

  it('paints the same stroke the same way every time', () => {
    for (const trace of Object.values(traces)) {
      const a = painted(id, trace, { seed: 99 });
      const b = painted(id, trace, { seed: 99 });
      expect(drawing(a.ink)).toBe(drawing(b.ink));
      expect(drawing(a.g)).toBe(drawing(b.g));
      expect(b.fx.sprites).toEqual(a.fx.sprites);
    }
  });

  it('keeps both sprite layers within the pool on a very long trace and on a long dense one', () => {
    const zigzag = Array.from({ length: 101 }, (_, i) => ({ x: (i % 2) * 200, y: i * 20 }));
    const long = testTrace([zigzag], 38, 0.05);
    const dense = testTrace([zigzag.slice(0, 9)], 3, 0.5);
    for (const trace of [long, dense]) {
      for (const lettered of [false, true]) {
        const c = painted(id, trace, { lettered, since: lettered ? 1 : -1, burst: lettered ? 0.2 : 0, now: trace.length * 0.05 + 300 });
        const load = layerLoads(c.fx.sprites);
        expect(load.normal, `normal layer of ${Math.round(trace.length)} px`).toBeLessThanOrEqual(260);
        expect(load.light, `light layer of ${Math.round(trace.length)} px`).toBeLessThanOrEqual(260);
      }
    }
  });
});

describe('how the inks move', () => {
  const moving: Record<Id, boolean> = {
    'text-s': false,
    'text-t': true,
    'text-u': true,
    'text-v': true,
    'text-w': false,
    'text-x': false,
    'text-y': false,
    'text-z': false,
  };

  it.each(ids)('%s paints its ink the same at any time when still, and changes it when moving', (id) => {
    expect(inkOf(id).moving).toBe(moving[id]);
    const early = painted(id, traces.curve!, { time: 1.3 });
    const late = painted(id, traces.curve!, { time: 8.1 });
    expect(drawing(early.ink) === drawing(late.ink)).toBe(!moving[id]);
  });

  it.each(ids)('%s moves its effects with time', (id) => {
    const early = painted(id, traces.curve!, { time: 1.3 });
    const late = painted(id, traces.curve!, { time: 2.9 });
    expect(drawing(early.g) + JSON.stringify(early.fx.sprites)).not.toBe(drawing(late.g) + JSON.stringify(late.fx.sprites));
  });
});

describe('choices drawn from the seed', () => {
  // inks whose still ink uses the seed (candy's confetti, yarn's colour and fibres, the brush's dry streaks)
  const seededInk: readonly Id[] = ['text-u', 'text-y', 'text-z'];
  // every ink but the blueprint's scan and rings varies its effects by the seed
  const seededFx: readonly Id[] = ids.filter((id) => id !== 'text-x');

  it.each(ids)('%s differs between seeds where it draws from the seed', (id) => {
    const a = painted(id, traces.curve!, { seed: 3 });
    const b = painted(id, traces.curve!, { seed: 40_001 });
    expect(drawing(a.ink) !== drawing(b.ink)).toBe(seededInk.includes(id));
    expect(JSON.stringify(a.fx.sprites) !== JSON.stringify(b.fx.sprites)).toBe(seededFx.includes(id));
  });

  it('gives a stroke one yarn colour of the five wherever and whenever it is painted, and different strokes different colours', () => {
    const palette = [0xe0654a, 0x2fa6a0, 0xe0a82e, 0x9a74d0, 0x5a8ee0];
    const seen = new Set<number>();
    for (let seed = 1; seed <= 40; seed += 1) {
      const shown = Object.values(traces).map((trace, i) => {
        const c = painted('text-y', trace, { seed, time: i * 2.7, lettered: i % 2 === 1 });
        const used = palette.filter((p) => colours(c.ink).has(p));
        expect(used).toHaveLength(1);
        return used[0];
      });
      expect(new Set(shown).size).toBe(1);
      seen.add(shown[0]!);
    }
    expect(seen.size).toBe(5);
  });
});

describe('constellation stars', () => {
  it('stands a star at both ends, at a corner and about every 48 px of a straight run', () => {
    const bent = testTrace([
      [
        { x: 0, y: 0 },
        { x: 150, y: 0 },
        { x: 150, y: 150 },
      ],
    ]);
    const stars = constellationStars(new TraceMemo(), bent).map((i) => bent.dots[i]!);
    expect(stars[0]).toBe(bent.dots[0]);
    expect(stars[stars.length - 1]).toBe(bent.dots[bent.dots.length - 1]);
    expect(stars.some((d) => Math.hypot(d.x - 150, d.y) <= 3)).toBe(true);
    for (let i = 1; i < stars.length; i += 1) {
      const gap = stars[i]!.s - stars[i - 1]!.s;
      // one dot past 48 px, or the end star up to 7 px beyond a spaced one
      expect(gap).toBeLessThanOrEqual(48 + 7 + 3);
      expect(gap).toBeGreaterThanOrEqual(7);
    }
  });

  it('puts no corner star on a gentle curve, only the spaced ones', () => {
    const gentle = Array.from({ length: 41 }, (_, i) => ({ x: 400 * Math.cos(i / 80), y: 400 * Math.sin(i / 80) }));
    const trace = testTrace([gentle]);
    const stars = constellationStars(new TraceMemo(), trace).map((i) => trace.dots[i]!);
    for (let i = 1; i < stars.length - 1; i += 1) expect(stars[i]!.s - stars[i - 1]!.s).toBeGreaterThanOrEqual(48);
  });

  it('starts a new run of stars on every polyline', () => {
    const trace = traces['two polylines']!;
    const stars = constellationStars(new TraceMemo(), trace);
    const lift = trace.dots.findIndex((d) => d.lift);
    expect(stars).toContain(lift);
    expect(stars).toContain(lift - 1);
  });
});

describe('effects only the lead stroke shows', () => {
  /** Whether anything lead-only shows over a 6.5 s cycle of world time. */
  function everShows(id: Id, lead: boolean, shows: (c: ReturnType<typeof testInkContext>) => boolean): boolean {
    for (let time = 0; time < 6.5; time += 0.1) {
      if (shows(painted(id, traces.curve!, { lead, time, lettered: true, since: 2 }))) return true;
    }
    return false;
  }
  const drawsLines = (c: ReturnType<typeof testInkContext>): boolean => c.g.context.instructions.length > 0;
  const barColour = 0xcff4ff;

  it.each([
    ['text-s', 'the shooting star', drawsLines],
    ['text-v', 'the three spiral arms', (c: ReturnType<typeof testInkContext>) => c.fx.sprites.filter((s) => s.kind === 'glow' && s.tint === 0x9a86ff).length >= 3 * 19],
    ['text-v', 'the infalling stars', (c: ReturnType<typeof testInkContext>) => c.fx.sprites.filter((s) => s.kind === 'dot').length === 34],
    ['text-x', 'the scan bar', (c: ReturnType<typeof testInkContext>) => colours(c.g).has(barColour)],
  ] as const)('%s draws %s on the lead stroke only', (id, _what, shows) => {
    expect(everShows(id, true, shows)).toBe(true);
    expect(everShows(id, false, shows)).toBe(false);
  });

  it('shows the blueprint scan lighting every stroke', () => {
    const lit = (c: ReturnType<typeof testInkContext>): boolean => c.fx.sprites.some((s) => s.tint === 0xbff0ff);
    expect(everShows('text-x', false, lit)).toBe(true);
  });
});

describe('the ink brush seal', () => {
  const sealColour = 0xc8302a;
  const sealAlpha = (over: Partial<InkContext>): number => {
    const c = painted('text-z', traces.curve!, over);
    const fill = c.g.context.instructions.find((i) => (i.data.style as { color: number }).color === sealColour);
    return fill ? (fill.data.style as { alpha: number }).alpha : 0;
  };

  it.each([
    ['the hand stroke', { lead: true, lettered: false, since: 3 }, false],
    ['the clean letter before tracing ends', { lead: true, lettered: true, since: -0.5 }, false],
    ['the clean letter just after tracing', { lead: true, lettered: true, since: 0.35 }, false],
    ['the clean letter from 0.4 s', { lead: true, lettered: true, since: 0.5 }, true],
    ['the clean letter long after', { lead: true, lettered: true, since: 30 }, true],
    ['the clean letter under reduced motion', { lead: true, lettered: true, since: Infinity, reduced: true, time: 0 }, true],
    ['a later stroke of the letter', { lead: false, lettered: true, since: 30 }, false],
  ] as const)('on %s: %s', (_when, over, shown) => {
    expect(sealAlpha(over) > 0).toBe(shown);
  });

  it("fades in over 0.8 s and sits at the letter's lower right corner", () => {
    expect(sealAlpha({ lettered: true, since: 0.6 })).toBeLessThan(sealAlpha({ lettered: true, since: 0.9 }));
    expect(sealAlpha({ lettered: true, since: 0.9 })).toBeLessThan(sealAlpha({ lettered: true, since: 1.2 }));
    expect(sealAlpha({ lettered: true, since: 1.2 })).toBe(sealAlpha({ lettered: true, since: 9 }));
    const c = painted('text-z', traces.curve!, { lettered: true, since: 9 });
    const b = c.g.bounds;
    const { cx, cy, w, h } = c.letter;
    expect(b.minX).toBeGreaterThan(cx + w / 2 - 2);
    expect(Math.abs(b.maxY - (cy + h / 2))).toBeLessThan(3);
    expect(b.maxX - b.minX).toBeCloseTo(Math.max(11, 0.1 * h), 0);
  });
});

describe('fresh marks', () => {
  const line = traces.line!; // dots drawn 2 ms per px from x = 20
  const freshKinds: readonly [Id, string, (s: PutSprite) => boolean, number, number][] = [
    // ink, mark, which sprites, from and to age ms
    ['text-t', 'splash drops', (s) => s.kind === 'drop', 0, 600],
    ['text-z', 'ink bleeds', (s) => s.kind === 'glow' && s.tint === 0x555c6a, 200, 1800],
  ];

  it.each(freshKinds)('%s shows %s only by dots of the right age', (id, _mark, isMark, fromMs, toMs) => {
    for (const now of [100, 500, 900, 1500, 2500, 9000]) {
      const c = painted(id, line, { now });
      const marks = c.fx.sprites.filter(isMark);
      // the young dots are the far end: age = now - 2 (x - 20)
      const xs = line.dots.filter((d) => c.age(d) >= fromMs && c.age(d) < toMs).map((d) => d.x);
      if (xs.length === 0) expect(marks, `at ${now} ms`).toHaveLength(0);
      else {
        expect(marks.length, `at ${now} ms`).toBeGreaterThan(0);
        for (const m of marks) expect(m.x).toBeGreaterThanOrEqual(Math.min(...xs) - 0.5);
        for (const m of marks) expect(m.x).toBeLessThanOrEqual(Math.max(...xs) + 0.5);
      }
    }
  });

  it.each(freshKinds)('%s shows no %s under reduced motion', (id, _mark, isMark) => {
    const c = painted(id, line, { reduced: true, time: 0, now: 500, age: () => 400 });
    expect(c.fx.sprites.filter(isMark)).toHaveLength(0);
  });
});

describe('fireflies', () => {
  it.each([
    [20, 2],
    [100, 2],
    [150, 3],
    [300, 5],
    [450, 8],
    [3000, 8],
  ])('a trace of %i px has %i fireflies', (length, count) => {
    const c = painted(
      'text-w',
      testTrace([
        [
          { x: 0, y: 0 },
          { x: length, y: 0 },
        ],
      ]),
    );
    expect(c.fx.sprites.filter((s) => s.tint === 0xa4e888)).toHaveLength(count);
    expect(c.fx.sprites.filter((s) => s.tint === 0xb6f09a)).toHaveLength(count * 6);
  });

  it('keeps the fireflies near the trace and shows no trail under reduced motion', () => {
    const c = painted('text-w', traces.line!, { reduced: true, time: 0 });
    const bodies = c.fx.sprites.filter((s) => s.tint === 0xa4e888);
    expect(bodies).toHaveLength(3);
    for (const b of bodies) expect(Math.abs(b.y - 50)).toBeLessThan(20);
    expect(c.fx.sprites.filter((s) => s.tint === 0xb6f09a)).toHaveLength(0);
  });
});
