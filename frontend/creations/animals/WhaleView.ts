import type { Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { mixColour } from '../drawing/mixColour';
import type { AnimalFrame } from './AnimalView';
import { courseDistanceAt, coursePose, courseTimeAt, type CoursePose } from './course';
import { FlierView } from './FlierView';
import { drawTrail } from './motion';
import { wrap } from './script';
import { line } from './shapes';
import { spineNormal, spineOnCourse, spineOutline } from './spine';
import { whaleBlows, whaleDive, whaleLayout, type Whale, type WhaleLayout } from './whaleLayout';

const widths = [0.3, 0.58, 0.82, 0.98, 1.05, 1.05, 0.98, 0.85, 0.7, 0.54, 0.4, 0.3];
const J = widths.length - 1;
const deep = 0x3d607a;
const spine = new Array<number>(widths.length * 2).fill(0);
const edge: number[] = [];
const pose: CoursePose = { x: 0, y: 0, heading: 0, speed: 0 };
/** Seconds a blow's spray lasts, and its ring. */
const blowSeconds = 2.4;
const ringSeconds = 1.4;

export class WhaleView extends FlierView<WhaleLayout> {
  constructor(stroke: Stroke) {
    super(stroke, whaleLayout);
  }

  override get reach(): number {
    return 260;
  }

  protected override drawGround(g: Graphics, frame: AnimalFrame): void {
    drawTrail(g, this.stroke.points, frame.revealed, deep, 52, 0.09);
  }

  protected drawCreatures(frame: AnimalFrame): void {
    const { whales, course } = this.layout;
    const leader = whales[0]!;
    const { reduced } = frame;
    whales.forEach((whale, i) => {
      const f = this.flier(i);
      f.body.clear();
      const presence = this.presence(frame.elapsed - whale.bornAt, 900);
      if (!this.show(f, presence)) return;
      const S = whale.size * (0.6 + 0.4 * presence);
      const lead = whale.calf ? leader : whale;
      const clock = reduced ? 0 : Math.max(0, (frame.elapsed - lead.bornAt) / 1000 - (whale.calf ? 0.8 : 0));
      let D = courseDistanceAt(course, courseTimeAt(course, lead.slot) + clock);
      if (whale.calf) D -= 3.6 * leader.size;
      const side = whale.calf ? 1.7 * leader.size : 0;
      const own = reduced ? 0 : Math.max(0, (frame.elapsed - whale.bornAt) / 1000);
      spineOnCourse(course, D, 0.95 * S, (j) => side + (reduced ? 0 : Math.sin(own * whale.wave - j * 0.5 + whale.phase) * S * (0.04 + 0.5 * (j / J) ** 2)), spine);
      const q = wrap(clock + 3 * lead.phase, lead.cycle) / lead.cycle;
      const dive = reduced ? 0 : whaleDive(q);
      drawWhale(f.body, S, dive, own, whale, reduced);
      f.root.alpha = presence * (1 - 0.62 * dive);
      if (reduced) return;
      const under = this.beneath();
      for (let k = 1; k <= 8; k += 1) {
        coursePose(course, D - (J + 1.5 * k) * 0.95 * S, pose);
        const x = pose.x - Math.sin(pose.heading) * side;
        const y = pose.y + Math.cos(pose.heading) * side;
        under.ellipse(x, y, S * (0.5 + 0.12 * k), S * (0.25 + 0.05 * k)).stroke({ color: 0xffffff, width: 1, alpha: (1 - k / 9) * 0.5 * presence * (1 - dive) });
      }
      const spray = this.effects();
      const m = this.moisture(spine[4]!, spine[5]!);
      for (const [at, strength] of whaleBlows) {
        const age = wrap(q - at, 1) * lead.cycle;
        if (age >= blowSeconds) continue;
        const k = age / blowSeconds;
        const height = (14 + 1.7 * S) * strength * (1 + 0.4 * m) * (whale.calf ? 0.6 : 1);
        for (let p = 0; p < 7; p += 1) {
          const rise = Math.min(1, k * 2.2) * height * (0.55 + 0.45 * Math.sin((p / 6) * Math.PI));
          const spread = (p - 3) * 0.9 * k * height * 0.12;
          spray.circle(spine[4]! + spread, spine[5]! - rise, (1.2 + 2.2 * k) * (whale.calf ? 0.6 : 1) * (0.6 + 0.1 * p)).fill({ color: 0xf2f9fc, alpha: (1 - k) * 0.8 * presence });
        }
        if (age < ringSeconds) spray.circle(spine[4]!, spine[5]!, 3 + 1.2 * S * age).stroke({ color: 0xf2f9fc, width: 1, alpha: (1 - age / ringSeconds) * 0.6 * presence });
      }
    });
    this.hideFrom(whales.length);
  }
}

function drawWhale(g: Graphics, S: number, dive: number, s: number, whale: Whale, reduced: boolean): void {
  const c = (colour: number) => mixColour(colour, deep, 0.6 * dive);
  g.poly(spineOutline(spine, widths, 1.1 * S, edge).map((v, k) => v + (k % 2 === 0 ? 4 : 7))).fill({ color: 0x2f5870, alpha: 0.25 });
  // Flukes at the tail, swaying.
  const tx = spine[J * 2]!;
  const ty = spine[J * 2 + 1]!;
  let bx = tx - spine[(J - 1) * 2]!;
  let by = ty - spine[(J - 1) * 2 + 1]!;
  const bl = Math.hypot(bx, by) || 1;
  bx /= bl;
  by /= bl;
  const sway = reduced ? 0 : 0.35 * Math.sin(s * whale.wave * 1.3 + whale.phase);
  for (const side of [-1, 1]) {
    const a = side * 1.15 + sway;
    const cx = Math.cos(a) * bx - Math.sin(a) * by;
    const cy = Math.sin(a) * bx + Math.cos(a) * by;
    g.poly([tx - bx * 0.3 * S, ty - by * 0.3 * S, tx + cx * 2.2 * S + bx * 0.6 * S, ty + cy * 2.2 * S + by * 0.6 * S, tx + bx * 0.6 * S, ty + by * 0.6 * S]).fill({
      color: c(0x6c88a0),
    });
  }
  const paddle = reduced ? 0.4 : 0.4 + 0.4 * Math.sin(s * 1.6 + whale.phase);
  const [nx, ny] = spineNormal(spine, 3);
  let fx = spine[4]! - spine[8]!;
  let fy = spine[5]! - spine[9]!;
  const fl = Math.hypot(fx, fy) || 1;
  fx /= fl;
  fy /= fl;
  for (const side of [-1, 1]) {
    const ex = spine[6]! + nx * side * 0.9 * S;
    const ey = spine[7]! + ny * side * 0.9 * S;
    const ox = ex + nx * side * (1.4 + 0.4 * paddle) * S - fx * (1.2 - paddle) * S;
    const oy = ey + ny * side * (1.4 + 0.4 * paddle) * S - fy * (1.2 - paddle) * S;
    g.poly([ex + fx * 0.5 * S, ey + fy * 0.5 * S, ox, oy, ex - fx * 0.6 * S, ey - fy * 0.6 * S]).fill({ color: c(0xdfe9f2) });
  }
  g.poly(spineOutline(spine, widths, S, edge).slice()).fill({ color: c(0x6c88a0) });
  g.poly(spineOutline(spine, widths, 0.55 * S, edge).slice()).fill({ color: c(0x8ba6ba), alpha: 0.8 });
  for (let j = 1; j < J - 1; j += 1) line(g, spine[j * 2]!, spine[j * 2 + 1]!, spine[j * 2 + 2]!, spine[j * 2 + 3]!, Math.max(0.8, 0.12 * S), c(0x58748c), 0.8);
  for (const [j, side, r] of [
    [3, 0.55, 0.12],
    [5, -0.6, 0.1],
    [6, 0.5, 0.09],
    [8, -0.4, 0.08],
    [4, -0.2, 0.07],
  ] as const) {
    const [px, py] = spineNormal(spine, j);
    g.circle(spine[j * 2]! + px * side * widths[j]! * S, spine[j * 2 + 1]! + py * side * widths[j]! * S, r * S).fill({ color: c(0xdfe9f2), alpha: 0.8 });
  }
  g.ellipse(spine[4]!, spine[5]!, 0.14 * S, 0.09 * S).fill({ color: 0x3a4a58 });
  const [hx, hy] = spineNormal(spine, 1);
  for (const side of [-1, 1]) g.circle(spine[2]! + hx * side * 0.42 * S, spine[3]! + hy * side * 0.42 * S, Math.max(0.7, 0.07 * S)).fill({ color: 0x24303a });
}
