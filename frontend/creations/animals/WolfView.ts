import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import type { AnimalFrame } from './AnimalView';
import { placeBone, shear } from './bones';
import { GrowingRings } from './GrowingRings';
import { LegPairRig, type LegRow } from './legs';
import { approach, printsAlong } from './motion';
import { PackView, type MemberFrame } from './PackView';
import type { ScriptPlay } from './script';
import { at, ellipse, taper } from './shapes';
import { wolfLayout, type Member, type Pack } from './wolfLayout';

const coats = [
  { fur: 0x9a9fa6, saddle: 0x6b7077, belly: 0xdad8d2, leg: 0xb9bcc0, sock: 0x5a5e64 },
  { fur: 0xa8967c, saddle: 0x7d6c56, belly: 0xe2d8c6, leg: 0xc4b59c, sock: 0x625446 },
  { fur: 0xdcdcde, saddle: 0xaeb1b8, belly: 0xf6f6f6, leg: 0xe9e9ea, sock: 0x8a8d94 },
];
const legs: LegRow = {
  hipFront: 1.5,
  hipHind: -1.55,
  hipDrop: 0.85,
  upper: 1.15,
  lower: 1.2,
  widthFront: 0.36,
  widthHind: 0.4,
  lowerWidth: 0.8,
  paw: [0.3, 0.75, 0.5],
  foot: [0.8, 0.6],
  far: [0, Math.PI],
  near: [Math.PI, 0],
};
const tailWidths = [0.34, 0.5, 0.6, 0.62, 0.55, 0.4, 0.15];

export class WolfView extends PackView<Member, Pack> {
  protected readonly fadeMs = 600;
  private readonly rigs = new Map<Container, WolfRig>();

  constructor(stroke: Stroke) {
    super(stroke, wolfLayout);
  }

  protected trail(member: Member, index: number): number {
    return index * member.size * 9;
  }

  protected gaitUnit(): number {
    return 0.8;
  }

  protected lift({ play, state, member }: MemberFrame<Member>): number {
    return play.kind === 'lope' ? Math.abs(Math.sin(state.gait)) * member.size * 0.22 : 0;
  }

  protected drawGround(g: Graphics, frame: AnimalFrame): void {
    for (const p of printsAlong(this.stroke.points, frame.revealed, 22, 3.5)) {
      at(g, p.x, p.y, p.angle);
      g.ellipse(0, 0, 2.6, 2.1);
      for (const [x, y] of [
        [3.4, -2.2],
        [4.4, -0.7],
        [4.4, 0.7],
        [3.4, 2.2],
      ] as const)
        g.circle(x, y, 1);
      g.fill({ color: 0x8a7a66, alpha: 0.22 + 0.22 * this.moisture(p.px, p.py) });
      g.restore();
    }
  }

  protected poseMember({ member, state, play, v, presence, frame }: MemberFrame<Member>): void {
    const { dt, t, reduced } = frame;
    const rig = this.rigOf(state.root, member.coat, member.size);
    const a = presence;
    state.sway = reduced ? 0 : approach(state.sway, Math.sin(1.3 * t + member.phase) * (play.kind === 'lope' ? 0.4 : 1), 3, dt);
    const mouthTarget = play.kind === 'howl' ? Math.min(1, 8 * play.u, 8 * (1 - play.u)) : 0;
    state.mouth = reduced ? mouthTarget : approach(state.mouth, mouthTarget, 6, dt);
    const headTarget = play.kind === 'sniff' ? 1 : play.kind === 'howl' ? -1 : 0;
    state.head = reduced ? headTarget : approach(state.head, headTarget, 5, dt);
    const stride = clamp(v / 40) * 1.1;
    rig.far.pose(bodyY, state.gait, stride, a);
    rig.near.pose(bodyY, state.gait, stride, a);
    // The tail hangs back and down, swaying: its points move across in step with their distance back.
    shear(rig.tail, (-state.sway * 0.5) / 1.9);
    rig.tail.alpha = a;
    rig.body.alpha = a;
    const head = state.head;
    const x = 2.6;
    const y = bodyY - 1 + 1.4 * head;
    const mx = (x + 1.8) / 2 + 0.3;
    const my = (y - 3.3) / 2;
    placeBone(rig.neck[0]!, neckLength, 1.8, -3.3, mx, my);
    placeBone(rig.neck[1]!, neckLength, mx, my, x, y);
    rig.neck[0]!.alpha = a;
    rig.neck[1]!.alpha = a;
    rig.head.position.set(x, y);
    rig.head.rotation = 0.55 * head;
    rig.head.alpha = a;
    rig.jaw.rotation = 0.45 * state.mouth;
    rig.mouth.visible = state.mouth > 0.05;
    rig.mouth.scale.y = state.mouth;
    // The howl's arcs grow with a constant line, from arcs drawn once.
    rig.arcs.begin();
    const howling = play.kind === 'howl' && !reduced;
    if (howling) howlArcs(rig, play, member.size * (0.6 + 0.4 * presence), presence);
    else rig.note.visible = false;
    rig.arcs.end();
  }

  /** The member's parts, drawn for its coat on first use. */
  private rigOf(root: Container, coatIndex: number, size: number): WolfRig {
    let rig = this.rigs.get(root);
    if (!rig) {
      rig = makeWolfRig(size);
      root.addChild(...rig.far.parts, rig.tail, rig.body, ...rig.near.parts, ...rig.neck, rig.head, rig.arcs.container, rig.note);
      this.rigs.set(root, rig);
    }
    if (rig.coat !== coatIndex) {
      rig.coat = coatIndex;
      dressWolf(rig, coats[coatIndex]!);
    }
    return rig;
  }
}

const bodyY = -3.05;
/** Each neck bone's drawn length. */
const neckLength = 1.1;

/** One wolf's parts, drawn once: legs, tail, body, neck, head, the howl's arcs and its rising note. */
interface WolfRig {
  readonly far: LegPairRig;
  readonly near: LegPairRig;
  readonly tail: Graphics;
  readonly body: Graphics;
  readonly neck: Graphics[];
  readonly head: Container;
  readonly skull: Graphics;
  readonly jaw: Graphics;
  readonly mouth: Graphics;
  readonly eyes: Graphics;
  readonly arcs: GrowingRings;
  readonly note: Graphics;
  coat: number;
}

/** Where the howl's arcs centre, in body units, and the span each arc covers, radians. */
const howlX = 3.7;
const howlY = -6.7;
const howlSpan = [-0.95 - 0.5, -0.95 + 0.5] as const;
/** A howl's arcs start 6 px out, grow 20 px/s for 2.4 s, with a 1.4 px line. */
const arcStartPx = 6;
const arcGrowthPx = 20;
const arcSeconds = 2.4;
const arcLinePx = 1.4;

/** A wolf of `size` px per body unit. */
function makeWolfRig(size: number): WolfRig {
  const head = new Container();
  const skull = new Graphics();
  const jaw = new Graphics();
  const mouth = new Graphics();
  const eyes = new Graphics();
  jaw.position.set(0.4, 0.25);
  mouth.position.set(0, 0.2);
  head.addChild(skull, jaw, mouth, eyes);
  return {
    far: new LegPairRig(legs, false),
    near: new LegPairRig(legs, true),
    tail: new Graphics(),
    body: new Graphics(),
    neck: [new Graphics(), new Graphics()],
    head,
    skull,
    jaw,
    mouth,
    eyes,
    arcs: new GrowingRings(arcLinePx / size, 0xffffff, arcStartPx / size, (arcStartPx + arcGrowthPx * arcSeconds) / size, 1, 1, howlSpan),
    note: new Graphics().circle(0, 0, 0.35).fill(0xffffff),
    coat: -1,
  };
}

function dressWolf(rig: WolfRig, coat: (typeof coats)[number]): void {
  rig.far.dress({ upper: coat.saddle, lower: coat.sock, paw: coat.sock });
  rig.near.dress({ upper: coat.leg, lower: coat.sock, paw: coat.sock });
  const tail: number[] = [];
  for (let j = 0; j < 7; j += 1) {
    const k = j / 6;
    tail.push(-1.9 * k, 1.6 * k * k);
  }
  rig.tail.clear();
  rig.tail.position.set(-2.2, bodyY - 0.3);
  taper(rig.tail, tail, tailWidths, coat.fur, 1);
  ellipse(rig.tail, tail[12]!, tail[13]!, 0.3, 0.2, 0, coat.sock, 1);
  const body = rig.body.clear();
  ellipse(body, 0, bodyY, 2.45, 1, 0, coat.fur, 1);
  ellipse(body, -0.3, bodyY - 0.45, 1.8, 0.55, 0, coat.saddle, 1);
  ellipse(body, 0.1, bodyY + 0.55, 1.7, 0.5, 0, coat.belly, 1);
  ellipse(body, 1.75, bodyY + 0.1, 0.95, 0.9, 0, coat.belly, 1);
  rig.neck[0]!.clear().moveTo(0, 0).lineTo(neckLength, 0).stroke({ color: coat.fur, width: 1.2, cap: 'round', join: 'round' });
  rig.neck[1]!.clear().moveTo(0, 0).lineTo(neckLength, 0).stroke({ color: coat.fur, width: 1, cap: 'round', join: 'round' });
  const skull = rig.skull.clear();
  skull.poly([-0.5, -0.4, -0.25, -1.35, 0.15, -0.55]).fill(coat.saddle);
  skull.poly([-0.05, -0.5, 0.2, -1.3, 0.5, -0.45]).fill(coat.fur);
  skull.circle(0, 0, 0.72).fill(coat.fur);
  skull.poly([0.4, -0.35, 1.45, -0.05, 1.4, 0.2, 0.4, 0.3]).fill(coat.fur);
  rig.jaw.clear().poly([0, -0.05, 0.95, 0.05, 0.9, 0.25, 0, 0.25]).fill(coat.belly);
  // Drawn wide open; it opens by its height below the lips.
  rig.mouth.clear().poly([0.45, 0, 1.3, -0.05, 1.2, 0.4]).fill(0x8a4a4a);
  const eyes = rig.eyes.clear();
  eyes.circle(1.45, 0.02, 0.14).fill(0x2a2624);
  eyes.circle(0.3, -0.2, 0.13).fill(0xe0b04a);
  eyes.circle(0.33, -0.2, 0.06).fill(0x2b2420);
}

/** Sound arcs from the mouth, each growing for 2.4 s, and a rising note; `scale` is the wolf's px per body unit. */
function howlArcs(rig: WolfRig, play: ScriptPlay, scale: number, presence: number): void {
  for (let k = 0; k < 4; k += 1) {
    const age = play.seconds - 0.6 * k;
    if (age < 0 || age > arcSeconds) continue;
    rig.arcs.ring(howlX, howlY, (arcStartPx + arcGrowthPx * age) / scale, (1 - age / arcSeconds) * 0.6 * presence);
  }
  const rise = (play.seconds % 1.8) / 1.8;
  rig.note.visible = true;
  rig.note.position.set(howlX + 1, howlY - 3 - 6 * rise);
  rig.note.alpha = 0.7 * (1 - rise) * presence;
}
