import { seededRandom } from '../../model/seededRandom';

export interface DuneShape {
  /** fraction of the height */
  readonly base: number;
  readonly amp: number;
  readonly tilt: number;
  readonly seed: number;
  readonly skew: number;
}

/** The crest line of a dune, y(x) in world px for x in world px. */
export function duneLine(o: DuneShape, W: number, H: number): (x: number) => number {
  const s = Math.min(H, 0.75 * W);
  const shape = seededRandom(o.seed);
  const waves = [0, 1, 2].map((n) => ({
    k: 1.3 + 1.9 * n + 0.8 * shape(),
    p: 2 * Math.PI * shape(),
    a: o.amp / (1 + 1.1 * n),
  }));
  return (x: number) => {
    let sum = 0;
    for (const w of waves) {
      const theta = (2 * Math.PI * w.k * x) / ((4 * s) / 3) + w.p;
      sum += w.a * Math.sin(theta + o.skew * Math.sin(theta));
    }
    return H * (o.base - o.tilt * (x / W - 0.5)) - s * sum;
  };
}
