import { Container, Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { mixColour } from '../drawing/mixColour';
import type { AnimalFrame } from './AnimalView';
import { courseDistanceAt, coursePose, courseTimeAt, type CoursePose } from './course';
import { FlierView } from './FlierView';
import { GrowingRings } from './GrowingRings';
import { drawTrail } from './motion';
import { PolyMesh } from './PolyMesh';
import { wrap } from './script';
import { spineHeadingAt, spineNormalAt, spineOnCourse, spineOutline, spineOutlineRange } from './spine';
import { calfSide, whaleBlows, whaleDive, whaleLayout, type Whale, type WhaleLayout } from './whaleLayout';

const widths = [0.3, 0.58, 0.82, 0.98, 1.05, 1.05, 0.98, 0.85, 0.7, 0.54, 0.4, 0.3];
const J = widths.length - 1;
const deep = 0x3d607a;
/** Seconds a blow's spray lasts, and its ring. */
const blowSeconds = 2.4;
const ringSeconds = 1.4;
const ripples = 8;
/** Pale spots: spine point, side (of the half-width) and radius, in units of the scale. */
const spots = [
  [3, 0.55, 0.12],
  [5, -0.6, 0.1],
  [6, 0.5, 0.09],
  [8, -0.4, 0.08],
  [4, -0.2, 0.07],
] as const;

/** One whale's shapes: its ripples drawn once, meshes that bend with its spine and dots placed on it. */
interface WhaleRig {
  readonly shadow: PolyMesh;
  readonly flukes: PolyMesh;
  readonly flippers: PolyMesh;
  readonly body: PolyMesh;
  readonly belly: PolyMesh;
  readonly ridge: PolyMesh;
  /** The spots, then the blowhole and two eyes: white discs of radius 1, tinted and scaled. */
  readonly dots: Graphics[];
  readonly ripples: Container;
  /** The size the ripples were drawn for. */
  rippleSize: number;
}

/**
 * Whales swim their loop in a wake painted wide enough to hold it, as
 * meshes whose corners follow the spine; a dive only tints and fades them,
 * ripples are ellipses drawn once and moved beneath it, the spray pooled discs and the
 * blow's ring a prebuilt ring scaled and faded.
 */
export class WhaleView extends FlierView<WhaleLayout> {
  private readonly rigs: WhaleRig[] = [];
  private readonly spine = new Array<number>(widths.length * 2).fill(0);
  private readonly edge: number[] = [];
  /** The tail's direction, reused each frame. */
  private readonly tailward = { x: 0, y: 0 };
  private readonly pose: CoursePose = { x: 0, y: 0, heading: 0, speed: 0 };
  private readonly normal = { x: 0, y: 0 };
  private readonly rings = new GrowingRings(1, 0xf2f9fc, 3, 3 + 1.2 * 17 * ringSeconds);
  /** The undulation of the whale being laid: its clock, wave, phase, scale and offset to the side. */
  private readonly wave = { s: 0, rate: 0, phase: 0, S: 0, side: 0 };
  private readonly sway = (j: number): number => {
    const w = this.wave;
    return w.side + Math.sin(w.s * w.rate - j * 0.5 + w.phase) * w.S * (0.04 + 0.5 * (j / J) ** 2);
  };
  private readonly still = (): number => this.wave.side;

  constructor(stroke: Stroke) {
    super(stroke, whaleLayout);
    this.container.addChild(this.rings.container);
  }

  override get reach(): number {
    return 260;
  }

  protected override drawGround(g: Graphics, frame: AnimalFrame): void {
    drawTrail(g, this.stroke.points, frame.revealed, deep, this.layout.wakeWidth, 0.09);
  }

  protected drawCreatures(frame: AnimalFrame): void {
    const { whales, course } = this.layout;
    const leader = whales[0]!;
    const { reduced } = frame;
    const spine = this.spine;
    this.rings.begin();
    for (let i = 0; i < whales.length; i += 1) {
      const whale = whales[i]!;
      const f = this.flier(i);
      const rig = this.rigOf(i, f.root);
      const presence = this.presence(frame.elapsed - whale.bornAt, 900);
      rig.ripples.visible = false;
      if (!this.show(f, presence)) continue;
      const S = whale.size * (0.6 + 0.4 * presence);
      const lead = whale.calf ? leader : whale;
      const clock = reduced ? 0 : Math.max(0, (frame.elapsed - lead.bornAt) / 1000 - (whale.calf ? 0.8 : 0));
      let D = courseDistanceAt(course, courseTimeAt(course, lead.slot) + clock);
      if (whale.calf) D -= 3.6 * leader.size;
      const side = whale.calf ? calfSide * leader.size : 0;
      const own = reduced ? 0 : Math.max(0, (frame.elapsed - whale.bornAt) / 1000);
      const w = this.wave;
      w.s = own;
      w.rate = whale.wave;
      w.phase = whale.phase;
      w.S = S;
      w.side = side;
      spineOnCourse(course, D, 0.95 * S, reduced ? this.still : this.sway, spine);
      const q = wrap(clock + 3 * lead.phase, lead.cycle) / lead.cycle;
      const dive = reduced ? 0 : whaleDive(q);
      this.poseWhale(rig, S, dive, own, whale, reduced);
      f.root.alpha = presence * (1 - 0.62 * dive);
      if (reduced) continue;
      // The whale's own alpha already holds its presence and the dive's fading.
      this.placeRipples(rig, whale, S, D, side, (1 - dive) / (1 - 0.62 * dive));
      const m = this.moisture(spine[4]!, spine[5]!);
      for (const [at, strength] of whaleBlows) {
        const age = wrap(q - at, 1) * lead.cycle;
        if (age >= blowSeconds) continue;
        const k = age / blowSeconds;
        const height = (14 + 1.7 * S) * strength * (1 + 0.4 * m) * (whale.calf ? 0.6 : 1);
        for (let p = 0; p < 7; p += 1) {
          const rise = Math.min(1, k * 2.2) * height * (0.55 + 0.45 * Math.sin((p / 6) * Math.PI));
          const spread = (p - 3) * 0.9 * k * height * 0.12;
          this.sparks.disc(spine[4]! + spread, spine[5]! - rise, (1.2 + 2.2 * k) * (whale.calf ? 0.6 : 1) * (0.6 + 0.1 * p), 0xf2f9fc, (1 - k) * 0.8 * presence);
        }
        if (age < ringSeconds) this.rings.ring(spine[4]!, spine[5]!, 3 + 1.2 * S * age, (1 - age / ringSeconds) * 0.6 * presence);
      }
    }
    this.rings.end();
    this.hideFrom(whales.length);
  }

  private rigOf(i: number, root: Container): WhaleRig {
    const known = this.rigs[i];
    if (known) return known;
    const dot = (colour: number, alpha = 1) => {
      const g = new Graphics().circle(0, 0, 1).fill(0xffffff);
      g.tint = colour;
      g.alpha = alpha;
      return g;
    };
    const rig: WhaleRig = {
      shadow: PolyMesh.strip(widths.length).paint(0x2f5870, 0.25),
      flukes: PolyMesh.fans(3, 2),
      flippers: PolyMesh.fans(3, 2),
      body: PolyMesh.strip(widths.length),
      belly: PolyMesh.strip(widths.length),
      ridge: PolyMesh.strip(J - 1),
      dots: [...spots.map(() => dot(0xdfe9f2, 0.8)), dot(0x3a4a58), dot(0x24303a), dot(0x24303a)],
      ripples: new Container(),
      rippleSize: -1,
    };
    root.addChild(rig.ripples, rig.shadow, rig.flukes, rig.flippers, rig.body, rig.belly, rig.ridge, ...rig.dots);
    this.rigs[i] = rig;
    return rig;
  }

  /** Lays the rig on the spine as it is now, coloured by the dive. */
  private poseWhale(rig: WhaleRig, S: number, dive: number, s: number, whale: Whale, reduced: boolean): void {
    const spine = this.spine;
    const edge = this.edge;
    const tone = 0.6 * dive;
    rig.shadow.place(spineOutline(spine, widths, 1.1 * S, edge), 4, 7);
    // Flukes at the tail, swaying.
    const tx = spine[J * 2]!;
    const ty = spine[J * 2 + 1]!;
    const { x: bx, y: by } = spineHeadingAt(spine, J, this.tailward);
    const sway = reduced ? 0 : 0.35 * Math.sin(s * whale.wave * 1.3 + whale.phase);
    for (let side = -1; side <= 1; side += 2) {
      const a = side * 1.15 + sway;
      const cx = Math.cos(a) * bx - Math.sin(a) * by;
      const cy = Math.sin(a) * bx + Math.cos(a) * by;
      const k = side < 0 ? 0 : 3;
      rig.flukes.corner(k, tx - bx * 0.3 * S, ty - by * 0.3 * S);
      rig.flukes.corner(k + 1, tx + cx * 2.2 * S + bx * 0.6 * S, ty + cy * 2.2 * S + by * 0.6 * S);
      rig.flukes.corner(k + 2, tx + bx * 0.6 * S, ty + by * 0.6 * S);
    }
    rig.flukes.tint = mixColour(0x6c88a0, deep, tone);
    const paddle = reduced ? 0.4 : 0.4 + 0.4 * Math.sin(s * 1.6 + whale.phase);
    const { x: nx, y: ny } = spineNormalAt(spine, 3, this.normal);
    let fx = spine[4]! - spine[8]!;
    let fy = spine[5]! - spine[9]!;
    const fl = Math.hypot(fx, fy) || 1;
    fx /= fl;
    fy /= fl;
    for (let side = -1; side <= 1; side += 2) {
      const ex = spine[6]! + nx * side * 0.9 * S;
      const ey = spine[7]! + ny * side * 0.9 * S;
      const k = side < 0 ? 0 : 3;
      rig.flippers.corner(k, ex + fx * 0.5 * S, ey + fy * 0.5 * S);
      rig.flippers.corner(k + 1, ex + nx * side * (1.4 + 0.4 * paddle) * S - fx * (1.2 - paddle) * S, ey + ny * side * (1.4 + 0.4 * paddle) * S - fy * (1.2 - paddle) * S);
      rig.flippers.corner(k + 2, ex - fx * 0.6 * S, ey - fy * 0.6 * S);
    }
    rig.flippers.tint = mixColour(0xdfe9f2, deep, tone);
    rig.body.place(spineOutline(spine, widths, S, edge));
    rig.body.tint = rig.flukes.tint;
    rig.belly.place(spineOutline(spine, widths, 0.55 * S, edge));
    rig.belly.paint(mixColour(0x8ba6ba, deep, tone), 0.8);
    // The back ridge, from spine point 1 to J - 1.
    rig.ridge.place(spineOutlineRange(spine, 1, J - 1, 0.5, Math.max(0.8, 0.12 * S), edge));
    rig.ridge.paint(mixColour(0x58748c, deep, tone), 0.8);
    for (let k = 0; k < spots.length; k += 1) {
      const [j, side, r] = spots[k]!;
      const n = spineNormalAt(spine, j, this.normal);
      const dot = rig.dots[k]!;
      dot.position.set(spine[j * 2]! + n.x * side * widths[j]! * S, spine[j * 2 + 1]! + n.y * side * widths[j]! * S);
      dot.scale.set(r * S);
      dot.tint = rig.flippers.tint;
    }
    const hole = rig.dots[spots.length]!;
    hole.position.set(spine[4]!, spine[5]!);
    hole.scale.set(0.14 * S, 0.09 * S);
    const n = spineNormalAt(spine, 1, this.normal);
    for (let side = -1; side <= 1; side += 2) {
      const eye = rig.dots[spots.length + (side < 0 ? 1 : 2)]!;
      eye.position.set(spine[2]! + n.x * side * 0.42 * S, spine[3]! + n.y * side * 0.42 * S);
      eye.scale.set(Math.max(0.7, 0.07 * S));
    }
  }

  /** Eight ripples trailing behind the tail along the loop, fading with the dive. */
  private placeRipples(rig: WhaleRig, whale: Whale, S: number, D: number, side: number, alpha: number): void {
    const { course } = this.layout;
    if (rig.rippleSize !== whale.size) {
      rig.rippleSize = whale.size;
      for (const old of rig.ripples.removeChildren()) old.destroy();
      for (let k = 1; k <= ripples; k += 1) {
        const g = new Graphics().ellipse(0, 0, whale.size * (0.5 + 0.12 * k), whale.size * (0.25 + 0.05 * k)).stroke({ color: 0xffffff, width: 1 });
        g.alpha = 1 - k / 9;
        rig.ripples.addChild(g);
      }
    }
    rig.ripples.visible = true;
    rig.ripples.alpha = 0.5 * alpha;
    const pose = this.pose;
    for (let k = 1; k <= ripples; k += 1) {
      coursePose(course, D - (J + 1.5 * k) * 0.95 * S, pose);
      const g = rig.ripples.children[k - 1]!;
      g.position.set(pose.x - Math.sin(pose.heading) * side, pose.y + Math.cos(pose.heading) * side);
      g.scale.set(S / whale.size);
    }
  }
}
