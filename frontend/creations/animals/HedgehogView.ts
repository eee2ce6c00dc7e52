import { Container, Graphics, GraphicsContext } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { AnimalView, type AnimalFrame, type CreatureState } from './AnimalView';
import { curlOf, hedgehogLayout, type Hedgehog } from './hedgehogLayout';
import { approach, placeWalker, printsAlong } from './motion';
import { groundSpeed } from './script';
import { placeBone } from './bones';
import { ellipse, line } from './shapes';
import { UnitPicture } from './UnitPicture';

const coats = [
  { spine: 0x7a5f45, tip: 0xdcc9a4, face: 0xcaa27a, belly: 0xe9dcc2 },
  { spine: 0x6f6a5e, tip: 0xd2cdbe, face: 0xbfae94, belly: 0xe6e0d2 },
  { spine: 0x9a7e5e, tip: 0xeadcc0, face: 0xd8b992, belly: 0xf0e6d0 },
];
const spineCount = 46;

/** Leg bones' drawn length, hip to a foot at rest. */
const legLength = 0.5;
/** The face's tip, at rest, and the x it stretches from as the nose works. */
const snoutTip = 1.75;
const snoutRoot = 0.8;
/** Hip x and gait phase offset of each leg. */
const hips = [0.8, -0.8, 0.6, -0.6] as const;
const legOffsets = [0, Math.PI, Math.PI, 0] as const;
/** The curls the spines are drawn at, open to curled, in steps of a twelfth. */
const curlSteps = 12;

/** One hedgehog's parts, drawn once for its coat; the spines show the drawn curl nearest its own. */
interface HedgehogRig {
  readonly root: Container;
  readonly legs: Graphics[];
  readonly belly: Graphics;
  readonly ball: Graphics;
  /** Holds the ball as one texture while its curl stays. */
  readonly held: UnitPicture;
  readonly face: Container;
  readonly snout: Graphics;
  readonly nose: Graphics;
  readonly eye: Graphics;
  readonly blink: Graphics;
  coat: number;
}

interface HedgehogState extends CreatureState {
  gait: number;
  curl: number;
  spin: number;
  readonly rig: HedgehogRig;
}

export class HedgehogView extends AnimalView<Hedgehog[], HedgehogState> {
  /** Per coat, its spines and back at each drawn curl; freed with the container. */
  private readonly balls = new Map<number, GraphicsContext[]>();

  constructor(stroke: Stroke) {
    super(stroke, hedgehogLayout);
    this.container.on('destroyed', () => {
      for (const ladder of this.balls.values()) for (const context of ladder) context.destroy();
    });
  }

  /** The spines of a coat at each drawn curl, drawn on the coat's first use. */
  private ballsOf(coatIndex: number): GraphicsContext[] {
    let ladder = this.balls.get(coatIndex);
    if (!ladder) {
      ladder = [];
      for (let k = 0; k <= curlSteps; k += 1) ladder.push(drawBall(new GraphicsContext(), coats[coatIndex]!, k / curlSteps));
      this.balls.set(coatIndex, ladder);
    }
    return ladder;
  }

  protected makeState(shape: Graphics): HedgehogState {
    const root = new Container();
    const legs = [new Graphics(), new Graphics(), new Graphics(), new Graphics()];
    const belly = new Graphics();
    const ball = new Graphics();
    const snout = new Graphics();
    const nose = new Graphics();
    const eye = new Graphics();
    const blink = new Graphics();
    const ear = new Graphics();
    const face = new Container();
    face.addChild(snout, nose, eye, blink, ear);
    const held = new UnitPicture(ball);
    root.addChild(shape, ...legs, belly, held.node, face);
    return { shape, gait: 0, curl: 0, spin: 0, rig: { root, legs, belly, ball, held, face, snout, nose, eye, blink, coat: -1 } };
  }

  protected override shown(state: HedgehogState): Container {
    return state.rig.root;
  }

  protected drawGround(g: Graphics, frame: AnimalFrame): void {
    for (const p of printsAlong(this.stroke.points, frame.revealed, 9, 2.2)) {
      g.circle(p.x, p.y, 1.1).fill({ color: 0x8a7a66, alpha: 0.22 + 0.22 * this.moisture(p.px, p.py) });
    }
  }

  protected drawCreatures(frame: AnimalFrame): void {
    const { dt, reduced } = frame;
    const hogs = this.layout;
    for (let i = 0; i < hogs.length; i += 1) {
      const hog = hogs[i]!;
      const state = this.creature(i);
      const root = state.rig.root;
      const play = this.playScript(root, hog.bornAt, 600, hog, frame);
      if (!play) continue;
      const { presence, s } = this.now;
      const v = groundSpeed(this.stroke, hog, s, reduced, this.playScratch);
      state.gait += (dt * v) / (hog.size * 0.3 * 0.7);
      const curl = curlOf(play);
      state.curl = reduced ? curl : approach(state.curl, curl, 12, dt);
      if (play.kind === 'roll') state.spin = (Math.abs(play.d - play.from) * play.facing) / (hog.size * 1.45);
      else if (play.kind !== 'uncurl') state.spin = 0;
      const nose = play.kind === 'snuffle' ? 1 : play.kind === 'sniff' ? 0.35 + 0.3 * Math.sin(3 * s + hog.phase) : 0.2;
      const bob = play.kind === 'snuffle' ? Math.abs(Math.sin(1.6 * state.gait)) * hog.size * 0.08 : 0;
      const blink = !reduced && (s + hog.phase) % 4.4 < 0.15;
      placeWalker(root, this.stroke, this.here, play.d, play.facing, hog.size * (0.6 + 0.4 * presence), bob);
      poseHedgehog(state.rig, hog.coat, state, reduced ? 0 : nose, Math.min(1, v / 20), blink, presence);
      const step = Math.round(state.curl * curlSteps);
      const ball = this.ballsOf(hog.coat)[step]!;
      const same = state.rig.ball.context === ball;
      if (!same) {
        state.rig.held.release(this.pictures);
        state.rig.ball.context = ball;
      }
      // Held once the curl has come to its step, not at each step it passes while curling.
      if (!state.rig.held.hold(this.pictures, root.scale.x, same && step === Math.round(curl * curlSteps))) this.stirring();
    }
    this.hideFrom(hogs.length);
  }
}

/** Draws the parts that only the coat decides. */
function dressHedgehog(rig: HedgehogRig, coatIndex: number): void {
  if (rig.coat === coatIndex) return;
  rig.coat = coatIndex;
  const coat = coats[coatIndex]!;
  for (const leg of rig.legs) leg.clear().moveTo(0, 0).lineTo(legLength, 0).stroke({ color: coat.face, width: 0.22, cap: 'round', join: 'round' });
  rig.belly.clear();
  ellipse(rig.belly, 0.1, 0.35, 1.3, 0.45, 0, coat.belly, 1);
  rig.snout
    .clear()
    .poly([0.75 - snoutRoot, -0.45, snoutTip - snoutRoot, 0.1, 0.85 - snoutRoot, 0.45])
    .fill(coat.face);
  rig.snout.x = snoutRoot;
  rig.nose.clear().circle(0, 0, 0.14).fill(0x2a2624);
  rig.eye.clear().circle(1.12, -0.08, 0.1).fill(0x2b2420);
  rig.blink.clear();
  line(rig.blink, 1.02, -0.08, 1.2, -0.08, 0.05, 0x2b2420, 1);
  const ear = rig.face.children[4] as Graphics;
  ear.clear().circle(0.82, -0.38, 0.14).fill(coat.face);
}

/** The spines and back for a curl: they spread round the whole ball as it curls. */
function drawBall(g: GraphicsContext, coat: (typeof coats)[number], curl: number): GraphicsContext {
  const spread = Math.PI * (0.55 + 0.45 * curl);
  for (let k = 0; k < spineCount; k += 1) {
    const angle = -Math.PI / 2 + ((k / (spineCount - 1)) * 2 - 1) * spread + 0.05 * Math.sin(k * 7.1);
    const r0 = 0.75 + 0.1 * curl;
    const r1 = 1.35 + 0.1 * Math.sin(k * 3.3);
    const x0 = Math.cos(angle) * r0 * (1.2 - 0.2 * curl);
    const y0 = Math.sin(angle) * r0;
    const xm = Math.cos(angle) * r1 * 0.8 * (1.25 - 0.25 * curl);
    const ym = Math.sin(angle) * r1 * 0.8;
    const x1 = Math.cos(angle) * r1 * (1.25 - 0.25 * curl);
    const y1 = Math.sin(angle) * r1;
    g.moveTo(x0, y0).lineTo(xm, ym).stroke({ color: coat.spine, width: 0.16, cap: 'round', join: 'round' });
    g.moveTo(xm, ym).lineTo(x1, y1).stroke({ color: coat.tip, width: 0.1, cap: 'round', join: 'round' });
  }
  g.ellipse(0, 0, 1.3 - 0.25 * curl, 0.95).fill({ color: coat.spine });
  return g;
}

function poseHedgehog(rig: HedgehogRig, coatIndex: number, state: HedgehogState, nose: number, stride: number, blink: boolean, a: number): void {
  dressHedgehog(rig, coatIndex);
  const curl = state.curl;
  const open = 1 - curl;
  const cy = -1.05 - 0.15 * curl;
  const shown = open > 0.02;
  for (let k = 0; k < 4; k += 1) {
    const leg = rig.legs[k]!;
    leg.visible = shown;
    if (!shown) continue;
    const hx = hips[k]!;
    const phase = state.gait + legOffsets[k]!;
    placeBone(leg, legLength, hx, cy + 0.5, hx + Math.sin(phase) * stride * 0.3, -Math.max(0, Math.cos(phase)) * stride * 0.2);
    leg.alpha = a * open;
  }
  rig.belly.visible = shown;
  rig.belly.position.set(0, cy);
  rig.belly.alpha = a * open;
  rig.held.node.position.set(0, cy);
  rig.held.node.rotation = state.spin;
  rig.held.node.alpha = a;
  const face = rig.face;
  face.visible = shown;
  face.position.set(0, cy);
  face.alpha = a * open;
  // The snout stretches from its root as the nose works.
  rig.snout.scale.x = (snoutTip + 0.08 * nose - snoutRoot) / (snoutTip - snoutRoot);
  rig.nose.position.set(1.78 + 0.08 * nose, 0.08);
  rig.eye.visible = !blink;
  rig.blink.visible = blink;
}
