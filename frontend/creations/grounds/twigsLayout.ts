import { clamp } from '../../model/clamp';
import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';
import { strokeLength } from '../../model/strokeLength';
import { latest, meanOf, tau, type GroundStroke } from './groundScheme';

export const twigCap = 260;
export const twigHopMs = 480;
/** A twig has stopped bouncing and rocking this long after its birth, ms. */
export const twigSettleMs = 1220;
const round2 = (v: number) => Math.round(v * 100) / 100;

/** A twig's limbs in its own frame: flat (x, y) pairs from the root to the tip, and its width px. */
export interface TwigShape {
  readonly limbs: readonly { readonly points: readonly number[]; readonly width: number }[];
  /** Flat pairs of the snapped ends. */
  readonly snapped: readonly number[];
  readonly width: number;
}

/** A twig resting at (x, y) px turned by angle; it is thrown from (dx, dy) px off its rest. */
export interface Twig {
  readonly x: number;
  readonly y: number;
  readonly angle: number;
  readonly dx: number;
  readonly dy: number;
  readonly hop: number;
  readonly spin: number;
  readonly rock: number;
  readonly tone: number;
  readonly born: number;
  readonly shape: TwigShape;
}

export interface TwigsLayout {
  readonly twigs: readonly Twig[];
  readonly phase: number;
  readonly settlesAt: number;
}

function twigShape(rnd: () => number, length: number): TwigShape {
  const bow = (rnd() - 0.5) * 0.3 * length;
  const main: number[] = [];
  for (let i = 0; i < 6; i += 1) {
    const f = i / 5;
    const jitter = i > 0 && i < 5 ? (rnd() - 0.5) * 1.2 : 0;
    main.push(round2((f - 0.5) * length), round2(bow * Math.sin(Math.PI * f) + jitter));
  }
  const width = round2(1.6 + rnd() + 0.025 * length);
  const limbs = [{ points: main, width }];
  const grow = (from: number, turn: number, size: number, steps: number, w: number) => {
    const points = [main[2 * from]!, main[2 * from + 1]!];
    let heading = turn;
    for (let k = 1; k <= steps; k += 1) {
      heading += (rnd() - 0.5) * 0.3;
      points.push(round2(points[points.length - 2]! + Math.cos(heading) * (size / steps)), round2(points[points.length - 1]! + Math.sin(heading) * (size / steps)));
    }
    limbs.push({ points, width: round2(w) });
  };
  if (rnd() < 0.7) grow(rnd() < 0.5 ? 2 : 3, (rnd() < 0.5 ? -1 : 1) * (0.4 + 0.45 * rnd()), length * (0.26 + 0.22 * rnd()), 3, 0.7 * width);
  const shoots = Math.floor(3 * rnd());
  for (let k = 0; k < shoots; k += 1) grow(1 + Math.floor(4 * rnd()), (rnd() < 0.5 ? -1 : 1) * (0.6 + 0.6 * rnd()), 3 + 4.5 * rnd(), 2, 0.55 * width);
  const snapped = [main[0]!, main[1]!];
  if (rnd() < 0.45) snapped.push(main[10]!, main[11]!);
  return { limbs, snapped, width };
}

export function twigsLayout(stroke: GroundStroke): TwigsLayout {
  const rnd = seededRandom(stroke.seed);
  const samples = resampleStroke(stroke, () => 11);
  const phase = tau * rnd();
  const twigs: Twig[] = [];
  const make = (x: number, y: number, angle: number, length: number, born: number, from: { dx: number; dy: number; hop: number }) => {
    const spin = (rnd() - 0.5) * 7;
    const rock = (rnd() - 0.5) * 0.34;
    const tone = Math.floor(5 * rnd());
    twigs.push({ x: round2(x), y: round2(y), angle: round2(angle), ...from, spin: round2(spin), rock: round2(rock), tone, born: Math.round(born), shape: twigShape(rnd, length) });
  };
  if (strokeLength(stroke) < 2) {
    const a = stroke.points[0]!;
    const p = meanOf(stroke.points, (q) => q.pressure);
    const count = clamp(3 + Math.round(1.4 * p + 0.9 * rnd() - 0.3), 3, 5);
    for (let j = 0; j < count; j += 1) {
      const angle = tau * rnd();
      const reach = 3 + Math.sqrt(rnd()) * (12 + 8 * p);
      const length = (15 + 17 * rnd()) * (0.85 + 0.3 * p);
      make(a.x + Math.cos(angle) * reach, a.y + Math.sin(angle) * reach * 0.7, Math.PI * rnd(), length, a.time + 55 * j, {
        dx: 0,
        dy: round2(-(20 + 8 * rnd())),
        hop: round2(6 + 5 * rnd()),
      });
    }
  } else {
    for (const a of samples) {
      const v = a.speed;
      const p = a.pressure;
      const density = clamp(1 - 0.62 * v) * (0.45 + 0.95 * p);
      const count = Math.floor(1.05 * density + rnd());
      const spread = 8 + 30 * v + 6 * p;
      for (let j = 0; j < count && twigs.length < twigCap; j += 1) {
        const across = (((rnd() + rnd() + rnd()) / 3) * 2 - 1) * spread;
        const along = (rnd() - 0.5) * 24.2;
        const angle = rnd() < 0.4 ? a.angle + (rnd() - 0.5) * 1.1 : Math.PI * rnd();
        const length = (15 + 17 * rnd() + (rnd() < 0.12 ? 8 : 0)) * (0.85 + 0.3 * p);
        const born = a.time + 60 * rnd();
        const nx = -Math.sin(a.angle);
        const ny = Math.cos(a.angle);
        const x = a.x + nx * across + Math.cos(a.angle) * along;
        const y = a.y + ny * across + Math.sin(a.angle) * along;
        const dx = round2(-Math.cos(a.angle) * 8 * v);
        const dy = round2(-Math.sin(a.angle) * 8 * v - (16 + 10 * v + 6 * rnd()));
        make(x, y, angle, length, born, { dx, dy, hop: round2(6 + 9 * v + 5 * rnd()) });
      }
    }
    if (twigs.length === 0) {
      const a = samples[0]!;
      make(a.x, a.y, a.angle, 22, a.time, { dx: 0, dy: -18, hop: 8 });
    }
  }
  return { twigs, phase, settlesAt: latest(twigs.map((t) => t.born)) + twigSettleMs };
}
