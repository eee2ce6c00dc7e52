import { clamp } from '../../model/clamp';
import { pointAtDistance } from '../../model/pointAtDistance';
import { seededRandom } from '../../model/seededRandom';
import type { Stroke } from '../../model/Stroke';
import { strokeLength } from '../../model/strokeLength';
import { smoothstep } from '../drawing/easing';
import { strokeMeans } from './motion';
import { ScriptBuilder, type BehaviourScript, type ScriptStep } from './script';

export interface Ladybird extends BehaviourScript {
  readonly size: number;
  readonly spots: number;
  readonly coat: number;
  readonly phase: number;
  readonly bornAt: number;
}

export interface Leaf {
  readonly at: number;
  readonly side: number;
  readonly length: number;
  readonly phase: number;
}

export interface LadybirdLayout {
  readonly ladybirds: readonly Ladybird[];
  readonly leaves: readonly Leaf[];
}

const walk = { base: 9, gain: 16 };

/** Up to three ladybirds walking, resting and flying on a plant stalk, with its leaves. */
export function ladybirdLayout(stroke: Stroke): LadybirdLayout {
  const L = strokeLength(stroke);
  const p = strokeMeans(stroke).pressure;
  const count = Math.min(3, 1 + Math.floor(L / 130));
  const ladybirds: Ladybird[] = [];
  for (let i = 0; i < count; i += 1) {
    const r = seededRandom(stroke.seed + i * 49979687);
    const a = r();
    const b = r();
    const c = r();
    const f = r();
    const home = Math.min(L, 14 + 130 * i + 30 * r());
    const s = new ScriptBuilder(stroke, home, 0);
    const fly = (target: number) => s.stepMove('fly', target, 0.7 + Math.abs(clamp(target, 0, L) - s.c) / 260);
    if (L < 30) s.stepHold('rest', 3 + 2 * r());
    else {
      for (let k = 0; k < 8; k += 1) {
        const e = r();
        const n = r();
        if (e < 0.45) {
          const target = s.c + (r() < 0.5 ? -1 : 1) * (25 + 45 * n);
          if (Math.abs(clamp(target, 0, L) - s.c) > 8) s.stepMove('walk', target, walk);
        } else if (e < 0.8) s.stepHold('rest', 1 + 2.2 * n);
        else if (Math.abs(n * L - s.c) > 40) fly(n * L);
      }
      const away = Math.abs(home - s.c);
      if (away > 90) fly(home);
      // Any way left walks home, so the loop does not jump.
      else if (away > 0) s.stepMove('walk', home, walk);
      s.stepHold('rest', 1 + 1.5 * r());
    }
    ladybirds.push({
      ...s.script(),
      size: (5.5 + 2 * a) * (0.85 + 0.4 * p),
      spots: 2 + Math.floor(6 * b),
      coat: Math.floor(3 * c),
      phase: 2 * Math.PI * f,
      bornAt: pointAtDistance(stroke, home).time + 120,
    });
  }
  const leafRandom = seededRandom(stroke.seed ^ 7853);
  const leaves: Leaf[] = [];
  for (let at = 24; at < L; at += 38) {
    leaves.push({ at, side: leafRandom() < 0.5 ? -1 : 1, length: 10 + 8 * leafRandom(), phase: 2 * Math.PI * leafRandom() });
  }
  return { ladybirds, leaves };
}

/** A flight eases its progress; a walk goes evenly. */
export function ladybirdEase(step: ScriptStep, u: number): number {
  return step.kind === 'fly' ? smoothstep(u) : u;
}
