import type { Container } from 'pixi.js';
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

/**
 * Where and how a live item shows this frame. `place` and `turn` are false
 * when the item's life leaves its position or its rotation as they are.
 */
export interface LivePose {
  x: number;
  y: number;
  rotation: number;
  alpha: number;
  place: boolean;
  turn: boolean;
}

export function livePose(): LivePose {
  return { x: 0, y: 0, rotation: 0, alpha: 1, place: false, turn: false };
}

/** Works out one live item's pose for this frame into `pose`; returns whether it is answering. */
export function animateLive(record: LiveRecord, frame: LiveFrame, pose: LivePose): boolean {
  const { t, reduced, unit: u } = frame;
  const life = record.life ?? {};
  let factor = 1;
  let x = record.x;
  let y = record.y;
  let moved = false;
  let turned = false;

  const windy = !reduced && frame.env !== undefined && (life.sway !== undefined || (life.drift !== undefined && life.drift.air !== false));
  const w: WindVector | undefined = windy ? frame.env!.wind(record.x, record.y, frame.worldTime) : undefined;

  let rotation = record.rotation;
  if (life.sway) {
    rotation = record.rotation;
    if (!reduced) {
      rotation += Math.sin(t * life.sway.rate + record.phase) * life.sway.amp;
      if (w) rotation += clamp(w.x, -2, 2) * (life.sway.wind ?? 0.35);
    }
    turned = true;
  }
  if (life.spin) {
    rotation += t * life.spin.rate;
    turned = true;
  }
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
      rotation = record.rotation + o.lean * wrapAngle(Math.atan2(o.ry * Math.sin(a), o.rx * Math.cos(a)) + Math.PI / 2);
      turned = true;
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
  pose.x = x;
  pose.y = y;
  pose.rotation = rotation;
  pose.alpha = record.base * factor;
  pose.place = moved;
  pose.turn = turned;
  return answering;
}

/** How far an item's outline reaches from its origin, its own px, for telling how far a turn moves it. */
const reaches = new WeakMap<Container, number>();

function reachOf(node: Container): number {
  let reach = reaches.get(node);
  if (reach === undefined) {
    const b = node.getLocalBounds();
    reach = b.isValid ? Math.max(Math.abs(b.minX), Math.abs(b.maxX), Math.abs(b.minY), Math.abs(b.maxY)) * Math.abs(node.scale.x) : 0;
    reaches.set(node, reach);
  }
  return reach;
}

/** An opacity step that shows: a few levels of an 8-bit display on the brightest shape. */
const alphaStep = 1 / 64;

/**
 * Whether showing `pose` would change the item's picture by a visible amount:
 * a move or a turn of its outline by at least `px` (world px per screen
 * pixel), or a step in its opacity of a few display levels.
 */
export function poseShows(record: LiveRecord, pose: LivePose, px: number): boolean {
  const node = record.node;
  if (Math.abs(pose.alpha - node.alpha) >= alphaStep) return true;
  if (pose.place && Math.hypot(pose.x - node.position.x, pose.y - node.position.y) >= px) return true;
  return pose.turn && Math.abs(wrapAngle(pose.rotation - node.rotation)) * reachOf(node) >= px;
}

/** Shows the item in `pose`. */
export function showPose(record: LiveRecord, pose: LivePose): void {
  const node = record.node;
  if (pose.turn) node.rotation = pose.rotation;
  node.alpha = pose.alpha;
  if (pose.place) node.position.set(pose.x, pose.y);
}
