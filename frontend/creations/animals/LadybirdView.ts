import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import { pointAtDistance } from '../../model/pointAtDistance';
import type { Stroke } from '../../model/Stroke';
import { strokeLength } from '../../model/strokeLength';
import { AnimalView, type AnimalFrame, type CreatureState } from './AnimalView';
import { ladybirdEase, ladybirdLayout, type Ladybird, type LadybirdLayout, type Leaf } from './ladybirdLayout';
import { bone, placeBone, shear } from './bones';
import { ellipse, line } from './shapes';
import { sampleAt } from '../../model/pointAtDistance';

const coats = [0xe0483c, 0xee7a34, 0xc23a48];
const ink = 0x2b2826;
/** Spot places on the wing cases (x along the body, y across), the first `spots` shown. */
const spotPlaces = [
  [0.1, 0.45],
  [-0.45, 0.4],
  [0.35, 0.75],
  [-0.2, 0.78],
  [-0.7, 0.2],
  [0.55, 0.2],
  [-0.75, 0.62],
] as const;

/** Leg bones' drawn length: hip to a foot at rest, in body units. */
const legLength = Math.hypot(0.6, 2.2);
const antennaLength = Math.hypot(1.5, 0.9);

/** One ladybird's parts, drawn once for its looks and then only moved. */
interface LadybirdRig {
  readonly root: Container;
  readonly legs: Graphics[];
  readonly wings: Graphics[];
  readonly cases: Container[];
  readonly antennae: Graphics[];
  /** The looks the parts were drawn for. */
  coat: number;
  spots: number;
}

interface LadybirdState extends CreatureState {
  heading: number;
  legs: number;
  readonly rig: LadybirdRig;
}

/** A leaf drawn once at its full length; it grows by scale and sways by shear. */
interface LeafPart {
  readonly g: Graphics;
  x: number;
  y: number;
  angle: number;
}

export class LadybirdView extends AnimalView<LadybirdLayout, LadybirdState> {
  /** Leaves, over the stalk. */
  private readonly leafLayer = new Container();
  /** Dew, over the leaves. */
  private readonly dew = new Graphics();
  private readonly leafParts: LeafPart[] = [];
  private leavesOf: readonly Leaf[] | null = null;

  constructor(stroke: Stroke) {
    super(stroke, ladybirdLayout);
    this.container.addChild(this.leafLayer, this.dew);
  }

  /** A flight rises with its length, up to 0.12 of the stroke. */
  override get reach(): number {
    return Math.max(super.reach, 40 + 0.12 * strokeLength(this.stroke));
  }

  protected makeState(shape: Graphics): LadybirdState {
    const root = new Container();
    ellipse(shape, 0, 0, 5, 3.2, 0, 0x2a3a22, 0.18);
    const legs: Graphics[] = [];
    for (let k = 0; k < 6; k += 1) legs.push(bone(legLength, 0.45, ink));
    const wings: Graphics[] = [];
    for (const side of [-1, 1]) {
      const w = new Graphics().ellipse(0, 0, 4.2, 1.6).fill({ color: 0xe6e8f0, alpha: 0.55 });
      w.scale.y = side;
      wings.push(w);
    }
    const cases = [new Container(), new Container()];
    const head = new Graphics().ellipse(3.3, 0, 1.5, 1.9).fill(ink);
    for (const side of [-1, 1]) head.circle(3.9, side * 0.9, 0.35).fill(0xffffff);
    const antennae = [bone(antennaLength, 0.25, ink), bone(antennaLength, 0.25, ink)];
    root.addChild(shape, ...legs, ...wings, ...cases, head, ...antennae);
    return { shape, heading: Number.NaN, legs: 0, rig: { root, legs, wings, cases, antennae, coat: -1, spots: -1 } };
  }

  protected override shown(state: LadybirdState): Container {
    return state.rig.root;
  }

  protected drawGround(g: Graphics, frame: AnimalFrame): void {
    const points = this.stroke.points;
    const shown = frame.revealed;
    for (let i = 1; i < shown; i += 1) {
      const a = points[i - 1]!;
      const b = points[i]!;
      line(g, a.x, a.y, b.x, b.y, 3 + 3 * b.pressure, 0x7bb26b, 0.92);
    }
    for (let i = 1; i < shown; i += 1) line(g, points[i - 1]!.x, points[i - 1]!.y - 0.8, points[i]!.x, points[i]!.y - 0.8, 1, 0xb4d89a, 0.75);
    const reach = shown > 0 ? points[shown - 1]!.distance : -1;
    const dew = this.dew;
    dew.clear();
    for (let d = 16; d <= reach; d += 30) {
      const p = pointAtDistance(this.stroke, d);
      const m = this.moisture(p.x, p.y);
      if (m < 0.15) continue;
      dew.circle(p.x, p.y - 2, 1 + 1.3 * m).fill({ color: 0xffffff, alpha: 0.35 + 0.4 * m });
      dew.circle(p.x - 0.4, p.y - 2.5, 0.4).fill({ color: 0xffffff, alpha: 0.9 });
    }
  }

  /** Builds the leaves when the layout's leaves change; then only grows and sways them. */
  private placeLeaves(frame: AnimalFrame): void {
    const leaves = this.layout.leaves;
    if (leaves !== this.leavesOf) {
      this.leavesOf = leaves;
      while (this.leafParts.length < leaves.length) {
        const g = new Graphics();
        this.leafLayer.addChild(g);
        this.leafParts.push({ g, x: 0, y: 0, angle: 0 });
      }
      leaves.forEach((leaf, i) => {
        const part = this.leafParts[i]!;
        const p = pointAtDistance(this.stroke, leaf.at);
        part.x = p.x;
        part.y = p.y;
        part.angle = p.angle + 1.05 * leaf.side;
        const length = leaf.length;
        part.g
          .clear()
          .moveTo(0, 0)
          .quadraticCurveTo(length * 0.5, -length * 0.32, length, 0)
          .quadraticCurveTo(length * 0.5, length * 0.32, 0, 0)
          .fill({ color: 0x8cc07a, alpha: 0.9 });
        part.g.position.set(part.x, part.y);
        part.g.rotation = part.angle;
      });
      for (let i = leaves.length; i < this.leafParts.length; i += 1) this.leafParts[i]!.g.visible = false;
    }
    const points = this.stroke.points;
    const reach = frame.revealed > 0 ? points[frame.revealed - 1]!.distance : -1;
    for (let i = 0; i < leaves.length; i += 1) {
      const leaf = leaves[i]!;
      const g = this.leafParts[i]!.g;
      const grown = clamp((reach - leaf.at) / 40);
      g.visible = grown > 0;
      if (!g.visible) continue;
      const sway = frame.reduced ? 0 : Math.sin(1.2 * frame.t + leaf.phase) * leaf.length * 0.12;
      // The tip moves across by `sway` px on a leaf `leaf.length * grown` long.
      shear(g, sway / (leaf.length * grown), grown);
    }
  }

  protected drawCreatures(frame: AnimalFrame): void {
    this.placeLeaves(frame);
    const { dt, reduced } = frame;
    const birds = this.layout.ladybirds;
    for (let i = 0; i < birds.length; i += 1) {
      const bird = birds[i]!;
      const state = this.creature(i);
      const root = state.rig.root;
      const play = this.playScript(root, bird.bornAt, 500, bird, frame, ladybirdEase);
      if (!play) continue;
      const { presence, s } = this.now;
      const p = sampleAt(this.stroke, play.d, this.here);
      const moving = play.to !== play.from;
      if (moving || Number.isNaN(state.heading)) state.heading = p.angle + (play.to < play.from ? Math.PI : 0);
      const flying = play.kind === 'fly';
      const span = Math.abs(play.to - play.from);
      const rise = flying ? Math.sin(Math.PI * play.u) * (10 + 0.12 * span) : 0;
      const wings = flying ? clamp(Math.min(6 * play.u, 6 * (1 - play.u))) * 0.8 : 0;
      if (play.kind === 'walk' && !reduced) state.legs += 12 * dt;
      const S = bird.size * (0.6 + 0.4 * presence) * (1 + 0.12 * Math.sin(Math.PI * play.u) * (flying ? 1 : 0));
      root.position.set(p.x, p.y - rise);
      root.rotation = state.heading;
      root.scale.set(S / 6, S / 6);
      state.shape.visible = rise > 0.5;
      state.shape.position.set(0, (rise * 6) / S);
      state.shape.alpha = presence;
      const antenna = reduced ? 0 : Math.sin(s * (play.kind === 'rest' ? 9 : 4) + bird.phase);
      poseLadybird(state.rig, bird, wings, state.legs, antenna, presence);
    }
    this.hideFrom(birds.length);
  }
}

/** Draws the wing cases and spots for a ladybird's coat, when they changed. */
function dressCases(rig: LadybirdRig, bird: Ladybird): void {
  if (rig.coat === bird.coat && rig.spots === bird.spots) return;
  rig.coat = bird.coat;
  rig.spots = bird.spots;
  const colour = coats[bird.coat]!;
  [-1, 1].forEach((side, c) => {
    const holder = rig.cases[c]!;
    holder.removeChildren().forEach((child) => child.destroy());
    const g = new Graphics();
    g.moveTo(3, 0)
      .arc(-0.3, 0, 3.4, 0, side * Math.PI, side < 0)
      .closePath();
    g.fill(colour).stroke({ color: ink, width: 0.35 });
    spotPlaces.slice(0, bird.spots).forEach(([x, y], k) => {
      if ((k % 2 === 0 ? 1 : -1) !== side) return;
      g.circle(x * 3.4, side * y * 3.4, 0.65).fill(ink);
    });
    holder.addChild(g);
  });
}

/** Poses a ladybird seen from above, heading +x, in units of a sixth of its size. */
function poseLadybird(rig: LadybirdRig, bird: Ladybird, wings: number, legs: number, antenna: number, a: number): void {
  dressCases(rig, bird);
  const walking = wings <= 0.3;
  for (let side = -1, k = 0; side <= 1; side += 2) {
    for (let j = 0; j < 3; j += 1, k += 1) {
      const leg = rig.legs[k]!;
      leg.visible = walking;
      if (!walking) continue;
      const step = Math.sin(legs + j * 2.1 + (side > 0 ? Math.PI : 0)) * 0.8;
      const x = 1.6 - 1.6 * j;
      placeBone(leg, legLength, x, side * 2.2, x + step + 0.6, side * 4.4);
    }
  }
  for (let c = 0; c < 2; c += 1) {
    const side = c === 0 ? -1 : 1;
    const wing = rig.wings[c]!;
    wing.visible = wings > 0;
    wing.position.set(-2.2, side * (2 + 3 * wings));
    wing.rotation = side * (0.5 + 0.6 * wings);
    rig.cases[c]!.rotation = side * wings * 0.9;
    const antennaBone = rig.antennae[c]!;
    placeBone(antennaBone, antennaLength, 4.4, side * 0.7, 5.9, side * (1.6 + 0.3 * antenna * side));
  }
  for (const child of rig.root.children) if (child !== rig.root.children[0]) child.alpha = a;
}
