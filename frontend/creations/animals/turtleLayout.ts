import { pointAtDistance } from '../../model/pointAtDistance';
import { seededRandom } from '../../model/seededRandom';
import type { Stroke } from '../../model/Stroke';
import { strokeLength } from '../../model/strokeLength';
import { strokeMeans } from './motion';
import { ScriptBuilder } from './script';
import type { Member, Pack } from './wolfLayout';

const plod = { base: 10, gain: 22 };

/** An adult turtle and up to five hatchlings on one script. */
export function turtleLayout(stroke: Stroke): Pack {
  const L = strokeLength(stroke);
  const p = strokeMeans(stroke).pressure;
  const home = Math.min(L, 16);
  const r = seededRandom(stroke.seed);
  const s = new ScriptBuilder(stroke, home, 10);
  if (L < 30) {
    s.stepHold('peek', 3);
    s.stepHold('rest', 4);
  } else {
    s.stepMove('plod', L - 16, plod);
    for (let k = 0; k < 4; k += 1) {
      const e = r();
      const g = r();
      const n = r();
      if (e < 0.4) s.stepHold('rest', 3 + 3 * n);
      else if (e < 0.7) s.stepHold('peek', 2.5 + 2.5 * n);
      else s.stepMove('plod', s.c + s.towardsCentre(0.5) * (40 + 70 * g), plod);
    }
    s.stepMove('plod', home, plod);
    s.stepHold('rest', 3 + 2 * r());
  }
  const count = Math.min(6, 1 + Math.floor(L / 60));
  const born = pointAtDistance(stroke, home).time;
  const members: Member[] = [];
  for (let i = 0; i < count; i += 1) {
    const m = seededRandom(stroke.seed + i * 198491317);
    const a = m();
    const b = m();
    const c = m();
    const d = m();
    members.push({
      lag: i * (2.6 + 1.6 * d),
      size: i === 0 ? (9 + 2.5 * a) * (0.85 + 0.4 * p) : (3.8 + 1.2 * a) * (0.85 + 0.3 * p),
      coat: Math.floor(2 * b),
      phase: 2 * Math.PI * c,
      bornAt: born + 140 + 130 * i,
    });
  }
  return { script: s.script(), members, home };
}
