import { clamp } from '../../model/clamp';
import { pointAtDistance } from '../../model/pointAtDistance';
import { seededRandom } from '../../model/seededRandom';
import type { Stroke } from '../../model/Stroke';
import { strokeLength } from '../../model/strokeLength';
import { strokeMeans } from './motion';
import { ScriptBuilder, type BehaviourScript } from './script';

export interface Fox extends BehaviourScript {
  readonly size: number;
  readonly coat: number;
  readonly phase: number;
  readonly bornAt: number;
}

const trot = { base: 32, gain: 56 };

/** One fox, and from 260 px on a second, each on its own script. */
export function foxLayout(stroke: Stroke): Fox[] {
  const L = strokeLength(stroke);
  const p = strokeMeans(stroke).pressure;
  const count = Math.min(2, 1 + Math.floor(L / 260));
  const foxes: Fox[] = [];
  for (let i = 0; i < count; i += 1) {
    const r = seededRandom(stroke.seed + i * 67867979);
    const a = r();
    const b = r();
    const c = r();
    const f = r();
    const home = Math.min(L, 12 + 260 * i + 40 * r());
    const s = new ScriptBuilder(stroke, home, 10, f < 0.5 ? 1 : -1);
    if (L < 30) {
      s.stepHold('sniff', 2.5);
      s.stepHold('alert', 2);
    } else {
      for (let k = 0; k < 7; k += 1) {
        const e = r();
        const n = r();
        const q = r();
        if (e < 0.4) {
          const direction = r() < 0.5 ? -1 : s.facing;
          s.stepMove('trot', s.c + direction * (45 + 70 * n), trot);
        } else if (e < 0.62) s.stepHold('alert', 1.2 + 1.2 * q);
        else if (e < 0.8) s.stepHold('sniff', 1.4 + 1.4 * q);
        else {
          const target = clamp(s.c + s.facing * (36 + 26 * n), 0, L);
          if (Math.abs(target - s.c) > 20) s.stepMove('pounce', target, 1.9);
        }
      }
      s.stepMove('trot', home, trot);
      s.stepHold('alert', 1.4 + r());
    }
    foxes.push({
      ...s.script(),
      size: (8 + 2.5 * a) * (0.85 + 0.4 * p),
      coat: Math.floor(3 * b),
      phase: 2 * Math.PI * c,
      bornAt: pointAtDistance(stroke, home).time + 140,
    });
  }
  return foxes;
}
