import type { Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { smoothstep } from '../drawing/easing';
import { AnimalView, type AnimalFrame, type CreatureState } from './AnimalView';
import { catLayout, type Cat } from './catLayout';
import { approach, footTarget, placeWalker, printsAlong, twoBoneLeg, type Leg, ownClock } from './motion';
import { groundSpeed, scriptAt, type ScriptStep } from './script';
import { at, ellipse, line } from './shapes';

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

interface CatState extends CreatureState {
  gait: number;
  sway: number;
  paw: number;
  shift: number;
}

/** The pose values of one cat at one moment. */
export interface CatPose {
  crouch: number;
  leap: number;
  bow: number;
  tailUp: number;
}

export function catPose(kind: string, u: number): CatPose {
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
  const bow = kind === 'stretch' ? Math.sin(Math.PI * clamp(1.1 * u)) : 0;
  const tailUp = kind === 'walk' ? 1 : kind === 'stretch' ? 0.8 : kind === 'pounce' ? 0.2 : 0.05;
  return { crouch, leap, bow, tailUp };
}

export class CatView extends AnimalView<Cat[], CatState> {
  constructor(stroke: Stroke) {
    super(stroke, catLayout);
  }

  protected makeState(shape: Graphics): CatState {
    return { shape, gait: 0, sway: 0, paw: 0, shift: 0 };
  }

  protected drawGround(g: Graphics, frame: AnimalFrame): void {
    for (const p of printsAlong(this.stroke.points, frame.revealed, 15, 2.2)) {
      const alpha = 0.2 + 0.2 * this.moisture(p.px, p.py);
      at(g, p.x, p.y, p.angle);
      g.ellipse(0, 0, 1.9, 1.6);
      for (const [x, y] of [
        [2.6, -1.8],
        [3.2, -0.6],
        [3.2, 0.6],
        [2.6, 1.8],
      ] as const)
        g.circle(x, y, 0.8);
      g.fill({ color: printColour, alpha });
      g.restore();
    }
  }

  protected drawCreatures(frame: AnimalFrame): void {
    const cats = this.layout;
    const { dt, reduced, t } = frame;
    cats.forEach((cat, i) => {
      const state = this.creature(i);
      const g = state.shape;
      g.clear();
      const age = frame.elapsed - cat.bornAt;
      const presence = this.presence(age, 600);
      g.visible = presence > 0;
      if (!g.visible) return;
      const s = ownClock(age, reduced);
      const play = scriptAt(cat, s, 0, catEase);
      const target = cat.kitten ? -play.facing * 30 : 0;
      state.shift = reduced ? target : approach(state.shift, target, 1.5, dt);
      const at = (time: number) => scriptAt(cat, time, 0, catEase).d + state.shift;
      const v = groundSpeed(this.stroke, at, s, reduced);
      state.gait += (dt * v) / (cat.size * 0.55 * 0.7);
      const hunting = play.kind === 'stalk' || play.kind === 'pounce';
      state.sway = reduced ? 0 : approach(state.sway, Math.sin(t * (hunting ? 5 : 1.6) + cat.phase), 5, dt);
      const pawTarget = play.kind === 'groom' && !reduced ? smoothstep(Math.min(1, 6 * play.u, 6 * (1 - play.u))) : 0;
      state.paw = reduced ? 0 : approach(state.paw, pawTarget, 6, dt);
      const pose = catPose(play.kind, play.u);
      const S = cat.size * (0.6 + 0.4 * presence);
      placeWalker(g, this.stroke, play.d + state.shift, play.facing, S, pose.leap * cat.size * 2.4);
      const coat = coats[cat.coat]!;
      const looks = {
        ear: reduced ? 0 : Math.max(0, Math.sin(4 * s + cat.phase)) * 0.6,
        blink: !reduced && (s + cat.phase) % 4.2 < 0.16,
        breath: reduced ? 0 : Math.sin(2.2 * s + cat.phase),
        stride: clamp(v / 28) * (play.kind === 'stalk' ? 0.7 : 1),
      };
      if (play.kind === 'sit' || play.kind === 'groom') drawSitting(g, coat, state, looks.blink, looks.ear, presence);
      else if (play.kind === 'nap') drawSleeping(g, coat, looks.breath, looks.ear, presence);
      else drawStanding(g, coat, state, pose, looks.stride, looks.ear, presence);
    });
    this.hideFrom(cats.length);
  }
}

function catLeg(front: boolean, colour: number): Leg {
  return { upper: 0.75, lower: 0.8, bend: front ? 1 : -1, width: 0.27, lowerWidth: 0.85, upperColour: colour, lowerColour: colour, paw: [0.3, 0.8, 0.55], pawColour: colour };
}

function drawStanding(g: Graphics, coat: Coat, state: CatState, pose: CatPose, stride: number, ear: number, alpha: number): void {
  const { crouch, leap, bow, tailUp } = pose;
  const cy = -1.95 + 0.7 * crouch + 0.1 * leap;
  const legs = (near: boolean) => {
    const colour = near ? coat.fur : coat.stripe;
    const offsets = near ? [Math.PI, 0] : [0, Math.PI];
    for (const front of [true, false]) {
      const hx = front ? 1.15 : -1.2;
      const hy = cy + 0.45 + (front ? 0.6 * bow : -0.3 * bow);
      let [fx, fy] = footTarget(hx, state.gait + offsets[front ? 0 : 1]!, stride, 0.55, 0.4);
      if (front) fx += bow * 1.3;
      const tx = hx + (front ? 0.9 : -1);
      const ty = hy + (front ? 0.5 : 0.3);
      fx += (tx - fx) * leap;
      fy += (ty - fy) * leap;
      twoBoneLeg(g, hx, hy, fx, fy, catLeg(front, colour), near ? alpha : alpha * 0.85);
    }
  };
  legs(false);
  let x = -1.6;
  let y = cy - 0.1;
  for (let j = 0; j < 8; j += 1) {
    const k = (j + 1) / 8;
    const angle = tailUp * (-2.2 + 1.7 * k ** 1.3) + (1 - tailUp) * (0.9 * Math.PI + 0.3 * state.sway * k - 0.5 * k);
    const nx = x + 0.3 * Math.cos(angle);
    const ny = y + 0.3 * Math.sin(angle);
    line(g, x, y, nx, ny, 0.38 - (0.14 * j) / 9, j % 2 === 0 ? coat.fur : coat.stripe, alpha);
    x = nx;
    y = ny;
  }
  const turn = 0.35 * bow - 0.1 * leap;
  ellipse(g, 0, cy, 1.8, 0.66, turn, coat.fur, alpha);
  ellipse(g, 0.1, cy + 0.3, 1.25, 0.34, turn, coat.belly, alpha);
  for (const sx of [-1, -0.45, 0.2, 0.8]) line(g, sx, cy - 0.62, sx + 0.1, cy - 0.1, 0.14, coat.stripe, alpha);
  legs(true);
  const hx = 2.35 + 0.25 * crouch + 0.3 * bow;
  const hy = cy - (0.55 - 0.35 * crouch - 0.15 * bow) + 0.4 * bow;
  line(g, 1.55, cy - 0.25 + 0.45 * bow, hx, hy, 0.75, coat.fur, alpha);
  drawHead(g, coat, hx, hy, 0.25 * crouch, false, ear, alpha);
}

function drawSitting(g: Graphics, coat: Coat, state: CatState, blink: boolean, ear: number, alpha: number): void {
  const paw = state.paw;
  g.moveTo(-1.3, -0.15).quadraticCurveTo(-0.2, 0.15, 0.9 + 0.2 * state.sway, -0.1);
  g.stroke({ color: coat.fur, width: 0.32, alpha, cap: 'round' });
  ellipse(g, -0.6, -0.8, 1, 0.85, 0, coat.fur, alpha);
  ellipse(g, 0.35, -1.9, 0.78, 1.35, 0.22, coat.fur, alpha);
  ellipse(g, 0.5, -1.7, 0.45, 0.95, 0.22, coat.belly, alpha);
  for (const k of [0, 1, 2]) line(g, -0.9 + 0.35 * k, -1.4 + 0.1 * k, -0.75 + 0.35 * k, -0.9, 0.14, coat.stripe, alpha);
  line(g, 0.7, -1.2, 1.1, -0.1, 0.27, coat.fur, alpha);
  ellipse(g, 1.15, -0.1, 0.24, 0.15, 0, coat.white, alpha);
  const px = 0.55 + 0.75 * paw;
  const py = -1.6 - 1.4 * paw;
  line(g, 0.5, -1.5, px, py, 0.27, coat.fur, alpha);
  ellipse(g, px, py, 0.2, 0.15, 0, coat.white, alpha);
  drawHead(g, coat, 0.95, -3.4 + 0.2 * paw, 0.25 * paw, blink, ear, alpha);
}

function drawSleeping(g: Graphics, coat: Coat, breath: number, ear: number, alpha: number): void {
  const k = 1 + 0.05 * breath;
  ellipse(g, 0, -0.88 * k, 1.95, 0.88 * k, 0, coat.fur, alpha);
  ellipse(g, 0.15, -0.45, 1.4, 0.35, 0, coat.belly, alpha);
  for (const sx of [-1.2, -0.6, 0, 0.6]) line(g, sx, -1.6 * k, sx + 0.15, -1.05, 0.14, coat.stripe, alpha);
  g.moveTo(-1.8, -0.3).quadraticCurveTo(-0.2, 0.35, 1.6, -0.1);
  g.stroke({ color: coat.stripe, width: 0.3, alpha, cap: 'round' });
  ellipse(g, 1.7, -0.15, 0.24, 0.14, 0, coat.white, alpha);
  drawHead(g, coat, 1.45, -0.95, 0.55, true, 0, alpha);
}

/** The head at (x, y), turned by `turn`: ears, skull, muzzle, stripes, nose, an eye and whiskers. */
function drawHead(g: Graphics, coat: Coat, x: number, y: number, turn: number, eyesClosed: boolean, ear: number, alpha: number): void {
  at(g, x, y, turn);
  g.poly([-0.55, -0.3, -0.35, -1.05, 0.05, -0.55]).fill({ color: coat.stripe, alpha });
  at(g, 0, 0, -0.3 * ear);
  g.poly([0.05, -0.5, 0.35, -1.1, 0.6, -0.35]).fill({ color: coat.fur, alpha });
  g.poly([0.15, -0.5, 0.35, -0.9, 0.5, -0.4]).fill({ color: coat.nose, alpha: alpha * 0.6 });
  g.restore();
  g.circle(0, 0, 0.68).fill({ color: coat.fur, alpha });
  ellipse(g, 0.42, 0.22, 0.36, 0.26, 0, coat.belly, alpha);
  for (const k of [-0.18, 0, 0.18]) line(g, k, -0.66, k + 0.04, -0.4, 0.08, coat.stripe, alpha);
  g.circle(0.74, 0.12, 0.1).fill({ color: coat.nose, alpha });
  if (eyesClosed) {
    g.moveTo(0.14, -0.1).quadraticCurveTo(0.28, 0.0, 0.42, -0.1).stroke({ color: ink, width: 0.06, alpha, cap: 'round' });
  } else {
    ellipse(g, 0.3, -0.12, 0.15, 0.13, 0, iris, alpha);
    ellipse(g, 0.32, -0.12, 0.05, 0.11, 0, ink, alpha);
  }
  line(g, 0.6, 0.3, 1.25, 0.18, 0.03, 0xffffff, alpha);
  line(g, 0.6, 0.34, 1.22, 0.44, 0.03, 0xffffff, alpha);
  g.restore();
}
