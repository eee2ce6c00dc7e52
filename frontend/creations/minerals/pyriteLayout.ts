import { seededRandom } from '../../model/seededRandom';
import { isSinglePoint, samplesEvery, tau, toneOf, type MineralStroke } from './mineralScheme';

export const pyriteCap = 70;
/** A cube grows over this, ms. */
export const cubeGrowMs = 400;
/** Where the cubes of a cluster stand (in cluster sizes) and how large each is. */
const cluster = [
  [0, 0, 1],
  [-1.02, 0.22, 0.7],
  [1, 0.12, 0.76],
] as const;

export interface PyriteCube {
  readonly x: number;
  readonly y: number;
  /** Edge length, px. */
  readonly s: number;
  /** rad */
  readonly yaw: number;
  readonly tone: number;
  readonly phase: number;
  readonly rate: number;
  readonly bornAt: number;
}

/** Striated golden cubes, one to three every 34 to 62 px. */
export function pyriteLayout(stroke: MineralStroke): PyriteCube[] {
  const rnd = seededRandom(stroke.seed);
  const single = isSinglePoint(stroke);
  const cubes: PyriteCube[] = [];
  for (const s of samplesEvery(stroke, (q) => 34 + 28 * q.speed)) {
    const a = (9 + 5 * s.pressure + 4 * (1 - s.speed) + 3 * rnd()) * (single ? 1.25 : 1);
    const count = single ? 2 : 1 + Math.min(2, Math.floor(1.5 * (1 - s.speed) + 1.5 * s.pressure + 0.8 * rnd()));
    const b = (rnd() * Math.PI) / 2;
    for (let e = 0; e < count && cubes.length < pyriteCap; e += 1) {
      const [ox, oy, f] = cluster[e]!;
      const size = a * f * (0.92 + 0.16 * rnd());
      const yaw = b + 0.5 * e + (rnd() - 0.5) * 0.3;
      const tone = toneOf(rnd);
      const phase = tau * rnd();
      const rate = 0.5 + 0.5 * rnd();
      cubes.push({ x: s.x + 0.9 * a * ox, y: s.y + 0.5 * a * oy, s: size, yaw, tone, phase, rate, bornAt: s.time + 60 + 90 * e });
    }
  }
  return cubes;
}

/** A cube's foot and top corners at edge length z (flat pairs), and its front corner. */
export function cubeGeometry(cube: PyriteCube, z: number): { foot: number[]; top: number[]; front: number; gy: number[] } {
  const c = Math.cos(cube.yaw);
  const s = Math.sin(cube.yaw);
  const foot: number[] = [];
  const top: number[] = [];
  const gy: number[] = [];
  let front = 0;
  for (const [j, [u, v]] of (
    [
      [-0.5, -0.5],
      [0.5, -0.5],
      [0.5, 0.5],
      [-0.5, 0.5],
    ] as const
  ).entries()) {
    const gx = (u * c - v * s) * z;
    const y = (u * s + v * c) * z;
    gy.push(y);
    if (y > gy[front]!) front = j;
    foot.push(cube.x + gx, cube.y - 0.5 * z + 0.5 * y);
    top.push(cube.x + gx, cube.y - 0.5 * z + 0.5 * y - 0.87 * z);
  }
  return { foot, top, front, gy };
}
