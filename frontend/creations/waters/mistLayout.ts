import type { Stroke } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';
import { strokeLength } from '../../model/strokeLength';

export const mistSampleCap = 150;
export const mistTapPx = 12;

export interface MistVeil {
  readonly x: number;
  readonly y: number;
  /** 0 (low, dark) to 2 (high, pale). */
  readonly deck: number;
  /** Half-width and half-height, px; alpha. */
  readonly width: number;
  readonly height: number;
  readonly alpha: number;
  /** Sway reach px; phase rad. */
  readonly sway: number;
  readonly phase: number;
  /** Rising veils climb `rise` px over `cycle` ms; 0 for a veil that stays. */
  readonly rise: number;
  readonly cycle: number;
  readonly bornAt: number;
}

export interface MistDroplet {
  readonly x: number;
  readonly y: number;
  readonly size: number;
  readonly phase: number;
  readonly bornAt: number;
}

export interface MistSwirl {
  readonly x: number;
  readonly y: number;
  readonly radius: number;
  readonly phase: number;
  readonly bornAt: number;
}

export interface MistLayout {
  readonly veils: readonly MistVeil[];
  readonly droplets: readonly MistDroplet[];
  readonly swirls: readonly MistSwirl[];
}

const deckAlpha = [0.9, 1, 0.5];

export function mistLayout(stroke: Pick<Stroke, 'points' | 'seed'>): MistLayout {
  const rand = seededRandom(stroke.seed);
  const tap = strokeLength(stroke) < mistTapPx;
  const first = stroke.points[0]!;
  const samples = tap ? Array.from({ length: 6 }, () => ({ ...first, angle: 0 })) : resampleStroke(stroke, (s) => 8 + 12 * s.speed + 0.004 * s.distance).slice(0, mistSampleCap);
  const veils: MistVeil[] = [];
  const droplets: MistDroplet[] = [];
  const swirls: MistSwirl[] = [];
  const veil = (x: number, y: number, d: number, bornAt: number, rising: boolean): MistVeil => {
    const deck = Math.min(2, Math.floor(3 * rand()));
    const width = (20 + 30 * d + 14 * rand()) * (deck === 2 ? 0.7 : 1);
    return {
      x,
      y,
      deck,
      width,
      height: width * (0.36 + 0.2 * rand()),
      alpha: (0.3 + 0.3 * d) * deckAlpha[deck]!,
      sway: 3 + 6 * rand(),
      phase: 2 * Math.PI * rand(),
      rise: rising ? 12 + 12 * d + 14 * rand() : 0,
      cycle: rising ? 6500 + 4500 * rand() : 0,
      bornAt,
    };
  };
  samples.forEach((s, i) => {
    const d = tap ? clamp(0.4 + 0.35 * s.pressure) : clamp(0.12 + 0.55 * (1 - s.speed) + 0.4 * s.pressure);
    const x = tap ? s.x + (rand() - 0.5) * 24 : s.x;
    const y = tap ? s.y + (rand() - 0.5) * 10 : s.y;
    const bornAt = s.time + 40;
    veils.push(veil(x, y, d, bornAt, false));
    if (i % 2 === 0 && !tap) veils.push(veil(x, y, d, bornAt, true));
    if (tap || (i % 2 === 1 && d > 0.3)) droplets.push({ x: x + (rand() - 0.5) * 20, y, size: 0.8 + 0.8 * rand(), phase: rand(), bornAt });
    if ((tap && i === 0) || (!tap && i % 17 === 3)) swirls.push({ x, y: y - 4, radius: 8 + 8 * d, phase: 2 * Math.PI * rand(), bornAt });
  });
  return { veils, droplets, swirls };
}
