import type { ShaderLine } from '../drawing/ShaderLines';
import type { TwisterLayout } from './twisterLayout';

export const layerFactors = [1, 0.72, 0.45];
export const twists = [5.2, 4.4, 6.2];
export const bodyFills = [
  [0xa9c2d1, 0.3],
  [0x94b3c7, 0.27],
  [0x80a4bd, 0.25],
] as const;
export const streakHalos = [
  [0xe4f0f4, 7],
  [0xd2e4ec, 5],
  [0xc6e3e1, 4],
] as const;
export const streakLines = [
  [0xffffff, 1.5, 0.75],
  [0x7fa4bb, 1.3, 0.6],
  [0x7fbcbc, 1.2, 0.7],
] as const;

/**
 * A grown twister's moving lines, as drawMoving places them, by kind (aP3.w):
 * 0 the wake (aP0: point, normal; aP1: direction, wave phase), and on the
 * funnel (aP0: place, height, top radius; aP1: bend, sway, phase, turn)
 * 1 a body layer (aP2.x: its factor), 2 a side edge (aP2.y: side), 3 a
 * streak in its back or front runs (aP2: layer factor, phase, from, to;
 * aP3: spin, twist, front 1 or back -1), 4 a wisp (aP2.x: its start), 5 a
 * ground swirl (aP2: radius, rate).
 */
export const twisterPlacing = `
float axisAt(float f, float t) {
  return aP0.x + aP1.x * f * sin(t * aP1.y + aP1.z - 2.4 * f);
}
float radiusAt(float f) {
  return aP0.w * (0.06 + 0.94 * pow(f, 1.7));
}
vec2 skin(float f, float a, float k, float t) {
  float r = radiusAt(f) * k;
  return vec2(axisAt(f, t) + sin(a) * r, aP0.y - f * aP0.z + cos(a) * r * 0.26);
}
float streakF(float j) {
  return aP2.z + (aP2.w - aP2.z) * j / 12.0;
}
float streakA(float j, float t) {
  return aP2.y + aP3.x * t + aP3.y * streakF(j);
}
vec2 streakAt(float j, float t) {
  return skin(streakF(j), streakA(j, t), aP2.x, t);
}
bool inRun(float j, float t) {
  return j >= 0.0 && j <= 12.0 && (cos(streakA(j, t)) > 0.0) == (aP3.z > 0.0);
}
vec2 wispAt(float j, float t) {
  float u = j / 6.0;
  float a = 0.9 * aP1.w * t + aP2.x + 1.3 * PI * u * aP1.w;
  float r = radiusAt(1.0) * (1.0 + 0.75 * u);
  return vec2(axisAt(1.0, t) + cos(a) * r, aP0.y - aP0.z - 0.12 * aP0.z * u + sin(a) * r * 0.26);
}
vec2 swirlAt(float j, float t) {
  float u = j / 13.0;
  float a = aP2.y * t + 1.4 * PI * aP1.w * u;
  float r = aP2.x * (1.0 - 0.25 * u);
  return aP0.xy + vec2(cos(a) * r, sin(a) * r * 0.26);
}
void placePoint(float t, out vec2 point, out vec2 along, out float alpha) {
  float j = aLine.w;
  float kind = aP3.w;
  alpha = 1.0;
  if (kind < 0.5) {
    point = aP0.xy + aP0.zw * 2.2 * sin(aP1.z + 1.1 * t);
    along = aP1.xy;
  } else if (kind < 2.5) {
    float f = j / 15.0;
    float side = kind < 1.5 ? 0.0 : aP2.y;
    point = vec2(axisAt(f, t) + side * radiusAt(f), aP0.y - f * aP0.z);
    float g = min(f + 0.02, 1.0);
    float h = max(f - 0.02, 0.0);
    along = vec2(axisAt(g, t) + side * radiusAt(g), aP0.y - g * aP0.z) - vec2(axisAt(h, t) + side * radiusAt(h), aP0.y - h * aP0.z);
    // A body layer spans its skin level across, as its outline does, to meet its flat top.
    if (kind < 1.5) {
      lineHalf = radiusAt(f) * aP2.x;
      along = vec2(0.0, -1.0);
    }
  } else if (kind < 3.5) {
    point = streakAt(j, t);
    along = streakAt(min(j + 1.0, 12.0), t) - streakAt(max(j - 1.0, 0.0), t);
    if (!inRun(j, t)) {
      float past = 1e4;
      if (inRun(j - 1.0, t)) past = distance(point, streakAt(j - 1.0, t));
      if (inRun(j + 1.0, t)) past = min(past, distance(point, streakAt(j + 1.0, t)));
      linePast = past;
    }
  } else if (kind < 4.5) {
    point = wispAt(j, t);
    along = wispAt(min(j + 1.0, 6.0), t) - wispAt(max(j - 1.0, 0.0), t);
  } else {
    point = swirlAt(j, t);
    along = swirlAt(min(j + 1.0, 13.0), t) - swirlAt(max(j - 1.0, 0.0), t);
  }
}`;

/** A grown twister's lines at its stroke's end, by mesh, each in drawing order. */
export function twisterLines(layout: TwisterLayout): { wake: ShaderLine[]; body: ShaderLine[]; streaks: ShaderLine[]; top: ShaderLine[] } {
  const points = layout.points;
  const end = points[points.length - 1]!;
  const wide = end.width;
  const funnel = [end.x, end.y, end.height, wide, 0.045 * end.height, layout.sway, layout.phase, layout.turn];
  const place = () => end;
  const line = (n: number, colour: number, width: number, alpha: number, params: readonly number[], flat = false): ShaderLine => ({
    points: n,
    colour,
    width,
    alpha,
    flat,
    place,
    params: (_j, out) => out.set(params),
  });
  const wake = [
    [0x8aaec2, 2.6, 0.16],
    [0xffffff, 1.2, 0.4],
  ].map(([colour, width, alpha]): ShaderLine => ({
    points: points.length,
    colour: colour!,
    width: width!,
    alpha: alpha!,
    place: (j) => points[j]!,
    params: (j, out) => {
      const p = points[j]!;
      const a = points[Math.max(0, j - 1)]!;
      const b = points[Math.min(points.length - 1, j + 1)]!;
      out.set([p.x, p.y, p.nx, p.ny, b.x - a.x, b.y - a.y, p.distance / 19 + layout.phase, 0]);
    },
  }));
  const bodyLines = layerFactors.map((k, i) => line(16, bodyFills[i]![0], 0, bodyFills[i]![1], [...funnel, k, 0, 0, 0, 0, 0, 0, 1], true));
  const streaks: ShaderLine[] = [];
  for (const [colour, width, alpha] of [
    [0x8aaec2, 3, 0.22],
    [0xffffff, 1.6, 0.55],
  ] as const) {
    for (const side of [-1, 1]) streaks.push(line(16, colour, width, alpha, [...funnel, 0, side, 0, 0, 0, 0, 0, 2], true));
  }
  for (const front of [-1, 1]) {
    const share = front > 0 ? 1 : 0.42;
    for (let layer = 0; layer < layerFactors.length; layer += 1) {
      const mine = layout.streaks.filter((streak) => streak.layer === layer);
      const [halo, haloWidth] = streakHalos[layer]!;
      const [colour, width, alpha] = streakLines[layer]!;
      const params = (streak: (typeof mine)[number]) => [
        ...funnel,
        layerFactors[layer]!,
        streak.phase,
        streak.from,
        streak.to,
        layout.turn * layout.spins[layer]!,
        twists[layer]!,
        front,
        3,
      ];
      for (const streak of mine) streaks.push(line(13, halo, haloWidth, 0.3 * share, params(streak)));
      for (const streak of mine) streaks.push(line(13, colour, width, alpha * share, params(streak)));
    }
  }
  const top: ShaderLine[] = [];
  for (let w = 0; w < 3; w += 1) {
    for (let group = 0; group < 3; group += 1)
      top.push(line(7, 0xffffff, [1.5, 1.25, 1][w]!, [0.5, 0.35, 0.2][w]!, [...funnel, (group * 2 * Math.PI) / 3 + w * 0.35, 0, 0, 0, 0, 0, 0, 4]));
  }
  const around = wide / 2 + 9;
  for (let n = 0; n < 2; n += 1) {
    top.push(line(14, n === 0 ? 0xffffff : 0xcfe6ea, 1.2, 0.45, [...funnel, around * (0.7 + 0.45 * n), (1.6 - 0.7 * n) * layout.turn, 0, 0, 0, 0, 0, 5]));
  }
  return { wake, body: bodyLines, streaks, top };
}
