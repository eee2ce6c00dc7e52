import type { Sky } from '../model/Scene';

/** Relative luminance below which a sky counts as dark. */
const darkLuminance = 0.18;

function channels(colour: string): [number, number, number] {
  const value = parseInt(colour.slice(1), 16);
  return [(value >> 16) & 0xff, (value >> 8) & 0xff, value & 0xff];
}

function linear(channel: number): number {
  const c = channel / 255;
  return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
}

/** Whether the sky is dark at its middle height (creations then get moonlight). */
export function isDarkSky(sky: Sky): boolean {
  const stops = sky.gradient?.length
    ? [...sky.gradient].sort((a, b) => a[0] - b[0])
    : ([
        [0, sky.base],
        [1, sky.base],
      ] as const);
  const after = stops.findIndex(([p]) => p >= 0.5);
  let rgb: [number, number, number];
  if (after === -1) {
    rgb = channels(stops[stops.length - 1]![1]);
  } else if (after === 0) {
    rgb = channels(stops[0]![1]);
  } else {
    const [p0, c0] = stops[after - 1]!;
    const [p1, c1] = stops[after]!;
    const f = p1 === p0 ? 0 : Math.min(1, Math.max(0, (0.5 - p0) / (p1 - p0)));
    const a = channels(c0);
    const b = channels(c1);
    rgb = [0, 1, 2].map((i) => a[i]! + (b[i]! - a[i]!) * f) as [number, number, number];
  }
  const [r, g, b] = rgb.map(linear) as [number, number, number];
  return 0.2126 * r + 0.7152 * g + 0.0722 * b < darkLuminance;
}
