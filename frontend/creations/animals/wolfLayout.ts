import { pointAtDistance } from '../../model/pointAtDistance';
import { seededRandom } from '../../model/seededRandom';
import type { Stroke } from '../../model/Stroke';
import { strokeLength } from '../../model/strokeLength';
import { strokeMeans } from './motion';
import { ScriptBuilder, type BehaviourScript } from './script';

/** One member of a pack or herd that plays the group's script `lag` s behind. */
export interface Member {
  readonly size: number;
  readonly coat: number;
  readonly phase: number;
  readonly lag: number;
  readonly bornAt: number;
}

export interface Pack<M extends Member = Member> {
  readonly script: BehaviourScript;
  readonly members: readonly M[];
  readonly home: number;
}

const lope = { base: 40, gain: 64 };

/** A pack of two to four wolves on one script. */
export function wolfLayout(stroke: Stroke): Pack {
  const L = strokeLength(stroke);
  const p = strokeMeans(stroke).pressure;
  const home = Math.min(L, 24);
  const r = seededRandom(stroke.seed);
  const s = new ScriptBuilder(stroke, home, 14);
  if (L < 40) {
    s.stepHold('sniff', 2);
    s.stepHold('howl', 3.6);
  } else {
    s.stepMove('lope', L - 20, lope);
    s.stepHold('howl', 3.6);
    for (let k = 0; k < 5; k += 1) {
      const e = r();
      const g = r();
      const n = r();
      if (e < 0.5) s.stepMove('lope', s.c + s.towardsCentre(0.5) * (60 + 90 * g), lope);
      else if (e < 0.8) s.stepHold('sniff', 1.4 + 1.6 * n);
      else s.stepHold('howl', 3.6);
    }
    s.stepMove('lope', home, lope);
    s.stepHold('sniff', 1.5 + r());
  }
  const count = Math.min(4, 2 + Math.floor(L / 120));
  const born = pointAtDistance(stroke, home).time;
  const members: Member[] = [];
  for (let i = 0; i < count; i += 1) {
    const m = seededRandom(stroke.seed + i * 141650939);
    const a = m();
    const b = m();
    const c = m();
    const d = m();
    members.push({
      lag: i * (0.7 + 0.5 * d),
      size: (i === 0 ? 1.06 : 1) * (9.5 + 2 * a) * (0.85 + 0.35 * p),
      coat: Math.floor(3 * b),
      phase: 2 * Math.PI * c,
      bornAt: born + 140 + 160 * i,
    });
  }
  return { script: s.script(), members, home };
}
