import { clamp } from '../../model/clamp';
import { pointAtDistance } from '../../model/pointAtDistance';
import { seededRandom } from '../../model/seededRandom';
import type { Stroke } from '../../model/Stroke';
import { strokeLength } from '../../model/strokeLength';
import { strokeMeans } from './motion';
import { ScriptBuilder, type BehaviourScript, type ScriptPlay } from './script';

export interface Hedgehog extends BehaviourScript {
  readonly size: number;
  readonly coat: number;
  readonly phase: number;
  readonly bornAt: number;
}

const snuffle = { base: 22, gain: 40 };
const roll = { base: 60, gain: 60 };

/** Up to three hedgehogs, each snuffling, sniffing and rolling on its own script. */
export function hedgehogLayout(stroke: Stroke): Hedgehog[] {
  const L = strokeLength(stroke);
  const p = strokeMeans(stroke).pressure;
  const count = Math.min(3, 1 + Math.floor(L / 150));
  const hedgehogs: Hedgehog[] = [];
  for (let i = 0; i < count; i += 1) {
    const r = seededRandom(stroke.seed + i * 217645199);
    const a = r();
    const b = r();
    const c = r();
    const f = r();
    const home = Math.min(L, 14 + 150 * i + 40 * r());
    const s = new ScriptBuilder(stroke, home, 14, f < 0.5 ? 1 : -1);
    if (L < 30) {
      s.stepHold('sniff', 2.5);
      s.stepHold('curl', 0.7);
      s.stepHold('uncurl', 2.6);
    } else {
      for (let k = 0; k < 6; k += 1) {
        const e = r();
        const g = r();
        const n = r();
        const direction = r() < 0.6 ? s.facing : -s.facing;
        if (e < 0.4) s.stepMove('snuffle', s.c + direction * (30 + 60 * g), snuffle);
        else if (e < 0.65) s.stepHold('sniff', 1.4 + 1.6 * n);
        else {
          const target = clamp(s.c + direction * (50 + 70 * g), 0, L);
          if (Math.abs(target - s.c) > 14) {
            s.stepHold('curl', 0.7);
            s.stepMove('roll', target, roll);
            s.stepHold('uncurl', 1.6 + n);
          }
        }
      }
      s.stepMove('snuffle', home, snuffle);
      s.stepHold('sniff', 1.5 + r());
    }
    hedgehogs.push({
      ...s.script(),
      size: (7 + 2.2 * a) * (0.85 + 0.4 * p),
      coat: Math.floor(3 * b),
      phase: 2 * Math.PI * c,
      bornAt: pointAtDistance(stroke, home).time + 140,
    });
  }
  return hedgehogs;
}

/** How far the hedgehog is curled into a ball in a step: 0 open, 1 a ball. */
export function curlOf(play: ScriptPlay): number {
  if (play.kind === 'curl') return play.u;
  if (play.kind === 'roll') return 1;
  if (play.kind === 'uncurl') return clamp((play.step.dur - play.seconds) / 0.7);
  return 0;
}
