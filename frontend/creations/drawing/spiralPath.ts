const round = (value: number): number => Math.round(value * 10) / 10;

/** An outward spiral of `turns` turns from the centre to radius `reach`, as a polyline. */
export function spiralPath(cx: number, cy: number, turns: number, reach: number, start = 0): string {
  const steps = Math.ceil(turns * 24);
  const points: string[] = [];
  for (let i = 0; i <= steps; i += 1) {
    const t = i / steps;
    const angle = start + t * turns * 2 * Math.PI;
    const radius = 0.6 + t * reach;
    points.push(`${round(cx + radius * Math.cos(angle))} ${round(cy + radius * Math.sin(angle))}`);
  }
  return `M${points.join(' ')}`;
}

/** A gear of `teeth` teeth around a rim of radius r, as a closed polyline. */
export function gearPath(cx: number, cy: number, r: number, teeth: number): string {
  const points: string[] = [];
  const outer = r + 2;
  for (let i = 0; i < teeth; i += 1) {
    const a = (2 * Math.PI * i) / teeth;
    const w = Math.PI / teeth;
    for (const [angle, radius] of [
      [a - w * 0.5, r],
      [a - w * 0.3, outer],
      [a + w * 0.3, outer],
      [a + w * 0.5, r],
    ] as const) {
      points.push(`${round(cx + radius * Math.cos(angle))} ${round(cy + radius * Math.sin(angle))}`);
    }
  }
  return `M${points.join(' ')}Z`;
}

/** A six-armed snowflake of radius r with a small fork near each arm's end. */
export function snowflakePath(cx: number, cy: number, r: number): string {
  let d = '';
  for (let i = 0; i < 6; i += 1) {
    const a = -Math.PI / 2 + (i * Math.PI) / 3;
    const x = cx + r * Math.cos(a);
    const y = cy + r * Math.sin(a);
    d += `M${round(cx)} ${round(cy)}L${round(x)} ${round(y)}`;
    const fx = cx + 0.6 * r * Math.cos(a);
    const fy = cy + 0.6 * r * Math.sin(a);
    for (const side of [-1, 1]) {
      const b = a + side * 0.7;
      d += `M${round(fx)} ${round(fy)}L${round(fx + 0.3 * r * Math.cos(b))} ${round(fy + 0.3 * r * Math.sin(b))}`;
    }
  }
  return d;
}
