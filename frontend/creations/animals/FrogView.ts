import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { smoothstep } from '../drawing/easing';
import { AnimalView, type AnimalFrame, type CreatureState } from './AnimalView';
import { frogLayout, landedFor, type FrogLayout, type Pad } from './frogLayout';
import { placeBone } from './bones';
import { GrowingRings } from './GrowingRings';
import { ellipse, line } from './shapes';
import { sampleAt } from '../../model/pointAtDistance';

const coats = [
  { skin: 0x7bb25a, spot: 0x4f8a3e, belly: 0xf1ecc8, sac: 0xe9e39a },
  { skin: 0x5fc07a, spot: 0x3e9a5a, belly: 0xf0f0d4, sac: 0xe8eca8 },
  { skin: 0xb0b25a, spot: 0x7c7e3a, belly: 0xf3edc6, sac: 0xefe3a0 },
];
const petals = [0xf0a6c0, 0xfbe0ea, 0xf6e08a];

/** How far a pad's drawn size may drift (growth, wetness) before it is drawn again, px. */
const padSlack = 0.02;
/** Drawn length of the frog's bones (mouth, tongue, leg), in its units. */
const boneLength = 1;

/** One lily pad: its water rings, and the pad with its veins and flower, drawn for its size and opening. */
interface PadRig {
  readonly root: Container;
  readonly rings: Graphics;
  readonly pad: Graphics;
  /** The grown, radius and flower opening it was drawn for. */
  grown: number;
  radius: number;
  open: number;
}

/** One frog's parts in its units (a sixth of its size), facing +x; `body` takes the landing squash. */
interface FrogRig {
  readonly root: Container;
  readonly body: Container;
  readonly legUp: Graphics;
  readonly legOut: Graphics;
  readonly torso: Graphics;
  readonly sac: Graphics;
  readonly head: Graphics;
  readonly mouth: Graphics[];
  readonly eyesOpen: Graphics;
  readonly eyesShut: Graphics;
  readonly tongue: Graphics;
  readonly fly: Graphics;
  readonly croak: GrowingRings;
  coat: number;
}

interface FrogState extends CreatureState {
  facing: number;
  readonly rig: FrogRig;
}

/**
 * Frogs hop between pads as parts drawn once: pads are drawn again only as
 * they grow or their wetness changes, and bob by position; a frog's mouth,
 * tongue and leg are bones laid each frame, its sac a scaled disc and its
 * ripples and croak rings prebuilt rings scaled and faded.
 */
export class FrogView extends AnimalView<FrogLayout, FrogState> {
  /** Pads and their water rings, below the frogs; newer pads lie below the older ones. */
  private readonly pads = new Container();
  private readonly padRigs: PadRig[] = [];
  /** Landing ripples over the pads. */
  private readonly ripples = new GrowingRings(1, 0xffffff, 6, 28, 2, 0.42);
  private readonly innerRipples = new GrowingRings(0.8, 0xffffff, 2.5, 11.5, 2, 0.42);

  constructor(stroke: Stroke) {
    super(stroke, frogLayout);
    this.container.addChild(this.pads, this.ripples.container, this.innerRipples.container);
  }

  protected makeState(shape: Graphics): FrogState {
    const root = new Container();
    const body = new Container();
    const bones = () => new Graphics().moveTo(0, 0).lineTo(boneLength, 0).stroke({ color: 0xffffff, width: 0.45, cap: 'round' });
    const rig: FrogRig = {
      root,
      body,
      legUp: new Graphics(),
      legOut: new Graphics(),
      torso: new Graphics(),
      sac: new Graphics(),
      head: new Graphics(),
      mouth: [bones(), bones()],
      eyesOpen: new Graphics(),
      eyesShut: new Graphics(),
      tongue: new Graphics().moveTo(0, 0).lineTo(boneLength, 0).stroke({ color: 0xe07a82, width: 0.55, cap: 'round', join: 'round' }),
      fly: new Graphics(),
      croak: new GrowingRings(0.25, 0xffffff, 2.4, 5.4, 1),
      coat: -1,
    };
    ellipse(rig.fly, 0, -0.6, 0.9, 0.5, -0.4, 0xdfe9f2, 0.8);
    rig.fly.circle(0, 0, 0.6).fill({ color: 0x3a3532 });
    rig.croak.container.position.set(4.6, -2.6);
    body.addChild(rig.legUp, rig.legOut, rig.torso, rig.sac, rig.head, ...rig.mouth, rig.eyesOpen, rig.eyesShut, rig.tongue, rig.fly, rig.croak.container);
    root.addChild(shape, body);
    return { shape, facing: 1, rig };
  }

  protected override shown(state: FrogState): Container {
    return state.rig.root;
  }

  protected drawGround(): void {}

  /** Where a pad floats, read into `into`. */
  private padPoint(pad: Pad, into = this.here): { x: number; y: number } {
    return sampleAt(this.stroke, pad.at, into);
  }

  /** Pad i's rig, made on first use: pads after it are put below it. */
  private padRig(i: number): PadRig {
    while (this.padRigs.length <= i) {
      const root = new Container();
      const rings = new Graphics();
      const pad = new Graphics();
      root.addChild(rings, pad);
      this.pads.addChildAt(root, 0);
      this.padRigs.push({ root, rings, pad, grown: -1, radius: -1, open: -1 });
    }
    return this.padRigs[i]!;
  }

  protected drawCreatures(frame: AnimalFrame): void {
    const { t, reduced, elapsed } = frame;
    const { pads, frogs } = this.layout;
    for (let i = 0; i < pads.length; i += 1) {
      const pad = pads[i]!;
      const rig = this.padRig(i);
      const grown = reduced ? 1 : smoothstep((elapsed - pad.bornAt) / 700);
      rig.root.visible = !((grown <= 0 && !reduced) || elapsed < pad.bornAt);
      if (!rig.root.visible) continue;
      const p = this.padPoint(pad);
      const m = this.moisture(p.x, p.y);
      const bob = reduced ? 0 : Math.sin(0.9 * t + pad.phase) * 0.6;
      rig.rings.alpha = 0.3 + 0.12 * (reduced ? 0 : Math.sin(1.2 * t + pad.phase));
      rig.rings.position.set(p.x, p.y);
      const radius = pad.size * grown * (1 + 0.25 * m);
      const open = pad.bloom || m > 0.6 ? (reduced ? 1 : smoothstep((elapsed - pad.bornAt - 500) / 900)) : 0;
      const ringsStill = Math.abs(grown - rig.grown) <= padSlack / pad.size;
      if (!ringsStill) {
        rig.grown = grown;
        this.pictures.release(rig.rings);
        padRings(rig.rings.clear(), pad, grown);
      }
      const padStill = Math.abs(radius - rig.radius) <= padSlack && Math.abs(open - rig.open) <= padSlack;
      if (!padStill) {
        rig.radius = radius;
        rig.open = open;
        this.pictures.release(rig.pad);
        drawPad(rig.pad.clear(), pad, radius, open);
      }
      rig.pad.position.set(p.x, p.y + bob);
      // Pads and their rings are drawn in px: each is held as it is until drawn again.
      this.pictures.hold(rig.rings, ringsStill);
      this.pictures.hold(rig.pad, padStill);
    }
    for (let i = pads.length; i < this.padRigs.length; i += 1) this.padRigs[i]!.root.visible = false;
    this.ripples.begin();
    this.innerRipples.begin();
    for (let i = 0; i < frogs.length; i += 1) {
      const frog = frogs[i]!;
      const state = this.creature(i);
      const rig = state.rig;
      const play = this.playScript(rig.root, frog.bornAt, 600, frog, frame);
      if (!play) continue;
      const { presence, s } = this.now;
      const from = pads[Math.min(pads.length - 1, Math.max(0, play.from))]!;
      const to = pads[Math.min(pads.length - 1, Math.max(0, play.to))]!;
      const a = this.padPoint(from);
      const b = this.padPoint(to, this.there);
      const hopping = play.kind === 'hop';
      const k = hopping ? smoothstep(play.u) : 0;
      const x = a.x + (b.x - a.x) * k;
      const length = Math.hypot(b.x - a.x, b.y - a.y);
      const arc = hopping ? Math.sin(Math.PI * play.u) * (10 + 0.28 * length) : 0;
      const y = a.y + (b.y - a.y) * k - 3 - arc;
      if (hopping && Math.abs(b.x - a.x) > 1) state.facing = Math.sign(b.x - a.x);
      const landed = landedFor(frog, play);
      const squash = landed < 0.18 ? 1 - landed / 0.18 : 0;
      if (!reduced && landed < 1.4) {
        const e = landed / 1.4;
        const target = this.padPoint(pads[Math.min(pads.length - 1, Math.max(0, play.from))]!);
        this.ripples.ring(target.x, target.y, 6 + 22 * e, (1 - e) * 0.8);
        this.innerRipples.ring(target.x, target.y, 2.5 + 9 * e, (1 - e) * 0.8);
      }
      const m = this.moisture(b.x, b.y);
      const S = frog.size * (0.6 + 0.4 * presence) * (1 + 0.1 * m);
      rig.root.position.set(x, y);
      rig.root.scale.set((state.facing * S) / 6, S / 6);
      rig.root.alpha = presence;
      let sac = 0;
      if (play.kind === 'croak' && !reduced) {
        for (let c = 0; c < croaks.length; c += 1) sac = Math.max(sac, Math.sin(Math.PI * clamp((play.seconds - croaks[c]!) / 0.5)));
        sac *= 1 + 0.3 * m;
      }
      const catching = play.kind === 'catch';
      const tongue = catching && !reduced ? (play.u < 0.42 ? 0 : play.u < 0.5 ? (play.u - 0.42) / 0.08 : play.u < 0.6 ? 1 - (play.u - 0.5) / 0.1 : 0) : 0;
      const fly = catching && play.u < 0.6;
      const blink = !reduced && (s + frog.phase) % 3.7 < 0.14;
      if (rig.coat !== frog.coat) {
        rig.coat = frog.coat;
        dressFrog(rig, coats[frog.coat]!);
      }
      poseFrog(rig, coats[frog.coat]!, hopping && play.u > 0.05 && play.u < 0.95, squash, sac, tongue, fly, blink, Math.max(tongue > 0 ? 1 : 0, sac * 0.3), reduced ? 0 : t);
    }
    this.ripples.end();
    this.innerRipples.end();
    this.hideFrom(frogs.length);
  }
}

/** When the throat sac inflates in a croak, s into the step. */
const croaks = [0.3, 0.9, 1.5] as const;

/** A pad's two water rings round its point, for how far it has grown. */
function padRings(g: Graphics, pad: Pad, grown: number): void {
  g.ellipse(0, 0, pad.size * 1.35 * grown, pad.size * 1.35 * 0.42 * grown).stroke({ color: 0xffffff, width: 1 });
  g.ellipse(0, 0, pad.size * 0.6 * grown, pad.size * 0.6 * 0.42 * grown).stroke({ color: 0xffffff, width: 0.8, alpha: 1 });
}

/** A pad round its point, notched and veined, with its flower opened by `open`. */
function drawPad(g: Graphics, pad: Pad, radius: number, open: number): void {
  const outline: number[] = [0, 0];
  for (let k = 0; k <= 24; k += 1) {
    const angle = pad.notch + 0.35 + (k / 24) * (2 * Math.PI - 0.7);
    outline.push(Math.cos(angle) * radius, Math.sin(angle) * radius * 0.42);
  }
  g.poly(outline).fill({ color: 0x6fae62 }).stroke({ color: 0x4f8c4a, width: 1 });
  for (let k = 0; k < 6; k += 1) {
    const angle = pad.notch + 0.7 + k * 0.98;
    g.moveTo(0, 0).lineTo(Math.cos(angle) * radius * 0.85, Math.sin(angle) * radius * 0.85 * 0.42);
  }
  g.stroke({ color: 0x4f8c4a, width: 0.6, alpha: 0.6 });
  if (open <= 0) return;
  for (let k = 0; k < 7; k += 1) {
    const angle = (k / 7) * 2 * Math.PI + pad.phase;
    ellipse(g, radius * 0.35 + Math.cos(angle) * 2.6 * open, -2 + Math.sin(angle) * 1.3 * open, 2.2 * open, 1.1 * open, angle, petals[pad.hue]!, 1);
  }
  g.circle(radius * 0.35, -2, 1.2 * open).fill({ color: 0xf6d860 });
}

type Coat = (typeof coats)[number];

/** Draws the parts that keep their shape in the coat's colours. */
function dressFrog(rig: FrogRig, coat: Coat): void {
  line(rig.legUp.clear(), -3, -3, -8, 0.5, 1.4, coat.skin, 1);
  rig.legOut.clear().moveTo(-3.5, -2.5).lineTo(-1, -0.6).lineTo(-4.5, -0.3).stroke({ color: coat.skin, width: 1.5, cap: 'round', join: 'round' });
  const torso = rig.torso.clear();
  ellipse(torso, -0.5, -3.6, 5, 3.2, -0.25, coat.skin, 1);
  ellipse(torso, 0.3, -2.4, 3.6, 1.6, -0.15, coat.belly, 1);
  for (const [x, y] of [
    [-3, -4.6],
    [-1.2, -5.5],
    [0.6, -4.8],
    [-2, -3.4],
  ] as const)
    torso.circle(x, y, 0.7).fill({ color: coat.spot });
  rig.sac.clear().circle(0, 0, 1).fill({ color: coat.sac });
  rig.sac.position.set(4, -2.6);
  const head = rig.head.clear();
  line(head, 2.5, -2.4, 3.6, 0, 1, coat.skin, 1);
  ellipse(head, 3.6, -5, 2.6, 2, 0.1, coat.skin, 1);
  const open = rig.eyesOpen.clear();
  const shut = rig.eyesShut.clear();
  for (const dx of [2.2, 3.9]) {
    open.circle(dx, -6.8, 1.25).fill({ color: coat.skin });
    open.circle(dx + 0.1, -6.9, 0.85).fill({ color: 0xf0c24a });
    open.circle(dx + 0.25, -6.9, 0.42).fill({ color: 0x1f1c1a });
    shut.circle(dx, -6.8, 1.25).fill({ color: coat.skin });
    line(shut, dx - 0.7, -6.9, dx + 0.7, -6.9, 0.35, 0x1f1c1a, 1);
  }
}

/** Poses a frog's parts for the frame's looks. */
function poseFrog(rig: FrogRig, coat: Coat, airborne: boolean, squash: number, sac: number, tongue: number, fly: boolean, blink: boolean, mouth: number, t: number): void {
  rig.body.scale.set(1 + 0.15 * squash, 1 - 0.25 * squash);
  rig.legUp.visible = airborne;
  rig.legOut.visible = !airborne;
  rig.sac.visible = sac > 0;
  rig.sac.scale.set(1.2 + 1.8 * sac);
  const [lips, jaw] = rig.mouth as [Graphics, Graphics];
  placeBone(lips, boneLength, 2.2, -4, 6.1, -4.2 + mouth * 0.2);
  placeBone(jaw, boneLength, 6.1, -4.2 + mouth * 0.2, 2.6, -3.7 + mouth);
  lips.tint = jaw.tint = mouth > 0.2 ? 0xc86a6a : coat.spot;
  rig.eyesOpen.visible = !blink;
  rig.eyesShut.visible = blink;
  rig.tongue.visible = tongue > 0;
  if (tongue > 0) placeBone(rig.tongue, boneLength, 5.8, -4, 5.8 + 7 * tongue, -5.5 * tongue - 4);
  rig.fly.visible = fly;
  if (fly) rig.fly.position.set(13 + Math.sin(t * 7) * 0.8, -9.5 + Math.cos(t * 9) * 0.6);
  rig.croak.begin();
  if (sac > 0) rig.croak.ring(0, 0, 2.4 + 3 * sac, 0.6 * sac);
  rig.croak.end();
}
