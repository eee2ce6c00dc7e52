import type { Stroke } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import { seededRandom } from '../../model/seededRandom';
import { strokeLength } from '../../model/strokeLength';
import { polylineNormals, type BodySample } from './bodySampleAt';
import { mean, smoothForward, strokeSamples } from './bodySamples';

const tapPx = 12;
const spacingPx = 6;
const maxCracks = 60;
const maxFeathers = 90;
export const iceLagMs = 35;
export const iceGrowMs = 380;

/** An ice sample with its coldness 0 to 1. */
export interface IceSample extends BodySample {
  readonly cold: number;
}

/** A run of samples shaded as one facet, light or dark. */
export interface IceFacet {
  readonly from: number;
  readonly to: number;
  /** How far the far boundary slants, in samples (-2 to 2). */
  readonly slant: number;
  readonly light: boolean;
  readonly bornAt: number;
}

/** A crack or frost feather as a polyline (world px) that grows from its first point. */
export interface IceMark {
  readonly points: readonly { readonly x: number; readonly y: number }[];
  readonly bornAt: number;
}

export interface IceLayout {
  readonly samples: readonly IceSample[];
  readonly facets: readonly IceFacet[];
  readonly cracks: readonly IceMark[];
  readonly feathers: readonly IceMark[];
  /** The round pane of a tap: its corners (world px) and tone per fan triangle. */
  readonly pane?: { readonly x: number; readonly y: number; readonly corners: readonly { x: number; y: number }[]; readonly tones: readonly number[] };
  readonly meanCold: number;
  /** Glints sliding along: start distance px, speed px/s, phase. */
  readonly glints: readonly { readonly at: number; readonly speed: number; readonly phase: number; readonly lane: number }[];
  readonly settlesAt: number;
}

const coldOf = (pressure: number, speed: number) => clamp(0.18 + 0.5 * pressure + 0.45 * (1 - speed));

function feather(x: number, y: number, dx: number, dy: number, size: number): { x: number; y: number }[] {
  // Three spine segments with a pair of barbs at each joint.
  const out = [{ x, y }];
  let px = x;
  let py = y;
  for (let k = 1; k <= 3; k += 1) {
    const step = size / 3;
    const nx = px + dx * step;
    const ny = py + dy * step;
    const barb = step * 0.7;
    out.push({ x: nx, y: ny }, { x: nx - dx * barb * 0.5 - dy * barb, y: ny - dy * barb * 0.5 + dx * barb }, { x: nx, y: ny });
    out.push({ x: nx - dx * barb * 0.5 + dy * barb, y: ny - dy * barb * 0.5 - dx * barb }, { x: nx, y: ny });
    px = nx;
    py = ny;
  }
  return out;
}

export function iceLayout(stroke: Pick<Stroke, 'points' | 'seed'>): IceLayout {
  const random = seededRandom(stroke.seed);
  const length = strokeLength(stroke);
  const first = stroke.points[0]!;
  const cracks: IceMark[] = [];
  const feathers: IceMark[] = [];
  if (length < tapPx) {
    const cold = coldOf(first.pressure, first.speed);
    const radius = 13 + 11 * cold;
    const count = 9 + Math.floor(3 * random());
    const corners = [];
    const tones = [];
    for (let k = 0; k < count; k += 1) {
      const angle = (k / count) * Math.PI * 2 + (random() - 0.5) * 0.3;
      const reach = radius * (0.85 + 0.25 * random());
      corners.push({ x: first.x + Math.cos(angle) * reach, y: first.y + Math.sin(angle) * reach });
      tones.push(random());
    }
    for (let k = 0, n = 3 + Math.floor(3 * random()); k < n; k += 1) {
      const angle = random() * Math.PI * 2;
      const reach = radius * (0.5 + 0.4 * random());
      cracks.push({
        points: [
          { x: first.x, y: first.y },
          { x: first.x + Math.cos(angle + 0.2) * reach * 0.5, y: first.y + Math.sin(angle + 0.2) * reach * 0.5 },
          { x: first.x + Math.cos(angle) * reach, y: first.y + Math.sin(angle) * reach },
        ],
        bornAt: 120,
      });
    }
    for (let k = 0; k < 6; k += 1) {
      const angle = (k / 6) * Math.PI * 2 + random();
      const c = { x: first.x + Math.cos(angle) * radius, y: first.y + Math.sin(angle) * radius };
      feathers.push({ points: feather(c.x, c.y, -Math.cos(angle), -Math.sin(angle), 6 + 14 * cold + 7 * random()), bornAt: 200 });
    }
    return {
      samples: [{ x: first.x, y: first.y, nx: 0, ny: 1, radius, distance: 0, time: first.time, cold }],
      facets: [],
      cracks,
      feathers,
      pane: { x: first.x, y: first.y, corners, tones },
      meanCold: cold,
      glints: [],
      settlesAt: first.time + 2300,
    };
  }
  const path = strokeSamples(stroke, spacingPx, 1.5);
  const normals = polylineNormals(path);
  const colds = smoothForward(
    path.map((p) => coldOf(p.pressure, p.speed)),
    0.82,
  );
  const groups = Math.ceil(path.length / 4) + 1;
  const jitters: number[] = [];
  for (let k = 0; k < groups; k += 1) jitters.push(0.7 + 0.5 * seededRandom((stroke.seed + (k + 1) * 2654435761) % 4294967296)());
  const samples: IceSample[] = path.map((p, i) => {
    const group = Math.floor(i / 4);
    const f = (i % 4) / 4;
    const jitter = jitters[group]! + (jitters[group + 1]! - jitters[group]!) * f;
    const cold = colds[i]!;
    return { x: p.x, y: p.y, ...normals[i]!, radius: (3 + 14 * cold ** 1.5) * jitter, distance: p.distance, time: p.time, cold };
  });
  const facets: IceFacet[] = [];
  for (let from = 0; from < samples.length - 1;) {
    const run = 4 + Math.floor(4 * random());
    const to = Math.min(samples.length - 1, from + run);
    const slant = Math.round(random() * 4 - 2);
    const light = random() < 0.5;
    const s = samples[from]!;
    facets.push({ from, to, slant, light, bornAt: s.time + 100 });
    if (random() < 0.12 + 0.6 * s.cold && cracks.length < maxCracks) {
      const pts = [];
      for (let i = from; i <= to; i += 1) {
        const q = samples[i]!;
        const zig = ((i - from) % 2 === 0 ? 1 : -1) * (0.2 + 0.3 * random()) * q.radius;
        pts.push({ x: q.x + q.nx * zig, y: q.y + q.ny * zig });
      }
      cracks.push({ points: pts, bornAt: s.time + 150 });
    }
    for (const side of [-1, 1]) {
      if (random() < 0.3 + 0.55 * s.cold && feathers.length < maxFeathers) {
        const size = 6 + 14 * s.cold + 7 * random();
        const q = samples[Math.min(to, from + 1)]!;
        feathers.push({
          points: feather(
            q.x + q.nx * q.radius * side,
            q.y + q.ny * q.radius * side,
            -q.nx * side * 0.8 + q.ny * 0.6,
            -q.ny * side * 0.8 - q.nx * 0.6,
            Math.min(size, q.radius * 1.4),
          ),
          bornAt: s.time + 250,
        });
      }
    }
    from = to;
  }
  const glints = [];
  for (let k = 0, n = Math.min(12, 2 + Math.floor(length / 60)); k < n; k += 1) {
    glints.push({ at: random() * length, speed: 7 + 12 * random(), phase: random() * 6.28, lane: random() * 1.2 - 0.6 });
  }
  return {
    samples,
    facets,
    cracks,
    feathers,
    meanCold: mean(samples, (s) => s.cold),
    glints,
    settlesAt: samples[samples.length - 1]!.time + 2300,
  };
}
