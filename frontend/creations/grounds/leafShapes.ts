/** A leaf's outline of unit length along x (-0.5 to 0.5): flat x, y pairs. Shape 2 is lobed, the others almonds. */
export function leafShape(shape: number): number[] {
  if (shape === 2) {
    const out: number[] = [];
    for (let i = 0; i < 30; i += 1) {
      const a = (i / 30) * Math.PI * 2;
      const r = 0.5 * (0.42 + 0.58 * Math.abs(Math.cos(2.5 * a)) ** 0.85);
      out.push(Math.cos(a) * r, Math.sin(a) * r);
    }
    return out;
  }
  const [w, e] = shape === 0 ? [0.3, 0.8] : shape === 1 ? [0.17, 1.2] : [0.44, 0.6];
  const half = (u: number) => Math.sin(Math.PI * u) ** e * w * (shape === 3 ? 1 : 1 - 0.3 * u);
  return almond(half);
}

/** A petal's outline of unit length, its tip pulled in to a notch. */
export function petalShape(): number[] {
  const out = almond((u) => Math.sin(Math.PI * Math.min(1, 1.02 * u)) ** 0.7 * 0.36 * (1 - 0.3 * u));
  // The tip station is pulled in to a notch.
  out[2 * 8] = 0.5 - 0.09;
  return out;
}

/** An outline of 9 stations a side along x from -0.5 to 0.5 with half-widths half(u). */
function almond(half: (u: number) => number): number[] {
  const out: number[] = [];
  for (let i = 0; i <= 8; i += 1) out.push(i / 8 - 0.5, -half(i / 8));
  for (let i = 7; i >= 1; i -= 1) out.push(i / 8 - 0.5, half(i / 8));
  return out;
}

/** A local outline through a pose: scaled by size, narrowed across, turned and placed. */
export function posed(local: readonly number[], x: number, y: number, angle: number, size: number, narrow: number): number[] {
  const c = Math.cos(angle);
  const s = Math.sin(angle);
  const out = new Array<number>(local.length);
  for (let i = 0; i < local.length; i += 2) {
    const lx = local[i]! * size;
    const ly = local[i + 1]! * size * narrow;
    out[i] = x + lx * c - ly * s;
    out[i + 1] = y + lx * s + ly * c;
  }
  return out;
}
