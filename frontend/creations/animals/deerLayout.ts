import { pointAtDistance } from '../../model/pointAtDistance';
import { seededRandom } from '../../model/seededRandom';
import type { Stroke } from '../../model/Stroke';
import { strokeLength } from '../../model/strokeLength';
import { strokeMeans } from './motion';
import { ScriptBuilder } from './script';
import type { Member, Pack } from './wolfLayout';

export interface Deer extends Member {
  readonly role: 'stag' | 'doe' | 'fawn';
}

const walk = { base: 20, gain: 34 };

/** A herd of two to five deer on one script: a stag, does and a fawn. */
export function deerLayout(stroke: Stroke): Pack<Deer> {
  const L = strokeLength(stroke);
  const p = strokeMeans(stroke).pressure;
  const home = Math.min(L, 20);
  const r = seededRandom(stroke.seed);
  const s = new ScriptBuilder(stroke, home, 12);
  if (L < 40) {
    s.stepHold('graze', 5);
    s.stepHold('alert', 2);
  } else {
    s.stepMove('walk', L - 15, walk);
    for (let k = 0; k < 5; k += 1) {
      const e = r();
      const g = r();
      const n = r();
      if (e < 0.35) s.stepMove('walk', s.c + s.towardsCentre(0.6) * (45 + 70 * g), walk);
      else if (e < 0.75) s.stepHold('graze', 3 + 3.5 * n);
      else if (e < 0.9) s.stepHold('alert', 1.4 + 0.9 * n);
      else if (L > 140) s.stepMove('bound', s.c + s.towardsCentre(0.5) * (80 + 40 * g), 1.7);
    }
    s.stepMove('walk', home, walk);
    s.stepHold('graze', 3 + 2 * r());
  }
  const count = Math.min(5, 2 + Math.floor(L / 110));
  const born = pointAtDistance(stroke, home).time;
  const members: Deer[] = [];
  for (let i = 0; i < count; i += 1) {
    const m = seededRandom(stroke.seed + i * 94418953);
    const a = m();
    const b = m();
    const c = m();
    const d = m();
    const role = i === 0 ? 'stag' : i === count - 1 && count >= 3 ? 'fawn' : 'doe';
    members.push({
      role,
      lag: i * (0.9 + 0.5 * d),
      size: (role === 'fawn' ? 0.62 : 1) * (9 + 2 * a) * (0.85 + 0.35 * p),
      coat: Math.floor(2 * b),
      phase: 2 * Math.PI * c,
      bornAt: born + 140 + 160 * i,
    });
  }
  return { script: s.script(), members, home };
}
