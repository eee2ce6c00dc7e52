import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import type { AnimalFrame } from './AnimalView';
import { deerLayout, type Deer } from './deerLayout';
import { placeBone } from './bones';
import { LegPairRig, tuckTowards, type LegRow } from './legs';
import { approach, printsAlong } from './motion';
import { PackView, type MemberFrame } from './PackView';
import type { ScriptPlay } from './script';
import { at, ellipse } from './shapes';
import type { Pack } from './wolfLayout';

const coats = [
  { fur: 0xbb8c5c, belly: 0xefe2c8, leg: 0x7e5f42, dark: 0x9c7348, rump: 0xfaf3e6 },
  { fur: 0xa8987e, belly: 0xece6d6, leg: 0x6e6252, dark: 0x8d7f66, rump: 0xfaf6ee },
];
const hoof = 0x4a3a30;
const antler = 0xd9c9a4;
const legs: LegRow = {
  hipFront: 1.35,
  hipHind: -1.45,
  hipDrop: 0.55,
  upper: 1.4,
  lower: 1.5,
  widthFront: 0.3,
  widthHind: 0.34,
  lowerWidth: 0.65,
  paw: [0.25, 0.55, 0.4],
  foot: [0.6, 0.45],
  far: [Math.PI, 1.5 * Math.PI],
  near: [0, 0.5 * Math.PI],
};
const spots = [
  [-0.9, -0.35],
  [-0.4, -0.5],
  [0.1, -0.4],
  [0.6, -0.5],
  [-0.6, -0.05],
  [0.35, -0.1],
] as const;

export class DeerView extends PackView<Deer, Pack<Deer>> {
  protected readonly fadeMs = 600;
  private readonly rigs = new Map<Container, DeerRig>();

  constructor(stroke: Stroke) {
    super(stroke, deerLayout);
  }

  protected trail(member: Deer, index: number): number {
    return index * member.size * 7.5;
  }

  protected gaitUnit(play: ScriptPlay): number {
    return play.kind === 'bound' ? 1.5 : 0.6;
  }

  protected lift({ play, state, member }: MemberFrame<Deer>): number {
    return play.kind === 'bound' ? Math.abs(Math.sin(state.gait / 2)) * member.size * 1.6 : 0;
  }

  protected drawGround(g: Graphics, frame: AnimalFrame): void {
    for (const p of printsAlong(this.stroke.points, frame.revealed, 19, 3.5)) {
      const alpha = 0.22 + 0.25 * this.moisture(p.px, p.py);
      at(g, p.x, p.y, p.angle);
      g.ellipse(0.6, -0.8, 1.6, 0.7).ellipse(0.6, 0.8, 1.6, 0.7).fill({ color: 0x8a7a66, alpha });
      g.restore();
    }
  }

  protected poseMember({ member, state, play, s, v, presence, frame }: MemberFrame<Deer>): void {
    const { dt, reduced } = frame;
    const rig = this.rigOf(state.root, member);
    const a = presence;
    const bound = play.kind === 'bound' ? 1 : 0;
    const lookUp = play.kind === 'graze' && Math.sin(0.8 * s + 4 * member.phase) > 0.8;
    const headTarget = play.kind === 'alert' || lookUp ? -1 : play.kind === 'graze' ? 1 : 0;
    state.head = reduced ? headTarget : approach(state.head, headTarget, 4, dt);
    const flagTarget = play.kind === 'alert' || bound ? 1 : 0;
    state.flag = reduced ? flagTarget : approach(state.flag, flagTarget, 6, dt);
    const ears = play.kind === 'alert' ? 1 : reduced ? 0 : Math.max(0, Math.sin(3 * s + member.phase)) * 0.4;
    const stride = clamp(v / 22) * (bound ? 1.4 : 1);
    const tuck = bound > 0 ? this.tuck : undefined;
    rig.far.pose(bodyY, state.gait, stride, a, tuck, bound === 1);
    rig.near.pose(bodyY, state.gait, stride, a, tuck, bound === 1);
    const flag = state.flag;
    for (const tail of rig.flags) {
      tail.position.set(-2, bodyY - 0.5 - 0.3 * flag);
      tail.rotation = -0.4 - 0.6 * flag;
      tail.alpha = a;
    }
    rig.flags[0]!.visible = flag <= 0.3;
    rig.flags[1]!.visible = flag > 0.3;
    rig.body.alpha = a;
    rig.rump.alpha = a * (0.4 + 0.6 * flag);
    const head = state.head;
    const hx = 2.4 + 0.5 * Math.max(0, head);
    const hy = bodyY - 1.9 + 3.6 * Math.max(0, head) - 0.5 * Math.max(0, -head);
    placeBone(rig.neck, neckLength, 1.6, bodyY - 0.2, hx, hy);
    rig.neck.alpha = a;
    rig.head.position.set(hx, hy);
    rig.head.rotation = 0.6 * head;
    rig.head.alpha = a;
    // The ear's tip rises as it pricks.
    rig.ear.scale.y = (0.55 + 0.25 * ears) / 0.55;
  }

  /** A bounding deer's feet tuck up under it. */
  private readonly tuck = (front: boolean, hx: number, foot: [number, number]): [number, number] => tuckTowards(foot, hx + (front ? 0.9 : -0.9), front ? -1 : -0.7, 1);

  /** The member's parts, drawn for its coat on first use. */
  private rigOf(root: Container, member: Deer): DeerRig {
    let rig = this.rigs.get(root);
    if (!rig) {
      rig = makeDeerRig();
      root.addChild(...rig.far.parts, ...rig.flags, rig.body, rig.rump, rig.spots, ...rig.near.parts, rig.neck, rig.head);
      this.rigs.set(root, rig);
    }
    const look = member.coat * 4 + (member.role === 'stag' ? 1 : 0) + (member.role === 'fawn' ? 2 : 0);
    if (rig.look !== look) {
      rig.look = look;
      dressDeer(rig, coats[member.coat]!, member);
    }
    return rig;
  }
}

const bodyY = -3.35;
/** The neck's drawn length, as it mostly is. */
const neckLength = 1.9;

/** One deer's parts, drawn once for its coat and role. */
interface DeerRig {
  readonly far: LegPairRig;
  readonly near: LegPairRig;
  /** The tail down, and flagged up showing its white. */
  readonly flags: Graphics[];
  readonly body: Graphics;
  readonly rump: Graphics;
  readonly spots: Graphics;
  readonly neck: Graphics;
  readonly head: Container;
  readonly ear: Graphics;
  readonly face: Graphics;
  look: number;
}

function makeDeerRig(): DeerRig {
  const head = new Container();
  const ear = new Graphics();
  const face = new Graphics();
  ear.position.set(-0.2, -0.3);
  head.addChild(ear, face);
  return {
    far: new LegPairRig(legs, false),
    near: new LegPairRig(legs, true),
    flags: [new Graphics(), new Graphics()],
    body: new Graphics(),
    rump: new Graphics(),
    spots: new Graphics(),
    neck: new Graphics(),
    head,
    ear,
    face,
    look: -1,
  };
}

function dressDeer(rig: DeerRig, coat: (typeof coats)[number], member: Deer): void {
  rig.far.dress({ upper: coat.dark, lower: coat.leg, paw: hoof });
  rig.near.dress({ upper: coat.fur, lower: coat.leg, paw: hoof });
  rig.flags[0]!.clear().ellipse(0, 0, 0.28, 0.5).fill(coat.fur);
  rig.flags[1]!.clear().ellipse(0, 0, 0.28, 0.5).fill(coat.rump);
  const body = rig.body.clear();
  ellipse(body, 0, bodyY, 2.05, 0.82, 0, coat.fur, 1);
  ellipse(body, 0.1, bodyY + 0.45, 1.5, 0.35, 0, coat.belly, 1);
  rig.rump.clear();
  ellipse(rig.rump, -1.65, bodyY - 0.1, 0.5, 0.6, 0, coat.rump, 1);
  rig.spots.clear();
  if (member.role === 'fawn') for (const [x, y] of spots) rig.spots.circle(x, bodyY + y, 0.13).fill(0xfaf0dc);
  rig.neck.clear().moveTo(0, 0).lineTo(neckLength, 0).stroke({ color: coat.fur, width: 0.7, cap: 'round', join: 'round' });
  rig.ear.clear().poly([0, 0, -0.55, -0.55, 0.15, -0.25]).fill(coat.dark);
  const g = rig.face.clear();
  ellipse(g, 0.2, 0, 0.5, 0.4, 0.2, coat.fur, 1);
  ellipse(g, 0.75, 0.2, 0.4, 0.22, 0.3, coat.fur, 1);
  g.circle(1.1, 0.28, 0.09).fill(0x2b2420);
  g.circle(0.3, -0.1, 0.09).fill(0x2b2420);
  if (member.role === 'stag') {
    g.moveTo(0, -0.35).quadraticCurveTo(-0.6, -1.6, 0.3, -2.3);
    for (const k of [0.3, 0.6, 0.85]) {
      const x = -0.3 + 0.4 * k;
      const y = -0.35 - 1.9 * k;
      g.moveTo(x, y).lineTo(x + 0.45, y - 0.35);
    }
    g.stroke({ color: antler, width: 0.16, cap: 'round' });
  }
}
