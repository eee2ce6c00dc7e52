import type { Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { smoothstep } from '../drawing/easing';
import type { AnimalFrame } from './AnimalView';
import { dragonflyLayout, type DragonflyLayout } from './dragonflyLayout';
import { FlierView, type Flier } from './FlierView';
import { GrowingRings } from './GrowingRings';
import { ownClock } from './motion';
import { newVisit, visitAt } from './visitOrder';

const coats = [
  { body: 0x3f96d0, dark: 0x2c6c9e, pale: 0xa8dcf2, eye: 0x58b6e6 },
  { body: 0x3dbb8e, dark: 0x2a8a68, pale: 0xaee8cc, eye: 0x5ed4a8 },
  { body: 0xd8503f, dark: 0xa23a2c, pale: 0xf4b6a6, eye: 0xe87a62 },
];
type Coat = (typeof coats)[number];

/** The dart's ease: speeding up over the first half, slowing over the second. */
export function dartEase(u: number): number {
  return u < 0.5 ? 2 * u * u : 1 - 2 * (1 - u) * (1 - u);
}

export class DragonflyView extends FlierView<DragonflyLayout> {
  /** The ripples a hovering dragonfly drops on wet ground: flat rings 2 to 12 px wide, beneath the fliers. */
  private readonly ripples = new GrowingRings(1, 0xffffff, 2, 12, 2, 0.45);
  private readonly visit = newVisit();
  private readonly hoverOf = (k: number): number => this.layout.posts[k]!.hover;
  private readonly legOf = (a: number, b: number): number => (a === b ? 0 : (this.layout.legs[Math.min(a, b)] ?? 0));

  constructor(stroke: Stroke) {
    super(stroke, dragonflyLayout);
    this.container.addChildAt(this.ripples.container, this.container.getChildIndex(this.creatures));
  }

  private shownPosts(frame: AnimalFrame): number {
    if (frame.reduced) return this.layout.posts.length;
    let n = 0;
    for (const post of this.layout.posts) if (frame.elapsed >= post.bornAt - 60) n += 1;
    return n;
  }

  protected override groundStamp(frame: AnimalFrame): number {
    return this.shownPosts(frame);
  }

  protected override drawGround(g: Graphics, frame: AnimalFrame): void {
    const posts = this.layout.posts.filter((p) => frame.reduced || frame.elapsed >= p.bornAt - 60);
    if (posts.length === 0) return;
    g.moveTo(posts[0]!.x, posts[0]!.y);
    for (const p of posts.slice(1)) g.lineTo(p.x, p.y);
    if (posts.length > 1) g.stroke({ color: 0xa8c8d8, width: 1, alpha: 0.45 });
    for (const p of posts) g.circle(p.x, p.y, 2).fill({ color: 0xffffff }).stroke({ color: 0xa8c8d8, width: 1 });
  }

  protected drawCreatures(frame: AnimalFrame): void {
    const { posts, flies, order } = this.layout;
    const { reduced, dt } = frame;
    const n = order.length;
    const visit = this.visit;
    this.ripples.begin();
    for (let i = 0; i < flies.length; i += 1) {
      const fly = flies[i]!;
      const f = this.flier(i, 4);
      const age = frame.elapsed - fly.bornAt;
      const presence = this.presence(age, 500);
      if (!this.show(f, presence)) continue;
      const coat = coats[fly.coat]!;
      if (this.stale(f, fly.coat)) drawDragonfly(f, coat);
      const s = ownClock(age, reduced);
      visitAt(order, this.hoverOf, this.legOf, fly.start, s, visit);
      const a = posts[visit.stop]!;
      const b = posts[visit.next]!;
      let x: number;
      let y: number;
      let heading: number;
      const leaving = Math.atan2(b.y - a.y, b.x - a.x);
      if (visit.held) {
        const before = posts[order[(visit.entry - 1 + n) % n]!]!;
        const arriving = a === before ? leaving : Math.atan2(a.y - before.y, a.x - before.x);
        const k = smoothstep(1 - (a.hover - visit.seconds) / 0.2);
        heading = arriving + Math.atan2(Math.sin(leaving - arriving), Math.cos(leaving - arriving)) * k;
        x = a.x + (reduced ? 0 : 0.6 * Math.sin(23 * s));
        y = a.y + (reduced ? 0 : 0.8 * Math.sin(17 * s) + 1.5 * Math.sin(2.1 * s));
        const m = this.moisture(a.x, a.y);
        if (m > 0.3 && !reduced) {
          const ring = (s * 0.8) % 1;
          const bx = x - Math.cos(heading) * 5 * fly.size + 7 * i;
          const by = y - Math.sin(heading) * 5 * fly.size - 6 * i;
          this.ripples.ring(bx, by, 2 + 10 * ring, (1 - ring) * 0.6 * m * presence);
        }
      } else {
        const u = dartEase(visit.u);
        x = a.x + (b.x - a.x) * u;
        y = a.y + (b.y - a.y) * u;
        heading = leaving;
      }
      f.root.position.set(x + 7 * i, y - 6 * i - 8);
      f.root.rotation = heading;
      f.root.scale.set(fly.size * (0.6 + 0.4 * presence));
      f.state.wing = (f.state.wing ?? fly.phase) + dt * fly.beat;
      const length = reduced ? 0.9 : 0.6 + 0.4 * Math.abs(Math.cos(f.state.wing));
      const wet = this.moisture(x, y);
      for (const w of f.parts) {
        w.scale.y = length;
        w.alpha = (0.5 + 0.2 * wet) / 0.7;
      }
    }
    this.ripples.end();
    this.hideFrom(flies.length);
  }
}

/** A dragonfly from above facing +x, in units of its size; parts: the four wings. */
function drawDragonfly(f: Flier, coat: Coat): void {
  f.parts.forEach((w, k) => {
    const side = k % 2 === 0 ? -1 : 1;
    const fore = k < 2;
    f.root.setChildIndex(w, k);
    w.position.set(fore ? 0.35 : 0.05, 0);
    w.rotation = side * (fore ? 0.12 : -0.12);
    const len = fore ? 2.3 : 2.1;
    w.ellipse(0, side * len * 0.5, 0.32, len * 0.5)
      .fill({ color: 0xe8f2f8, alpha: 0.7 })
      .stroke({ color: 0x7e96a4, width: 0.06 });
    w.circle(0.05, side * len * 0.82, 0.09).fill({ color: 0x4a4038 });
  });
  const g = f.body;
  g.roundRect(-2.6, -0.13, 2.6, 0.26, 0.13).fill({ color: coat.body });
  for (let k = 1; k <= 8; k += 1) g.rect(-0.3 * k, -0.14, 0.05, 0.28).fill({ color: coat.dark });
  g.ellipse(0.25, 0, 0.42, 0.26).fill({ color: coat.body });
  for (const y of [-0.1, 0.1]) g.rect(0, y - 0.03, 0.5, 0.06).fill({ color: coat.pale });
  for (const y of [-0.17, 0.17]) g.circle(0.72, y, 0.19).fill({ color: coat.eye });
}
