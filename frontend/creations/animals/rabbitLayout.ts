import { pointAtDistance } from '../../model/pointAtDistance';
import { seededRandom } from '../../model/seededRandom';
import type { Stroke } from '../../model/Stroke';
import { strokeLength } from '../../model/strokeLength';
import { strokeMeans } from './motion';
import { ScriptBuilder, type BehaviourScript, type ScriptStep } from './script';

export interface Rabbit extends BehaviourScript {
  readonly size: number;
  readonly coat: number;
  readonly phase: number;
  readonly bornAt: number;
}

/** Seconds of one hop: 0.36 in the air and 0.1 landing. */
export const hopSeconds = 0.46;
const airSeconds = 0.36;

/** Up to three rabbits, each on its own script of hops, sits and washes. */
export function rabbitLayout(stroke: Stroke): Rabbit[] {
  const L = strokeLength(stroke);
  const p = strokeMeans(stroke).pressure;
  const count = Math.min(3, 1 + Math.floor(L / 150));
  const rabbits: Rabbit[] = [];
  for (let i = 0; i < count; i += 1) {
    const r = seededRandom(stroke.seed + i * 122949829);
    const a = r();
    const b = r();
    const c = r();
    const f = r();
    const home = Math.min(L, 14 + 150 * i + 40 * r());
    const s = new ScriptBuilder(stroke, home, 12, f < 0.5 ? 1 : -1);
    const hop = (target: number) => {
      const from = s.c;
      const gap = Math.abs(Math.min(L, Math.max(0, target)) - from);
      const hops = Math.max(1, Math.round(gap / (12 + 30 * pointAtDistance(stroke, from).speed)));
      return s.stepMove('hop', target, hops * hopSeconds, (c0, t) => ({ hops, length: Math.abs(t - c0) / hops }));
    };
    if (L < 30) {
      s.stepHold('sit', 3);
      s.stepHold('wash', 2);
    } else {
      for (let k = 0; k < 7; k += 1) {
        const e = r();
        const g = r();
        const n = r();
        if (e < 0.45) hop(s.c + (r() < 0.6 ? s.facing : -s.facing) * (30 + 80 * g));
        else if (e < 0.8) s.stepHold('sit', 1.4 + 1.8 * n);
        else s.stepHold('wash', 1.5 + 1.2 * n);
      }
      hop(home);
      s.stepHold('sit', 1.2 + r());
    }
    rabbits.push({
      ...s.script(),
      size: (7.5 + 2 * a) * (0.85 + 0.4 * p),
      coat: Math.floor(3 * b),
      phase: 2 * Math.PI * c,
      bornAt: pointAtDistance(stroke, home).time + 140,
    });
  }
  return rabbits;
}

/** Where a hop step stands: the hop under way, its air fraction and its landing fraction. */
export function hopAt(step: ScriptStep, seconds: number): { k: number; air: number; landing: number } {
  const hops = step.hops ?? 1;
  const k = Math.max(0, Math.min(hops - 1, Math.floor(seconds / hopSeconds)));
  const w = seconds - k * hopSeconds;
  return { k, air: Math.min(1, Math.max(0, w / airSeconds)), landing: Math.min(1, Math.max(0, (w - airSeconds) / 0.1)) };
}

/** A hop step covers its distance hop by hop, each in the air; other steps stand at `from`. */
export function rabbitEase(step: ScriptStep, u: number): number {
  if (step.kind !== 'hop') return 0;
  const { k, air } = hopAt(step, u * step.dur);
  return (k + air) / (step.hops ?? 1);
}
