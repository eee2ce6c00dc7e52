import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { smoothstep } from '../drawing/easing';
import type { AnimalFrame } from './AnimalView';
import { placeBone } from './bones';
import { GrowingRings } from './GrowingRings';
import { approach, drawTrail, printsAlong } from './motion';
import { PackView, type MemberFrame } from './PackView';
import { ellipse, line } from './shapes';
import { turtleLayout } from './turtleLayout';
import { UnitPicture } from './UnitPicture';
import type { Member, Pack } from './wolfLayout';
import { sampleAt } from '../../model/pointAtDistance';

const coats = [
  { shell: 0x88985a, rim: 0x5f6e3c, scute: 0xa9b878, skin: 0xa4b074, belly: 0xefe3bf },
  { shell: 0x9a8a5c, rim: 0x6f5f3a, scute: 0xbbab7c, skin: 0xb6b27c, belly: 0xf0e6c4 },
];
/** Above this wetness a turtle swims. */
export const swimWetness = 0.35;

export class TurtleView extends PackView<Member, Pack> {
  protected readonly fadeMs = 600;
  protected override readonly speedWindow = 0.1;
  private swim: number[] = [];
  private readonly rigs = new Map<Container, TurtleRig>();

  constructor(stroke: Stroke) {
    super(stroke, turtleLayout);
  }

  protected trail(_member: Member, index: number): number {
    return index * 22;
  }

  protected gaitUnit(): number {
    return 0.35;
  }

  protected lift(): number {
    return 0;
  }

  protected drawGround(g: Graphics, frame: AnimalFrame): void {
    drawTrail(g, this.stroke.points, frame.revealed, 0x8a7a66, 1.6, 0.18);
    for (const p of printsAlong(this.stroke.points, frame.revealed, 12, 0)) {
      for (const side of [1, -1]) {
        const x = p.x - Math.sin(p.angle) * 4 * side;
        const y = p.y + Math.cos(p.angle) * 4 * side;
        ellipse(g, x, y, 1.8, 0.9, p.angle, 0x8a7a66, 0.22);
      }
    }
  }

  protected poseMember({ member, index, state, play, s, v, presence, frame }: MemberFrame<Member>): void {
    const { dt, reduced } = frame;
    const rig = this.rigOf(state.root, member.coat);
    const a = presence;
    const here = sampleAt(this.stroke, Math.max(0, play.d + state.shift), this.here);
    const wet = this.moisture(here.x, here.y);
    const swimTarget = wet > swimWetness ? 1 : 0;
    const swim = reduced ? swimTarget : approach(this.swim[index] ?? 0, swimTarget, 2, dt);
    this.swim[index] = swim;
    const headTarget = play.kind === 'rest' ? 0 : play.kind === 'peek' ? 1 : 0.85;
    state.head = reduced ? headTarget : approach(state.head, headTarget, 3, dt);
    if (swim > 0.3 && !reduced) state.gait += 1.5 * dt;
    const stride = clamp(v / 10) * (1 - 0.5 * swim);
    const head = smoothstep(state.head);
    const blink = !reduced && (s + member.phase) % 5 < 0.18;
    const breath = reduced ? 0 : Math.sin(1.4 * s + member.phase);
    const paddle = swim > 0.3;
    for (let k = 0; k < 4; k += 1) {
      const hx = legHips[k]!;
      const offset = legOffsets[k]!;
      const alpha = k < 2 ? a * 0.75 : a;
      const phase = state.gait + offset;
      const reachX = paddle ? 0.8 : stride;
      const fx = hx + Math.sin(phase) * reachX * 0.5;
      const fy = -Math.max(0, Math.cos(phase)) * reachX * 0.3;
      const leg = rig.legs[k]!;
      placeBone(leg, legLength, hx, -0.6, fx + (paddle ? 0.3 * Math.sign(hx) : 0), paddle ? -0.55 + 0.2 * Math.sin(phase) : fy);
      leg.scale.y = paddle ? 0.9 : 1;
      leg.alpha = alpha;
      const foot = rig.feet[k]!;
      foot.position.set(fx, paddle ? -0.55 : fy);
      foot.alpha = alpha;
    }
    const hx = 1.7 + 1 * head;
    const hy = -0.8 - 0.25 * head;
    placeBone(rig.neck, neckLength, 1.4, -0.65, hx, hy);
    rig.head.position.set(hx, hy);
    rig.eye.visible = !blink;
    rig.blink.visible = blink;
    for (const part of rig.still) part.alpha = a;
    rig.armour.node.alpha = a;
    if (!rig.armour.hold(this.pictures, state.root.scale.x, true, 1 + 0.02 * breath)) this.stirring();
    rig.waterline.visible = swim > 0.05;
    rig.waterline.alpha = a * 0.6 * swim;
    // The rings round a swimming turtle widen with a constant line, from rings drawn once.
    rig.rings.begin();
    if (swim > 0.05 && !reduced) {
      for (let k = 0; k < 2; k += 1) {
        const e = (((s / 1.25 + k / 2) % 1) + 1) % 1;
        rig.rings.ring(0, -0.4, 2.4 + 3 * e, (1 - e) * 0.5 * swim * a);
      }
    }
    rig.rings.end();
  }

  /** The member's parts, drawn for its coat on first use. */
  private rigOf(root: Container, coatIndex: number): TurtleRig {
    let rig = this.rigs.get(root);
    if (!rig) {
      rig = makeTurtleRig();
      const [l0, l1, l2, l3] = rig.legs as [Graphics, Graphics, Graphics, Graphics];
      const [f0, f1, f2, f3] = rig.feet as [Graphics, Graphics, Graphics, Graphics];
      root.addChild(l0, f0, l1, f1, rig.tail, rig.neck, rig.head, rig.armour.node, l2, f2, l3, f3, rig.waterline, rig.rings.container);
      this.rigs.set(root, rig);
    }
    if (rig.coat !== coatIndex) {
      rig.coat = coatIndex;
      rig.armour.release(this.pictures);
      dressTurtle(rig, coats[coatIndex]!);
    }
    return rig;
  }
}

/** Hip x and gait phase offset of each leg: the far pair first. */
const legHips = [1.1, -1.1, 0.9, -0.9] as const;
const legOffsets = [Math.PI, 0, 0, Math.PI] as const;
/** Drawn lengths of a leg and of the neck, as they mostly are. */
const legLength = 0.5;
const neckLength = 1.2;

/** One turtle's parts, drawn once for its coat. */
interface TurtleRig {
  readonly legs: Graphics[];
  readonly feet: Graphics[];
  readonly tail: Graphics;
  readonly neck: Graphics;
  readonly head: Container;
  readonly eye: Graphics;
  readonly blink: Graphics;
  readonly belly: Graphics;
  readonly shell: Graphics;
  readonly rim: Graphics;
  /** The belly, shell and rim, held as one texture; it breathes by its height. */
  readonly armour: UnitPicture;
  readonly waterline: Graphics;
  readonly rings: GrowingRings;
  /** The parts shown at the member's presence. */
  readonly still: Graphics[];
  coat: number;
}

function makeTurtleRig(): TurtleRig {
  const g = () => new Graphics();
  const head = new Container();
  const skull = g();
  const eye = g();
  const blink = g();
  head.addChild(skull, eye, blink);
  const [belly, shell, rim] = [g(), g(), g()];
  shell.scale.y = 1.75 / 2.2;
  const rig = {
    legs: [g(), g(), g(), g()],
    feet: [g(), g(), g(), g()],
    tail: g(),
    neck: g(),
    head,
    eye,
    blink,
    belly,
    shell,
    rim,
    armour: new UnitPicture(new Container({ children: [belly, shell, rim] })),
    waterline: g(),
    // Flat rings on the water, 2.4 to 5.4 body units wide, a quarter as high.
    rings: new GrowingRings(0.1, 0xffffff, 2.4, 5.4, 2, 0.255),
    coat: -1,
  };
  return { ...rig, still: [rig.tail, rig.neck, skull, eye, blink] };
}

function dressTurtle(rig: TurtleRig, coat: (typeof coats)[number]): void {
  for (const leg of rig.legs) leg.clear().moveTo(0, 0).lineTo(legLength, 0).stroke({ color: coat.skin, width: 0.5, cap: 'round', join: 'round' });
  for (const foot of rig.feet) foot.clear().circle(0, 0, 0.22).fill(coat.rim);
  rig.tail.clear();
  line(rig.tail, -1.9, -0.6, -2.5, -0.4, 0.3, coat.skin, 1);
  rig.neck.clear().moveTo(0, 0).lineTo(neckLength, 0).stroke({ color: coat.skin, width: 0.55, cap: 'round', join: 'round' });
  const skull = rig.head.children[0] as Graphics;
  skull.clear();
  ellipse(skull, 0.2, 0, 0.5, 0.38, 0, coat.skin, 1);
  rig.blink.clear();
  line(rig.blink, 0.2, -0.1, 0.45, -0.1, 0.06, 0x2b2420, 1);
  rig.eye.clear().circle(0.32, -0.1, 0.1).fill(0x2b2420);
  rig.belly.clear();
  ellipse(rig.belly, 0, -0.5, 2.1, 0.35, 0, coat.belly, 1);
  // The domed shell: a half ellipse with a rim and six scutes, breathing by its height.
  const shell = rig.shell.clear();
  shell.position.set(0, -0.5);
  shell
    .moveTo(-2.2, 0)
    .arc(0, 0, 2.2, Math.PI, 2 * Math.PI)
    .closePath()
    .fill(coat.shell);
  shell.arc(0, 0, 2.2, Math.PI, 2 * Math.PI).stroke({ color: coat.rim, width: 0.2 });
  for (const [x, y] of scutes) {
    const r = 0.42;
    const hex: number[] = [];
    for (let k = 0; k < 6; k += 1) hex.push(x + r * Math.cos((k * Math.PI) / 3), y + r * Math.sin((k * Math.PI) / 3));
    shell.poly(hex).fill(coat.scute).stroke({ color: coat.rim, width: 0.08 });
  }
  rig.rim.clear().moveTo(-2.25, -0.5).lineTo(2.25, -0.5).stroke({ color: coat.rim, width: 0.22, cap: 'round' });
  rig.waterline.clear();
  line(rig.waterline, -2.6, -0.9, 2.6, -0.9, 0.12, 0xffffff, 1);
}

const scutes = [
  [-1.2, -0.55],
  [0, -0.55],
  [1.2, -0.55],
  [-0.6, -1.45],
  [0.6, -1.45],
  [0, -2],
] as const;
