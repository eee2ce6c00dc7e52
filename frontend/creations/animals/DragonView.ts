import type { Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { mixColour } from '../drawing/mixColour';
import type { AnimalFrame } from './AnimalView';
import { courseDistanceAt, coursePose, courseTimeAt, type CoursePose } from './course';
import { dragonBreath, dragonLayout, type DragonLayout } from './dragonLayout';
import { FlierView } from './FlierView';
import { line } from './shapes';
import { spineNormal, spineOnCourse, spineOutline } from './spine';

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

const spine = new Array<number>(widths.length * 2).fill(0);
const edge: number[] = [];
const pose: CoursePose = { x: 0, y: 0, heading: 0, speed: 0 };

export class DragonView extends FlierView<DragonLayout> {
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
    dragons.forEach((dragon, i) => {
      const f = this.flier(i);
      const presence = this.presence(frame.elapsed - dragon.bornAt, 900);
      f.body.clear();
      if (!this.show(f, presence)) return;
      const P = dragon.size * (0.6 + 0.4 * presence);
      // Under reduced motion the leader's clock holds at 0: the second dragon keeps its place behind it.
      const d = (reduced ? 0 : (frame.elapsed - leader.bornAt) / 1000) - dragon.lag;
      const D = courseDistanceAt(course, courseTimeAt(course, dragon.slot) + d);
      const a = 2.2 * dragon.wave;
      spineOnCourse(course, D, 1.05 * P, (j) => (reduced ? 0 : Math.sin(d * a - j * 0.55 + dragon.phase) * P * (0.1 + 0.6 * (j / J))), spine);
      coursePose(course, D, pose);
      f.state.wing = (f.state.wing ?? 0) + frame.dt * dragon.beat * (0.8 + 0.5 * pose.speed) * Math.PI;
      const breath = reduced ? 0 : dragonBreath(dragon, d);
      drawDragon(f.body, coats[dragon.coat]!, P, reduced ? 1.2 : f.state.wing, breath);
      const fx = this.effects();
      if (breath > 0.02) this.flame(fx, P, dragon.fire, breath, presence, t);
      if (!reduced && breath < 0.1) {
        const k = (((0.6 * t + dragon.phase) % 1) + 1) % 1;
        fx.circle(spine[0]! - 3 * Math.sin(5 * k), spine[1]! - 2.5 * k * P, 1.5 + 4 * k).fill({ color: 0xb9b4ae, alpha: (1 - k) * 0.25 * presence });
      }
    });
    this.hideFrom(dragons.length);
  }

  private flame(g: Graphics, P: number, fire: number, breath: number, presence: number, t: number): void {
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
      g.circle(mx + dx * n * F + nx * side, my + dy * n * F + ny * side, Math.max(0.1, radius));
      g.fill({ color: flameRamp[Math.min(4, Math.floor(5 * n))]!, alpha: dragonFlameAlpha(n, presence, m) });
    }
    for (let j = 0; j < 9; j += 1) {
      const f = (1.7 * t + 0.37 * j) % 1;
      const side = Math.sin(5.1 * j) * 0.25 * f * F;
      g.circle(mx + dx * 1.1 * f * F + nx * side, my + dy * 1.1 * f * F + ny * side, Math.max(0.7, 0.08 * P));
      g.fill({ color: 0xffd45c, alpha: (1 - f) * 0.9 * presence });
    }
  }
}

/** The point at fraction k of the half-width on one side of spine point j. */
function edgeOf(j: number, side: number, k: number, P: number): [number, number] {
  const [nx, ny] = spineNormal(spine, j);
  const w = widths[j]! * P * k * side;
  return [spine[j * 2]! + nx * w, spine[j * 2 + 1]! + ny * w];
}

/** The unit vector from spine point j towards the tail. */
function backOf(j: number): [number, number] {
  const a = Math.max(0, j - 1);
  const b = Math.min(J, j + 1);
  const tx = spine[b * 2]! - spine[a * 2]!;
  const ty = spine[b * 2 + 1]! - spine[a * 2 + 1]!;
  const len = Math.hypot(tx, ty) || 1;
  return [tx / len, ty / len];
}

function drawDragon(g: Graphics, coat: Coat, P: number, wing: number, breath: number): void {
  spineOutline(spine, widths, 1.05 * P, edge);
  for (let k = 0; k < edge.length; k += 2) {
    edge[k] = edge[k]! + 6;
    edge[k + 1] = edge[k + 1]! + 10;
  }
  g.poly(edge.slice()).fill({ color: 0x3a3a3a, alpha: 0.1 });
  const o = 0.3 + 0.7 * Math.abs(Math.sin(wing));
  for (const side of [-1, 1]) {
    const [rx, ry] = edgeOf(3, side, 0.8, P);
    const [nx, ny] = spineNormal(spine, 3);
    const ax = nx * side;
    const ay = ny * side;
    const [bx, by] = backOf(3);
    const point = (across: number, back: number): [number, number] => [rx + ax * across * P * o + bx * back * P, ry + ay * across * P * o + by * back * P];
    const wrist = point(2.4, -0.6);
    const tips = [point(5.2, 2), point(4.6, 3.8), point(3.2, 5.4)];
    const trailing = edgeOf(7, side, 0.7, P);
    const membrane = [rx, ry, ...wrist, ...tips[0]!, ...tips[1]!, ...tips[2]!, ...trailing];
    g.poly(membrane).fill({ color: coat.wing, alpha: 0.5 });
    g.poly(membrane).stroke({ color: coat.bone, width: Math.max(0.8, 0.06 * P), alpha: 0.7, join: 'round' });
    line(g, rx, ry, wrist[0], wrist[1], Math.max(1.2, 0.16 * P), coat.bone, 1);
    for (const tip of tips) g.moveTo(wrist[0], wrist[1]).lineTo(tip[0], tip[1]);
    g.stroke({ color: coat.bone, width: Math.max(0.9, 0.1 * P), cap: 'round' });
  }
  // Legs at the fore and hind body, claws at their ends: the limbs in one stroke, the claws in another.
  const claws: number[] = [];
  for (const j of [4, 9]) {
    for (const side of [-1, 1]) {
      const [ex, ey] = edgeOf(j, side, 1, P);
      const [nx, ny] = spineNormal(spine, j);
      const [bx, by] = backOf(j);
      const fx = ex + nx * side * 0.75 * P + bx * 0.3 * P;
      const fy = ey + ny * side * 0.75 * P + by * 0.3 * P;
      g.moveTo(ex - nx * side * 0.2 * P, ey - ny * side * 0.2 * P).lineTo(fx, fy);
      for (const c of [-0.35, 0, 0.35]) claws.push(fx, fy, fx + (nx * side + bx * c) * 0.3 * P - bx * 0.15 * P, fy + (ny * side + by * c) * 0.3 * P - by * 0.15 * P);
    }
  }
  g.stroke({ color: coat.dark, width: 0.32 * P, cap: 'round' });
  for (let k = 0; k < claws.length; k += 4) g.moveTo(claws[k]!, claws[k + 1]!).lineTo(claws[k + 2]!, claws[k + 3]!);
  g.stroke({ color: coat.bone, width: Math.max(0.6, 0.08 * P), cap: 'round' });
  // The spade at the tail.
  {
    const [bx, by] = backOf(J);
    const tx = spine[J * 2]!;
    const ty = spine[J * 2 + 1]!;
    const nx = -by;
    const ny = bx;
    g.poly([
      tx - bx * 0.2 * P,
      ty - by * 0.2 * P,
      tx + nx * 0.7 * P + bx * 0.4 * P,
      ty + ny * 0.7 * P + by * 0.4 * P,
      tx + bx * 1.3 * P,
      ty + by * 1.3 * P,
      tx - nx * 0.7 * P + bx * 0.4 * P,
      ty - ny * 0.7 * P + by * 0.4 * P,
    ]).fill({ color: coat.dark });
  }
  g.poly(spineOutline(spine, widths, P, edge).slice()).fill({ color: coat.body });
  g.poly(spineOutline(spine, widths, 0.55 * P, edge).slice()).fill({ color: mixColour(coat.body, coat.belly, 0.25), alpha: 0.6 });
  // Scale lines across the body, then the dorsal spikes, each set in one call.
  for (let j = 1; j < J; j += 1) {
    const [ax, ay] = edgeOf(j, 1, 0.75, P);
    const [cx, cy] = edgeOf(j, -1, 0.75, P);
    g.moveTo(ax, ay).lineTo(cx, cy);
  }
  g.stroke({ color: coat.dark, width: Math.max(0.5, 0.05 * P), alpha: 0.4 });
  for (let j = 1; j < J; j += 1) {
    const [bx, by] = backOf(j);
    const x = spine[j * 2]!;
    const y = spine[j * 2 + 1]!;
    const [nx, ny] = spineNormal(spine, j);
    g.moveTo(x - bx * 0.22 * P, y - by * 0.22 * P)
      .lineTo(x + bx * 0.22 * P + nx * 0.12 * P, y + by * 0.22 * P + ny * 0.12 * P)
      .lineTo(x + bx * 0.12 * P - nx * 0.1 * P, y + by * 0.12 * P - ny * 0.1 * P)
      .closePath();
  }
  g.fill({ color: coat.belly });
  // The head, pointing from spine point 1 to 0.
  const hx = spine[0]!;
  const hy = spine[1]!;
  let dx = hx - spine[2]!;
  let dy = hy - spine[3]!;
  const len = Math.hypot(dx, dy) || 1;
  dx /= len;
  dy /= len;
  const nx = -dy;
  const ny = dx;
  const pt = (f: number, s: number): [number, number] => [hx + dx * f * P + nx * s * P, hy + dy * f * P + ny * s * P];
  for (const s of [-1, 1]) {
    const [ax, ay] = pt(0.1, 0.3 * s);
    const [bx, by] = pt(-1.1, 0.75 * s);
    g.moveTo(ax, ay).lineTo(bx, by);
  }
  g.stroke({ color: coat.bone, width: Math.max(0.8, 0.14 * P), cap: 'round' });
  const head = [...pt(-0.4, 0.5), ...pt(0.6, 0.48), ...pt(1.5, 0.3), ...pt(1.75, 0), ...pt(1.5, -0.3), ...pt(0.6, -0.48), ...pt(-0.4, -0.5)];
  g.poly(head).fill({ color: coat.body });
  const open = 0.12 + 0.2 * breath;
  g.poly([...pt(0.5, open * 0.4), ...pt(1.7, open), ...pt(1.7, -open), ...pt(0.5, -open * 0.4)]).fill({ color: coat.dark, alpha: 0.35 + 0.55 * breath });
  if (breath > 0.1) g.poly([...pt(0.8, open * 0.25), ...pt(1.65, open * 0.7), ...pt(1.65, -open * 0.7), ...pt(0.8, -open * 0.25)]).fill({ color: 0xffb04a, alpha: breath });
  for (const s of [-1, 1]) {
    const [ex, ey] = pt(0.45, 0.28 * s);
    g.circle(ex, ey, 0.16 * P).fill({ color: 0xffc23a });
    g.circle(ex + dx * 0.04 * P, ey + dy * 0.04 * P, 0.07 * P).fill({ color: 0x2a1a12 });
    const [qx, qy] = pt(1.5, 0.14 * s);
    g.circle(qx, qy, 0.05 * P + 0.2).fill({ color: 0x2a1a12 });
  }
}
