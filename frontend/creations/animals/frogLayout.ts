import { pointAtDistance } from '../../model/pointAtDistance';
import { seededRandom } from '../../model/seededRandom';
import type { Stroke } from '../../model/Stroke';
import { strokeLength } from '../../model/strokeLength';
import { strokeMeans } from './motion';
import type { BehaviourScript, ScriptPlay, ScriptStep } from './script';

export interface Pad {
  readonly at: number;
  readonly size: number;
  readonly bloom: boolean;
  readonly hue: number;
  readonly notch: number;
  readonly phase: number;
  readonly bornAt: number;
}

/** A frog's script runs over pad indices: `from` and `to` are pads. */
export interface Frog extends BehaviourScript {
  readonly home: number;
  readonly size: number;
  readonly coat: number;
  readonly phase: number;
  readonly bornAt: number;
}

export interface FrogLayout {
  readonly pads: readonly Pad[];
  readonly frogs: readonly Frog[];
}

export const hopDuration = 0.55;

/** Lily pads along the stroke and up to three frogs hopping between them. */
export function frogLayout(stroke: Stroke): FrogLayout {
  const L = strokeLength(stroke);
  const p = strokeMeans(stroke).pressure;
  const padRandom = seededRandom(stroke.seed ^ 9320);
  const padCount = Math.min(16, 1 + Math.floor(L / 56));
  const pads: Pad[] = [];
  for (let i = 0; i < padCount; i += 1) {
    const [a, b, c, d, e] = [padRandom(), padRandom(), padRandom(), padRandom(), padRandom()];
    const at = Math.min(L, 56 * i);
    pads.push({ at, size: 9 + 5 * a, bloom: b < 0.3, hue: Math.floor(3 * c), notch: 2 * Math.PI * d, phase: 2 * Math.PI * e, bornAt: pointAtDistance(stroke, at).time + 60 });
  }
  const frogs: Frog[] = [];
  const frogCount = Math.min(3, 1 + Math.floor(L / 180));
  for (let i = 0; i < frogCount; i += 1) {
    const r = seededRandom(stroke.seed + i * 179426549);
    const [a, b, c, h] = [r(), r(), r(), r()];
    const home = Math.min(padCount - 1, Math.floor(h * padCount));
    const steps: ScriptStep[] = [];
    let at = home;
    let facing = 1;
    const hold = (kind: string, dur: number) => steps.push({ kind, from: at, to: at, dur, facing });
    const hop = (to: number) => {
      facing = Math.sign(to - at);
      steps.push({ kind: 'hop', from: at, to, dur: hopDuration, facing });
      at = to;
    };
    if (padCount > 1) {
      for (let k = 0; k < 9; k += 1) {
        const e = r();
        const g = r();
        const n = r();
        if (e < 0.3) hold('sit', 1.2 + 1.6 * n);
        else if (e < 0.45) hold('croak', 2.4);
        else if (e < 0.6) hold('catch', 2.2);
        else {
          const to = Math.min(padCount - 1, Math.max(0, at + (r() < 0.5 ? -1 : 1) * (1 + Math.floor(2 * g))));
          if (to !== at) hop(to);
        }
      }
      while (at !== home) {
        hop(at + Math.sign(home - at));
        hold('sit', 0.9);
      }
    } else {
      hold('sit', 1.8);
      hold('croak', 2.4);
      hold('catch', 2.2);
    }
    hold('sit', 1.2);
    frogs.push({
      steps,
      cycle: steps.reduce((sum, step) => sum + step.dur, 0),
      home,
      size: (7 + 2 * a) * (0.85 + 0.4 * p),
      coat: Math.floor(3 * b),
      phase: 2 * Math.PI * c,
      bornAt: pads[home]!.bornAt + 160,
    });
  }
  return { pads, frogs };
}

/** Seconds since the frog landed from a hop, when the step before this one was a hop; else a large value. */
export function landedFor(frog: Frog, play: ScriptPlay): number {
  if (play.kind === 'hop') return 1e9;
  const steps = frog.steps;
  const before = steps[(play.index - 1 + steps.length) % steps.length];
  return before?.kind === 'hop' ? play.seconds : 1e9;
}
