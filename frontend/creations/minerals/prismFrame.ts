/** A prism standing at (x, y), leaning `angle` rad from the vertical. */
export interface Upright {
  readonly x: number;
  readonly y: number;
  readonly angle: number;
}

/** Flat screen pairs of points given as (across, along) in the prism's frame. */
export function inFrame(prism: Upright, ...uv: number[]): number[] {
  const c = Math.cos(prism.angle);
  const s = Math.sin(prism.angle);
  const out: number[] = [];
  for (let i = 0; i < uv.length; i += 2) {
    const u = uv[i]!;
    const w = uv[i + 1]!;
    out.push(prism.x + c * u + s * w, prism.y + s * u - c * w);
  }
  return out;
}
