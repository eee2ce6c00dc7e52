import type { Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { smoothstep } from '../drawing/easing';
import type { AnimalFrame } from './AnimalView';
import { courseDistanceAt, coursePose, courseTimeAt, type CoursePose } from './course';
import { FlierView, type Flier } from './FlierView';
import { phoenixLayout, phoenixLife, type PhoenixLayout, type PhoenixLife } from './phoenixLayout';

const coats = [
  { feathers: [0xffd860, 0xff9e3a, 0xe8552c, 0xc43a2c], body: 0xe0482f, chest: 0xffc94a, glow: 0xffb04a },
  { feathers: [0xfff4c8, 0xffe07a, 0xffb040, 0xf08a30], body: 0xf2a23a, chest: 0xfff0b0, glow: 0xffe28a },
];
type Coat = (typeof coats)[number];
const pose: CoursePose = { x: 0, y: 0, heading: 0, speed: 0 };
const life: PhoenixLife = { stage: 'fly', u: 0, flown: 0 };

export class PhoenixView extends FlierView<PhoenixLayout> {
  constructor(stroke: Stroke) {
    super(stroke, phoenixLayout);
  }

  protected drawCreatures(frame: AnimalFrame): void {
    const { birds, course } = this.layout;
    const { reduced, t, dt } = frame;
    birds.forEach((bird, i) => {
      const f = this.flier(i, 4);
      const age = frame.elapsed - bird.bornAt;
      const presence = this.presence(age, 900);
      if (!this.show(f, presence)) return;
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
      const fx = this.effects();
      if (!reduced) {
        if (flying) this.ribbons(fx, coat, start + life.flown, H, presence, t);
        else this.rebirth(fx, coat, x, y, H, presence, t, life, bird.phase);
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
    });
    this.hideFrom(birds.length);
  }

  /** Three flame ribbons streaming back along the path flown, and sparks falling behind. */
  private ribbons(g: Graphics, coat: Coat, time: number, H: number, presence: number, t: number): void {
    const { course } = this.layout;
    // Each ribbon is stroked a quarter at a time, each quarter in its colour at its mean width and alpha.
    for (const e of [-1, 0, 1]) {
      for (let k = 0; k <= 16; k += 1) {
        coursePose(course, courseDistanceAt(course, time - 0.11 * k), pose);
        const off = e * H * (0.25 + 0.07 * k) * Math.sin(3 * t + 0.5 * k + e);
        const x = pose.x - Math.sin(pose.heading) * off;
        const y = pose.y + Math.cos(pose.heading) * off + 0.4 * k;
        if (k === 0) g.moveTo(x, y);
        else g.lineTo(x, y);
        if (k % 4 === 0 && k > 0) {
          const mid = k - 2;
          g.stroke({
            color: coat.feathers[Math.min(3, Math.floor((k - 1) / 4))]!,
            width: Math.max(0.8, H * (0.34 - 0.018 * mid)),
            alpha: (1 - mid / 17) * 0.85 * presence,
            cap: 'round',
            join: 'round',
          });
          if (k < 16) g.moveTo(x, y);
        }
      }
    }
    for (let k = 1; k <= 12; k += 1) {
      coursePose(course, courseDistanceAt(course, time - 0.2 * k), pose);
      g.circle(pose.x, pose.y + 0.45 * k * k, Math.max(0.6, 0.1 * H * (1 - k / 13)));
    }
    g.fill({ color: coat.feathers[0]!, alpha: 0.55 * presence });
  }

  /** The blaze, the ash heap, the ember and the rising ring of a phoenix between lives. */
  private rebirth(g: Graphics, coat: Coat, x: number, y: number, H: number, presence: number, t: number, now: PhoenixLife, phase: number): void {
    const u = now.u;
    if (now.stage === 'blaze') {
      for (let k = 0; k < 22; k += 1) {
        const a = (k / 22) * 2 * Math.PI + phase;
        const r = H * (1 + u * (3.5 + (k % 3)));
        g.circle(x + Math.cos(a) * r, y + Math.sin(a) * r, Math.max(0.7, 0.12 * H * (1 - u))).fill({ color: coat.feathers[k % 4]!, alpha: (1 - u) * presence });
      }
      g.circle(x, y, H * (1.5 + 5 * u)).stroke({ color: coat.glow, width: 2, alpha: (1 - u) * 0.7 * presence });
      return;
    }
    const hy = y + 24;
    const m = this.moisture(x, y + 22);
    const grown = now.stage === 'ash' ? smoothstep(u) : now.stage === 'rise' ? 1 - u : 1;
    const ash = m > 0.3 ? 0x6f6a64 : 0x9a948c;
    g.ellipse(x, hy, 1.8 * H * grown, 0.5 * H * grown).fill({ color: ash, alpha: presence });
    g.ellipse(x, hy - 0.3 * H, 1.1 * H * grown, 0.3 * H * grown).fill({ color: ash, alpha: presence });
    if (now.stage === 'ash') {
      for (let k = 0; k < 14; k += 1) {
        const fall = clamp(u * 1.6 - k / 20);
        g.circle(x + Math.sin(k * 2.3) * H * 1.5, y + fall * 24 - (1 - fall) * H * Math.cos(k), 0.9).fill({ color: ash, alpha: (1 - fall * 0.5) * presence });
      }
      return;
    }
    if (m > 0 && now.stage === 'ember') {
      for (let k = 0; k < 4; k += 1) {
        const f = (t * 0.4 + k / 4) % 1;
        g.circle(x + (k - 1.5) * 0.6 * H, hy - f * 20, 1.5 + 3 * f).fill({ color: 0xf4f8fa, alpha: (1 - f) * 0.4 * m * presence });
      }
    }
    const lift = now.stage === 'rise' ? 24 * clamp(u / 0.45) : 0;
    const pulse = (0.75 + 0.25 * Math.sin(4 * t + phase)) * (now.stage === 'rise' ? 1 + 1.5 * u : 1);
    const ey = hy - 0.2 * H - lift;
    for (let k = 3; k >= 1; k -= 1) g.circle(x, ey, 0.35 * H * pulse * (1 + 0.7 * k)).fill({ color: coat.glow, alpha: 0.12 * presence });
    for (let k = -1; k <= 1; k += 1)
      g.poly([x + k * 0.25 * H - 0.12 * H, ey, x + k * 0.3 * H + Math.sin(9 * t + k) * 0.1 * H, ey - 0.8 * H * pulse, x + k * 0.25 * H + 0.12 * H, ey]).fill({
        color: coat.feathers[1]!,
        alpha: 0.8 * presence,
      });
    g.circle(x, ey, 0.3 * H * pulse).fill({ color: 0xfff0b0, alpha: presence });
    if (now.stage === 'rise' && u > 0.4) {
      const e = (u - 0.4) / 0.6;
      g.circle(x, y, H * (1 + 4 * e)).stroke({ color: 0xfff0b0, width: 1.5, alpha: (1 - e) * 0.8 * presence });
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
