import { clamp } from '../../model/clamp';
import { pointAtDistance } from '../../model/pointAtDistance';
import { seededRandom } from '../../model/seededRandom';
import { strokeLength } from '../../model/strokeLength';
import { latest, tau, type GroundStroke } from './groundScheme';

export const marbleCap = 70;
export const marbleDropMs = 480;
export const veinStartMs = 290;
export const veinDrawMs = 900;

/** A vein of 7 points in slab fractions (-0.5..0.5 along and across), its width px and delay 0..1. */
export interface Vein {
  readonly points: readonly number[];
  readonly width: number;
  readonly delay: number;
}

/** A polished slab at (x, y) px along `angle`; length and width px; tone 0..4 (4 the dark one). */
export interface MarbleSlab {
  readonly x: number;
  readonly y: number;
  readonly angle: number;
  readonly length: number;
  readonly width: number;
  readonly tone: number;
  readonly veins: readonly Vein[];
  readonly distance: number;
  readonly born: number;
}

export interface MarbleLayout {
  readonly slabs: readonly MarbleSlab[];
  readonly settlesAt: number;
}

function veins(rnd: () => number, p: number): Vein[] {
  const count = 2 + (rnd() < 0.5 ? 1 : 0);
  const out: Vein[] = [];
  for (let k = 0; k < count; k += 1) {
    const along = rnd() < 0.6;
    const drift = (rnd() - 0.5) * 0.6;
    let v = (rnd() - 0.5) * 0.6;
    const points: number[] = [];
    for (let i = 0; i < 7; i += 1) {
      const u = -0.5 + i / 6;
      v = clamp(v + (rnd() - 0.5) * 0.5 * 0.3 + (drift / 4) * 0.3, -0.45, 0.45);
      points.push(...(along ? [u, v] : [v, u]));
    }
    out.push({ points, width: (k === 0 ? 1.7 : 0.9) * (0.7 + 0.5 * p), delay: 0.25 * k + 0.2 * rnd() });
  }
  const first = out[0]!.points;
  const at = 2 + Math.floor(3 * rnd());
  const bx = first[2 * at]!;
  const by = first[2 * at + 1]!;
  const turn = (rnd() - 0.5) * 2;
  out.push({
    points: [bx, by, bx + 0.12 * Math.cos(turn), by + 0.25 * Math.sin(turn) + 0.1, bx + 0.2 * Math.cos(turn), by + 0.4 * Math.sin(turn) + 0.15],
    width: 0.8 * (0.7 + 0.5 * p),
    delay: 0.55,
  });
  return out;
}

export function marbleLayout(stroke: GroundStroke): MarbleLayout {
  const rnd = seededRandom(stroke.seed);
  const L = strokeLength(stroke);
  const widthAt = (d: number) => {
    const p = pointAtDistance(stroke, d);
    return 13 + 11 * clamp(p.pressure) + 3 * (1 - clamp(p.speed));
  };
  const slabs: MarbleSlab[] = [];
  const tone = () => (rnd() < 0.12 ? 4 : Math.floor(4 * rnd()));
  if (L < 10) {
    const a = stroke.points[0]!;
    const w = 1.15 * widthAt(0);
    const t = tone();
    slabs.push({ x: a.x, y: a.y, angle: (rnd() - 0.5) * 1.2, length: 1.6 * w, width: w, tone: t, veins: veins(rnd, a.pressure), distance: 0, born: a.time });
  } else {
    let d = 0;
    while (slabs.length < marbleCap) {
      const w = widthAt(d);
      const natural = 1.55 * w;
      const rest = L - d;
      if (slabs.length > 0 && rest < 0.7 * natural) break;
      const length = clamp(rest, 0.7 * natural, natural);
      const a = pointAtDistance(stroke, d);
      const b = pointAtDistance(stroke, Math.min(L, d + length));
      const angle = Math.hypot(b.x - a.x, b.y - a.y) > 2 ? Math.atan2(b.y - a.y, b.x - a.x) : a.angle;
      const born = pointAtDistance(stroke, d + 0.7 * natural).time;
      const t = tone();
      slabs.push({
        x: (a.x + b.x) / 2,
        y: (a.y + b.y) / 2,
        angle,
        length: length - 1,
        width: w,
        tone: t,
        veins: veins(rnd, a.pressure),
        distance: d,
        born: slabs.length === 0 ? a.time : born,
      });
      d += length + 1.8 + 7 * clamp(a.speed) ** 2;
    }
  }
  return { slabs, settlesAt: latest(slabs.map((s) => s.born)) + veinStartMs + veinDrawMs * 1.8 };
}
