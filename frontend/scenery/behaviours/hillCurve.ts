import { seededRandom } from '../../model/seededRandom';

/** A gentle hill line: y(x) in world px for x in world px. */
export function hillCurve(base: number, amp: number, seed: number, width: number, height: number): (x: number) => number {
  const next = seededRandom(seed);
  const waves = [0, 1, 2].map((n) => {
    const k = 0.7 + 1.1 * n + 0.5 * next();
    const p = next();
    return { k, p, a: amp / (1 + 0.9 * n) };
  });
  return (x) => {
    let sum = 0;
    for (const w of waves) sum += w.a * Math.sin(2 * Math.PI * ((w.k * x) / width + w.p));
    return height * (base - sum);
  };
}
