import { clamp } from '../../model/clamp';
import { pointAtDistance } from '../../model/pointAtDistance';
import type { Stroke } from '../../model/Stroke';
import { strokeLength } from '../../model/strokeLength';

/** One activity of a behaviour script; `from` and `to` are px along the stroke (pad indices for the frog). */
export interface ScriptStep {
  readonly kind: string;
  readonly from: number;
  readonly to: number;
  readonly dur: number;
  readonly facing: number;
  /** Rabbit hops: how many, and the px of each. */
  readonly hops?: number;
  readonly length?: number;
}

export interface BehaviourScript {
  readonly steps: readonly ScriptStep[];
  /** The sum of the steps' durations, s. */
  readonly cycle: number;
}

/** Where a script puts its creature at one moment. */
export interface ScriptPlay {
  readonly step: ScriptStep;
  /** The step's index in the script. */
  readonly index: number;
  readonly kind: string;
  readonly d: number;
  readonly u: number;
  readonly facing: number;
  readonly from: number;
  readonly to: number;
  /** Seconds spent in the step so far. */
  readonly seconds: number;
}

/** A play a view holds and has `scriptAt` fill again each frame, so that reading a script allocates nothing. */
export type PlayBuffer = { -readonly [K in keyof ScriptPlay]: ScriptPlay[K] };

const restStep: ScriptStep = { kind: 'rest', from: 0, to: 0, dur: 0, facing: 1 };

export const newPlay = (): PlayBuffer => ({ step: restStep, index: 0, kind: 'rest', d: 0, u: 0, facing: 1, from: 0, to: 0, seconds: 0 });

/** The mean painting speed of the stroke between distances a and b, from five samples. */
export function spanSpeed(stroke: Pick<Stroke, 'points'>, a: number, b: number): number {
  let sum = 0;
  for (let i = 0; i <= 4; i += 1) sum += pointAtDistance(stroke, a + ((b - a) * i) / 4).speed;
  return sum / 5;
}

/** Travel speed of a move: base + gain x the span's painting speed, px/s. */
export interface Pace {
  readonly base: number;
  readonly gain: number;
}

/**
 * Builds a script step by step from a home distance: moves are clamped to
 * the stroke and refused when they go nowhere or less than the minimum gap
 * (except a move back home).
 */
export class ScriptBuilder {
  readonly steps: ScriptStep[] = [];
  readonly length: number;
  c: number;
  constructor(
    private readonly stroke: Pick<Stroke, 'points'>,
    readonly home: number,
    private readonly minGap: number,
    public facing = 1,
  ) {
    this.length = strokeLength(stroke);
    this.c = home;
  }

  /** Appends a move to `target`; false when refused. `dur` overrides the pace. */
  stepMove(kind: string, target: number, pace: Pace | number, extra?: (from: number, to: number) => Partial<ScriptStep>): boolean {
    const t = clamp(target, 0, this.length);
    const c = this.c;
    if (t === c) return false;
    if (Math.abs(t - c) < this.minGap && t !== this.home) return false;
    this.facing = Math.sign(t - c);
    const dur = typeof pace === 'number' ? pace : Math.abs(t - c) / (pace.base + pace.gain * spanSpeed(this.stroke, c, t));
    this.steps.push({ kind, from: c, to: t, dur, facing: this.facing, ...extra?.(c, t) });
    this.c = t;
    return true;
  }

  stepHold(kind: string, dur: number): void {
    this.steps.push({ kind, from: this.c, to: this.c, dur, facing: this.facing });
  }

  /** The direction of a move that wanders towards the middle: -1 once past `fraction` of the stroke. */
  towardsCentre(fraction: number): number {
    return this.c > this.length * fraction ? -1 : 1;
  }

  script(): BehaviourScript {
    return { steps: this.steps, cycle: this.steps.reduce((sum, s) => sum + s.dur, 0) };
  }
}

/** A remainder that is never negative. */
export function wrap(value: number, period: number): number {
  if (!(period > 0)) return 0;
  return ((value % period) + period) % period;
}

export type StepEase = (step: ScriptStep, u: number) => number;

/**
 * Plays a script at own-clock second s, `lag` seconds behind, into `into`;
 * `ease` may reshape a step's progress into the progress of its distance.
 */
export function scriptAt(script: BehaviourScript, s: number, lag = 0, ease?: StepEase, into: PlayBuffer = newPlay()): ScriptPlay {
  const steps = script.steps;
  let local = wrap(s - lag, script.cycle);
  for (let index = 0; index < steps.length; index += 1) {
    const step = steps[index]!;
    if (local < step.dur) {
      const u = step.dur > 0 ? local / step.dur : 0;
      return play(into, step, index, u, local, ease);
    }
    local -= step.dur;
  }
  // Rounding left the time past the last step: it ends there.
  const index = Math.max(0, steps.length - 1);
  const last = steps[index] ?? restStep;
  return play(into, last, index, 1, last.dur, ease);
}

function play(into: PlayBuffer, step: ScriptStep, index: number, u: number, seconds: number, ease?: StepEase): ScriptPlay {
  const k = ease ? ease(step, u) : u;
  into.step = step;
  into.index = index;
  into.kind = step.kind;
  into.d = step.from + (step.to - step.from) * k;
  into.u = u;
  into.facing = step.facing;
  into.from = step.from;
  into.to = step.to;
  into.seconds = seconds;
  return into;
}

/**
 * Ground speed at s: the px between where the script (`lag` s behind,
 * `shift` px along) puts the creature now and `window` s before, both held
 * to the stroke; `scratch` takes the plays read.
 */
export function groundSpeed(
  stroke: Pick<Stroke, 'points'>,
  script: BehaviourScript,
  s: number,
  reduced: boolean,
  scratch: PlayBuffer,
  lag = 0,
  shift = 0,
  window = 0.08,
  ease?: StepEase,
): number {
  if (reduced) return 0;
  const a = onStroke(stroke, scriptAt(script, s, lag, ease, scratch).d + shift);
  const b = onStroke(stroke, scriptAt(script, s - window, lag, ease, scratch).d + shift);
  return Math.abs(a - b) / window;
}

/** Distance d held to the stroke's ends, as a point read back on it would be. */
function onStroke(stroke: Pick<Stroke, 'points'>, d: number): number {
  const points = stroke.points;
  if (points.length < 2) return points[0]?.distance ?? 0;
  return Math.min(points[points.length - 1]!.distance, Math.max(points[0]!.distance, d));
}
