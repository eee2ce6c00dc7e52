import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { smoothstep } from '../drawing/easing';
import { AnimalView, type AnimalFrame, type CreatureState } from './AnimalView';
import { catLayout, type Cat } from './catLayout';
import { placeBone } from './bones';
import { approach, footTarget, placeWalker, printsAlong } from './motion';
import { groundSpeed, type ScriptStep } from './script';
import { ellipse, line, pawPrint } from './shapes';

const coats = [
  { fur: 0xe39a55, stripe: 0xb8702f, belly: 0xf8e6c8, nose: 0xe59a98, white: 0xfbf1e0 },
  { fur: 0x9fa1aa, stripe: 0x6d7078, belly: 0xe4e2de, nose: 0xe0a0a4, white: 0xf2f0ec },
  { fur: 0x45454c, stripe: 0x2d2d33, belly: 0xf6f6f4, nose: 0xe0a0a4, white: 0xf6f6f4 },
];
type Coat = (typeof coats)[number];
const iris = 0x6dae5c;
const ink = 0x1f1c1a;
const printColour = 0x8a7a66;

/** The pounce covers its distance between 40 % and 75 % of the step. */
export function catEase(step: ScriptStep, u: number): number {
  return step.kind === 'pounce' ? clamp((u - 0.4) / 0.35) : u;
}

/** The pose values of one cat at one moment. */
export interface CatPose {
  crouch: number;
  leap: number;
  bow: number;
  tailUp: number;
}

/** Leg bones' lengths and widths, in units of the drawn scale. */
const leg = { upper: 0.75, lower: 0.8, width: 0.27, lowerWidth: 0.85, paw: [0.3, 0.8, 0.55] } as const;
/** Each tail segment's length. */
const tailStep = 0.3;
/** The sitting tail's drawn reach from its root; it sways by stretching. */
const sitTailReach = 2.2;
/** The bones' drawn lengths: the neck at rest and the grooming leg. */
const neckLength = 0.85;
const groomLength = 0.3;

/** One leg's parts: upper and lower bone and the paw. */
interface LegParts {
  readonly upper: Graphics;
  readonly lower: Graphics;
  readonly paw: Graphics;
}

/** A head's parts: the flicking front ear, open and closed eyes. */
interface HeadRig {
  readonly root: Container;
  readonly back: Graphics;
  readonly ear: Graphics;
  readonly face: Graphics;
  readonly open: Graphics;
  readonly closed: Graphics;
}

/** One cat's three poses, each of parts drawn once for its coat; one pose shows at a time. */
interface CatRig {
  readonly root: Container;
  readonly standing: Container;
  readonly far: LegParts[];
  readonly near: LegParts[];
  readonly tail: Graphics[];
  readonly body: Graphics;
  readonly belly: Graphics;
  readonly stripes: Graphics;
  readonly neck: Graphics;
  readonly head: HeadRig;
  readonly sitting: Container;
  readonly sitTail: Graphics;
  readonly seated: Graphics;
  readonly groom: Graphics;
  readonly groomPaw: Graphics;
  readonly sitHead: HeadRig;
  readonly sleeping: Container;
  readonly loaf: Graphics;
  readonly loafStripes: Graphics;
  readonly curled: Graphics;
  readonly sleepHead: HeadRig;
  coat: number;
}

interface CatState extends CreatureState {
  gait: number;
  sway: number;
  paw: number;
  shift: number;
  readonly rig: CatRig;
}

/** A cat's pose at `u` through a play of `kind`, written into `into`. */
export function catPose(kind: string, u: number, into: CatPose): CatPose {
  let crouch = 0;
  let leap = 0;
  if (kind === 'stalk') crouch = 0.7;
  if (kind === 'pounce') {
    if (u < 0.4) crouch = 1;
    else if (u < 0.75) {
      crouch = 1 - 0.6 * smoothstep((u - 0.4) / 0.35);
      leap = Math.sin((Math.PI * (u - 0.4)) / 0.35);
    } else crouch = 0.4 * (1 - smoothstep((u - 0.75) / 0.25));
  }
  into.crouch = crouch;
  into.leap = leap;
  into.bow = kind === 'stretch' ? Math.sin(Math.PI * clamp(1.1 * u)) : 0;
  into.tailUp = kind === 'walk' ? 1 : kind === 'stretch' ? 0.8 : kind === 'pounce' ? 0.2 : 0.05;
  return into;
}

export class CatView extends AnimalView<Cat[], CatState> {
  /** The pose a frame reads each cat's play into. */
  private readonly pose: CatPose = { crouch: 0, leap: 0, bow: 0, tailUp: 0 };
  constructor(stroke: Stroke) {
    super(stroke, catLayout);
  }

  protected makeState(shape: Graphics): CatState {
    const rig = makeCatRig();
    rig.root.addChildAt(shape, 0);
    return { shape, gait: 0, sway: 0, paw: 0, shift: 0, rig };
  }

  protected override shown(state: CatState): Container {
    return state.rig.root;
  }

  protected drawGround(g: Graphics, frame: AnimalFrame): void {
    for (const p of printsAlong(this.stroke.points, frame.revealed, 15, 2.2)) {
      const alpha = 0.2 + 0.2 * this.moisture(p.px, p.py);
      pawPrint(g, p.x, p.y, p.angle, 6, printColour, alpha);
    }
  }

  protected drawCreatures(frame: AnimalFrame): void {
    const cats = this.layout;
    const { dt, reduced, t } = frame;
    for (let i = 0; i < cats.length; i += 1) {
      const cat = cats[i]!;
      const state = this.creature(i);
      const root = state.rig.root;
      const play = this.playScript(root, cat.bornAt, 600, cat, frame, catEase);
      if (!play) continue;
      const { presence, s } = this.now;
      const target = cat.kitten ? -play.facing * 30 : 0;
      state.shift = reduced ? target : approach(state.shift, target, 1.5, dt);
      const v = groundSpeed(this.stroke, cat, s, reduced, this.playScratch, 0, state.shift, undefined, catEase);
      state.gait += (dt * v) / (cat.size * 0.55 * 0.7);
      const hunting = play.kind === 'stalk' || play.kind === 'pounce';
      state.sway = reduced ? 0 : approach(state.sway, Math.sin(t * (hunting ? 5 : 1.6) + cat.phase), 5, dt);
      const pawTarget = play.kind === 'groom' && !reduced ? smoothstep(Math.min(1, 6 * play.u, 6 * (1 - play.u))) : 0;
      state.paw = reduced ? 0 : approach(state.paw, pawTarget, 6, dt);
      const pose = catPose(play.kind, play.u, this.pose);
      const S = cat.size * (0.6 + 0.4 * presence);
      placeWalker(root, this.stroke, this.here, play.d + state.shift, play.facing, S, pose.leap * cat.size * 2.4);
      root.alpha = presence;
      const rig = state.rig;
      dressCat(rig, coats[cat.coat]!);
      const ear = reduced ? 0 : Math.max(0, Math.sin(4 * s + cat.phase)) * 0.6;
      const blink = !reduced && (s + cat.phase) % 4.2 < 0.16;
      const breath = reduced ? 0 : Math.sin(2.2 * s + cat.phase);
      const stride = clamp(v / 28) * (play.kind === 'stalk' ? 0.7 : 1);
      const sitting = play.kind === 'sit' || play.kind === 'groom';
      const sleeping = play.kind === 'nap';
      rig.sitting.visible = sitting;
      rig.sleeping.visible = sleeping;
      rig.standing.visible = !sitting && !sleeping;
      if (sitting) poseSitting(rig, state, blink, ear);
      else if (sleeping) poseSleeping(rig, breath);
      else poseStanding(rig, state, pose, stride, ear);
    }
    this.hideFrom(cats.length);
  }
}

function makeLeg(): LegParts {
  return { upper: new Graphics(), lower: new Graphics(), paw: new Graphics() };
}

function makeHead(): HeadRig {
  const h = { root: new Container(), back: new Graphics(), ear: new Graphics(), face: new Graphics(), open: new Graphics(), closed: new Graphics() };
  h.root.addChild(h.back, h.ear, h.face, h.open, h.closed);
  return h;
}

function makeCatRig(): CatRig {
  const g = () => new Graphics();
  const rig: CatRig = {
    root: new Container(),
    standing: new Container(),
    far: [makeLeg(), makeLeg()],
    near: [makeLeg(), makeLeg()],
    tail: Array.from({ length: 8 }, g),
    body: g(),
    belly: g(),
    stripes: g(),
    neck: g(),
    head: makeHead(),
    sitting: new Container(),
    sitTail: g(),
    seated: g(),
    groom: g(),
    groomPaw: g(),
    sitHead: makeHead(),
    sleeping: new Container(),
    loaf: g(),
    loafStripes: g(),
    curled: g(),
    sleepHead: makeHead(),
    coat: -1,
  };
  const legParts = (legs: LegParts[]) => legs.flatMap((l) => [l.upper, l.lower, l.paw]);
  rig.standing.addChild(...legParts(rig.far), ...rig.tail, rig.body, rig.belly, rig.stripes, ...legParts(rig.near), rig.neck, rig.head.root);
  rig.sitting.addChild(rig.sitTail, rig.seated, rig.groom, rig.groomPaw, rig.sitHead.root);
  rig.sleeping.addChild(rig.loaf, rig.loafStripes, rig.curled, rig.sleepHead.root);
  rig.root.addChild(rig.standing, rig.sitting, rig.sleeping);
  // The sleeping head holds its place: turned, eyes closed, ears still.
  rig.sleepHead.root.position.set(1.45, -0.95);
  rig.sleepHead.root.rotation = 0.55;
  rig.sleepHead.open.visible = false;
  rig.head.closed.visible = false;
  return rig;
}

/** Draws every pose's parts in a coat's colours. */
function dressCat(rig: CatRig, coat: Coat): void {
  const index = coats.indexOf(coat);
  if (rig.coat === index) return;
  rig.coat = index;
  const dressLegs = (legs: LegParts[], colour: number) => {
    for (const l of legs) {
      line(l.upper.clear(), 0, 0, leg.upper, 0, leg.width, colour, 1);
      line(l.lower.clear(), 0, 0, leg.lower, 0, leg.width * leg.lowerWidth, colour, 1);
      l.paw
        .clear()
        .ellipse(0, 0, leg.width * leg.paw[1], leg.width * leg.paw[2])
        .fill(colour);
    }
  };
  dressLegs(rig.far, coat.stripe);
  dressLegs(rig.near, coat.fur);
  rig.tail.forEach((g, j) => line(g.clear(), 0, 0, tailStep, 0, 0.38 - (0.14 * j) / 9, j % 2 === 0 ? coat.fur : coat.stripe, 1));
  ellipse(rig.body.clear(), 0, 0, 1.8, 0.66, 0, coat.fur, 1);
  ellipse(rig.belly.clear(), 0, 0, 1.25, 0.34, 0, coat.belly, 1);
  rig.stripes.clear();
  for (const sx of [-1, -0.45, 0.2, 0.8]) line(rig.stripes, sx, -0.62, sx + 0.1, -0.1, 0.14, coat.stripe, 1);
  line(rig.neck.clear(), 0, 0, neckLength, 0, 0.75, coat.fur, 1);
  rig.sitTail.clear().moveTo(0, 0).quadraticCurveTo(1.1, 0.3, sitTailReach, 0.05).stroke({ color: coat.fur, width: 0.32, cap: 'round' });
  const seated = rig.seated.clear();
  ellipse(seated, -0.6, -0.8, 1, 0.85, 0, coat.fur, 1);
  ellipse(seated, 0.35, -1.9, 0.78, 1.35, 0.22, coat.fur, 1);
  ellipse(seated, 0.5, -1.7, 0.45, 0.95, 0.22, coat.belly, 1);
  for (const k of [0, 1, 2]) line(seated, -0.9 + 0.35 * k, -1.4 + 0.1 * k, -0.75 + 0.35 * k, -0.9, 0.14, coat.stripe, 1);
  line(seated, 0.7, -1.2, 1.1, -0.1, 0.27, coat.fur, 1);
  ellipse(seated, 1.15, -0.1, 0.24, 0.15, 0, coat.white, 1);
  // The grooming leg's round shoulder; the leg itself is stretched to the paw, so it has flat ends.
  seated.circle(0.5, -1.5, 0.135).fill(coat.fur);
  rig.groom.clear().moveTo(0, 0).lineTo(groomLength, 0).stroke({ color: coat.fur, width: 0.27 });
  ellipse(rig.groomPaw.clear(), 0, 0, 0.2, 0.15, 0, coat.white, 1);
  // The loaf breathes by its height above the ground.
  ellipse(rig.loaf.clear(), 0, -0.88, 1.95, 0.88, 0, coat.fur, 1);
  // Its stripes hang from the back to just above the belly, and rise with the breath by scale.
  rig.loafStripes.clear();
  rig.loafStripes.y = -1.05;
  for (const sx of [-1.2, -0.6, 0, 0.6]) line(rig.loafStripes, sx, -0.55, sx + 0.15, 0, 0.14, coat.stripe, 1);
  const curled = rig.curled.clear();
  ellipse(curled, 0.15, -0.45, 1.4, 0.35, 0, coat.belly, 1);
  curled.moveTo(-1.8, -0.3).quadraticCurveTo(-0.2, 0.35, 1.6, -0.1);
  curled.stroke({ color: coat.stripe, width: 0.3, cap: 'round' });
  ellipse(curled, 1.7, -0.15, 0.24, 0.14, 0, coat.white, 1);
  for (const head of [rig.head, rig.sitHead, rig.sleepHead]) dressHead(head, coat);
}

/** The head: ears, skull, muzzle, stripes, nose, an eye open and closed, and whiskers. */
function dressHead(h: HeadRig, coat: Coat): void {
  h.back.clear().poly([-0.55, -0.3, -0.35, -1.05, 0.05, -0.55]).fill(coat.stripe);
  h.ear.clear().poly([0.05, -0.5, 0.35, -1.1, 0.6, -0.35]).fill(coat.fur);
  h.ear.poly([0.15, -0.5, 0.35, -0.9, 0.5, -0.4]).fill({ color: coat.nose, alpha: 0.6 });
  const face = h.face.clear();
  face.circle(0, 0, 0.68).fill(coat.fur);
  ellipse(face, 0.42, 0.22, 0.36, 0.26, 0, coat.belly, 1);
  for (const k of [-0.18, 0, 0.18]) line(face, k, -0.66, k + 0.04, -0.4, 0.08, coat.stripe, 1);
  face.circle(0.74, 0.12, 0.1).fill(coat.nose);
  line(face, 0.6, 0.3, 1.25, 0.18, 0.03, 0xffffff, 1);
  line(face, 0.6, 0.34, 1.22, 0.44, 0.03, 0xffffff, 1);
  h.closed.clear().moveTo(0.14, -0.1).quadraticCurveTo(0.28, 0.0, 0.42, -0.1).stroke({ color: ink, width: 0.06, cap: 'round' });
  ellipse(h.open.clear(), 0.3, -0.12, 0.15, 0.13, 0, iris, 1);
  ellipse(h.open, 0.32, -0.12, 0.05, 0.11, 0, ink, 1);
}

/** Lays one leg of two bones from the hip to the foot, the knee bent by `bend`. */
function layLeg(l: LegParts, hx: number, hy: number, fx: number, fy: number, bend: number): void {
  const a = leg.upper;
  const b = leg.lower;
  const reach = Math.min(Math.hypot(fx - hx, fy - hy), a + b - 0.001);
  const base = Math.atan2(fy - hy, fx - hx);
  const denominator = 2 * a * reach;
  const knee = Math.acos(clamp(denominator === 0 ? 1 : (a * a + reach * reach - b * b) / denominator, -1, 1));
  const kx = hx + a * Math.cos(base + bend * knee);
  const ky = hy + a * Math.sin(base + bend * knee);
  placeBone(l.upper, a, hx, hy, kx, ky);
  placeBone(l.lower, b, kx, ky, fx, fy);
  l.paw.position.set(fx + leg.width * leg.paw[0], fy - 0.1 * leg.width);
}

function poseStanding(rig: CatRig, state: CatState, pose: CatPose, stride: number, ear: number): void {
  const { crouch, leap, bow, tailUp } = pose;
  const cy = -1.95 + 0.7 * crouch + 0.1 * leap;
  const legs = (parts: LegParts[], near: boolean) => {
    const offsets = near ? [Math.PI, 0] : [0, Math.PI];
    for (let k = 0; k < 2; k += 1) {
      const front = k === 0;
      const hx = front ? 1.15 : -1.2;
      const hy = cy + 0.45 + (front ? 0.6 * bow : -0.3 * bow);
      let [fx, fy] = footTarget(hx, state.gait + offsets[k]!, stride, 0.55, 0.4);
      if (front) fx += bow * 1.3;
      const tx = hx + (front ? 0.9 : -1);
      const ty = hy + (front ? 0.5 : 0.3);
      fx += (tx - fx) * leap;
      fy += (ty - fy) * leap;
      const l = parts[k]!;
      layLeg(l, hx, hy, fx, fy, front ? 1 : -1);
      const alpha = near ? 1 : 0.85;
      l.upper.alpha = alpha;
      l.lower.alpha = alpha;
      l.paw.alpha = alpha;
    }
  };
  legs(rig.far, false);
  let x = -1.6;
  let y = cy - 0.1;
  for (let j = 0; j < 8; j += 1) {
    const k = (j + 1) / 8;
    const angle = tailUp * (-2.2 + 1.7 * k ** 1.3) + (1 - tailUp) * (0.9 * Math.PI + 0.3 * state.sway * k - 0.5 * k);
    const g = rig.tail[j]!;
    g.position.set(x, y);
    g.rotation = angle;
    x += tailStep * Math.cos(angle);
    y += tailStep * Math.sin(angle);
  }
  const turn = 0.35 * bow - 0.1 * leap;
  rig.body.position.set(0, cy);
  rig.body.rotation = turn;
  rig.belly.position.set(0.1, cy + 0.3);
  rig.belly.rotation = turn;
  rig.stripes.position.set(0, cy);
  legs(rig.near, true);
  const hx = 2.35 + 0.25 * crouch + 0.3 * bow;
  const hy = cy - (0.55 - 0.35 * crouch - 0.15 * bow) + 0.4 * bow;
  placeBone(rig.neck, neckLength, 1.55, cy - 0.25 + 0.45 * bow, hx, hy);
  layHead(rig.head, hx, hy, 0.25 * crouch, false, ear);
}

function poseSitting(rig: CatRig, state: CatState, blink: boolean, ear: number): void {
  const paw = state.paw;
  // The tail lies along the ground from its root, its tip swaying.
  rig.sitTail.position.set(-1.3, -0.15);
  rig.sitTail.scale.x = (sitTailReach + 0.2 * state.sway) / sitTailReach;
  const px = 0.55 + 0.75 * paw;
  const py = -1.6 - 1.4 * paw;
  placeBone(rig.groom, groomLength, 0.5, -1.5, px, py);
  rig.groomPaw.position.set(px, py);
  layHead(rig.sitHead, 0.95, -3.4 + 0.2 * paw, 0.25 * paw, blink, ear);
}

function poseSleeping(rig: CatRig, breath: number): void {
  const k = 1 + 0.05 * breath;
  rig.loaf.scale.y = k;
  rig.loafStripes.scale.y = (1.6 * k - 1.05) / 0.55;
}

function layHead(h: HeadRig, x: number, y: number, turn: number, eyesClosed: boolean, ear: number): void {
  h.root.position.set(x, y);
  h.root.rotation = turn;
  h.ear.rotation = -0.3 * ear;
  h.open.visible = !eyesClosed;
  h.closed.visible = eyesClosed;
}
