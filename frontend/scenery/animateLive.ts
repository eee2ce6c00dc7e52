import type { Environment, WindVector } from '../creations/contract/CreationView';
import { clamp } from '../model/clamp';
import type { LiveRecord } from './LiveRecord';
import type { WakeKind } from '../model/sceneBehaviourNames';

/** A recent stroke as the wakes see it. */
export interface WakeSource {
  readonly kinds: readonly WakeKind[];
  /** Sampled points, world px. */
  readonly samples: readonly { readonly x: number; readonly y: number }[];
}

export interface LiveFrame {
  /** 0 under reduced motion, else the world time in s. */
  readonly t: number;
  readonly worldTime: number;
  readonly reduced: boolean;
  readonly env: Environment | undefined;
  readonly width: number;
  readonly unit: number;
  readonly sources: readonly WakeSource[];
}

/** Phases given as fractions of a turn use this many radians a turn. */
const turn = 6.2832;
/** A wake turns on at this level and off below the next; items based above it never answer. */
const answerOn = 0.6;
const answerOff = 0.5;

function wrapAngle(a: number): number {
  return Math.atan2(Math.sin(a), Math.cos(a));
}

function wakeLevel(record: LiveRecord, frame: LiveFrame): number {
  const wake = record.wake!;
  const reach = wake.reach * frame.unit;
  let sum = 0;
  for (const source of frame.sources) {
    if (!source.kinds.some((k) => wake.kinds.includes(k))) continue;
    let nearest = Infinity;
    for (const s of source.samples) nearest = Math.min(nearest, Math.hypot(s.x - record.x, s.y - record.y));
    sum += clamp(1 - nearest / reach) ** 1.4;
  }
  return clamp(wake.base + sum * wake.gain);
}

/** Moves one live item for this frame; returns whether it is answering. */
export function animateLive(record: LiveRecord, frame: LiveFrame): boolean {
  const { t, reduced, unit: u } = frame;
  const life = record.life ?? {};
  const node = record.node;
  let factor = 1;
  let x = record.x;
  let y = record.y;
  let moved = false;

  const windy = !reduced && frame.env !== undefined && (life.sway !== undefined || (life.drift !== undefined && life.drift.air !== false));
  const w: WindVector | undefined = windy ? frame.env!.wind(record.x, record.y, frame.worldTime) : undefined;

  let rotation = record.rotation;
  if (life.sway) {
    rotation = record.rotation;
    if (!reduced) {
      rotation += Math.sin(t * life.sway.rate + record.phase) * life.sway.amp;
      if (w) rotation += clamp(w.x, -2, 2) * (life.sway.wind ?? 0.35);
    }
    node.rotation = rotation;
  }
  if (life.spin) node.rotation = rotation + t * life.spin.rate;
  if (life.twinkle) {
    const phase = life.twinkle.phase !== undefined ? life.twinkle.phase * turn : record.phase;
    factor *= reduced ? 0.75 : 0.55 + 0.35 * Math.sin(t * life.twinkle.rate + phase);
  }
  if (life.drift) {
    const d = life.drift;
    const width = frame.width;
    const margin = d.margin !== undefined ? d.margin * u : 0.6 * width;
    const span = d.span !== undefined ? d.span * u : d.margin !== undefined ? width + 2 * margin : 2.2 * width;
    const start = d.start !== undefined ? d.start * u : d.at !== undefined ? d.at * span : record.startX;
    x = ((((start + d.speed * u * t) % span) + span) % span) - margin;
    if (w && d.air !== false) {
      x += 50 * w.x;
      y = record.y + 30 * w.y;
    }
    moved = true;
  }
  if (life.rise) {
    const r = life.rise;
    const k = reduced ? 0.4 : (((t * r.rate + (r.phase ?? record.phase / turn)) % 1) + 1) % 1;
    y = record.y - k * r.height * u;
    x = record.x + Math.sin(7 * k + record.phase) * 2.2 * u;
    factor *= Math.sin(k * Math.PI);
    moved = true;
  }
  if (life.wander) {
    const v = life.wander;
    const a = (v.phase !== undefined ? v.phase * turn : record.phase) + t * v.rate;
    x = record.x + (Math.sin(a) * v.rx + Math.sin(0.7 * a) * v.rx * 0.2) * u;
    y = record.y + Math.sin(1.3 * a) * v.ry * u;
    moved = true;
  }
  if (life.orbit) {
    const o = life.orbit;
    const a = (o.phase !== undefined ? o.phase * turn : record.phase) + t * o.rate;
    x = record.x + Math.cos(a) * o.rx * u;
    y = record.y + Math.sin(a) * o.ry * u;
    if (o.lean) {
      node.rotation = record.rotation + o.lean * wrapAngle(Math.atan2(o.ry * Math.sin(a), o.rx * Math.cos(a)) + Math.PI / 2);
    }
    moved = true;
  }
  if (record.pulse && !reduced) factor *= 1 + 0.08 * Math.sin(t * record.pulse + record.phase);

  let answering = false;
  if (record.wake) {
    const level = wakeLevel(record, frame);
    if (record.lit) record.lit.alpha = level;
    else factor *= level;
    if (record.wake.base < answerOn && !record.wake.quiet) {
      if (level >= answerOn) record.on = true;
      else if (level < answerOff) record.on = false;
      answering = record.on;
    }
  }
  node.alpha = record.base * factor;
  if (moved) node.position.set(x, y);
  return answering;
}

/** How fast a live item can change on screen: its greatest rates, by the bounds of its motions' formulas above. */
export interface LiveSpeed {
  /** world px a second any point of its outline moves, by place or by turn */
  readonly px: number;
  /** opacity a second */
  readonly alpha: number;
}

/** The furthest each item's outline reaches from its origin, world px, for how far a turn moves it; measured once an item. */
export class LiveReaches {
  private readonly measured = new WeakMap<LiveRecord, number>();

  of(record: LiveRecord): number {
    const known = this.measured.get(record);
    if (known !== undefined) return known;
    const node = record.node;
    const b = node.getLocalBounds();
    const reach = Math.hypot(Math.max(Math.abs(b.minX), Math.abs(b.maxX)), Math.max(Math.abs(b.minY), Math.abs(b.maxY))) * Math.max(Math.abs(node.scale.x), Math.abs(node.scale.y));
    const finite = Number.isFinite(reach) ? reach : 0;
    this.measured.set(record, finite);
    return finite;
  }
}

/** The greatest an opacity factor other than the one changing can be: the pulse's 1.08. */
const factorTop = 1.08;

/**
 * The item's greatest rates of change with time while motion runs (`unit`:
 * world px a scene unit). Infinite for an item the wind moves unless the air
 * is still everywhere, since the wind may change at any rate. `reaches` measures how far a turn moves it.
 */
export function liveSpeed(record: LiveRecord, unit: number, stillAir: boolean, reaches: LiveReaches): LiveSpeed {
  const life = record.life ?? {};
  const follows = life.sway !== undefined || (life.drift !== undefined && life.drift.air !== false);
  if (follows && !stillAir) return { px: Infinity, alpha: Infinity };
  let vx = 0;
  let vy = 0;
  let turn = 0;
  let fade = 0;
  if (life.sway) turn += Math.abs(life.sway.amp * life.sway.rate);
  if (life.spin) turn += Math.abs(life.spin.rate);
  if (life.twinkle) fade += 0.35 * Math.abs(life.twinkle.rate);
  if (life.drift) vx += Math.abs(life.drift.speed * unit);
  if (life.rise) {
    const r = Math.abs(life.rise.rate);
    vy += Math.abs(life.rise.height * unit) * r;
    vx += 7 * 2.2 * unit * r;
    fade += Math.PI * r;
  }
  if (life.wander) {
    const v = life.wander;
    const r = Math.abs(v.rate);
    vx += 1.14 * Math.abs(v.rx * unit) * r;
    vy += 1.3 * Math.abs(v.ry * unit) * r;
  }
  if (life.orbit) {
    const o = life.orbit;
    const r = Math.abs(o.rate);
    vx += Math.abs(o.rx * unit) * r;
    vy += Math.abs(o.ry * unit) * r;
    if (o.lean) {
      // the tangent's angle turns fastest where the ellipse is sharpest
      const sharp = Math.max(Math.abs(o.rx), Math.abs(o.ry)) / Math.min(Math.abs(o.rx), Math.abs(o.ry));
      turn += Math.abs(o.lean) * r * sharp;
    }
  }
  if (record.pulse) fade += 0.08 * Math.abs(record.pulse);
  const px = Math.hypot(vx, vy) + (turn > 0 ? turn * reaches.of(record) : 0);
  return { px: Number.isNaN(px) ? Infinity : px, alpha: record.base * factorTop * fade };
}
