import { Container, Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { smoothstep } from '../drawing/easing';
import { AnimalView, type AnimalFrame, type CreatureState } from './AnimalView';
import { placeWalker, printsAlong, approach } from './motion';
import { hopAt, rabbitEase, rabbitLayout, type Rabbit } from './rabbitLayout';
import { placeBone } from './bones';
import { at, line } from './shapes';

const coats = [
  { fur: 0xb8956a, dark: 0x93714b, belly: 0xf1e4cc },
  { fur: 0xa9a7a0, dark: 0x85837c, belly: 0xece9e2 },
  { fur: 0xd9bd94, dark: 0xb69a70, belly: 0xf7ecd8 },
];

/** One rabbit's parts, drawn once for its coat and laid each frame by position, rotation and scale. */
interface RabbitRig {
  readonly root: Container;
  readonly hind: Graphics;
  readonly tail: Graphics;
  readonly body: Graphics;
  readonly belly: Graphics;
  readonly haunch: Graphics;
  readonly leg: Graphics;
  readonly paw: Graphics;
  readonly ears: readonly [Graphics, Graphics];
  readonly head: Container;
  readonly face: Graphics;
  readonly nose: Graphics;
  coat: number;
}

interface RabbitState extends CreatureState {
  up: number;
  twitch: number;
  earSway: number;
  readonly rig: RabbitRig;
}

/** The front leg's drawn length, shoulder to paw at rest. */
const legLength = 1.05;
/** Body ellipses' drawn radii: each is scaled from these. */
const rest = { hind: [0.85, 0.55], body: [1.35, 0.85], haunch: [0.7, 0.6] } as const;

export class RabbitView extends AnimalView<Rabbit[], RabbitState> {
  constructor(stroke: Stroke) {
    super(stroke, rabbitLayout);
  }

  protected makeState(shape: Graphics): RabbitState {
    const root = new Container();
    const rig: RabbitRig = {
      root,
      hind: new Graphics(),
      tail: new Graphics(),
      body: new Graphics(),
      belly: new Graphics(),
      haunch: new Graphics(),
      leg: new Graphics(),
      paw: new Graphics(),
      ears: [new Graphics(), new Graphics()],
      head: new Container(),
      face: new Graphics(),
      nose: new Graphics(),
      coat: -1,
    };
    rig.head.addChild(rig.face, rig.nose);
    root.addChild(shape, rig.hind, rig.tail, rig.body, rig.belly, rig.haunch, rig.leg, rig.paw, ...rig.ears, rig.head);
    return { shape, up: 0, twitch: 0, earSway: 0, rig };
  }

  protected override shown(state: RabbitState): Container {
    return state.rig.root;
  }

  protected drawGround(g: Graphics, frame: AnimalFrame): void {
    for (const p of printsAlong(this.stroke.points, frame.revealed, 30, 0)) {
      at(g, p.x, p.y, p.angle);
      g.ellipse(0, -2, 2.4, 1.2).ellipse(0, 2, 2.4, 1.2).ellipse(8, 0, 1.6, 0.9).ellipse(12, 0, 1.6, 0.9);
      g.fill({ color: 0x8a7a66, alpha: 0.2 + 0.2 * this.moisture(p.px, p.py) });
      g.restore();
    }
  }

  protected drawCreatures(frame: AnimalFrame): void {
    const { dt, t, reduced } = frame;
    for (let i = 0; i < this.layout.length; i += 1) {
      const rabbit = this.layout[i]!;
      const state = this.creature(i);
      const root = state.rig.root;
      const play = this.playScript(root, rabbit.bornAt, 600, rabbit, frame, rabbitEase);
      if (!play) continue;
      const { presence, s } = this.now;
      let height = 0;
      let squash = 0;
      if (play.kind === 'hop') {
        const hop = hopAt(play.step, play.seconds);
        height = Math.sin(Math.PI * hop.air) * (6 + 0.35 * (play.step.length ?? 0)) * (rabbit.size / 8);
        if (hop.air >= 1) squash = smoothstep(1 - hop.landing);
      }
      const sitting = play.kind === 'sit' || play.kind === 'wash';
      state.up = reduced || sitting ? (reduced ? 1 : approach(state.up, 1, 6, dt)) : approach(state.up, 0, 6, dt);
      state.twitch += dt * (sitting ? 3.3 : 1);
      state.earSway = reduced ? 0 : approach(state.earSway, Math.sin(1.7 * t + rabbit.phase), 5, dt);
      const paw = play.kind === 'wash' && !reduced ? 0.6 + 0.4 * Math.sin(9 * s) : 0;
      placeWalker(root, this.stroke, this.here, play.d, play.facing, rabbit.size * (0.6 + 0.4 * presence), height, 0.4, 0.3);
      root.alpha = presence;
      dressRabbit(state.rig, rabbit.coat);
      poseRabbit(state.rig, state, squash, paw, reduced ? 0 : Math.sin(state.twitch * 6));
    }
    this.hideFrom(this.layout.length);
  }
}

/** An ellipse of radii (rx, ry) about the part's origin. */
function oval(g: Graphics, rx: number, ry: number, colour: number): void {
  g.ellipse(0, 0, rx, ry).fill(colour);
}

/** Draws the parts in a coat's colours. */
function dressRabbit(rig: RabbitRig, coatIndex: number): void {
  if (rig.coat === coatIndex) return;
  rig.coat = coatIndex;
  const coat = coats[coatIndex]!;
  oval(rig.hind.clear(), rest.hind[0], rest.hind[1], coat.dark);
  rig.tail.clear().circle(0, 0, 0.42).fill(0xfbf6ee);
  oval(rig.body.clear(), rest.body[0], rest.body[1], coat.fur);
  oval(rig.belly.clear(), 0.8, 0.45, coat.belly);
  oval(rig.haunch.clear(), rest.haunch[0], rest.haunch[1], coat.fur);
  line(rig.leg.clear(), 0, 0, legLength, 0, 0.28, coat.fur, 1);
  oval(rig.paw.clear(), 0.22, 0.14, coat.belly);
  rig.ears[0].clear().ellipse(0, -0.95, 0.22, 0.95).fill(coat.dark);
  rig.ears[1].clear().ellipse(0, -0.95, 0.22, 0.95).fill(coat.fur).ellipse(0, -0.95, 0.1, 0.7).fill(0xeab9b0);
  const face = rig.face.clear();
  face.ellipse(0, 0, 0.62, 0.52).fill(coat.fur);
  face.ellipse(0.45, 0.18, 0.3, 0.24).fill(coat.belly);
  face.circle(0.15, -0.1, 0.12).fill(0x2b2420);
  face.circle(0.19, -0.14, 0.04).fill(0xffffff);
  line(face, 0.6, 0.22, 1.2, 0.12, 0.03, 0xffffff, 1);
  line(face, 0.6, 0.26, 1.15, 0.38, 0.03, 0xffffff, 1);
  rig.nose.clear().circle(0, 0, 0.09).fill(0xd98a8a);
}

/** Lays the parts for a pose: sitting up, squashed after a landing, a paw raised, the nose twitching. */
function poseRabbit(rig: RabbitRig, state: RabbitState, squash: number, paw: number, nose: number): void {
  const up = state.up;
  const sq = 1 - 0.18 * squash;
  rig.hind.position.set(-0.7, -0.55 * sq);
  rig.hind.scale.set(1, sq);
  rig.tail.position.set(-1.55, -1 - 0.3 * up);
  rig.body.position.set(-0.3, -1.1 * sq - 0.35 * up);
  rig.body.scale.set((1.35 - 0.3 * up) / rest.body[0], ((0.85 + 0.2 * up) * sq) / rest.body[1]);
  rig.body.rotation = -0.45 * up;
  rig.belly.position.set(0.1, -0.8 * sq - 0.2 * up);
  rig.belly.rotation = -0.4 * up;
  rig.haunch.position.set(-0.75, -0.7 * sq);
  rig.haunch.scale.set(1, sq);
  const shoulderX = 0.8 - 0.2 * up;
  const shoulderY = -1.1 - 0.5 * up;
  placeBone(rig.leg, legLength, shoulderX, shoulderY, shoulderX + 0.25 + 0.2 * paw, -0.1 - 1.2 * paw);
  rig.paw.position.set(shoulderX + 0.3 + 0.2 * paw, -0.1 - 1.2 * paw);
  const hx = 1.1 - 0.1 * up;
  const hy = -1.9 * sq - 0.9 * up;
  rig.ears[0].position.set(hx - 0.2, hy - 0.3);
  rig.ears[0].rotation = -0.35 + 0.08 * state.earSway * 0.8;
  rig.ears[1].position.set(hx + 0.1, hy - 0.3);
  rig.ears[1].rotation = -0.35 + 0.08 * state.earSway;
  rig.head.position.set(hx, hy);
  rig.nose.position.set(0.7, 0.08 + 0.02 * nose);
}
