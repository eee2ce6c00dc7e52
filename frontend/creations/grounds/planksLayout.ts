import { clamp } from '../../model/clamp';
import { pointAtDistance } from '../../model/pointAtDistance';
import { seededRandom } from '../../model/seededRandom';
import { strokeLength } from '../../model/strokeLength';
import { latest, pointRandom, tau, type GroundStroke } from './groundScheme';

export const plankCap = 120;
export const plankLayMs = 520;

/** A board lying at (x, y) px along `angle`, length and width px. */
export interface Board {
  readonly x: number;
  readonly y: number;
  readonly angle: number;
  readonly length: number;
  readonly width: number;
  /** Grain lines: across -1..1 and their wave. */
  readonly grain: readonly { readonly across: number; readonly wave: number; readonly light: boolean }[];
  /** Knots: along -1..1, across -1..1, size px. */
  readonly knots: readonly { readonly along: number; readonly across: number; readonly size: number }[];
  /** The end with a pair of nails, -1 or 1; 0 for none. */
  readonly nails: number;
  readonly tone: number;
  readonly tilt: number;
  readonly slide: number;
  readonly born: number;
  /** Along the stroke, px, for ordering. */
  readonly distance: number;
}

export interface PlanksLayout {
  readonly boards: readonly Board[];
  readonly phase: number;
  readonly settlesAt: number;
}

function turnBetween(stroke: GroundStroke, d0: number, d1: number): number {
  let most = 0;
  const a0 = pointAtDistance(stroke, d0).angle;
  for (let d = d0; d <= d1; d += 4) {
    const diff = Math.abs(Math.atan2(Math.sin(pointAtDistance(stroke, d).angle - a0), Math.cos(pointAtDistance(stroke, d).angle - a0)));
    most = Math.max(most, diff);
  }
  return most;
}

export function planksLayout(stroke: GroundStroke): PlanksLayout {
  let rnd = seededRandom(stroke.seed);
  const phase = tau * rnd();
  const L = strokeLength(stroke);
  const size = (d: number) => {
    const p = pointAtDistance(stroke, d);
    const h = 0.55 * clamp(p.pressure) + 0.45 * (1 - clamp(p.speed));
    return { length: 46 + 90 * h, width: 7 + 14 * h };
  };
  const boards: Board[] = [];
  const details = (x: number, y: number, angle: number, length: number, width: number, born: number, distance: number): Board => {
    const grainCount = 3 + Math.floor(3 * rnd());
    const grain = Array.from({ length: grainCount }, (_, k) => ({
      across: -0.7 + (1.4 * (k + 0.5 + (rnd() - 0.5) * 0.6)) / grainCount,
      wave: (rnd() - 0.5) * 0.3,
      light: k % 2 === 1,
    }));
    const kr = rnd();
    const knotCount = kr < 0.08 ? 2 : kr < 0.4 ? 1 : 0;
    const knots = Array.from({ length: knotCount }, () => ({ along: (rnd() - 0.5) * 1.5, across: (rnd() - 0.5) * 1, size: 1.2 + 0.12 * width * rnd() }));
    const nails = rnd() < 0.55 ? (rnd() < 0.5 ? -1 : 1) : 0;
    return { x, y, angle, length, width, grain, knots, nails, tone: Math.floor(6 * rnd()), tilt: (rnd() - 0.5) * 0.5, slide: 0.45 + 0.3 * rnd(), born, distance };
  };
  if (L < 16) {
    const mid = pointAtDistance(stroke, L / 2);
    const s = size(L / 2);
    const angle =
      L > 3 ? Math.atan2(stroke.points[stroke.points.length - 1]!.y - stroke.points[0]!.y, stroke.points[stroke.points.length - 1]!.x - stroke.points[0]!.x) : Math.PI * rnd();
    boards.push(details(mid.x, mid.y, angle, s.length * (0.9 + 0.25 * rnd()), s.width, mid.time, L / 2));
  } else {
    for (const side of [1, -1]) {
      // The second row draws from its own generator, so it keeps its boards while the first row grows.
      if (side === -1) rnd = pointRandom(stroke.seed, 1, 1319);
      let d = 0;
      let first = true;
      while (boards.length < plankCap && d < L - 1) {
        const s = size(d);
        let length = s.length * (0.8 + 0.45 * rnd());
        if (side === -1 && first) length *= 0.3 + 0.45 * rnd();
        first = false;
        let e = Math.min(L, d + length);
        if (L - e < 12.8) e = L;
        for (let tries = 0; tries < 4 && e - d > 22 && turnBetween(stroke, d, e) >= 0.45; tries += 1) e = d + (e - d) * 0.72;
        if (e - d < 10) break;
        const a = pointAtDistance(stroke, d);
        const b = pointAtDistance(stroke, e);
        const chord = Math.hypot(b.x - a.x, b.y - a.y);
        const angle = Math.atan2(b.y - a.y, b.x - a.x);
        const width = s.width;
        const off = side * (1.3 + (width / 2) * (0.92 + 0.1 * rnd()));
        const x = (a.x + b.x) / 2 - Math.sin(angle) * off;
        const y = (a.y + b.y) / 2 + Math.cos(angle) * off;
        const turned = angle + (rnd() - 0.5) * 0.04;
        boards.push(details(x, y, turned, Math.max(8, chord - 2.2), width, pointAtDistance(stroke, (d + e) / 2).time, (d + e) / 2));
        d = e;
      }
    }
  }
  boards.sort((p, q) => p.born - q.born || p.distance - q.distance);
  return { boards, phase, settlesAt: latest(boards.map((b) => b.born)) + 30 + plankLayMs };
}
