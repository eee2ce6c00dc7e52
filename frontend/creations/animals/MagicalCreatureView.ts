import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { AnimalView, type AnimalFrame, type CreatureState } from './AnimalView';
import { magicalCreatureLayout, type CreatureTraits, type MagicalCreatureLayout } from './magicalCreatureLayout';
import { approach } from './motion';
import { groundSpeed } from './script';
import { GrowingRings } from './GrowingRings';
import { ellipse, line, star } from './shapes';
import { UnitPicture } from './UnitPicture';
import { sampleAt } from '../../model/pointAtDistance';

const palettes = [
  { body: 0xf7b58a, belly: 0xffe3cc, fur: 0xffd2b0, glow: 0xffcf9a, accent: 0xe8765c },
  { body: 0xf6dc7a, belly: 0xfff4c8, fur: 0xfff0a8, glow: 0xffe58a, accent: 0xe8a23c },
  { body: 0xf2a0be, belly: 0xffdce8, fur: 0xffc4d8, glow: 0xffc2dc, accent: 0xd2587f },
  { body: 0x8fdcc0, belly: 0xdcf8ec, fur: 0xc4f0de, glow: 0xb8f5dc, accent: 0x3aa886 },
  { body: 0x8fc4f0, belly: 0xdcecfc, fur: 0xc4dcf8, glow: 0xb0dcff, accent: 0x3f7fc8 },
  { body: 0xc0a4ec, belly: 0xeee4fc, fur: 0xdccbf6, glow: 0xd8c0ff, accent: 0x7c58c8 },
];
type Palette = (typeof palettes)[number];
const inkColour = 0x2a2230;
/** Glow-star places on the body, the first `spots` shown. */
const spotPlaces = [
  [-0.5, -0.3],
  [0.45, -0.45],
  [-0.2, 0.35],
  [0.6, 0.2],
  [-0.7, 0.15],
  [0.1, -0.7],
] as const;
const trailLength = 8;

/** Stars a dancing creature spins round itself. */
const danceStars = 10;
/** The glow rings are drawn this bright and faded to the glow, which may pass 1. */
const glowMost = 1.6;

/** A white four-point star of radius 1, tinted, placed and scaled where it is used. */
function unitStar(colour: number): Graphics {
  const g = new Graphics();
  star(g, 0, 0, 1, 0xffffff, 1);
  g.tint = colour;
  return g;
}

/** One creature's parts, in units of its size round its body's centre, drawn once for its traits and palette. */
interface MagicRig {
  readonly root: Container;
  readonly shadow: Graphics;
  readonly trail: Graphics[];
  readonly dance: Graphics[];
  /** Turned, stretched and squashed with the dance and the hops. */
  readonly body: Container;
  readonly glow: Graphics;
  readonly wings: Graphics[];
  readonly tail: Graphics;
  readonly feet: Graphics[];
  readonly torso: Graphics;
  /** Holds the torso's fur as one texture. */
  readonly torsoHeld: UnitPicture;
  readonly spots: Graphics;
  readonly head: Graphics;
  readonly eyesOpen: Container;
  readonly irises: Graphics[];
  readonly pupils: Graphics[];
  readonly eyesShut: Graphics;
  readonly cheeks: Graphics;
  readonly smile: Graphics;
  readonly mouth: Graphics;
  readonly bubble: GrowingRings;
  /** The traits and palette it was drawn for. */
  look: CreatureTraits | undefined;
}

interface MagicState extends CreatureState {
  shift: number;
  counter: number;
  flap: number;
  /** Recent positions, x then y, newest first. */
  trail: number[];
  readonly rig: MagicRig;
}

/**
 * Magical creatures float, dance and doze as parts drawn once: a frame
 * turns, scales, moves and fades them; their dust is stars drawn once that
 * twinkle by scale and alpha.
 */
export class MagicalCreatureView extends AnimalView<MagicalCreatureLayout, MagicState> {
  /** Dust stars at revealed points, one every 15 px, with the distance each twinkles by. */
  private readonly dust = new Container();
  private readonly dustAt: number[] = [];
  private dustShown = -1;
  private dustColour = -1;

  constructor(stroke: Stroke) {
    super(stroke, magicalCreatureLayout);
    this.container.addChildAt(this.dust, 1);
  }

  protected makeState(shape: Graphics): MagicState {
    const root = new Container();
    const body = new Container();
    const eyesOpen = new Container();
    const torso = new Graphics();
    const rig: MagicRig = {
      root,
      shadow: new Graphics().ellipse(0, 0, 1.1, 0.3).fill({ color: 0x3a3040 }),
      trail: Array.from({ length: trailLength - 1 }, () => unitStar(0xffffff)),
      dance: Array.from({ length: danceStars }, () => unitStar(0xffffff)),
      body,
      glow: new Graphics(),
      wings: [new Graphics(), new Graphics()],
      tail: new Graphics(),
      feet: [new Graphics(), new Graphics()],
      torso,
      torsoHeld: new UnitPicture(torso),
      spots: new Graphics(),
      head: new Graphics(),
      eyesOpen,
      irises: [new Graphics(), new Graphics()],
      pupils: [new Graphics(), new Graphics()],
      eyesShut: new Graphics(),
      cheeks: new Graphics(),
      smile: new Graphics(),
      mouth: new Graphics(),
      bubble: new GrowingRings(0.05, 0xffffff, 0.1, 0.35, 1),
      look: undefined,
    };
    rig.bubble.container.position.set(0.7, -0.05);
    body.addChild(
      rig.glow,
      ...rig.wings,
      rig.tail,
      ...rig.feet,
      rig.torsoHeld.node,
      rig.spots,
      rig.head,
      eyesOpen,
      rig.eyesShut,
      rig.cheeks,
      rig.smile,
      rig.mouth,
      rig.bubble.container,
    );
    root.addChild(shape, rig.shadow, ...rig.trail, ...rig.dance, body);
    return { shape, shift: 0, counter: 0, flap: 0, trail: [], rig };
  }

  protected override shown(state: MagicState): Container {
    return state.rig.root;
  }

  protected override groundMoves(): boolean {
    return false;
  }

  protected drawGround(): void {}

  /** Dust stars for the revealed points, added as more show; each twinkles by scale and alpha. */
  private twinkle(frame: AnimalFrame): void {
    const glow = palettes[this.layout.traits.palette]!.glow;
    if (frame.revealed !== this.dustShown || glow !== this.dustColour) {
      this.dustShown = frame.revealed;
      this.dustColour = glow;
      const points = this.stroke.points;
      this.dustAt.length = 0;
      let last = -Infinity;
      let used = 0;
      for (let i = 0; i < frame.revealed; i += 1) {
        const p = points[i]!;
        if (p.distance - last < 15) continue;
        last = p.distance;
        if (used === this.dust.children.length) this.dust.addChild(unitStar(glow));
        const g = this.dust.children[used]! as Graphics;
        g.tint = glow;
        g.visible = true;
        g.position.set(p.x, p.y);
        this.dustAt.push(p.distance);
        used += 1;
      }
      for (let k = used; k < this.dust.children.length; k += 1) this.dust.children[k]!.visible = false;
    }
    for (let k = 0; k < this.dustAt.length; k += 1) {
      const w = frame.reduced ? 0.6 : 0.5 + 0.5 * Math.sin(2.2 * frame.t + 0.29 * this.dustAt[k]!);
      const g = this.dust.children[k]!;
      g.scale.set(1.6 + 1.6 * w);
      g.alpha = 0.3 + 0.4 * w;
    }
  }

  protected drawCreatures(frame: AnimalFrame): void {
    const { dt, reduced } = frame;
    const { traits, creatures } = this.layout;
    const palette = palettes[traits.palette]!;
    this.twinkle(frame);
    for (let i = 0; i < creatures.length; i += 1) {
      const creature = creatures[i]!;
      const state = this.creature(i);
      const rig = state.rig;
      const play = this.playScript(rig.root, creature.bornAt, 800, creature, frame);
      if (!play) continue;
      const { presence, s } = this.now;
      if (rig.look !== traits) {
        rig.look = traits;
        rig.torsoHeld.release(this.pictures);
        dressCreature(rig, traits, palette);
      }
      const target = creature.companion ? -play.facing * 34 : 0;
      state.shift = reduced ? target : approach(state.shift, target, 1.5, dt);
      const v = groundSpeed(this.stroke, creature, s, reduced, this.playScratch, 0, state.shift);
      const dancing = play.kind === 'dance';
      const floating = play.kind === 'float';
      const dozing = play.kind === 'doze';
      const activity = floating ? v / 26 : dancing ? 1.4 : 0;
      const S = creature.size * (0.6 + 0.4 * presence);
      state.counter += dt * (dancing ? 9 : v / (0.45 * S));
      const hop = Math.abs(Math.sin(state.counter / 2)) * clamp(activity) * (dancing ? 0.9 : 0.4);
      const squash = (hop < 0.05 ? 1 : -0.3 * hop) * clamp(activity);
      state.flap += dt * (hop > 0.05 ? 18 : 6);
      const p = sampleAt(this.stroke, Math.max(0, play.d + state.shift), this.here);
      const m = this.moisture(p.x, p.y);
      const glow = 0.6 + 0.5 * m + (dancing ? 0.4 : 0);
      let gx = 0;
      let gy = 0;
      if (floating) gx = play.facing * 0.8;
      else if (!dozing) {
        const n = Math.floor(s * (play.kind === 'look' ? 1.8 : 0.6) + creature.phase);
        gx = 0.9 * Math.sin(12.9 * n);
        gy = 0.6 * Math.cos(7.3 * n);
      }
      const lift = hop * S * 1.6;
      const y = p.y - S * 1.25 - lift;
      if (!reduced && floating) {
        state.trail.unshift(p.x, y);
        state.trail.length = Math.min(state.trail.length, trailLength * 2);
      } else state.trail.length = 0;
      // The rig sits at the creature; its shadow, trail and stars lie round it.
      rig.root.position.set(p.x, y);
      rig.root.alpha = presence;
      rig.shadow.position.set(0, p.y - y);
      rig.shadow.scale.set(S);
      rig.shadow.alpha = 0.16 * (1 - 0.4 * hop);
      for (let k = 0; k < rig.trail.length; k += 1) {
        const at = (k + 1) * 2;
        const star = rig.trail[k]!;
        star.visible = at < state.trail.length;
        if (!star.visible) continue;
        const fade = 1 - at / (trailLength * 2);
        star.tint = palette.glow;
        star.position.set(state.trail[at]! - p.x, state.trail[at + 1]! - y);
        star.scale.set(1.6 * fade);
        star.alpha = 0.6 * fade;
      }
      let rotation = floating ? play.facing * 0.1 * clamp(activity) : 0;
      let sx = 1;
      const spinning = dancing && !reduced;
      if (spinning) {
        rotation = Math.sin(4.5 * s) * 0.22;
        sx = 0.65 + 0.35 * Math.abs(Math.cos(3.2 * s));
      }
      for (let k = 0; k < danceStars; k += 1) {
        const star = rig.dance[k]!;
        star.visible = spinning;
        if (!spinning) continue;
        const angle = k * 0.63 + 2 * s;
        const r = S * (1.6 + 0.25 * k + 0.3 * ((s * 0.8 + k * 0.1) % 1));
        star.tint = palette.glow;
        star.position.set(Math.cos(angle) * r, Math.sin(angle) * r * 0.8);
        star.scale.set(1.4);
        star.alpha = 0.7;
      }
      rig.body.rotation = rotation;
      rig.body.scale.set(S * sx, S * (dozing ? 1 - (0.4 + 0.08 * Math.sin(2 * s)) * 0.3 : 1 + 0.3 * squash * -1));
      if (!rig.torsoHeld.hold(this.pictures, S, true)) this.stirring();
      const blink = dozing || (!reduced && (s + creature.phase) % 3.6 < 0.13);
      poseCreature(rig, traits, {
        glow,
        flap: reduced ? 0 : Math.sin(state.flap),
        feet: Math.sin(state.counter),
        gx,
        gy,
        blink,
        mouth: spinning ? 0.7 + 0.3 * Math.sin(8 * s) : 0,
        bubble: dozing ? 0.5 + 0.5 * Math.sin(1.8 * s) : 0,
      });
    }
    this.hideFrom(creatures.length);
  }
}

interface CreatureLooks {
  glow: number;
  flap: number;
  feet: number;
  gx: number;
  gy: number;
  blink: boolean;
  mouth: number;
  bubble: number;
}

/** Draws the parts that keep their shape, facing the viewer, centred on the body, in units of its size. */
function dressCreature(rig: MagicRig, traits: CreatureTraits, c: Palette): void {
  const glow = rig.glow.clear();
  for (const [r, alpha] of [
    [1.9, 0.08],
    [1.65, 0.1],
    [1.45, 0.12],
  ] as const)
    glow.circle(0, 0, r).fill({ color: c.glow, alpha: alpha * glowMost });
  rig.wings.forEach((wing, k) => {
    wing.clear();
    wing.visible = traits.wings;
    wing.position.set((k === 0 ? -1 : 1) * 1.35, -0.5);
    wing.ellipse(0, 0, 0.85, 1).fill({ color: c.glow, alpha: 0.75 });
  });
  const tail = rig.tail.clear();
  if (traits.curls > 0) {
    tail.moveTo(1.05, 0.6);
    const turns = traits.curls;
    for (let k = 1; k <= 24; k += 1) {
      const u = k / 24;
      const angle = u * turns * 2 * Math.PI;
      const r = 0.45 * (1 - 0.6 * u);
      tail.lineTo(1.35 + 0.45 * u + Math.cos(angle) * r, 0.5 - 0.4 * u + Math.sin(angle) * r);
    }
    tail.stroke({ color: c.body, width: 0.16, cap: 'round' });
    star(tail, 1.8, 0.1, 0.25, 0xffffff, 1);
  } else tail.circle(1.15, 0.6, 0.32 * traits.fluff).fill({ color: c.fur });
  rig.feet.forEach((foot, k) => {
    foot.clear().ellipse(0, 0, 0.3, 0.16).fill({ color: c.body });
    foot.x = (k === 0 ? -1 : 1) * 0.45;
  });
  const torso = rig.torso.clear();
  for (let k = 0; k < 20; k += 1) {
    const angle = (k / 20) * 2 * Math.PI;
    const x = Math.cos(angle) * 1.25;
    const y = Math.sin(angle) * 1.2;
    torso.moveTo(x, y).quadraticCurveTo(x * 1.12 + 0.1, y * 1.12, x * (1 + 0.12 * traits.fluff), y * (1 + 0.12 * traits.fluff));
  }
  torso.stroke({ color: c.fur, width: 0.1, cap: 'round' });
  torso.ellipse(0, 0, 1.3, 1.25).fill({ color: c.body });
  torso.ellipse(0, 0.45, 0.75, 0.6).fill({ color: c.belly });
  const spots = rig.spots.clear();
  spotPlaces.slice(0, traits.spots).forEach(([x, y]) => star(spots, x, y, 0.16, c.glow, 1));
  const head = rig.head.clear();
  for (const side of [-1, 1]) {
    const ex = side * 0.75;
    if (traits.ears === 'round') head.circle(ex, -1.05, 0.35).fill({ color: c.body });
    else if (traits.ears === 'long') ellipse(head, ex, -1.5, 0.22, 0.65, side * 0.25, c.body, 1);
    else if (traits.ears === 'pointed') head.poly([ex - 0.3, -0.9, ex + side * 0.2, -1.75, ex + 0.3, -0.85]).fill({ color: c.body });
    else for (const k of [-0.12, 0, 0.12]) line(head, ex, -1.05, ex + k + side * 0.1, -1.55, 0.1, c.fur, 1);
  }
  for (let k = 0; k < traits.horns; k += 1) {
    const hx = traits.horns === 1 ? 0 : k === 0 ? -0.4 : 0.4;
    head.poly([hx - 0.14, -1.05, hx, -1.7, hx + 0.14, -1.05]).fill({ color: 0xffffff });
    head.circle(hx, -1.7, 0.09).fill({ color: c.glow });
  }
  if (traits.antenna) {
    line(head, 0, -1.2, 0.15, -1.9, 0.06, c.accent, 1);
    head.circle(0.15, -1.95, 0.16).fill({ color: c.glow });
  }
  const eye = 0.28 * traits.eyes;
  const open = rig.eyesOpen;
  for (const old of open.removeChildren()) if (!rig.irises.includes(old as Graphics) && !rig.pupils.includes(old as Graphics)) old.destroy();
  const shut = rig.eyesShut.clear();
  for (let k = 0; k < 2; k += 1) {
    const ex = (k === 0 ? -1 : 1) * 0.45;
    const white = new Graphics().circle(ex, -0.25, eye).fill({ color: 0xffffff });
    rig.irises[k]!.clear()
      .circle(0, 0, eye * 0.7)
      .fill({ color: c.accent });
    rig.pupils[k]!.clear()
      .circle(0, 0, eye * 0.38)
      .fill({ color: inkColour });
    const glint = new Graphics().circle(ex + 0.08, -0.33, eye * 0.18).fill({ color: 0xffffff });
    open.addChild(white, rig.irises[k]!, rig.pupils[k]!, glint);
    shut
      .moveTo(ex - eye, -0.25)
      .quadraticCurveTo(ex, -0.1, ex + eye, -0.25)
      .stroke({ color: inkColour, width: 0.07, cap: 'round' });
  }
  const cheeks = rig.cheeks.clear();
  for (const side of [-1, 1]) cheeks.circle(side * 0.8, 0.1, 0.16).fill({ color: c.accent, alpha: 0.45 });
  rig.smile.clear().moveTo(-0.18, 0.15).quadraticCurveTo(0, 0.3, 0.18, 0.15).stroke({ color: inkColour, width: 0.06, cap: 'round' });
  rig.mouth.clear().ellipse(0, 0, 0.16, 1).fill({ color: c.accent });
  rig.mouth.position.set(0, 0.2);
}

/** Poses the parts for the frame's looks. */
function poseCreature(rig: MagicRig, traits: CreatureTraits, looks: CreatureLooks): void {
  rig.glow.alpha = Math.min(1, looks.glow / glowMost);
  for (let k = 0; k < 2; k += 1) {
    const side = k === 0 ? -1 : 1;
    const wing = rig.wings[k]!;
    wing.rotation = side * (0.5 + 0.35 * looks.flap);
    wing.scale.set(1, 0.45 + 0.15 * looks.flap);
    rig.feet[k]!.y = 1.15 + (side * looks.feet > 0 ? -0.08 : 0);
    const eye = 0.28 * traits.eyes;
    const ex = side * 0.45;
    rig.irises[k]!.position.set(ex + looks.gx * eye * 0.3, -0.25 + looks.gy * eye * 0.3);
    rig.pupils[k]!.position.set(ex + looks.gx * eye * 0.35, -0.25 + looks.gy * eye * 0.35);
  }
  rig.spots.alpha = Math.min(1, looks.glow);
  rig.eyesOpen.visible = !looks.blink;
  rig.eyesShut.visible = looks.blink;
  rig.mouth.visible = looks.mouth > 0;
  rig.mouth.scale.y = 0.1 + 0.12 * looks.mouth;
  rig.smile.visible = !rig.mouth.visible;
  rig.bubble.begin();
  if (looks.bubble > 0) rig.bubble.ring(0, 0, 0.1 + 0.25 * looks.bubble, 0.8);
  rig.bubble.end();
}
