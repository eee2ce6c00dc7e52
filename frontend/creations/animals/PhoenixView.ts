import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { smoothstep } from '../drawing/easing';
import type { AnimalFrame } from './AnimalView';
import { courseDistanceAt, coursePose, courseTimeAt, type CoursePose } from './course';
import { FlierView, type Flier } from './FlierView';
import { GrowingRings } from './GrowingRings';
import { PolyMesh } from './PolyMesh';
import { spineOutlineRange } from './spine';
import { phoenixLayout, phoenixLife, type PhoenixLayout, type PhoenixLife } from './phoenixLayout';

const coats = [
  { feathers: [0xffd860, 0xff9e3a, 0xe8552c, 0xc43a2c], body: 0xe0482f, chest: 0xffc94a, glow: 0xffb04a },
  { feathers: [0xfff4c8, 0xffe07a, 0xffb040, 0xf08a30], body: 0xf2a23a, chest: 0xfff0b0, glow: 0xffe28a },
];
type Coat = (typeof coats)[number];
/** Flame ribbons per bird, each in quarters of four segments. */
const ribbonCount = 3;
const quarters = 4;

/** One bird's effects between and during its lives: ribbon quarters, ash heap, ember tongues and core. */
interface FireRig {
  /** Ribbon e, quarter q at 4e + q: a line mesh of five points. */
  readonly ribbons: PolyMesh[];
  readonly heap: Container;
  readonly heapParts: Graphics[];
  readonly embers: Container;
  readonly tongues: PolyMesh;
  readonly core: Graphics;
}

/**
 * Phoenixes fly as birds drawn once; their flame ribbons are line meshes
 * laid along the path flown, and sparks, embers, ash and steam pooled
 * discs, heap and ember shapes drawn once, rings prebuilt rings.
 */
export class PhoenixView extends FlierView<PhoenixLayout> {
  private readonly pose: CoursePose = { x: 0, y: 0, heading: 0, speed: 0 };
  private readonly life: PhoenixLife = { stage: 'fly', u: 0, flown: 0 };
  private readonly fires: FireRig[] = [];
  /** Below the pooled discs: the ash heaps; above them: ribbons, ember tongues and cores, then the rings. */
  private readonly heaps = new Container();
  private readonly flames = new Container();
  private readonly rings = new GrowingRings(2, 0xffffff, 1, 130);
  private readonly riseRings = new GrowingRings(1.5, 0xfff0b0, 1, 100);
  private readonly line = new Array<number>(10).fill(0);
  private readonly edge: number[] = [];

  constructor(stroke: Stroke) {
    super(stroke, phoenixLayout);
    this.container.addChildAt(this.heaps, this.container.getChildIndex(this.sparks.container));
    this.container.addChild(this.flames, this.rings.container, this.riseRings.container);
  }

  private fireOf(i: number): FireRig {
    while (this.fires.length <= i) {
      const heapParts = [new Graphics().ellipse(0, 0, 1.8, 0.5).fill(0xffffff), new Graphics().ellipse(0, 0, 1.1, 0.3).fill(0xffffff)];
      const heap = new Container();
      heap.addChild(...heapParts);
      const embers = new Container();
      const tongues = PolyMesh.fans(3, 3);
      const core = new Graphics().circle(0, 0, 1).fill(0xfff0b0);
      embers.addChild(tongues, core);
      const ribbons = Array.from({ length: ribbonCount * quarters }, () => PolyMesh.strip(5));
      // The ribbons stream behind the birds, as the effects did.
      this.container.addChildAt(new Container({ children: ribbons }), this.container.getChildIndex(this.creatures) + 1);
      this.heaps.addChild(heap);
      this.flames.addChild(embers);
      this.fires.push({ ribbons, heap, heapParts, embers, tongues, core });
    }
    return this.fires[i]!;
  }

  protected drawCreatures(frame: AnimalFrame): void {
    const { birds, course } = this.layout;
    const { reduced, t, dt } = frame;
    const { pose, life } = this;
    this.rings.begin();
    this.riseRings.begin();
    for (const fire of this.fires) {
      fire.heap.visible = false;
      fire.embers.visible = false;
      for (const r of fire.ribbons) r.visible = false;
    }
    for (let i = 0; i < birds.length; i += 1) {
      const bird = birds[i]!;
      const f = this.flier(i, 4);
      const fire = this.fireOf(i);
      const age = frame.elapsed - bird.bornAt;
      const presence = this.presence(age, 900);
      if (!this.show(f, presence)) continue;
      const coat = coats[bird.coat]!;
      if (this.stale(f, bird.coat)) drawPhoenix(f, coat);
      const H = bird.size * (0.6 + 0.4 * presence);
      if (reduced) {
        life.stage = 'fly';
        life.u = 0;
        life.flown = 0;
      } else phoenixLife(bird.fly, Math.max(0, age) / 1000 + bird.offset, life);
      const start = courseTimeAt(course, bird.slot);
      coursePose(course, courseDistanceAt(course, start + life.flown), pose);
      const flying = life.stage === 'fly';
      f.state.wing = (f.state.wing ?? 0) + dt * bird.beat * (0.8 + 0.5 * pose.speed) * (flying ? 1 : 0.3);
      let V = 1;
      let B = 0;
      let G = 1;
      const u = life.u;
      if (!reduced && life.stage === 'blaze') [V, B, G] = [1 - smoothstep(u), smoothstep(Math.min(1, 2 * u)), 1 + 0.6 * u];
      else if (!reduced && life.stage === 'rise') {
        V = smoothstep(clamp((u - 0.45) / 0.55));
        [B, G] = [1 - V, 0.4 + 0.6 * V];
      } else if (!reduced && (life.stage === 'ash' || life.stage === 'ember')) V = 0;
      const { x, y, heading } = pose;
      if (!reduced) {
        if (flying) this.ribbons(fire, coat, start + life.flown, H, presence, t);
        else this.rebirth(fire, coat, x, y, H, presence, t, life, bird.phase);
      }
      f.root.visible = V > 0.02;
      f.root.alpha = V * presence;
      f.root.position.set(x, y - (life.stage === 'rise' ? (1 - V) * 14 : 0));
      f.root.rotation = heading;
      f.root.scale.set(H * G, (Math.cos(heading) < 0 ? -1 : 1) * H * G);
      const [farWing, tail, nearWing, burn] = f.parts as [Graphics, Graphics, Graphics, Graphics];
      const beat = reduced ? 0.6 : Math.sin(f.state.wing);
      farWing.scale.y = 0.35 + 0.65 * Math.abs(beat);
      nearWing.scale.y = 0.3 + 0.7 * Math.abs(beat);
      nearWing.rotation = -0.25 * beat;
      tail.rotation = reduced ? 0 : 0.12 * Math.sin(6 * t + bird.phase);
      burn.alpha = B;
      burn.visible = B > 0.01;
    }
    this.rings.end();
    this.riseRings.end();
    this.hideFrom(birds.length);
  }

  /** Three flame ribbons streaming back along the path flown, and sparks falling behind. */
  private ribbons(fire: FireRig, coat: Coat, time: number, H: number, presence: number, t: number): void {
    const { course } = this.layout;
    const pose = this.pose;
    const line = this.line;
    // Each ribbon is laid a quarter at a time, each quarter in its colour at its mean width and alpha.
    for (let r = 0; r < ribbonCount; r += 1) {
      const e = r - 1;
      for (let k = 0; k <= 16; k += 1) {
        coursePose(course, courseDistanceAt(course, time - 0.11 * k), pose);
        const off = e * H * (0.25 + 0.07 * k) * Math.sin(3 * t + 0.5 * k + e);
        const x = pose.x - Math.sin(pose.heading) * off;
        const y = pose.y + Math.cos(pose.heading) * off + 0.4 * k;
        const at = k % 4;
        if (at === 0 && k > 0) {
          line[8] = x;
          line[9] = y;
          const mid = k - 2;
          const q = (k - 1) >> 2;
          const mesh = fire.ribbons[r * quarters + q]!;
          mesh.visible = true;
          mesh.place(spineOutlineRange(line, 0, 4, 0.5, Math.max(0.8, H * (0.34 - 0.018 * mid)), this.edge));
          mesh.paint(coat.feathers[Math.min(3, q)]!, (1 - mid / 17) * 0.85 * presence);
        }
        line[at * 2] = x;
        line[at * 2 + 1] = y;
      }
    }
    for (let k = 1; k <= 12; k += 1) {
      coursePose(course, courseDistanceAt(course, time - 0.2 * k), pose);
      this.sparks.disc(pose.x, pose.y + 0.45 * k * k, Math.max(0.6, 0.1 * H * (1 - k / 13)), coat.feathers[0]!, 0.55 * presence);
    }
  }

  /** The blaze, the ash heap, the ember and the rising ring of a phoenix between lives. */
  private rebirth(fire: FireRig, coat: Coat, x: number, y: number, H: number, presence: number, t: number, now: PhoenixLife, phase: number): void {
    const u = now.u;
    const sparks = this.sparks;
    if (now.stage === 'blaze') {
      for (let k = 0; k < 22; k += 1) {
        const a = (k / 22) * 2 * Math.PI + phase;
        const r = H * (1 + u * (3.5 + (k % 3)));
        sparks.disc(x + Math.cos(a) * r, y + Math.sin(a) * r, Math.max(0.7, 0.12 * H * (1 - u)), coat.feathers[k % 4]!, (1 - u) * presence);
      }
      this.rings.ring(x, y, H * (1.5 + 5 * u), (1 - u) * 0.7 * presence, coat.glow);
      return;
    }
    const hy = y + 24;
    const m = this.moisture(x, y + 22);
    const grown = now.stage === 'ash' ? smoothstep(u) : now.stage === 'rise' ? 1 - u : 1;
    const ash = m > 0.3 ? 0x6f6a64 : 0x9a948c;
    const [low, high] = fire.heapParts as [Graphics, Graphics];
    fire.heap.visible = grown > 0;
    fire.heap.alpha = presence;
    low.position.set(x, hy);
    high.position.set(x, hy - 0.3 * H);
    low.scale.set(H * grown);
    high.scale.set(H * grown);
    low.tint = high.tint = ash;
    if (now.stage === 'ash') {
      for (let k = 0; k < 14; k += 1) {
        const fall = clamp(u * 1.6 - k / 20);
        sparks.disc(x + Math.sin(k * 2.3) * H * 1.5, y + fall * 24 - (1 - fall) * H * Math.cos(k), 0.9, ash, (1 - fall * 0.5) * presence);
      }
      return;
    }
    if (m > 0 && now.stage === 'ember') {
      for (let k = 0; k < 4; k += 1) {
        const f = (t * 0.4 + k / 4) % 1;
        sparks.disc(x + (k - 1.5) * 0.6 * H, hy - f * 20, 1.5 + 3 * f, 0xf4f8fa, (1 - f) * 0.4 * m * presence);
      }
    }
    const lift = now.stage === 'rise' ? 24 * clamp(u / 0.45) : 0;
    const pulse = (0.75 + 0.25 * Math.sin(4 * t + phase)) * (now.stage === 'rise' ? 1 + 1.5 * u : 1);
    const ey = hy - 0.2 * H - lift;
    for (let k = 3; k >= 1; k -= 1) sparks.disc(x, ey, 0.35 * H * pulse * (1 + 0.7 * k), coat.glow, 0.12 * presence);
    fire.embers.visible = true;
    for (let k = -1; k <= 1; k += 1) {
      const c = (k + 1) * 3;
      fire.tongues.corner(c, x + k * 0.25 * H - 0.12 * H, ey);
      fire.tongues.corner(c + 1, x + k * 0.3 * H + Math.sin(9 * t + k) * 0.1 * H, ey - 0.8 * H * pulse);
      fire.tongues.corner(c + 2, x + k * 0.25 * H + 0.12 * H, ey);
    }
    fire.tongues.paint(coat.feathers[1]!, 0.8 * presence);
    fire.core.position.set(x, ey);
    fire.core.scale.set(0.3 * H * pulse);
    fire.core.alpha = presence;
    if (now.stage === 'rise' && u > 0.4) {
      const e = (u - 0.4) / 0.6;
      this.riseRings.ring(x, y, H * (1 + 4 * e), (1 - e) * 0.8 * presence);
    }
  }
}

/** A fire bird facing +x in units of its size; parts: far wing, tail, near wing, white burn. */
function drawPhoenix(f: Flier, coat: Coat): void {
  const [farWing, tail, nearWing, burn] = f.parts as [Graphics, Graphics, Graphics, Graphics];
  const g = f.body;
  f.root.setChildIndex(farWing, 0);
  f.root.setChildIndex(tail, 1);
  for (let k = 3; k >= 1; k -= 1) g.circle(0, 0, 0.9 + 0.55 * k).fill({ color: coat.glow, alpha: 0.08 });
  const feather = (h: Graphics, a: number, len: number, colour: number, alpha = 1) => {
    h.moveTo(0, 0)
      .quadraticCurveTo(Math.cos(a - 0.2) * len * 0.6, Math.sin(a - 0.2) * len * 0.6, Math.cos(a) * len, Math.sin(a) * len)
      .quadraticCurveTo(Math.cos(a + 0.2) * len * 0.6, Math.sin(a + 0.2) * len * 0.6, 0, 0)
      .fill({ color: colour, alpha });
  };
  farWing.position.set(0.1, -0.1);
  for (let k = 0; k < 6; k += 1) feather(farWing, -1.3 - 0.22 * k, 1.9 - 0.12 * k, coat.feathers[Math.min(3, k)]!, 0.85);
  tail.position.set(-0.6, 0.05);
  for (const [a, len, c] of [
    [Math.PI - 0.25, 2.2, 1],
    [Math.PI, 2.6, 2],
    [Math.PI + 0.25, 2.1, 3],
  ] as const)
    feather(tail, a, len, coat.feathers[c]!);
  g.ellipse(0, 0, 0.95, 0.42).fill({ color: coat.body });
  g.ellipse(0.25, 0.12, 0.55, 0.26).fill({ color: coat.chest });
  nearWing.position.set(0, -0.12);
  for (let k = 0; k < 6; k += 1) feather(nearWing, -1.6 - 0.2 * k, 2.1 - 0.13 * k, coat.feathers[Math.min(3, k)]!);
  // The head sits over the wings.
  g.circle(0.95, -0.25, 0.32).fill({ color: coat.body });
  for (const k of [0, 1, 2]) feather(g, -2.2 - 0.35 * k, 0.7 - 0.1 * k, coat.feathers[k]!);
  g.poly([1.2, -0.32, 1.55, -0.18, 1.2, -0.12]).fill({ color: 0xf4c040 });
  g.circle(1.03, -0.3, 0.08).fill({ color: 0xffffff });
  g.circle(1.05, -0.3, 0.04).fill({ color: 0x3a1a10 });
  burn.ellipse(0, 0, 1.05, 0.5).fill({ color: 0xffffff, alpha: 0.85 });
  burn.circle(0.95, -0.25, 0.36).fill({ color: 0xffffff, alpha: 0.85 });
}
