import { pointAtDistance } from '../../model/pointAtDistance';
import { seededRandom } from '../../model/seededRandom';
import type { Stroke } from '../../model/Stroke';
import { strokeLength } from '../../model/strokeLength';
import { strokeMeans } from './motion';
import { ScriptBuilder, type BehaviourScript } from './script';

export interface Cat extends BehaviourScript {
  readonly size: number;
  readonly coat: number;
  readonly phase: number;
  readonly kitten: boolean;
  readonly bornAt: number;
  readonly home: number;
}

const walk = { base: 28, gain: 48 };
const stalk = { base: 14, gain: 20 };

/** A cat, and from 240 px on a kitten, each on its own script. */
export function catLayout(stroke: Stroke): Cat[] {
  const L = strokeLength(stroke);
  const p = strokeMeans(stroke).pressure;
  const count = Math.min(2, 1 + Math.floor(L / 240));
  const cats: Cat[] = [];
  for (let i = 0; i < count; i += 1) {
    const r = seededRandom(stroke.seed + i * 160481183);
    const a = r();
    const b = r();
    const c = r();
    const f = r();
    const home = Math.min(L, 16 + 240 * i + 40 * r());
    const s = new ScriptBuilder(stroke, home, 12, f < 0.5 ? 1 : -1);
    if (L < 30) {
      s.stepHold('sit', 2.5);
      s.stepHold('groom', 3);
      s.stepHold('nap', 6);
    } else {
      for (let k = 0; k < 7; k += 1) {
        const e = r();
        const g = r();
        const n = r();
        const q = r();
        const direction = q < 0.6 ? s.facing : -s.facing;
        if (e < 0.3) s.stepMove('walk', s.c + direction * (40 + 70 * g), walk);
        else if (e < 0.45) s.stepHold('sit', 2 + 2.5 * n);
        else if (e < 0.6) s.stepHold('groom', 2.5 + 1.5 * n);
        else if (e < 0.72) s.stepHold('stretch', 2 + n);
        else if (s.stepMove('stalk', s.c + direction * (35 + 40 * g), stalk) && n < 0.6) {
          s.stepMove('pounce', s.c + s.facing * (28 + 20 * g), 1.5);
        }
      }
      s.stepMove('walk', home, walk);
      s.stepHold('nap', 6 + 3 * r());
    }
    cats.push({
      ...s.script(),
      size: (8 + 2 * a) * (0.85 + 0.4 * p) * (i > 0 ? 0.62 : 1),
      coat: Math.floor(3 * b),
      phase: 2 * Math.PI * c,
      kitten: i > 0,
      bornAt: pointAtDistance(stroke, home).time + 140,
      home,
    });
  }
  return cats;
}
