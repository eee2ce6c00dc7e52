import { Container, Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { mixColour } from '../drawing/mixColour';
import type { AnimalFrame } from './AnimalView';
import { courseDistanceAt, coursePose, courseTimeAt, type CoursePose } from './course';
import { dragonBreath, dragonLayout, type DragonLayout } from './dragonLayout';
import { FlierView } from './FlierView';
import { PolyMesh } from './PolyMesh';
import { spineOnCourse, spineOutline, spineOutlineRange } from './spine';

const coats = [
  { body: 0x4fa874, dark: 0x2f7a52, belly: 0xe8c76a, wing: 0xe6b06a, bone: 0x8a5a2a },
  { body: 0xd2503f, dark: 0x9a3328, belly: 0xf0cf7a, wing: 0xefb86a, bone: 0x7a3a22 },
  { body: 0x4f86c8, dark: 0x2f5e96, belly: 0xdfe6ee, wing: 0xb4cde8, bone: 0x4a6a94 },
];
type Coat = (typeof coats)[number];
const flameRamp = [0xfff2b0, 0xffd45c, 0xff9a36, 0xe8552c, 0xb83a2a];
const widths = [0.42, 0.55, 0.72, 0.9, 0.98, 0.94, 0.86, 0.76, 0.66, 0.56, 0.46, 0.36, 0.26, 0.14];
const J = widths.length - 1;

/** A flame puff's alpha at fraction n of the flame, over ground of wetness m: wet ground dims it by up to 35 %. */
export function dragonFlameAlpha(n: number, presence: number, m: number): number {
  return (1 - 0.85 * n) * 0.55 * presence * (1 - 0.35 * m);
}

/** The spine points that carry legs, and the claws' spread. */
const legPoints = [4, 9] as const;
const clawSpread = [-0.35, 0, 0.35] as const;
/** The head's outline: (forward, across) pairs in units of the scale from spine point 0. */
/** The wing's wrist and three finger tips: (across, back) in units of the scale, across opened by the beat. */
const wingCorners = [2.4, -0.6, 5.2, 2, 4.6, 3.8, 3.2, 5.4] as const;
const headOutline = [-0.4, 0.5, 0.6, 0.48, 1.5, 0.3, 1.75, 0, 1.5, -0.3, 0.6, -0.48, -0.4, -0.5] as const;

/** One side's wing: the membrane, its outline, the arm and three finger bones. */
interface WingRig {
  readonly membrane: PolyMesh;
  readonly outline: PolyMesh;
  readonly arm: PolyMesh;
  readonly fingers: PolyMesh;
}

/** One dragon's parts: meshes whose corners follow the spine, bones laid on it and dots placed on the head. */
interface DragonRig {
  readonly shadow: PolyMesh;
  readonly wings: WingRig[];
  readonly limbs: PolyMesh;
  /** Round ends of the limbs, two a limb: discs of radius 1. */
  readonly limbEnds: Graphics[];
  readonly claws: PolyMesh;
  readonly spade: PolyMesh;
  readonly body: PolyMesh;
  readonly belly: PolyMesh;
  readonly scales: PolyMesh;
  readonly spikes: PolyMesh;
  readonly horns: PolyMesh;
  readonly head: PolyMesh;
  readonly jaw: PolyMesh;
  readonly glow: PolyMesh;
  /** Eyes, pupils and nostrils: white discs of radius 1, tinted and scaled. */
  readonly dots: Graphics[];
  /** The coat it was coloured for. */
  coat: number;
}

/** White discs of radius 1, tinted `colour`. */
function disc(colour: number): Graphics {
  const g = new Graphics().circle(0, 0, 1).fill(0xffffff);
  g.tint = colour;
  return g;
}

/**
 * Dragons fly their loop as meshes whose corners follow the spine, with
 * wings, limbs, claws and horns as line quads laid on it; flame, sparks and smoke
 * are pooled discs.
 */
export class DragonView extends FlierView<DragonLayout> {
  private readonly rigs: DragonRig[] = [];
  private readonly spine = new Array<number>(widths.length * 2).fill(0);
  private readonly edge: number[] = [];
  private readonly ring: number[] = new Array<number>(14).fill(0);
  private readonly pose: CoursePose = { x: 0, y: 0, heading: 0, speed: 0 };
  private readonly at = { x: 0, y: 0 };
  private readonly across = { x: 0, y: 0 };
  private readonly back = { x: 0, y: 0 };
  private readonly head: HeadFrame = { x: 0, y: 0, dx: 0, dy: 0, P: 0 };
  /** The undulation of the dragon being laid: its clock, rate, phase and scale. */
  private readonly wave = { d: 0, rate: 0, phase: 0, P: 0 };
  private readonly sway = (j: number): number => {
    const w = this.wave;
    return Math.sin(w.d * w.rate - j * 0.55 + w.phase) * w.P * (0.1 + 0.6 * (j / J));
  };
  private readonly still = (): number => 0;

  constructor(stroke: Stroke) {
    super(stroke, dragonLayout);
  }

  override get reach(): number {
    return 110 + 20 * 14;
  }

  protected drawCreatures(frame: AnimalFrame): void {
    const { dragons, course } = this.layout;
    const leader = dragons[0]!;
    const { reduced, t } = frame;
    const spine = this.spine;
    for (let i = 0; i < dragons.length; i += 1) {
      const dragon = dragons[i]!;
      const f = this.flier(i);
      const presence = this.presence(frame.elapsed - dragon.bornAt, 900);
      if (!this.show(f, presence)) continue;
      const rig = this.rigOf(i, f.root, dragon.coat);
      const P = dragon.size * (0.6 + 0.4 * presence);
      // Under reduced motion the leader's clock holds at 0: the second dragon keeps its place behind it.
      const d = (reduced ? 0 : (frame.elapsed - leader.bornAt) / 1000) - dragon.lag;
      const D = courseDistanceAt(course, courseTimeAt(course, dragon.slot) + d);
      const w = this.wave;
      w.d = d;
      w.rate = 2.2 * dragon.wave;
      w.phase = dragon.phase;
      w.P = P;
      spineOnCourse(course, D, 1.05 * P, reduced ? this.still : this.sway, spine);
      coursePose(course, D, this.pose);
      f.state.wing = (f.state.wing ?? 0) + frame.dt * dragon.beat * (0.8 + 0.5 * this.pose.speed) * Math.PI;
      const breath = reduced ? 0 : dragonBreath(dragon, d);
      this.poseDragon(rig, P, reduced ? 1.2 : f.state.wing, breath);
      if (breath > 0.02) this.flame(P, dragon.fire, breath, presence, t);
      if (!reduced && breath < 0.1) {
        const k = (((0.6 * t + dragon.phase) % 1) + 1) % 1;
        this.sparks.disc(spine[0]! - 3 * Math.sin(5 * k), spine[1]! - 2.5 * k * P, 1.5 + 4 * k, 0xb9b4ae, (1 - k) * 0.25 * presence);
      }
    }
    this.hideFrom(dragons.length);
  }

  private flame(P: number, fire: number, breath: number, presence: number, t: number): void {
    const spine = this.spine;
    let dx = spine[0]! - spine[2]!;
    let dy = spine[1]! - spine[3]!;
    const len = Math.hypot(dx, dy) || 1;
    dx /= len;
    dy /= len;
    const nx = -dy;
    const ny = dx;
    const mx = spine[0]! + dx * 1.75 * P;
    const my = spine[1]! + dy * 1.75 * P;
    const F = 8 * P * fire * breath;
    const m = this.moisture(mx, my);
    for (let k = 16; k >= 0; k -= 1) {
      const n = k / 16;
      const side = Math.sin(11 * t + 1.3 * k) * 0.1 * n * F + Math.sin(7 * t + 0.6 * k) * 0.06 * n * F;
      const radius = P * (0.3 + 1.1 * n) * (0.8 + 0.25 * Math.sin(14 * t + k));
      this.sparks.disc(
        mx + dx * n * F + nx * side,
        my + dy * n * F + ny * side,
        Math.max(0.1, radius),
        flameRamp[Math.min(4, Math.floor(5 * n))]!,
        dragonFlameAlpha(n, presence, m),
      );
    }
    for (let j = 0; j < 9; j += 1) {
      const f = (1.7 * t + 0.37 * j) % 1;
      const side = Math.sin(5.1 * j) * 0.25 * f * F;
      this.sparks.disc(mx + dx * 1.1 * f * F + nx * side, my + dy * 1.1 * f * F + ny * side, Math.max(0.7, 0.08 * P), 0xffd45c, (1 - f) * 0.9 * presence);
    }
  }

  /** Dragon i's rig, made on first use and coloured for its coat. */
  private rigOf(i: number, root: Container, coatIndex: number): DragonRig {
    let rig = this.rigs[i];
    if (!rig) {
      const wing = (): WingRig => ({ membrane: PolyMesh.fans(6), outline: PolyMesh.strip(7), arm: PolyMesh.fans(4), fingers: PolyMesh.fans(4, 3) });
      rig = {
        shadow: PolyMesh.strip(widths.length).paint(0x3a3a3a, 0.1),
        wings: [wing(), wing()],
        limbs: PolyMesh.fans(4, 4),
        limbEnds: Array.from({ length: 8 }, () => disc(0xffffff)),
        claws: PolyMesh.fans(4, 12),
        spade: PolyMesh.fans(4),
        body: PolyMesh.strip(widths.length),
        belly: PolyMesh.strip(widths.length),
        scales: PolyMesh.fans(4, J - 1),
        spikes: PolyMesh.fans(3, J - 1),
        horns: PolyMesh.fans(4, 2),
        head: PolyMesh.fans(7),
        jaw: PolyMesh.fans(4),
        glow: PolyMesh.fans(4).paint(0xffb04a),
        dots: [disc(0xffc23a), disc(0x2a1a12), disc(0x2a1a12), disc(0xffc23a), disc(0x2a1a12), disc(0x2a1a12)],
        coat: -1,
      };
      root.addChild(rig.shadow);
      for (const w of rig.wings) root.addChild(w.membrane, w.outline, w.arm, w.fingers);
      root.addChild(rig.limbs, ...rig.limbEnds, rig.claws, rig.spade, rig.body, rig.belly, rig.scales, rig.spikes, rig.horns, rig.head, rig.jaw, rig.glow, ...rig.dots);
      this.rigs[i] = rig;
    }
    if (rig.coat !== coatIndex) {
      rig.coat = coatIndex;
      dressDragon(rig, coats[coatIndex]!);
    }
    return rig;
  }

  /** The point at fraction k of the half-width on one side of spine point j, with the normal there, into `at` and `across`. */
  private edgeOf(j: number, side: number, k: number, P: number): void {
    const spine = this.spine;
    const a = Math.max(0, j - 1);
    const b = Math.min(J, j + 1);
    const tx = spine[a * 2]! - spine[b * 2]!;
    const ty = spine[a * 2 + 1]! - spine[b * 2 + 1]!;
    const len = Math.hypot(tx, ty);
    this.across.x = len > 0 ? -ty / len : 0;
    this.across.y = len > 0 ? tx / len : 0;
    const w = widths[j]! * P * k * side;
    this.at.x = spine[j * 2]! + this.across.x * w;
    this.at.y = spine[j * 2 + 1]! + this.across.y * w;
  }

  /** The unit vector from spine point j towards the tail, into `back`. */
  private backOf(j: number): void {
    const spine = this.spine;
    const a = Math.max(0, j - 1);
    const b = Math.min(J, j + 1);
    const tx = spine[b * 2]! - spine[a * 2]!;
    const ty = spine[b * 2 + 1]! - spine[a * 2 + 1]!;
    const len = Math.hypot(tx, ty) || 1;
    this.back.x = tx / len;
    this.back.y = ty / len;
  }

  private poseDragon(rig: DragonRig, P: number, wing: number, breath: number): void {
    const spine = this.spine;
    const edge = this.edge;
    const { at, across, back } = this;
    rig.shadow.place(spineOutline(spine, widths, 1.05 * P, edge), 6, 10);
    const o = 0.3 + 0.7 * Math.abs(Math.sin(wing));
    const ring = this.ring;
    this.backOf(3);
    const bx = back.x;
    const by = back.y;
    for (let k = 0; k < 2; k += 1) {
      const side = k === 0 ? -1 : 1;
      const w = rig.wings[k]!;
      this.edgeOf(7, side, 0.7, P);
      const trailX = at.x;
      const trailY = at.y;
      this.edgeOf(3, side, 0.8, P);
      const rx = at.x;
      const ry = at.y;
      const ax = across.x * side;
      const ay = across.y * side;
      ring[0] = rx;
      ring[1] = ry;
      for (let c = 1; c <= 4; c += 1) {
        const a = wingCorners[c * 2 - 2]!;
        const b = wingCorners[c * 2 - 1]!;
        ring[c * 2] = rx + ax * a * P * o + bx * b * P;
        ring[c * 2 + 1] = ry + ay * a * P * o + by * b * P;
      }
      ring[10] = trailX;
      ring[11] = trailY;
      w.membrane.place(ring, 0, 0, 0, 6);
      ring[12] = rx;
      ring[13] = ry;
      w.outline.place(spineOutlineRange(ring, 0, 6, 0.5, Math.max(0.8, 0.06 * P), edge));
      w.arm.line(0, rx, ry, ring[2]!, ring[3]!, Math.max(1.2, 0.16 * P));
      for (let f = 0; f < 3; f += 1) w.fingers.line(f, ring[2]!, ring[3]!, ring[4 + f * 2]!, ring[5 + f * 2]!, Math.max(0.9, 0.1 * P));
    }
    // Legs at the fore and hind body, claws at their ends.
    let limb = 0;
    for (const j of legPoints) {
      this.backOf(j);
      for (let side = -1; side <= 1; side += 2) {
        this.edgeOf(j, side, 1, P);
        const nx = across.x;
        const ny = across.y;
        const fx = at.x + nx * side * 0.75 * P + back.x * 0.3 * P;
        const fy = at.y + ny * side * 0.75 * P + back.y * 0.3 * P;
        const sx = at.x - nx * side * 0.2 * P;
        const sy = at.y - ny * side * 0.2 * P;
        rig.limbs.line(limb, sx, sy, fx, fy, 0.32 * P);
        rig.limbEnds[limb * 2]!.position.set(sx, sy);
        rig.limbEnds[limb * 2 + 1]!.position.set(fx, fy);
        rig.limbEnds[limb * 2]!.scale.set(0.16 * P);
        rig.limbEnds[limb * 2 + 1]!.scale.set(0.16 * P);
        for (let c = 0; c < 3; c += 1) {
          const spread = clawSpread[c]!;
          rig.claws.line(
            limb * 3 + c,
            fx,
            fy,
            fx + (nx * side + back.x * spread) * 0.3 * P - back.x * 0.15 * P,
            fy + (ny * side + back.y * spread) * 0.3 * P - back.y * 0.15 * P,
            Math.max(0.6, 0.08 * P),
          );
        }
        limb += 1;
      }
    }
    // The spade at the tail.
    this.backOf(J);
    {
      const tx = spine[J * 2]!;
      const ty = spine[J * 2 + 1]!;
      const nx = -back.y;
      const ny = back.x;
      rig.spade.corner(0, tx - back.x * 0.2 * P, ty - back.y * 0.2 * P);
      rig.spade.corner(1, tx + nx * 0.7 * P + back.x * 0.4 * P, ty + ny * 0.7 * P + back.y * 0.4 * P);
      rig.spade.corner(2, tx + back.x * 1.3 * P, ty + back.y * 1.3 * P);
      rig.spade.corner(3, tx - nx * 0.7 * P + back.x * 0.4 * P, ty - ny * 0.7 * P + back.y * 0.4 * P);
    }
    rig.body.place(spineOutline(spine, widths, P, edge));
    rig.belly.place(spineOutline(spine, widths, 0.55 * P, edge));
    // Scale lines across the body, as thin quads, then the dorsal spikes.
    const half = Math.max(0.5, 0.05 * P) / 2;
    for (let j = 1; j < J; j += 1) {
      this.edgeOf(j, 1, 0.75, P);
      const ax = at.x;
      const ay = at.y;
      this.edgeOf(j, -1, 0.75, P);
      const cx = at.x;
      const cy = at.y;
      let lx = cx - ax;
      let ly = cy - ay;
      const ll = Math.hypot(lx, ly) || 1;
      lx = (-ly / ll) * half;
      ly = ((cx - ax) / ll) * half;
      const q = (j - 1) * 4;
      rig.scales.corner(q, ax + lx, ay + ly);
      rig.scales.corner(q + 1, cx + lx, cy + ly);
      rig.scales.corner(q + 2, cx - lx, cy - ly);
      rig.scales.corner(q + 3, ax - lx, ay - ly);
      this.backOf(j);
      const x = spine[j * 2]!;
      const y = spine[j * 2 + 1]!;
      this.edgeOf(j, 1, 0, P);
      const nx = across.x;
      const ny = across.y;
      const sp = (j - 1) * 3;
      rig.spikes.corner(sp, x - back.x * 0.22 * P, y - back.y * 0.22 * P);
      rig.spikes.corner(sp + 1, x + back.x * 0.22 * P + nx * 0.12 * P, y + back.y * 0.22 * P + ny * 0.12 * P);
      rig.spikes.corner(sp + 2, x + back.x * 0.12 * P - nx * 0.1 * P, y + back.y * 0.12 * P - ny * 0.1 * P);
    }
    // The head, pointing from spine point 1 to 0.
    const hx = spine[0]!;
    const hy = spine[1]!;
    let dx = hx - spine[2]!;
    let dy = hy - spine[3]!;
    const len = Math.hypot(dx, dy) || 1;
    dx /= len;
    dy /= len;
    const h = this.head;
    h.x = hx;
    h.y = hy;
    h.dx = dx;
    h.dy = dy;
    h.P = P;
    for (let k = 0; k < 2; k += 1) {
      const s = k === 0 ? -1 : 1;
      rig.horns.line(k, headX(h, 0.1, 0.3 * s), headY(h, 0.1, 0.3 * s), headX(h, -1.1, 0.75 * s), headY(h, -1.1, 0.75 * s), Math.max(0.8, 0.14 * P));
    }
    for (let c = 0; c < 7; c += 1) rig.head.corner(c, headX(h, headOutline[c * 2]!, headOutline[c * 2 + 1]!), headY(h, headOutline[c * 2]!, headOutline[c * 2 + 1]!));
    const open = 0.12 + 0.2 * breath;
    headQuad(h, rig.jaw, 0.5, open * 0.4, 1.7, open);
    rig.jaw.alpha = 0.35 + 0.55 * breath;
    rig.glow.visible = breath > 0.1;
    if (rig.glow.visible) {
      headQuad(h, rig.glow, 0.8, open * 0.25, 1.65, open * 0.7);
      rig.glow.alpha = breath;
    }
    for (let k = 0; k < 2; k += 1) {
      const s = k === 0 ? -1 : 1;
      const eye = rig.dots[k * 3]!;
      const pupil = rig.dots[k * 3 + 1]!;
      const nostril = rig.dots[k * 3 + 2]!;
      const ex = headX(h, 0.45, 0.28 * s);
      const ey = headY(h, 0.45, 0.28 * s);
      eye.position.set(ex, ey);
      eye.scale.set(0.16 * P);
      pupil.position.set(ex + dx * 0.04 * P, ey + dy * 0.04 * P);
      pupil.scale.set(0.07 * P);
      nostril.position.set(headX(h, 1.5, 0.14 * s), headY(h, 1.5, 0.14 * s));
      nostril.scale.set(0.05 * P + 0.2);
    }
  }
}

/** Where a dragon's head points: spine point 0, the unit direction from point 1 and the scale. */
interface HeadFrame {
  x: number;
  y: number;
  dx: number;
  dy: number;
  P: number;
}

/** The point `f` forward and `s` across (units of the scale) from the head's spine point. */
function headX(h: HeadFrame, f: number, s: number): number {
  return h.x + h.dx * f * h.P - h.dy * s * h.P;
}

function headY(h: HeadFrame, f: number, s: number): number {
  return h.y + h.dy * f * h.P + h.dx * s * h.P;
}

/** A quad on the head, mirrored across it: (f0, ±s0) to (f1, ±s1). */
function headQuad(h: HeadFrame, mesh: PolyMesh, f0: number, s0: number, f1: number, s1: number): void {
  mesh.corner(0, headX(h, f0, s0), headY(h, f0, s0));
  mesh.corner(1, headX(h, f1, s1), headY(h, f1, s1));
  mesh.corner(2, headX(h, f1, -s1), headY(h, f1, -s1));
  mesh.corner(3, headX(h, f0, -s0), headY(h, f0, -s0));
}

/** Colours the meshes for a coat. */
function dressDragon(rig: DragonRig, coat: Coat): void {
  for (const w of rig.wings) {
    w.membrane.paint(coat.wing, 0.5);
    w.outline.paint(coat.bone, 0.7);
    w.arm.paint(coat.bone);
    w.fingers.paint(coat.bone);
  }
  rig.limbs.paint(coat.dark);
  for (const g of rig.limbEnds) g.tint = coat.dark;
  rig.claws.paint(coat.bone);
  rig.spade.paint(coat.dark);
  rig.body.paint(coat.body);
  rig.belly.paint(mixColour(coat.body, coat.belly, 0.25), 0.6);
  rig.scales.paint(coat.dark, 0.4);
  rig.spikes.paint(coat.belly);
  rig.horns.paint(coat.bone);
  rig.head.paint(coat.body);
  rig.jaw.paint(coat.dark);
}
