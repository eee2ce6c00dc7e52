import { clamp } from '../../model/clamp';
import { seededRandom } from '../../model/seededRandom';
import { latest, samplesEvery, tau, type GroundStroke } from './groundScheme';

export const pumiceCap = 69;
export const pieceArriveMs = 420;

/** A porous piece at (x, y) px of radius px; holes x, y, radius in piece radii; bob period s; tilt rad. */
export interface PumicePiece {
  readonly x: number;
  readonly y: number;
  readonly radius: number;
  readonly holes: readonly (readonly [number, number, number])[];
  readonly factors: readonly number[];
  readonly tone: number;
  readonly bob: number;
  readonly tilt: number;
  readonly phase: number;
  readonly born: number;
}

export interface PumiceLayout {
  readonly pieces: readonly PumicePiece[];
  readonly settlesAt: number;
}

export function pumiceLayout(stroke: GroundStroke): PumiceLayout {
  const rnd = seededRandom(stroke.seed);
  const samples = samplesEvery(stroke, (s) => 14 + 9 * s.pressure + 8 * s.speed);
  const pieces: PumicePiece[] = [];
  const piece = (x: number, y: number, radius: number, born: number): PumicePiece => ({
    x,
    y,
    radius,
    holes: Array.from({ length: Math.round(7 + 0.9 * radius) }, () => {
      const a = tau * rnd();
      const d = 0.7 * Math.sqrt(rnd());
      return [Math.cos(a) * d, Math.sin(a) * d * 0.8, 0.06 + 0.2 * rnd() ** 2] as const;
    }),
    factors: Array.from({ length: 12 }, () => 0.78 + 0.42 * rnd()),
    tone: Math.floor(4 * rnd()),
    bob: 4 + 4 * rnd(),
    tilt: (rnd() - 0.5) * 0.5,
    phase: tau * rnd(),
    born,
  });
  if (samples.length < 2) {
    const s = samples[0]!;
    const r = 10 + 5 * s.pressure;
    pieces.push(piece(s.x, s.y, r, s.time), piece(s.x + 1.5 * r, s.y + 3, 0.6 * r, s.time + 105), piece(s.x - 1.4 * r, s.y + 2, 0.5 * r, s.time + 180));
  }
  for (const s of samples.length < 2 ? [] : samples) {
    if (pieces.length >= pumiceCap) break;
    const q = Array.from({ length: 4 }, rnd);
    const v = clamp(s.speed);
    const r = 5 + 7 * s.pressure + 3.5 * (1 - v) + 2.5 * q[0]!;
    const across = (q[1]! - 0.5) * (4 + 22 * v);
    const x = s.x - Math.sin(s.angle) * across;
    const y = s.y + Math.cos(s.angle) * across;
    pieces.push(piece(x, y, r, s.time));
    if (0.9 * s.pressure + 0.6 * (1 - v) > 0.75 && q[2]! < 0.7 && pieces.length < pumiceCap) pieces.push(piece(x + 1.3 * r, y + 2, 0.55 * r, s.time + 105));
  }
  return { pieces, settlesAt: latest(pieces.map((p) => p.born)) + pieceArriveMs };
}
