import { Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import { pointAtDistance } from '../../model/pointAtDistance';
import type { Stroke } from '../../model/Stroke';
import { smoothstep } from '../drawing/easing';
import { AnimalView, type AnimalFrame, type CreatureState } from './AnimalView';
import { foxLayout, type Fox } from './foxLayout';
import { legPair, tuckTowards, type LegRow } from './legs';
import { approach, ownClock, placeWalker, printsAlong } from './motion';
import { groundSpeed, scriptAt, type ScriptStep } from './script';
import { at, ellipse, line, pawPrint, taper } from './shapes';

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

/** Crouch, leap and head of a fox in a step at progress u. */
export function foxPose(kind: string, u: number): { crouch: number; leap: number; head: number } {
  if (kind === 'pounce') {
    if (u < 0.35) return { crouch: smoothstep(u / 0.35), leap: 0, head: 0 };
    if (u < 0.75) return { crouch: 1 - smoothstep((u - 0.35) / 0.2), leap: Math.sin(Math.PI * clamp((u - 0.35) / 0.4)), head: 0 };
    return { crouch: 0.5 * (1 - smoothstep((u - 0.75) / 0.25)), leap: 0, head: -1 };
  }
  return { crouch: 0, leap: 0, head: kind === 'alert' ? -1 : kind === 'sniff' ? 1 : 0 };
}

interface FoxState extends CreatureState {
  gait: number;
  sway: number;
  head: number;
}

export class FoxView extends AnimalView<Fox[], FoxState> {
  /** The fresh tracks behind each fox, redrawn every frame over the old prints. */
  private readonly tracks = new Graphics();

  constructor(stroke: Stroke) {
    super(stroke, foxLayout);
    this.container.addChild(this.tracks);
  }

  protected makeState(shape: Graphics): FoxState {
    return { shape, gait: 0, sway: 0, head: 0 };
  }

  protected drawGround(g: Graphics, frame: AnimalFrame): void {
    for (const p of printsAlong(this.stroke.points, frame.revealed, 17, 3)) pawPrint(g, p.x, p.y, p.angle, 3.2, printColour, 0.2);
  }

  protected drawCreatures(frame: AnimalFrame): void {
    const { dt, t, reduced } = frame;
    this.tracks.clear();
    this.layout.forEach((fox, i) => {
      const state = this.creature(i);
      const g = state.shape;
      g.clear();
      const age = frame.elapsed - fox.bornAt;
      const presence = this.presence(age, 600);
      g.visible = presence > 0;
      if (!g.visible) return;
      const s = ownClock(age, reduced);
      const play = scriptAt(fox, s, 0, foxEase);
      const v = groundSpeed(this.stroke, (time) => scriptAt(fox, time, 0, foxEase).d, s, reduced);
      state.gait += (dt * v) / (fox.size * 0.75 * 0.7);
      const trotting = play.kind === 'trot';
      state.sway = reduced ? 0 : approach(state.sway, Math.sin(1.9 * t + fox.phase) * (trotting ? 0.5 : 0.9), 4, dt);
      const pose = foxPose(play.kind, play.u);
      state.head = reduced ? pose.head : approach(state.head, pose.head, 5, dt);
      const alertEar = play.kind === 'alert' && Math.sin(0.9 * s + fox.phase) > 0.6 ? Math.max(0, Math.sin(6 * s + fox.phase)) : 0;
      placeWalker(g, this.stroke, play.d, play.facing, fox.size * (0.6 + 0.4 * presence), pose.leap * fox.size * 3.2);
      if (!reduced) this.freshTracks(fox, s, presence);
      this.drawFox(g, fox, state, pose, clamp(v / 30) * (1 - pose.leap), alertEar, presence);
    });
    this.hideFrom(this.layout.length);
  }

  /** Prints along the path the fox went over its last 9 s, fading with age. */
  private freshTracks(fox: Fox, s: number, presence: number): void {
    const here = pointAtDistance(this.stroke, scriptAt(fox, s, 0, foxEase).d);
    const wet = this.moisture(here.x, here.y);
    let travelled = 0;
    let previous = scriptAt(fox, s, 0, foxEase).d;
    let side = 1;
    for (let back = 0.1; back <= 9 && back <= s; back += 0.1) {
      const d = scriptAt(fox, s - back, 0, foxEase).d;
      travelled += Math.abs(previous - d);
      const way = Math.sign(previous - d);
      previous = d;
      if (travelled < 13) continue;
      travelled -= 13;
      const p = pointAtDistance(this.stroke, d);
      const angle = p.angle + (way < 0 ? Math.PI : 0);
      side = -side;
      pawPrint(this.tracks, p.x - Math.sin(p.angle) * 2.5 * side, p.y + Math.cos(p.angle) * 2.5 * side, angle, 3.6, printColour, (1 - back / 9) * (0.45 + 0.3 * wet) * presence);
    }
  }

  private drawFox(g: Graphics, fox: Fox, state: FoxState, pose: { crouch: number; leap: number }, stride: number, ear: number, a: number): void {
    const coat = coats[fox.coat]!;
    const { crouch, leap } = pose;
    const cy = -2.6 + 0.85 * crouch + 0.15 * leap;
    const row: LegRow = {
      hipFront: 1.35 * (1 + 0.12 * leap),
      hipHind: -1.35 * (1 + 0.12 * leap),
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
    const tuck = (front: boolean, hx: number, foot: [number, number]) => tuckTowards(foot, hx + (front ? 1.15 : -1.25), front ? -0.9 : -0.6, leap);
    legPair(g, row, cy, state.gait, stride, false, { upper: coat.back, lower: coat.sock, paw: coat.sock }, a, tuck);
    const tail: number[] = [];
    for (let j = 0; j < 9; j += 1) {
      const k = j / 8;
      tail.push(-1.9 - 2.4 * k, cy - 0.1 + 0.9 * k - 0.5 * k * k + state.sway * 0.6 * k * k);
    }
    taper(g, tail, tailWidths, coat.fur, a);
    ellipse(g, tail[16]!, tail[17]!, 0.35, 0.22, 0, coat.tip, a);
    ellipse(g, 0, cy, 2.1, 0.78, 0, coat.fur, a);
    ellipse(g, 0.1, cy + 0.4, 1.5, 0.35, 0, coat.belly, a);
    ellipse(g, 1.5, cy + 0.15, 0.75, 0.6, 0, coat.belly, a);
    ellipse(g, -0.2, cy - 0.45, 1.6, 0.3, 0, coat.back, a);
    legPair(g, row, cy, state.gait, stride, true, { upper: coat.fur, lower: coat.sock, paw: coat.sock }, a, tuck);
    const hx = 2.45 + 0.2 * crouch;
    const hy = cy - 0.8 + 1.3 * Math.max(0, state.head) - 0.5 * Math.max(0, -state.head) + 0.6 * crouch;
    line(g, 1.5, cy - 0.2, hx, hy, 0.85, coat.fur, a);
    at(g, hx, hy, 0.5 * state.head);
    g.poly([-0.45, -0.3, -0.3, -1.2 - 0.2 * ear, 0.1, -0.45]).fill({ color: coat.fur, alpha: a });
    g.poly([-0.05, -0.4, 0.15, -1.25, 0.5, -0.4]).fill({ color: coat.back, alpha: a });
    g.circle(0, 0, 0.6).fill({ color: coat.fur, alpha: a });
    g.poly([0.3, -0.3, 1.4, 0.1, 0.3, 0.4]).fill({ color: coat.fur, alpha: a });
    g.poly([0.3, 0.1, 1.3, 0.18, 0.3, 0.42]).fill({ color: coat.belly, alpha: a });
    g.circle(1.38, 0.1, 0.11).fill({ color: coat.sock, alpha: a });
    g.circle(0.3, -0.12, 0.1).fill({ color: 0x2b2420, alpha: a });
    g.restore();
  }
}
