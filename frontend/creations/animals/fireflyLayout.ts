import { seededRandom } from '../../model/seededRandom';
import type { Stroke } from '../../model/Stroke';
import { strokeLength } from '../../model/strokeLength';
import { strokeMeans, timeAtDistance } from './motion';

export interface Firefly {
  /** Stroke distance of its home, px. */
  readonly home: number;
  readonly reach: number;
  readonly drift: number;
  readonly sway: readonly [number, number, number];
  readonly phases: readonly [number, number, number];
  /** Its own blink offset, as a fraction of the period; fades as the swarm falls into step. */
  readonly offset: number;
  readonly size: number;
  readonly bornAt: number;
}

export interface FireflySwarm {
  readonly flies: readonly Firefly[];
  /** Seconds of one blink. */
  readonly period: number;
  /** Stroke ms at which the swarm's blink clock starts: the first firefly's birth. */
  readonly clockFrom: number;
}

/** Seconds over which the fireflies' own offsets fade. */
export const syncSeconds = 22;

/** A swarm of 4 to 26 fireflies, one more every 24 px. */
export function fireflyLayout(stroke: Stroke): FireflySwarm {
  const L = strokeLength(stroke);
  const { pressure: p, speed: v } = strokeMeans(stroke);
  const flies: Firefly[] = [];
  for (let i = 0; i < Math.min(26, 4 + Math.floor(L / 24)); i += 1) {
    const r = seededRandom(stroke.seed + 32452843 * i);
    const n = Array.from({ length: 11 }, () => r());
    const home = Math.min(L, 24 * (i + n[0]!));
    flies.push({
      home,
      reach: 14 + 30 * n[1]!,
      drift: 0.5 + n[2]!,
      sway: [0.35 + 0.35 * n[3]!, 0.3 + 0.3 * n[4]!, 0.5 + 0.4 * n[5]!],
      phases: [2 * Math.PI * n[6]!, 2 * Math.PI * n[7]!, 2 * Math.PI * n[8]!],
      offset: n[9]!,
      size: (2.2 + 0.9 * n[10]!) * (0.85 + 0.4 * p),
      bornAt: timeAtDistance(stroke, home) + 80 + 40 * (i % 3),
    });
  }
  return { flies, period: 2.2 + 2.2 * (1 - v), clockFrom: flies.reduce((m, f) => Math.min(m, f.bornAt), Infinity) };
}

/**
 * How bright a firefly is at `swarm` seconds of the swarm's one blink clock:
 * every fly reads the same clock, so once their offsets have faded they flash
 * together.
 */
export function fireflyFlash(fly: Pick<Firefly, 'offset'>, period: number, swarm: number): number {
  const decay = Math.exp(-Math.max(0, swarm) / syncSeconds);
  const x = swarm / period + fly.offset * decay;
  const q = x - Math.floor(x);
  return q < 0.32 ? Math.sin((Math.PI * q) / 0.32) ** 2 : 0;
}
