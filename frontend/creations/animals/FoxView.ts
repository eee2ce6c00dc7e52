import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { smoothstep } from '../drawing/easing';
import { AnimalView, type AnimalFrame, type CreatureState } from './AnimalView';
import { foxLayout, type Fox } from './foxLayout';
import { placeBone, shear } from './bones';
import { LegPairRig, tuckTowards, type LegRow } from './legs';
import { approach, placeWalker, printsAlong } from './motion';
import { groundSpeed, scriptAt, type ScriptStep } from './script';
import { ellipse, line, pawPrint, taper } from './shapes';
import { sampleAt } from '../../model/pointAtDistance';

const coats = [
  { fur: 0xe0793a, belly: 0xf6e8d2, sock: 0x4a3a30, tip: 0xf8f0e2, back: 0xc2612a },
  { fur: 0xd9a45e, belly: 0xf6ecd8, sock: 0x5a4636, tip: 0xfaf3e6, back: 0xb98745 },
  { fur: 0xa9aeb4, belly: 0xf1f1f0, sock: 0x3d4046, tip: 0xffffff, back: 0x8a9096 },
];
const tailWidths = [0.32, 0.55, 0.78, 0.92, 0.92, 0.8, 0.62, 0.4, 0.12];
const printColour = 0x8a7a66;

/** The pounce covers its distance between 35 % and 75 % of the step. */
export function foxEase(step: ScriptStep, u: number): number {
  return step.kind === 'pounce' ? clamp((u - 0.35) / 0.4) : u;
}

/** Crouch, leap and head of a fox. */
export interface FoxPose {
  crouch: number;
  leap: number;
  head: number;
}

function setPose(into: FoxPose, crouch: number, leap: number, head: number): FoxPose {
  into.crouch = crouch;
  into.leap = leap;
  into.head = head;
  return into;
}

/** Crouch, leap and head of a fox in a step at progress u, written into `into`. */
export function foxPose(kind: string, u: number, into: FoxPose = { crouch: 0, leap: 0, head: 0 }): FoxPose {
  if (kind === 'pounce') {
    if (u < 0.35) return setPose(into, smoothstep(u / 0.35), 0, 0);
    if (u < 0.75) return setPose(into, 1 - smoothstep((u - 0.35) / 0.2), Math.sin(Math.PI * clamp((u - 0.35) / 0.4)), 0);
    return setPose(into, 0.5 * (1 - smoothstep((u - 0.75) / 0.25)), 0, -1);
  }
  return setPose(into, 0, 0, kind === 'alert' ? -1 : kind === 'sniff' ? 1 : 0);
}

type Mutable<T> = { -readonly [K in keyof T]: T[K] };

/** The fox's leg row; its hips spread as it leaps. */
const legs: LegRow = {
  hipFront: 1.35,
  hipHind: -1.35,
  hipDrop: 0.8,
  upper: 0.95,
  lower: 1.05,
  widthFront: 0.3,
  widthHind: 0.34,
  lowerWidth: 0.8,
  paw: [0.3, 0.75, 0.5],
  foot: [0.75, 0.55],
  far: [0, Math.PI],
  near: [Math.PI, 0],
};
/** The neck bone's drawn length. */
const neckLength = 1.1;
/** Where the front ear's base sits in the head, and its height above it at rest: it flicks by stretching. */
const earBase = -0.375;
const earHeight = 1.2 + earBase;

/** One fox's parts, drawn once for its coat and laid each frame by transforms. */
interface FoxRig {
  readonly root: Container;
  /** The leg row the rigs read, its hips set for the leap. */
  readonly row: Mutable<LegRow>;
  readonly far: LegPairRig;
  readonly near: LegPairRig;
  readonly tail: Graphics;
  readonly body: Graphics;
  readonly neck: Graphics;
  readonly head: Container;
  readonly ear: Graphics;
  readonly face: Graphics;
  coat: number;
}

interface FoxState extends CreatureState {
  gait: number;
  sway: number;
  head: number;
  readonly rig: FoxRig;
}

export class FoxView extends AnimalView<Fox[], FoxState> {
  /** The pose a frame reads each fox's play into. */
  private readonly pose: FoxPose = { crouch: 0, leap: 0, head: 0 };
  /** The fresh tracks behind the foxes, prints drawn once and placed over the old ones. */
  private readonly tracks = new Container();
  private tracksUsed = 0;
  /** The layout the fresh prints were made for: enough for every fox's busiest 9 s. */
  private tracksFor: Fox[] | undefined;

  constructor(stroke: Stroke) {
    super(stroke, foxLayout);
    this.container.addChild(this.tracks);
  }

  protected makeState(shape: Graphics): FoxState {
    const root = new Container();
    const row: Mutable<LegRow> = { ...legs };
    const head = new Container();
    const ear = new Graphics();
    const face = new Graphics();
    ear.y = earBase;
    head.addChild(ear, face);
    const rig: FoxRig = {
      root,
      row,
      far: new LegPairRig(row, false),
      near: new LegPairRig(row, true),
      tail: new Graphics(),
      body: new Graphics(),
      neck: new Graphics(),
      head,
      ear,
      face,
      coat: -1,
    };
    root.addChild(shape, ...rig.far.parts, rig.tail, rig.body, ...rig.near.parts, rig.neck, head);
    return { shape, gait: 0, sway: 0, head: 0, rig };
  }

  protected override shown(state: FoxState): Container {
    return state.rig.root;
  }

  protected drawGround(g: Graphics, frame: AnimalFrame): void {
    for (const p of printsAlong(this.stroke.points, frame.revealed, 17, 3)) pawPrint(g, p.x, p.y, p.angle, 3.2, printColour, 0.2);
  }

  protected drawCreatures(frame: AnimalFrame): void {
    const { dt, t, reduced } = frame;
    this.tracksUsed = 0;
    if (this.tracksFor !== this.layout) {
      this.tracksFor = this.layout;
      const needed = this.layout.reduce((sum, fox) => sum + freshPrintsAtMost(fox), 0);
      while (this.tracks.children.length < needed) this.addTrackPrint();
    }
    for (let i = 0; i < this.layout.length; i += 1) {
      const fox = this.layout[i]!;
      const state = this.creature(i);
      const root = state.rig.root;
      const play = this.playScript(root, fox.bornAt, 600, fox, frame, foxEase);
      if (!play) continue;
      const { presence, s } = this.now;
      const v = groundSpeed(this.stroke, fox, s, reduced, this.playScratch, 0, 0, undefined, foxEase);
      state.gait += (dt * v) / (fox.size * 0.75 * 0.7);
      const trotting = play.kind === 'trot';
      state.sway = reduced ? 0 : approach(state.sway, Math.sin(1.9 * t + fox.phase) * (trotting ? 0.5 : 0.9), 4, dt);
      const pose = foxPose(play.kind, play.u, this.pose);
      state.head = reduced ? pose.head : approach(state.head, pose.head, 5, dt);
      const alertEar = play.kind === 'alert' && Math.sin(0.9 * s + fox.phase) > 0.6 ? Math.max(0, Math.sin(6 * s + fox.phase)) : 0;
      placeWalker(root, this.stroke, this.here, play.d, play.facing, fox.size * (0.6 + 0.4 * presence), pose.leap * fox.size * 3.2);
      root.alpha = presence;
      if (!reduced) this.freshTracks(fox, s, presence);
      dressFox(state.rig, fox.coat);
      poseFox(state.rig, state, pose, clamp(v / 30) * (1 - pose.leap), alertEar);
    }
    this.hideFrom(this.layout.length);
    const prints = this.tracks.children;
    for (let k = this.tracksUsed; k < prints.length; k += 1) prints[k]!.visible = false;
  }

  /** Prints along the path the fox went over its last 9 s, fading with age. */
  private freshTracks(fox: Fox, s: number, presence: number): void {
    let previous = scriptAt(fox, s, 0, foxEase, this.playScratch).d;
    const here = sampleAt(this.stroke, previous, this.here);
    const wet = this.moisture(here.x, here.y);
    let travelled = 0;
    let side = 1;
    for (let back = 0.1; back <= 9 && back <= s; back += 0.1) {
      const d = scriptAt(fox, s - back, 0, foxEase, this.playScratch).d;
      travelled += Math.abs(previous - d);
      const way = Math.sign(previous - d);
      previous = d;
      if (travelled < 13) continue;
      travelled -= 13;
      const p = sampleAt(this.stroke, d, this.here);
      side = -side;
      const print = this.trackPrint();
      print.position.set(p.x - Math.sin(p.angle) * 2.5 * side, p.y + Math.cos(p.angle) * 2.5 * side);
      print.rotation = p.angle + (way < 0 ? Math.PI : 0);
      print.alpha = (1 - back / 9) * (0.45 + 0.3 * wet) * presence;
    }
  }

  private addTrackPrint(): void {
    const print = new Graphics();
    pawPrint(print, 0, 0, 0, 3.6, printColour, 1);
    print.visible = false;
    this.tracks.addChild(print);
  }

  /** The next pooled fresh print. */
  private trackPrint(): Graphics {
    const prints = this.tracks.children;
    if (this.tracksUsed === prints.length) this.addTrackPrint();
    const print = prints[this.tracksUsed] as Graphics;
    this.tracksUsed += 1;
    print.visible = true;
    return print;
  }
}

/** The most fresh prints a fox leaves over 9 s of its script: its fastest step's distance in that time, a print every 13 px. */
function freshPrintsAtMost(fox: Fox): number {
  let fastest = 0;
  for (const step of fox.steps) {
    // A pounce covers its distance in 40 % of the step.
    const moving = step.dur * (step.kind === 'pounce' ? 0.4 : 1);
    if (moving > 0) fastest = Math.max(fastest, Math.abs(step.to - step.from) / moving);
  }
  return Math.floor((9 * fastest) / 13) + 1;
}

/** Draws the parts in a coat's colours. */
function dressFox(rig: FoxRig, coatIndex: number): void {
  if (rig.coat === coatIndex) return;
  rig.coat = coatIndex;
  const coat = coats[coatIndex]!;
  rig.far.dress({ upper: coat.back, lower: coat.sock, paw: coat.sock });
  rig.near.dress({ upper: coat.fur, lower: coat.sock, paw: coat.sock });
  // The brush tail from its root, hanging back and down.
  const tail: number[] = [];
  for (let j = 0; j < 9; j += 1) {
    const k = j / 8;
    tail.push(-2.4 * k, 0.9 * k - 0.5 * k * k);
  }
  taper(rig.tail.clear(), tail, tailWidths, coat.fur, 1);
  ellipse(rig.tail, tail[16]!, tail[17]!, 0.35, 0.22, 0, coat.tip, 1);
  const body = rig.body.clear();
  ellipse(body, 0, 0, 2.1, 0.78, 0, coat.fur, 1);
  ellipse(body, 0.1, 0.4, 1.5, 0.35, 0, coat.belly, 1);
  ellipse(body, 1.5, 0.15, 0.75, 0.6, 0, coat.belly, 1);
  ellipse(body, -0.2, -0.45, 1.6, 0.3, 0, coat.back, 1);
  line(rig.neck.clear(), 0, 0, neckLength, 0, 0.85, coat.fur, 1);
  rig.ear
    .clear()
    .poly([-0.45, -0.3 - earBase, -0.3, -1.2 - earBase, 0.1, -0.45 - earBase])
    .fill(coat.fur);
  const face = rig.face.clear();
  face.poly([-0.05, -0.4, 0.15, -1.25, 0.5, -0.4]).fill(coat.back);
  face.circle(0, 0, 0.6).fill(coat.fur);
  face.poly([0.3, -0.3, 1.4, 0.1, 0.3, 0.4]).fill(coat.fur);
  face.poly([0.3, 0.1, 1.3, 0.18, 0.3, 0.42]).fill(coat.belly);
  face.circle(1.38, 0.1, 0.11).fill(coat.sock);
  face.circle(0.3, -0.12, 0.1).fill(0x2b2420);
}

/** Lays the parts for a pose: crouched or leaping, the tail swaying, the head raised or lowered, an ear flicking. */
function poseFox(rig: FoxRig, state: FoxState, pose: { crouch: number; leap: number }, stride: number, ear: number): void {
  const { crouch, leap } = pose;
  const cy = -2.6 + 0.85 * crouch + 0.15 * leap;
  rig.row.hipFront = legs.hipFront * (1 + 0.12 * leap);
  rig.row.hipHind = legs.hipHind * (1 + 0.12 * leap);
  const tuck = (front: boolean, hx: number, foot: [number, number]) => tuckTowards(foot, hx + (front ? 1.15 : -1.25), front ? -0.9 : -0.6, leap);
  rig.far.pose(cy, state.gait, stride, 1, leap > 0 ? tuck : undefined);
  rig.near.pose(cy, state.gait, stride, 1, leap > 0 ? tuck : undefined);
  // The tail sways by a shear: its points move across in step with their distance back.
  rig.tail.position.set(-1.9, cy - 0.1);
  shear(rig.tail, (-state.sway * 0.6) / 2.4);
  rig.body.position.set(0, cy);
  const hx = 2.45 + 0.2 * crouch;
  const hy = cy - 0.8 + 1.3 * Math.max(0, state.head) - 0.5 * Math.max(0, -state.head) + 0.6 * crouch;
  placeBone(rig.neck, neckLength, 1.5, cy - 0.2, hx, hy);
  rig.head.position.set(hx, hy);
  rig.head.rotation = 0.5 * state.head;
  rig.ear.scale.y = (earHeight + 0.2 * ear) / earHeight;
}
