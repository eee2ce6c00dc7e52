import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';
import type { Stroke } from '../../model/Stroke';
import { strokeLength } from '../../model/strokeLength';

/** At most this many sticks on one stroke. */
export const maxSticks = 40;
/** Strokes shorter than this are a heap of three sticks, px. */
export const stickTapPx = 12;

export const stickColours = [0xff5fb0, 0x4fe8ff, 0xa8ff5a, 0xffe14d, 0xff8a3d, 0xb98cff] as const;

export interface Stick {
  /** The stick's middle, world px. */
  readonly x: number;
  readonly y: number;
  /** radians */
  readonly angle: number;
  /** px */
  readonly length: number;
  /** px */
  readonly width: number;
  /** The arc's depth at the middle, px, either side. */
  readonly bend: number;
  /** Index into `stickColours`. */
  readonly colour: number;
  /** radians */
  readonly phase: number;
  /** Pulses along the stick per second. */
  readonly rate: number;
  /** Stroke ms. */
  readonly bornAt: number;
}

/** Snapped light sticks along the stroke, or a heap of three for a tap. */
export function glowstickLayout(stroke: Pick<Stroke, 'points' | 'seed'>): Stick[] {
  const next = seededRandom(stroke.seed);
  const stick = (x: number, y: number, angle: number, p: number, v: number, bornAt: number): Stick => ({
    x,
    y,
    angle,
    length: 30 + 14 * (1 - v) + 6 * p + 6 * next(),
    width: 3.6 + 2.4 * p + 0.6 * next(),
    bend: 5 * (next() - 0.5),
    colour: Math.floor(6 * next()),
    phase: 2 * Math.PI * next(),
    rate: 0.1 + 0.08 * next(),
    bornAt,
  });
  if (strokeLength(stroke) < stickTapPx) {
    const first = stroke.points[0]!;
    const base = Math.PI * next();
    const heap: Stick[] = [];
    for (let i = 0; i < 3; i += 1) {
      const angle = base + (i * Math.PI) / 3 + 0.25 * (next() - 0.5);
      const x = first.x + 10 * (next() - 0.5);
      const y = first.y + 8 * (next() - 0.5);
      heap.push(stick(x, y, angle, first.pressure, first.speed, first.time + 40 + 120 * i));
    }
    return heap;
  }
  const sticks: Stick[] = [];
  for (const s of resampleStroke(stroke, (q) => 26 + 20 * q.speed)) {
    if (sticks.length >= maxSticks) break;
    const angle = s.angle + 0.5 * (next() - 0.5);
    sticks.push(stick(s.x, s.y, angle, s.pressure, s.speed, s.time + 40));
  }
  return sticks;
}

/** The snap's time constant, ms. */
export const snapMs = 260;

/**
 * A stick's snap at its own time τ (ms): the snap s decays from 1, the
 * brightness D = 1 + 0.8 s, and the bend factor swings with it.
 */
export function stickSnap(tau: number, reduced: boolean): { snap: number; bright: number; bend: number } {
  const snap = reduced ? 0 : Math.exp(-Math.max(0, tau) / snapMs);
  return { snap, bright: 1 + 0.8 * snap, bend: 1 + 1.6 * snap * Math.cos(0.03 * tau) };
}
