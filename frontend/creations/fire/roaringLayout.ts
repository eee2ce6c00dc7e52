import type { Stroke, StrokeSample } from '../../model/Stroke';
import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';
import { strokeLength } from '../../model/strokeLength';

export const roaringMaxHeightPx = 240;

export interface RoaringSpark {
  /** Embers glow and fly slowly; the others are bright and quick. */
  readonly ember: boolean;
  readonly size: number;
  /** Flight period ms; phase 0 to 1. */
  readonly flight: number;
  readonly phase: number;
  /** Start as a share of the tongue's height, rise in px, sideways travel px. */
  readonly from: number;
  readonly rise: number;
  readonly drift: number;
}

export interface RoaringTongue {
  readonly x: number;
  readonly y: number;
  readonly height: number;
  readonly width: number;
  readonly lean: number;
  /** Flicker rate rad/s and phase rad. */
  readonly rate: number;
  readonly phase: number;
  readonly redHeart: boolean;
  readonly bornAt: number;
  readonly sparks: readonly RoaringSpark[];
}

export interface RoaringLayout {
  readonly tongues: readonly RoaringTongue[];
  /** The glowing bed under the tongues. */
  readonly bed: readonly StrokeSample[];
  /** The last point's time, ms. */
  readonly endTime: number;
}

export function roaringLayout(stroke: Pick<Stroke, 'points' | 'seed'>): RoaringLayout {
  const rand = seededRandom(stroke.seed);
  const length = strokeLength(stroke);
  const onePoint = stroke.points.length === 1;
  const samples = resampleStroke(stroke, (s) => Math.max(length / 47, 22 + 14 * s.speed));
  const second = stroke.points[1];
  const perTongue = Math.min(4, Math.max(1, Math.floor(90 / Math.max(1, samples.length))));
  const tongues = samples.map((s, i): RoaringTongue => {
    const speed = i === 0 && second ? second.speed : s.speed;
    const slow = 1 - speed;
    const p = s.pressure;
    const size = (rand() < 0.2 ? 1.3 : 1) * (0.85 + 0.3 * rand()) * (onePoint ? 1.25 : 1);
    const height = Math.min(roaringMaxHeightPx, (64 + 96 * slow + 40 * rand()) * (0.65 + 0.7 * p) * size);
    const width = (20 + 11 * rand()) * (0.8 + 0.5 * p) * (1 + 0.25 * slow);
    const lean = 7 * Math.cos(s.angle) + (rand() - 0.5) * 12;
    const rate = 5 + 4 * rand();
    const phase = 2 * Math.PI * rand();
    const redHeart = rand() < 0.3;
    const sparks: RoaringSpark[] = [];
    for (let k = 0; k < perTongue; k += 1) {
      const ember = rand() < 0.3;
      sparks.push({
        ember,
        size: ember ? 2.4 + 1.6 * rand() : 1.2 + 1.2 * rand(),
        flight: ember ? 1900 + 1100 * rand() : 1000 + 900 * rand(),
        phase: rand(),
        from: 0.5 + 0.35 * rand(),
        rise: (0.7 + 0.9 * rand()) * height + 40,
        drift: (rand() - 0.5) * 60 + 2 * lean,
      });
    }
    return { x: s.x, y: s.y, height, width, lean, rate, phase, redHeart, bornAt: s.time + 60, sparks };
  });
  const bed = resampleStroke(stroke, () => Math.max(10, length / 120));
  return { tongues, bed, endTime: stroke.points[stroke.points.length - 1]?.time ?? 0 };
}
