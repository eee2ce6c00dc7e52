import type { Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { smoothstep } from '../drawing/easing';
import type { AnimalFrame } from './AnimalView';
import { beeLayout, beeLeg, type BeeLayout, type BeeStop } from './beeLayout';
import { FlierView, type Flier } from './FlierView';
import { dotsAlong } from './groundMarks';
import { ownClock } from './motion';
import { newVisit, visitAt } from './visitOrder';
import { sampleAt } from '../../model/pointAtDistance';

const petalColours = [0xfbfaf4, 0xf8e9a0, 0xdccdf2];

/** The pollen a bee carries at entry `entry` of the order: flowers visited since the last dance over the flowers there are. */
export function pollenLoad(layout: Pick<BeeLayout, 'order' | 'stops'>, entry: number): number {
  let flowers = 0;
  for (const stop of layout.stops) if (!stop.dance) flowers += 1;
  if (flowers === 0) return 0;
  const n = layout.order.length;
  let visited = 0;
  for (let k = 0; k < n; k += 1) {
    const stop = layout.stops[layout.order[(entry - k + n * 2) % n]!]!;
    if (stop.dance) break;
    visited += 1;
  }
  return clamp(visited / flowers);
}

export class BeeView extends FlierView<BeeLayout> {
  private readonly visit = newVisit();
  /** The flowers a bee sits on this frame. */
  private readonly sitting = new Set<number>();
  private readonly dwellOf = (k: number): number => this.layout.stops[k]!.dwell;
  private readonly legOf = (a: number, b: number): number => beeLeg(this.layout, a, b);

  constructor(stroke: Stroke) {
    super(stroke, beeLayout);
  }

  protected override drawGround(g: Graphics, frame: AnimalFrame): void {
    dotsAlong(g, this.stroke.points, frame.revealed, 11, 1, 0xb59a6a, 0.4);
  }

  protected drawCreatures(frame: AnimalFrame): void {
    const layout = this.layout;
    const { stops, bees, order, loops } = layout;
    const { reduced, t } = frame;
    const { visit, sitting } = this;
    sitting.clear();
    for (let i = 0; i < bees.length; i += 1) {
      const bee = bees[i]!;
      const f = this.flier(stops.length + i, 3);
      const age = frame.elapsed - bee.bornAt;
      const presence = this.presence(age, 500);
      if (!this.show(f, presence)) continue;
      if (this.stale(f, 'bee')) {
        drawBee(f);
        // Each bee leaving a flower scatters five pollen dots.
        this.sparks.reserveDiscs(5 * bees.length);
      }
      const s = ownClock(age, reduced);
      visitAt(order, this.dwellOf, this.legOf, bee.start, s, visit);
      const from = stops[visit.stop]!;
      const to = stops[visit.next]!;
      let at = from.at;
      let lift = 6;
      let dx = 0;
      let dy = 0;
      let rock = 0;
      if (visit.held && !from.dance) {
        sitting.add(visit.stop);
        lift = from.size * 3.4 - 2 + (reduced ? 0 : 0.8 * Math.sin(7 * s + bee.phase));
      } else if (visit.held) {
        if (!reduced) {
          dx = 8 * Math.sin(10 * s);
          dy = 5 * Math.sin(5 * s);
          rock = 0.35 * Math.sin(30 * s);
        }
      } else {
        at = from.at + (to.at - from.at) * smoothstep(visit.u);
        if (!reduced) lift += 2 * Math.sin(7 * s + bee.phase);
        for (const loop of loops) {
          if (Math.abs(at - loop) > 15) continue;
          const e = (at - loop) / 30 + 0.5;
          dx -= 11 * Math.sin(2 * Math.PI * e) * Math.sign(to.at - from.at || 1);
          lift += 11 * (1 - Math.cos(2 * Math.PI * e));
        }
        if (!from.dance && visit.u < 0.3 && !reduced) this.pollen(from, visit.u, presence);
      }
      const p = sampleAt(this.stroke, at, this.here);
      const x = p.x + dx;
      const y = p.y - lift + dy;
      const moved = x - (f.state.x ?? x);
      if (Math.abs(moved) > 0.15) f.state.facing = Math.sign(moved);
      const facing = f.state.facing ?? 1;
      const vy = y - (f.state.y ?? y);
      f.state.x = x;
      f.state.y = y;
      const S = bee.size * (0.6 + 0.4 * presence);
      f.root.position.set(x, y);
      f.root.scale.set(facing * S, S);
      f.root.rotation = clamp(0.02 * vy * facing, -0.4, 0.4) + rock;
      const hum = reduced ? 0.5 : Math.abs(Math.sin(bee.hum * s + bee.phase));
      f.parts[0]!.scale.y = 0.3 + 0.7 * hum;
      f.parts[1]!.scale.y = 0.3 + 0.7 * (1 - hum);
      f.parts[2]!.scale.set(0.1 + 0.3 * pollenLoad(layout, visit.entry));
    }
    for (let k = 0; k < stops.length; k += 1) {
      const stop = stops[k]!;
      const f = this.flier(k, 0);
      if (stop.dance) {
        f.root.visible = false;
        continue;
      }
      const grown = reduced ? 1 : smoothstep((frame.elapsed - stop.bornAt) / 700);
      f.root.visible = reduced || frame.elapsed >= stop.bornAt;
      if (!f.root.visible) continue;
      if (grown < 1) this.stirring();
      if (this.stale(f, 100 + 3 * stop.petals + stop.hue)) drawDaisy(f, stop);
      const S = stop.size * (1 + 0.35 * this.moisture(stop.x, stop.y)) * Math.max(0.01, grown);
      f.root.position.set(stop.x + (sitting.has(k) && !reduced ? Math.sin(40 * t) * 1.2 : 0), stop.y);
      f.root.scale.set(S);
      f.root.alpha = 1;
    }
    this.hideFrom(stops.length + bees.length);
  }

  /** Five pollen dots spiralling out of a flower the bee has just left. */
  private pollen(stop: BeeStop, u: number, presence: number): void {
    const k = u / 0.3;
    const head = stop.size * 3.4;
    for (let j = 0; j < 5; j += 1) {
      const a = j * 1.26 + k * 5;
      const r = 3 + 12 * k;
      this.sparks.disc(stop.x + Math.cos(a) * r, stop.y - head + Math.sin(a) * r * 0.6, 1, 0xf6d24a, (1 - k) * presence);
    }
  }
}

/** A daisy in units of its size, rooted at the origin with its head 3.4 up. */
function drawDaisy(f: Flier, stop: BeeStop): void {
  const g = f.body;
  g.moveTo(0, 0).quadraticCurveTo(0.3, -1.7, 0, -3.4).stroke({ color: 0x74a56a, width: 0.28 });
  g.moveTo(0.1, -1.2).quadraticCurveTo(1, -1.8, 1.2, -1.2).quadraticCurveTo(0.7, -0.9, 0.1, -1.2).fill({ color: 0x74a56a });
  for (let k = 0; k < stop.petals; k += 1) {
    const a = (k / stop.petals) * 2 * Math.PI;
    g.ellipse(Math.cos(a) * 0.75, -3.4 + Math.sin(a) * 0.75, 0.55, 0.55).fill({ color: petalColours[stop.hue]! });
  }
  g.circle(0, -3.4, 0.5).fill({ color: 0xeeb83a });
}

/** A bee facing +x in units of its size; parts: near wings, far wings, pollen ball. */
function drawBee(f: Flier): void {
  const g = f.body;
  const [near, far, pollen] = f.parts as [Graphics, Graphics, Graphics];
  for (const x of [-0.2, 0.15, 0.45])
    g.moveTo(x, 0.25)
      .lineTo(x - 0.1, 0.65)
      .stroke({ color: 0x4a3a2a, width: 0.08 });
  g.ellipse(-0.35, 0, 0.62, 0.42).fill({ color: 0xf2c23c });
  for (const x of [-0.5, -0.2]) g.rect(x - 0.07, -0.38, 0.14, 0.76).fill({ color: 0x4a3a2a });
  g.poly([-0.95, -0.05, -1.2, 0, -0.95, 0.07]).fill({ color: 0x4a3a2a });
  g.circle(0.3, -0.02, 0.3).fill({ color: 0xd9a32e });
  g.circle(0.62, -0.05, 0.24).fill({ color: 0x4a3a2a });
  g.circle(0.7, -0.1, 0.08).fill({ color: 0xffffff });
  g.moveTo(0.7, -0.25).quadraticCurveTo(0.85, -0.6, 1.0, -0.55).stroke({ color: 0x4a3a2a, width: 0.06 });
  near.position.set(0.15, -0.3);
  near.ellipse(-0.25, -0.35, 0.45, 0.3).fill({ color: 0xdceaf6, alpha: 0.75 });
  far.position.set(0.05, -0.3);
  far.ellipse(-0.4, -0.28, 0.35, 0.24).fill({ color: 0xdceaf6, alpha: 0.6 });
  f.root.setChildIndex(far, 0);
  pollen.position.set(-0.1, 0.6);
  pollen.circle(0, 0, 1).fill({ color: 0xf6d24a });
}
