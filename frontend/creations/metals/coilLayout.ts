import { clamp } from '../../model/clamp';
import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';
import { strokeLength } from '../../model/strokeLength';
import { smoothValues, tapPx, wrapAngle, type MetalStroke } from './metalScheme';

export const axisStepPx = 2.5;
export const maxTurns = 120;

export interface CoilAxisPoint {
  readonly x: number;
  readonly y: number;
  /** unit tangent */
  readonly tx: number;
  readonly ty: number;
  readonly time: number;
}

/** A turn mark: where a turn starts along the axis, px. */
export interface CoilMark {
  readonly distance: number;
  readonly radius: number;
  readonly width: number;
  readonly pitch: number;
  readonly bornAt: number;
}

export interface CoilLayout {
  readonly axis: readonly CoilAxisPoint[];
  readonly marks: readonly CoilMark[];
  readonly lean: number;
  readonly slant: number;
  readonly wind: number;
  readonly hookSide: number;
  readonly hookSize: number;
  readonly tint: number;
  readonly phase: number;
  /** (along, across) of the hook, in hook sizes. */
  readonly hook: readonly { readonly along: number; readonly across: number }[];
  readonly bounce: number;
}

function tangents(xs: readonly number[], ys: readonly number[], times: readonly number[]): CoilAxisPoint[] {
  const n = xs.length;
  return xs.map((x, i) => {
    const a = Math.max(0, i - 1);
    const b = Math.min(n - 1, i + 1);
    const dx = xs[b]! - xs[a]!;
    const dy = ys[b]! - ys[a]!;
    const len = Math.hypot(dx, dy) || 1;
    return { x, y: ys[i]!, tx: n > 1 ? dx / len : 1, ty: n > 1 ? dy / len : 0, time: times[i]! };
  });
}

/** Turn marks from 0 by pitch x scale, widened until there are at most 120 turns. */
export function walkMarks(length: number, pitchAt: (d: number) => number): number[] {
  const walk = (scale: number) => {
    const marks = [0];
    let d = 0;
    for (;;) {
      const next = d + pitchAt(d) * scale;
      if (next > length - 0.45 * pitchAt(next)) break;
      marks.push(next);
      d = next;
    }
    marks.push(length);
    return marks;
  };
  let scale = 1;
  let marks = walk(scale);
  for (let k = 0; k < 3 && marks.length - 1 > maxTurns; k += 1) {
    scale *= Math.max(1.25, ((marks.length - 1) / maxTurns) * 1.02);
    marks = walk(scale);
  }
  if (marks.length - 1 > maxTurns) marks = Array.from({ length: maxTurns + 1 }, (_, i) => (i / maxTurns) * length);
  if (marks.length < 3) marks = [0, length / 2, length];
  return marks;
}

export function coilLayout(stroke: MetalStroke): CoilLayout {
  const random = seededRandom(stroke.seed);
  const lean = 0.38 + 0.12 * random();
  const slant = 0.12 + 0.14 * random();
  const wind = random() < 0.5 ? -1 : 1;
  const hookSide = random() < 0.5 ? -1 : 1;
  const hookSize = 0.9 + 0.25 * random();
  const tint = random();
  const tilt = (random() - 0.5) * 0.5;
  const phase = 2 * Math.PI * random();
  const span = 1.55 + 0.2 * random();
  const hook = [{ along: 0, across: 0 }];
  for (let j = 1; j <= 11; j += 1) {
    const a = ((j - 1) / 10) * span * Math.PI;
    hook.push({ along: 0.9 + Math.sin(a), across: 1 - Math.cos(a) });
  }
  const scheme = { lean, slant, wind, hookSide, hookSize, tint, phase, hook };
  const first = stroke.points[0]!;
  const L = strokeLength(stroke);

  if (L < tapPx) {
    const angle = -Math.PI / 2 + tilt;
    const length = 28 + 8 * first.pressure;
    const count = Math.floor(length / axisStepPx) + 1;
    const xs: number[] = [];
    const ys: number[] = [];
    const times: number[] = [];
    for (let i = 0; i < count; i += 1) {
      const d = i * axisStepPx - length / 2;
      xs.push(first.x + Math.cos(angle) * d);
      ys.push(first.y + Math.sin(angle) * d);
      times.push(first.time + 40 + (i / Math.max(1, count - 1)) * 4 * 85);
    }
    const axis = tangents(xs, ys, times);
    const full = (count - 1) * axisStepPx;
    const marks = [0, 0.25, 0.5, 0.75, 1].map((f, k) => ({
      distance: f * full,
      radius: 7 + 2.6 * first.pressure,
      width: 2.3 + 0.9 * first.pressure,
      pitch: full / 4,
      bornAt: first.time + 40 + k * 85,
    }));
    return { ...scheme, axis, marks, bounce: 1.8 };
  }

  const samples = resampleStroke(stroke, () => axisStepPx);
  const xs = smoothValues(
    samples.map((s) => s.x),
    5,
  );
  const ys = smoothValues(
    samples.map((s) => s.y),
    5,
  );
  const axis = tangents(
    xs,
    ys,
    samples.map((s) => s.time),
  );
  const n = axis.length;
  const weight = smoothValues(
    samples.map((s) => clamp(0.4 * s.pressure + 0.6 * (1 - 1.3 * s.speed))),
    8,
    false,
  );
  const heading = axis.map((p) => Math.atan2(p.ty, p.tx));
  const radius = smoothValues(
    weight.map((b, i) => {
      const a = Math.max(0, i - 5);
      const c = Math.min(n - 1, i + 5);
      const turn = Math.abs(wrapAngle(heading[c]! - heading[a]!));
      const bendRadius = turn > 1e-6 ? ((c - a) * axisStepPx) / turn : Infinity;
      return Math.min(6.2 + 4.4 * b, Math.max(3, 0.8 * bendRadius));
    }),
    3,
  );
  const length = (n - 1) * axisStepPx;
  const at = (d: number) => Math.min(n - 1, Math.max(0, Math.round(d / axisStepPx)));
  const pitchAt = (d: number) => 15 - 9 * weight[at(d)]!;
  const marks = walkMarks(length, pitchAt).map((d) => {
    const i = at(d);
    return { distance: d, radius: radius[i]!, width: 1.9 + 1.5 * weight[i]!, pitch: pitchAt(d), bornAt: axis[i]!.time };
  });
  return { ...scheme, axis, marks, bounce: 1 };
}
