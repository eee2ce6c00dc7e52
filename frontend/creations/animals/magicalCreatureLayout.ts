import { pointAtDistance } from '../../model/pointAtDistance';
import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';
import type { Stroke } from '../../model/Stroke';
import { strokeLength } from '../../model/strokeLength';
import { strokeMeans } from './motion';
import { ScriptBuilder, type BehaviourScript } from './script';

export type EarKind = 'round' | 'long' | 'pointed' | 'tufts';
const earKinds: readonly EarKind[] = ['round', 'long', 'pointed', 'tufts'];

/** What the gesture made of the creature: the same for both creatures of a stroke. */
export interface CreatureTraits {
  readonly curls: number;
  readonly spots: number;
  readonly palette: number;
  readonly ears: EarKind;
  readonly horns: number;
  readonly wings: boolean;
  readonly antenna: boolean;
  readonly eyes: number;
  readonly fluff: number;
  readonly round: number;
}

export interface MagicalCreature extends BehaviourScript {
  readonly size: number;
  readonly phase: number;
  readonly companion: boolean;
  readonly bornAt: number;
}

export interface MagicalCreatureLayout {
  readonly traits: CreatureTraits;
  readonly creatures: readonly MagicalCreature[];
}

/** How often the gesture looped round, and how often it changed its turning. */
export function gestureTraits(stroke: Pick<Stroke, 'points'>): { loops: number; wobbles: number } {
  const samples = resampleStroke(stroke, () => 8);
  let sum = 0;
  let wobbles = 0;
  let lastSign = 0;
  for (let i = 2; i < samples.length; i += 1) {
    const a = samples[i - 2]!;
    const b = samples[i - 1]!;
    const c = samples[i]!;
    let turn = Math.atan2(c.y - b.y, c.x - b.x) - Math.atan2(b.y - a.y, b.x - a.x);
    turn = Math.atan2(Math.sin(turn), Math.cos(turn));
    sum += turn;
    if (Math.abs(turn) > 0.12) {
      const sign = Math.sign(turn);
      if (lastSign !== 0 && sign !== lastSign) wobbles += 1;
      lastSign = sign;
    }
  }
  return { loops: Math.abs(sum) / (2 * Math.PI), wobbles };
}

const float = { base: 26, gain: 44 };

/** One or two round creatures whose looks come from the gesture. */
export function magicalCreatureLayout(stroke: Stroke): MagicalCreatureLayout {
  const L = strokeLength(stroke);
  const { pressure: p, speed: v } = strokeMeans(stroke);
  const { loops, wobbles } = gestureTraits(stroke);
  const r = seededRandom(stroke.seed);
  const [a, b, c, d, e, f, g, h, k] = Array.from({ length: 9 }, r) as number[] as [number, number, number, number, number, number, number, number, number];
  const traits: CreatureTraits = {
    curls: Math.min(3, Math.round(loops)),
    spots: Math.min(6, wobbles),
    palette: (v < 0.18 ? 0 : 3) + Math.floor(3 * a),
    ears: earKinds[Math.floor(4 * b)]!,
    horns: p > 0.7 ? 2 : c < 0.3 ? 1 : 0,
    wings: v > 0.35 || d < 0.25,
    antenna: e < 0.4,
    eyes: 0.8 + 0.4 * f,
    fluff: 0.6 + 0.8 * g,
    round: 0.9 + 0.3 * p,
  };
  const count = Math.min(2, 1 + Math.floor(L / 320));
  const creatures: MagicalCreature[] = [];
  for (let i = 0; i < count; i += 1) {
    const own = seededRandom(stroke.seed + i * 236887691);
    const home = Math.min(L, 18 + 200 * i + 30 * own());
    const s = new ScriptBuilder(stroke, home, 12, k < 0.5 ? 1 : -1);
    if (L < 30) {
      s.stepHold('look', 2.5);
      s.stepHold('dance', 2.4);
      s.stepHold('doze', 3);
    } else {
      s.stepMove('float', L - 14, float);
      for (let pick = 0; pick < 5; pick += 1) {
        const e2 = own();
        const g2 = own();
        const n = own();
        if (e2 < 0.35) s.stepMove('float', s.c + s.towardsCentre(0.5) * (40 + 80 * g2), float);
        else if (e2 < 0.65) s.stepHold('look', 1.8 + 1.8 * n);
        else if (e2 < 0.88) s.stepHold('dance', 2.2 + 0.8 * n);
        else s.stepHold('doze', 2.5 + 2 * n);
      }
      s.stepMove('float', home, float);
      s.stepHold('look', 1.5 + own());
    }
    creatures.push({
      ...s.script(),
      size: (i > 0 ? 0.62 : 1) * (10 + 3 * p) * traits.round,
      phase: 2 * Math.PI * h + 2 * i,
      companion: i > 0,
      bornAt: pointAtDistance(stroke, home).time + 160 + 220 * i,
    });
  }
  return { traits, creatures };
}
