// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import { seededRandom } from '../../model/seededRandom';
import type { Stroke } from '../../model/Stroke';
import { animalViews } from './animalViews';
import { catLayout } from './catLayout';
import { buildCourse, courseDistanceAt, coursePose } from './course';
import { deerLayout } from './deerLayout';
import { foxLayout } from './foxLayout';
import { foxPose } from './FoxView';
import { frogLayout } from './frogLayout';
import { hedgehogLayout } from './hedgehogLayout';
import { ladybirdLayout } from './ladybirdLayout';
import { magicalCreatureLayout } from './magicalCreatureLayout';
import { rabbitLayout } from './rabbitLayout';
import { ScriptBuilder, scriptAt, type BehaviourScript } from './script';
import { crawlSpeed, hideAt, hideSeconds, withdrawSeconds } from './snailLayout';
import { straight, stroke } from '../../testSupport/animalStrokes';
import { swimWetness } from './TurtleView';
import { turtleLayout } from './turtleLayout';
import { wolfLayout } from './wolfLayout';

/** A straight stroke of about `length` px. */
const ofLength = (material: string, length: number, seed = 99): Stroke => {
  const count = Math.max(1, Math.round(length / 2) + 1);
  return stroke(material, straight(count, length / Math.max(1, count - 1)), { seed });
};
const seeds = Array.from({ length: 60 }, (_, i) => 1000 + i * 7919);
const kindsOf = (script: BehaviourScript) => script.steps.map((s) => [s.kind, Math.round(s.dur * 100) / 100]);

describe('counts and short strokes', () => {
  it('makes a kitten from 240 px on, at 0.62 of its own size', () => {
    expect(catLayout(ofLength('cat', 239))).toHaveLength(1);
    const cats = catLayout(ofLength('cat', 240));
    expect(cats.map((c) => c.kitten)).toEqual([false, true]);
    const a = seededRandom(99 + 160481183)();
    expect(cats[1]!.size).toBeCloseTo((8 + 2 * a) * (0.85 + 0.4 * 0.5) * 0.62, 9);
  });

  it.each([
    [
      'cat',
      () => catLayout(ofLength('cat', 20))[0]!,
      [
        ['sit', 2.5],
        ['groom', 3],
        ['nap', 6],
      ],
    ],
    [
      'wolf',
      () => wolfLayout(ofLength('wolf', 39)).script,
      [
        ['sniff', 2],
        ['howl', 3.6],
      ],
    ],
    [
      'deer',
      () => deerLayout(ofLength('deer', 39)).script,
      [
        ['graze', 5],
        ['alert', 2],
      ],
    ],
    [
      'turtle',
      () => turtleLayout(ofLength('turtle', 20)).script,
      [
        ['peek', 3],
        ['rest', 4],
      ],
    ],
    [
      'fox',
      () => foxLayout(ofLength('fox', 20))[0]!,
      [
        ['sniff', 2.5],
        ['alert', 2],
      ],
    ],
    [
      'rabbit',
      () => rabbitLayout(ofLength('rabbit', 20))[0]!,
      [
        ['sit', 3],
        ['wash', 2],
      ],
    ],
    [
      'hedgehog',
      () => hedgehogLayout(ofLength('hedgehog', 20))[0]!,
      [
        ['sniff', 2.5],
        ['curl', 0.7],
        ['uncurl', 2.6],
      ],
    ],
    [
      'magical-creature',
      () => magicalCreatureLayout(ofLength('magical-creature', 20)).creatures[0]!,
      [
        ['look', 2.5],
        ['dance', 2.4],
        ['doze', 3],
      ],
    ],
    [
      'frog on one pad',
      () => frogLayout(ofLength('frog', 55)).frogs[0]!,
      [
        ['sit', 1.8],
        ['croak', 2.4],
        ['catch', 2.2],
        ['sit', 1.2],
      ],
    ],
  ] as const)('a short %s stroke holds its fixed sequence', (_name, script, expected) => {
    expect(kindsOf(script())).toEqual(expected);
  });

  it('a tap makes exactly one creature of each counted kind', () => {
    const tap = (m: string) => stroke(m, straight(1));
    expect(catLayout(tap('cat'))).toHaveLength(1);
    expect(foxLayout(tap('fox'))).toHaveLength(1);
    expect(rabbitLayout(tap('rabbit'))).toHaveLength(1);
    expect(hedgehogLayout(tap('hedgehog'))).toHaveLength(1);
    expect(turtleLayout(tap('turtle')).members).toHaveLength(1);
    expect(frogLayout(tap('frog')).pads).toHaveLength(1);
    expect(ladybirdLayout(tap('ladybird')).ladybirds).toHaveLength(1);
    expect(wolfLayout(tap('wolf')).members).toHaveLength(2);
  });
});

describe('script rules across many seeds', () => {
  it('a pounce always follows a stalk that was made', () => {
    for (const seed of seeds) {
      for (const cat of catLayout(ofLength('cat', 300, seed))) {
        cat.steps.forEach((step, i) => {
          if (step.kind === 'pounce') expect(cat.steps[i - 1]?.kind).toBe('stalk');
        });
      }
    }
  });

  it.each([
    [140, false],
    [400, true],
  ])('a deer stroke of %i px bounds: %s', (length, bounds) => {
    const bounded = seeds.some((seed) => deerLayout(ofLength('deer', length, seed)).script.steps.some((s) => s.kind === 'bound'));
    expect(bounded).toBe(bounds);
  });

  it('a ladybird never flies to within 40 px of where it is', () => {
    let flights = 0;
    for (const seed of seeds) {
      for (const bird of ladybirdLayout(ofLength('ladybird', 500, seed)).ladybirds) {
        for (const step of bird.steps.filter((s) => s.kind === 'fly')) {
          flights += 1;
          expect(Math.abs(step.to - step.from)).toBeGreaterThan(40);
        }
      }
    }
    expect(flights).toBeGreaterThan(0);
  });

  it('frog hops stay on the pads', () => {
    for (const seed of seeds) {
      const { pads, frogs } = frogLayout(ofLength('frog', 400, seed));
      for (const frog of frogs) for (const step of frog.steps) expect([step.from, step.to].every((i) => i >= 0 && i < pads.length)).toBe(true);
    }
  });

  it('every script ends where it began, so it loops without a jump', () => {
    for (const seed of seeds.slice(0, 20)) {
      const scripts: BehaviourScript[] = [
        ...catLayout(ofLength('cat', 500, seed)),
        wolfLayout(ofLength('wolf', 500, seed)).script,
        ...foxLayout(ofLength('fox', 500, seed)),
        deerLayout(ofLength('deer', 500, seed)).script,
        ...rabbitLayout(ofLength('rabbit', 500, seed)),
        ...hedgehogLayout(ofLength('hedgehog', 500, seed)),
        turtleLayout(ofLength('turtle', 500, seed)).script,
        ...ladybirdLayout(ofLength('ladybird', 500, seed)).ladybirds,
        ...magicalCreatureLayout(ofLength('magical-creature', 500, seed)).creatures,
      ];
      for (const script of scripts) expect(script.steps[script.steps.length - 1]!.to).toBeCloseTo(script.steps[0]!.from, 9);
    }
  });
});

describe('building and playing a script', () => {
  const line = straight(51, 4);
  it.each([
    ['its own place', 40, false],
    ['a point within the gap', 48, false],
    ['a point past the gap', 60, true],
    ['home, however near', 36, true],
  ] as const)('a move to %s is %s', (_name, target, made) => {
    const b = new ScriptBuilder({ points: line }, 36, 12);
    b.c = 40;
    expect(b.stepMove('walk', target, 1)).toBe(made);
  });

  const script: BehaviourScript = {
    steps: [
      { kind: 'walk', from: 0, to: 10, dur: 2, facing: 1 },
      { kind: 'sit', from: 10, to: 10, dur: 1, facing: 1 },
    ],
    cycle: 3,
  };
  it.each([
    [1, 'walk', 5, 0.5],
    [-0.5, 'sit', 10, 0.5],
    [-3.5, 'sit', 10, 0.5],
    [7, 'walk', 5, 0.5],
  ])('at %s s plays %s at %s', (s, kind, d, u) => {
    const play = scriptAt(script, s);
    expect([play.kind, play.d, play.u]).toEqual([kind, d, u]);
  });

  it('a time past the last step after rounding plays the last step at its end', () => {
    const play = scriptAt({ ...script, cycle: 3.5 }, 3.2);
    expect([play.kind, play.u, play.index]).toEqual(['sit', 1, 1]);
  });

  it('an empty script stands still', () => {
    expect(scriptAt({ steps: [], cycle: 0 }, 5).d).toBe(0);
  });
});

describe('the course round a stroke', () => {
  it('round a tap is a circle of the given radius with at least 12 samples', () => {
    const course = buildCourse({ points: straight(1) }, 18, 40);
    expect(course.x.length).toBeGreaterThanOrEqual(12);
    course.x.forEach((x, i) => expect(Math.hypot(x - 100, course.y[i]! - 200)).toBeCloseTo(18, 6));
  });

  it('a negative distance wraps round the loop and time runs round its period', () => {
    const course = buildCourse({ points: straight(40, 5) }, 20, 40);
    const [a, b] = [coursePose(course, -5), coursePose(course, course.length - 5)];
    for (const key of ['x', 'y', 'heading', 'speed'] as const) expect(a[key]).toBeCloseTo(b[key], 9);
    expect(courseDistanceAt(course, -1)).toBeCloseTo(courseDistanceAt(course, course.period - 1), 9);
    expect(courseDistanceAt(course, 0)).toBe(0);
  });
});

describe('reactions to the ground', () => {
  const snail = { hideFor: 4, hideEvery: 20, phase: 0, pace: 10 };
  it.each([
    [0, 4 * 1.35],
    [0.625, Math.max(4 * 0.15, 2 * withdrawSeconds)],
    [0.9, 2 * withdrawSeconds],
  ])('a snail at wetness %s hides for %s s', (m, seconds) => {
    expect(hideSeconds(snail, m)).toBeCloseTo(seconds, 9);
  });

  it('a hiding snail withdraws fully and comes out again, even on soaked ground', () => {
    const hidden = Array.from({ length: 400 }, (_, i) => hideAt(snail, i * 0.05, 1));
    expect(Math.max(...hidden)).toBeCloseTo(1, 9);
    expect(hidden[hidden.length - 1]).toBe(0);
    // In and out again takes at least the withdrawal both ways.
    expect(hidden.filter((h) => h > 0).length * 0.05).toBeGreaterThanOrEqual(2 * withdrawSeconds - 0.05);
  });

  it.each([
    [0, 0.45],
    [2 / 3, 1.2],
    [1, 1.2],
  ])('a snail at wetness %s crawls at %s of its dry-ground factor', (m, factor) => {
    expect(crawlSpeed(snail, 0, m, 0)).toBeCloseTo(10 * 0.5 * factor, 9);
  });

  it.each([
    [0.35, 'walks'],
    [0.351, 'swims'],
  ])('a turtle on ground %s wet %s', (m, how) => {
    expect(m > swimWetness ? 'swims' : 'walks').toBe(how);
  });

  it('a turtle swims only on ground wetter than 0.35: at 0.35 it walks, as on dry ground', () => {
    const width = (m: number) => {
      const view = animalViews.turtle(ofLength('turtle', 20));
      view.environment?.({ moisture: () => m, wind: () => ({ x: 0, y: 0 }) });
      for (let t = 1000; t < 4000; t += 50) view.update(t, t / 1000, true);
      const shape = view.container.children[view.container.children.length - 1]!;
      const w = shape.getLocalBounds().width;
      view.destroy();
      return w;
    };
    expect(width(0.35)).toBe(width(0));
    expect(width(0.351)).toBeGreaterThan(width(0.35));
  });

  it('a turtle in deep water shows its water line, on dry ground none', () => {
    const bounds = (m: number) => {
      const view = animalViews.turtle(ofLength('turtle', 20));
      view.environment?.({ moisture: () => m, wind: () => ({ x: 0, y: 0 }) });
      for (let t = 1000; t < 4000; t += 50) view.update(t, t / 1000, true);
      const shape = view.container.children[view.container.children.length - 1]!;
      const width = shape.getLocalBounds().width;
      view.destroy();
      return width;
    };
    expect(bounds(0.9)).toBeGreaterThan(bounds(0));
  });

  it('the fox crouch stays between none and full, and is none from 55 % of a pounce to its landing', () => {
    for (let u = 0; u <= 1; u += 0.01) {
      const { crouch } = foxPose('pounce', u);
      expect(crouch).toBeGreaterThanOrEqual(0);
      expect(crouch).toBeLessThanOrEqual(1);
      if (u >= 0.55 && u < 0.75) expect(crouch).toBe(0);
    }
  });
});

describe('each animal over a long time', () => {
  const behaviours: Record<string, { scripts: (s: Stroke) => readonly BehaviourScript[]; kinds: string[] }> = {
    cat: { scripts: (s) => catLayout(s), kinds: ['walk', 'sit', 'groom', 'stretch', 'stalk', 'pounce', 'nap'] },
    wolf: { scripts: (s) => [wolfLayout(s).script], kinds: ['lope', 'howl', 'sniff'] },
    fox: { scripts: (s) => foxLayout(s), kinds: ['trot', 'alert', 'sniff', 'pounce'] },
    deer: { scripts: (s) => [deerLayout(s).script], kinds: ['walk', 'graze', 'alert', 'bound'] },
    rabbit: { scripts: (s) => rabbitLayout(s), kinds: ['hop', 'sit', 'wash'] },
    hedgehog: { scripts: (s) => hedgehogLayout(s), kinds: ['snuffle', 'sniff', 'curl', 'roll', 'uncurl'] },
    turtle: { scripts: (s) => [turtleLayout(s).script], kinds: ['plod', 'rest', 'peek'] },
    frog: { scripts: (s) => frogLayout(s).frogs, kinds: ['sit', 'croak', 'catch', 'hop'] },
    ladybird: { scripts: (s) => ladybirdLayout(s).ladybirds, kinds: ['walk', 'rest', 'fly'] },
    'magical-creature': { scripts: (s) => magicalCreatureLayout(s).creatures, kinds: ['float', 'look', 'dance', 'doze'] },
  };

  it.each(Object.keys(behaviours))('every behaviour of a %s occurs, and it keeps to its stroke', (kind) => {
    const { scripts, kinds } = behaviours[kind]!;
    const seen = new Set<string>();
    for (const seed of seeds.slice(0, 12)) {
      const s = ofLength(kind, 500, seed);
      const top = kind === 'frog' ? frogLayout(s).pads.length - 1 : 500;
      for (const script of scripts(s)) {
        for (let t = 0; t < 3 * script.cycle; t += 0.05) {
          const play = scriptAt(script, t);
          seen.add(play.kind);
          expect(play.d).toBeGreaterThanOrEqual(0);
          expect(play.d).toBeLessThanOrEqual(top + 1e-9);
        }
      }
    }
    expect([...seen].sort()).toEqual([...kinds].sort());
  });

  /** How far above or beside its stroke each kind may be drawn, px: the highest leap, flight or hop. */
  const band: Partial<Record<keyof typeof animalViews, number>> = {
    cat: 40,
    wolf: 20,
    fox: 50,
    deer: 30,
    rabbit: 40,
    hedgehog: 10,
    turtle: 10,
    frog: 60,
    snail: 5,
    ladybird: 75,
    'magical-creature': 50,
  };
  it.each(Object.keys(band) as (keyof typeof animalViews)[])('a %s stays in the band round its stroke for minutes', (kind) => {
    const s = ofLength(kind, 300, 4242);
    const view = animalViews[kind](s);
    let drawn = 0;
    for (let ms = 0; ms < 150_000; ms += 100) {
      view.update(1000 + ms, ms / 1000, false);
      for (const child of view.container.children) {
        if (!child.visible || (child.x === 0 && child.y === 0)) continue;
        drawn += 1;
        expect(child.x).toBeGreaterThanOrEqual(100 - 1e-6);
        expect(child.x).toBeLessThanOrEqual(400 + 1e-6);
        expect(200 - child.y).toBeGreaterThanOrEqual(-1e-6);
        expect(200 - child.y).toBeLessThanOrEqual(band[kind]!);
      }
    }
    view.destroy();
    expect(drawn).toBeGreaterThan(1000);
  });
});
