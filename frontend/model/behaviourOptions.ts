import type { SceneBehaviourName } from './sceneBehaviourNames';

/**
 * One option of a behaviour: its default and the range its behaviour draws.
 * A value outside the range is drawn as its nearest end (the scene keeps the
 * value as given), so no world file can ask for a billion parts, a huge
 * canvas or a division by zero. A default of NaN means "none": the behaviour then
 * uses its own rule (stroke-lights' `y` and `margin`).
 */
export interface OptionRange {
  readonly def: number;
  readonly min: number;
  readonly max: number;
}

const r = (def: number, min: number, max: number): OptionRange => ({ def, min, max });
/** A generator seed. */
const seed = (def: number) => r(def, 0, 1000000000);
/** A fraction of the world width or height; a part may stand somewhat off the world. */
const frac = (def: number) => r(def, -1, 2);
/** An offset in scene units. */
const offset = (def: number) => r(def, -1000, 1000);
/** A phase in radians, or a per-item index used as one. */
const phase = (def: number) => r(def, -1000, 1000);
/** An opacity. */
const alpha = (def: number) => r(def, 0, 1);
/** A 24-bit colour. */
const colour = (def: number) => r(def, 0, 0xffffff);
/** Seconds between two passes, and how long one lasts; never 0. */
const period = (def: number) => r(def, 0.1, 3600);
/** A rate per second. */
const rate = (def: number) => r(def, -20, 20);
const sun = {
  sunPhase: phase(-2.3),
  sunRate: rate(0.03),
  // Both radii must stay positive, or the sun direction has no length.
  sunRx: r(78, 0.01, 1000),
  sunRy: r(40, 0.01, 1000),
};
const ground = { groundBase: frac(0.7), groundAmp: r(0.022, 0, 1), groundSeed: seed(21) };

/** Every behaviour's options, defaults and ranges. */
export const behaviourOptions = {
  'bat-flight': {
    seed: seed(1),
    x: frac(0.5),
    y: frac(0.25),
    rx: r(12, 0, 200),
    ry: r(3, 0, 200),
    rate: rate(0.24),
    size: r(3.4, 0, 50),
    colour: colour(0x1a2a37),
  },
  'guiding-lights': { x: frac(0.28), dx: offset(0), y: frac(0.7), dy: offset(0) },
  'brew-bubbles': { x: frac(0.235), dx: offset(0), y: frac(0.585), dy: offset(0) },
  'painting-clock': { x: frac(0.358), dx: offset(0), y: frac(0.38), dy: offset(0), radius: r(3.5, 0, 100) },
  'chapel-mist': {},
  'shooting-star': { every: period(15), lasts: period(1.2) },
  'rising-motes': {
    count: r(40, 1, 200),
    x0: frac(0.05),
    x1: frac(0.95),
    y0: frac(0.7),
    y1: frac(1),
    rate0: rate(0.018),
    rate1: rate(0.048),
    rise0: r(0.35, -2, 2),
    rise1: r(0.75, -2, 2),
    size0: r(0.9, 0, 50),
    size1: r(2.4, 0, 50),
    colour: colour(0xfff6cf),
    warm: colour(0xffd9a0),
    gather: r(1, 0, 1),
    seed: seed(1),
  },
  'bird-flock': { every: period(38), lasts: period(15), count: r(5, 1, 12), high: frac(0.14), colour: colour(0x6d7e9c) },
  'planet-ground': { radius: r(30, 1, 60), x: frac(0.5), y: frac(0.48), ...sun },
  'village-lamp': {
    radius: r(30, 1, 60),
    angle: phase(0),
    centreX: frac(0.5),
    centreY: frac(0.48),
    size: r(1, 0, 20),
    phase: phase(0),
    dx: offset(0),
    dy: offset(0),
    index: phase(0),
    ...sun,
  },
  'planet-life': { radius: r(30, 1, 60), x: frac(0.5), y: frac(0.48), seed: seed(2028), count: r(22, 0, 60) },
  'aurora-ribbon': {
    base: frac(0.2),
    amp: r(0.04, 0, 1),
    length: r(1.2, 0.05, 10),
    phase: phase(0),
    rate: rate(0.05),
    colour: colour(0xffffff),
    alpha: alpha(1),
  },
  'door-light': { size: r(17.8, 0, 100), x: frac(0.64), y: frac(0.33), horizon: frac(0.64), tilt: r(-0.16, -7, 7) },
  'floor-reflections': { horizon: frac(0.64) },
  wisps: { horizon: frac(0.64), seed: seed(2719), count: r(8, 0, 32) },
  'fruit-trees': {
    seed: seed(1492),
    horizon: frac(0.5),
    vanishX: frac(0.37),
    reachLeft: r(-0.3, -3, 3),
    reachRight: r(1.3, -3, 3),
  },
  'lighthouse-beam': { x: frac(0.69), y: frac(0.2), reach: r(0.62, 0, 4) },
  'water-glints': { horizon: frac(0.43) },
  boats: { horizon: frac(0.43), quayBase: frac(0.79), quayRun: r(0.15, -2, 2), quayWave: r(0.02, -2, 2), seed: seed(1851) },
  'soaring-bird': {
    x: frac(0.5),
    y: frac(0.2),
    rx: r(0.15, 0, 2),
    ry: r(0.04, 0, 2),
    phase: phase(0),
    rate: rate(0.06),
    size: r(1.2, 0, 50),
    wobble: r(1.3, -20, 20),
    colour: colour(0x8696a8),
  },
  'stroke-lights': {
    kind: r(0, 0, 4),
    count: r(4, 1, 16),
    ground: frac(0.56),
    y: frac(NaN),
    margin: r(NaN, 0, 2),
    alpha: alpha(0.55),
    r: r(255, 0, 255),
    g: r(205, 0, 255),
    b: r(150, 0, 255),
    width: r(48, 0, 400),
    height: r(24, 0, 400),
  },
  'sand-veils': {
    base: frac(0.65),
    amp: r(0.03, 0, 1),
    tilt: r(0, -2, 2),
    seed: seed(1),
    skew: r(0.75, -2, 2),
    flow: seed(1),
    count: r(4, 0, 16),
    extra: r(0, 0, 16),
    speed: r(28, -1000, 1000),
    lift: r(0.013, 0, 1),
    alpha: alpha(0.5),
  },
  'sand-bloom': { ground: frac(0.56) },
  'light-shaft': {
    // Past about 1.2 rad the shaft's length over cos(slant) runs away.
    hole: r(13.3, 0, 100),
    slant: r(0.2, -1.2, 1.2),
    x: frac(0.67),
    y: frac(0.065),
    land: frac(0.8),
    seed: seed(3141),
  },
  'light-drop': {
    x: frac(0.5),
    y: frac(0.2),
    landX: frac(0.5),
    landY: frac(0.75),
    period: period(15),
    offset: r(0, -3600, 3600),
  },
  'stroke-echoes': {},
  'passing-haze': {
    r: r(250, 0, 255),
    g: r(247, 0, 255),
    b: r(255, 0, 255),
    width: r(70, 0, 400),
    height: r(14, 0, 400),
    y: frac(0.66),
    every: period(79),
    after: r(24, 0, 3600),
    lasts: period(34),
    from: r(-0.3, -3, 3),
    to: r(1.3, -3, 3),
    alpha: alpha(0.6),
  },
  snowfall: {
    seed: seed(1),
    size: r(3, 0, 40),
    speed: r(15, -1000, 1000),
    edge: r(0, 0, 1),
    count: r(20, 0, 400),
    halo: r(2.4, 0, 20),
    haloAlpha: alpha(0.12),
    coreAlpha: alpha(0.8),
    soft: r(0, 0, 1),
  },
  frost: { horizon: frac(0.5) },
  alpenglow: { x: frac(0.67), y: frac(0.13), foot: frac(0.7), halfL: r(0.37, 0, 2), halfR: r(0.33, 0, 2), seed: seed(3776) },
  'banner-cloud': { seed: seed(3777), x: frac(0.67), y: frac(0.17) },
  eagle: { every: period(53), lasts: period(24), y: frac(0.27) },
  'cloud-layer': {
    // The outline is sampled over 2.2 W plus one period, so the period is bounded.
    top: frac(0.7),
    period: r(1.3, 0.05, 10),
    amp: r(0.09, 0, 1),
    speed: r(3, -1000, 1000),
    seed: seed(301),
    lit: colour(0xffffff),
    shade: colour(0xc0cde6),
  },
  'alpine-flowers': { seed: seed(1), x: frac(0.5), y: frac(0.9), scale: r(1, 0, 10) },
  windmill: { size: r(100, 0, 400), x: frac(0.73), y: frac(0.56) },
  'wind-grass': {
    middleBase: frac(0.7),
    middleAmp: r(0.022, 0, 1),
    middleSeed: seed(21),
    frontBase: frac(0.79),
    frontAmp: r(0.016, 0, 1),
    frontSeed: seed(27),
    seed: seed(1066),
  },
  wildflowers: { ...ground, seed: seed(1066), count: r(34, 0, 120) },
  'pollen-drift': { seed: seed(1066), seeds: r(11, 0, 200), count: r(40, 0, 200) },
  bee: {
    ...ground,
    x: frac(0.3),
    y: frac(0.85),
    reach: r(7.5, 0, 100),
    phase: phase(0),
    side: r(1, -10, 10),
    index: phase(0),
  },
  'caustic-net': { top: frac(0.605), seed: seed(91) },
  'light-shafts': { seed: seed(4208), x: frac(0.7), y: frac(0.7), reach: r(22, 0, 200) },
  'living-coral': { seed: seed(4207), count: r(132, 1, 300) },
  'marine-snow': { seed: seed(4209), count: r(84, 0, 300) },
  'bubble-vent': { x: frac(0.3), y: frac(0.9), rate: rate(0.03), phase: phase(0), rise: r(0.5, -2, 2) },
  'table-anemone': { size: r(10, 0, 100), phase: phase(0), x: frac(0.5), y: frac(0.5) },
} as const satisfies Record<SceneBehaviourName, Readonly<Record<string, OptionRange>>>;

export type BehaviourOptionsOf<N extends SceneBehaviourName> = {
  readonly [K in keyof (typeof behaviourOptions)[N]]: number;
};

/** The named behaviour's options as drawn: defaults filled in, values held to their ranges, unknown keys ignored. */
export function optionsOf<N extends SceneBehaviourName>(name: N, given: Readonly<Record<string, number>>): BehaviourOptionsOf<N> {
  const out: Record<string, number> = {};
  for (const [key, range] of Object.entries(behaviourOptions[name] as Readonly<Record<string, OptionRange>>)) {
    const value = Object.hasOwn(given, key) ? given[key] : undefined;
    out[key] = value === undefined ? range.def : Math.min(range.max, Math.max(range.min, value));
  }
  return out as BehaviourOptionsOf<N>;
}
