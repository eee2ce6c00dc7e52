import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { CreationLayout } from '../contract/CreationLayout';
import type { CreationView, Environment } from '../contract/CreationView';
import { easeOutBack } from '../contract/easing';
import { mixColour } from '../contract/mixColour';
import { chimeLayout, type ChimeLayout, type ChimePiece } from './chimeLayout';
import { glintStar, metalReach, showIfDrawn } from './metalScheme';

const dropMs = 450;
/** Once settled the chime redraws at most this often, ms. */
const settledFrameMs = 33;
const settleAfterMs = 2500;
const still = { x: 0, y: 0 };

/** Wind chimes strung along the stroke; they swing in the wind and touch. */
export class ChimeView implements CreationView {
  readonly container = new Container();
  readonly reach = metalReach;
  private readonly g = new Graphics();
  private readonly layouts = new CreationLayout(chimeLayout);
  private env: Environment | undefined;
  private drawnAt = -Infinity;
  private still = false;
  /** Per tube of the piece being drawn: the swing and the foot's x; reused. */
  private readonly swings: number[] = [];
  private readonly feet: number[] = [];
  /** Where neighbouring tubes touch, this frame. */
  private readonly contacts: { x: number; y: number; k: number }[] = [];

  constructor(private readonly stroke: Stroke) {
    this.container.addChild(this.g);
  }

  environment(env: Environment): void {
    this.env = env;
  }

  update(strokeTime: number, worldTime: number, reducedMotion: boolean): void {
    const { layout, changed } = this.layouts.current(this.stroke);
    if (changed) {
      this.still = false;
      this.drawnAt = -Infinity;
    }
    const e = strokeTime - this.stroke.startedAt;
    const pieces = layout.items;
    const lastBorn = pieces[pieces.length - 1]!.bornAt;
    if (reducedMotion) {
      if (this.still && e >= lastBorn) return;
      this.draw(layout, e, worldTime, true);
      this.still = e >= lastBorn;
      return;
    }
    this.still = false;
    if (e > lastBorn + settleAfterMs && e - this.drawnAt < settledFrameMs && e >= this.drawnAt) return;
    this.drawnAt = e;
    this.draw(layout, e, worldTime, false);
  }

  private draw(layout: ChimeLayout, e: number, worldTime: number, reduced: boolean): void {
    const g = this.g;
    g.clear();
    const s = e / 1000;
    const pieces = layout.items;
    let prev: { x: number; y: number } | undefined;
    pieces.forEach((piece) => {
      const age = reduced ? 1e6 : e - piece.bornAt;
      if (age < 0) return;
      const gs = age / 1000;
      const k = clamp(age / dropMs);
      const drop = reduced ? 1 : easeOutBack(k, 1.7, 0.7);
      const scale = reduced ? 1 : 0.55 + 0.45 * clamp(k);
      const x = piece.x;
      const y = piece.y - 14 * (1 - drop);
      const wind = reduced || !this.env ? still : this.env.wind(piece.x, piece.y, worldTime);
      const windLength = Math.hypot(wind.x, wind.y);
      // The cord sags from the previous piece, or a single piece hangs from a vertical cord and a ring.
      if (prev) {
        const mx = (prev.x + x) / 2;
        const my = Math.max(prev.y, y) + 6 + 0.08 * Math.abs(x - prev.x);
        g.moveTo(prev.x, prev.y).quadraticCurveTo(mx, my, x, y).stroke({ color: 0x8794a3, width: 1, alpha: 0.9 });
        g.moveTo(prev.x, prev.y - 0.4)
          .quadraticCurveTo(mx, my - 0.4, x, y - 0.4)
          .stroke({ color: 0xeef2f6, width: 0.4, alpha: 0.7 });
      } else if (pieces.length === 1) {
        g.moveTo(x, y - 26)
          .lineTo(x, y)
          .stroke({ color: 0x8794a3, width: 1 });
        g.circle(x, y - 28, 2.2).stroke({ color: 0x6f7d8e, width: 1 });
      }
      prev = { x, y };
      const A = 0.55 + 0.45 * Math.sin(0.17 * s + piece.phase) + 1.8 * windLength;
      const h = 1.25 * s * piece.pace + piece.phase + 0.004 * piece.x;
      const bar = reduced ? 0 : piece.kick * Math.exp(-1.8 * gs) * Math.cos(6.3 * gs) + 0.045 * A * Math.sin(0.8 * h + 1) + 0.16 * wind.x;
      const half = (piece.barWidth / 2) * scale;
      const cb = Math.cos(bar);
      const sb = Math.sin(bar);
      const barEnd = (u: number) => [x + cb * u, y + sb * u] as const;
      g.moveTo(x, y)
        .lineTo(x, y + 0.5)
        .stroke({ color: 0x6f7d8e, width: 1 });
      const tubes = piece.tubes;
      const n = tubes.length;
      const tw = piece.tubeWidth * scale;
      this.swings.length = n;
      this.feet.length = n;
      tubes.forEach((tube, j) => {
        const swing = reduced
          ? 0
          : Math.sin(0.17 * A * (0.72 * Math.sin(h - 0.55 * j) + 0.28 * Math.sin(2.1 * s * tube.pace + 1.9 * j + piece.phase))) +
            tube.kick * Math.exp(-2.2 * gs) * Math.cos(9 * tube.pace * gs) +
            0.3 * wind.x;
        this.swings[j] = swing;
        const u = -half + ((j + 0.5) / n) * 2 * half;
        const [hx] = barEnd(u);
        this.feet[j] = hx + Math.sin(swing) * (piece.string * scale + 0.92 * tube.length * scale);
      });
      // Neighbours that come closer than their width push each other back and glint where they touch.
      const contacts = this.contacts;
      contacts.length = 0;
      for (let j = 0; j + 1 < n && !reduced; j += 1) {
        const gap = this.feet[j + 1]! - this.feet[j]!;
        if (gap >= tw) continue;
        const overlap = tw - gap;
        const arm = piece.string * scale + 0.92 * Math.min(tubes[j]!.length, tubes[j + 1]!.length) * scale;
        this.swings[j] = this.swings[j]! - Math.asin(clamp(overlap / 2 / arm, -0.8, 0.8));
        this.swings[j + 1] = this.swings[j + 1]! + Math.asin(clamp(overlap / 2 / arm, -0.8, 0.8));
        const [hx, hy] = barEnd(-half + ((j + 1) / n) * 2 * half);
        contacts.push({ x: hx, y: hy + arm, k: clamp(overlap / (0.6 * tw)) });
      }
      const tubeColour = mixColour(0xc8d1db, 0xe4e9ee, piece.tone);
      tubes.forEach((tube, j) => {
        const u = -half + ((j + 0.5) / n) * 2 * half;
        const [hx, hy] = barEnd(u);
        const a = bar + Math.asin(clamp(this.swings[j]!, -0.8, 0.8));
        const dx = Math.sin(a);
        const dy = Math.cos(a);
        const top = piece.string * scale;
        const len = tube.length * scale;
        g.moveTo(hx, hy)
          .lineTo(hx + dx * top, hy + dy * top)
          .stroke({ color: 0x8794a3, width: 0.6 });
        const x0 = hx + dx * top;
        const y0 = hy + dy * top;
        const x1 = x0 + dx * len;
        const y1 = y0 + dy * len;
        g.moveTo(x0, y0)
          .lineTo(x1, y1)
          .stroke({ color: 0x9eabb9, width: tw + 1, cap: 'butt' });
        g.moveTo(x0, y0).lineTo(x1, y1).stroke({ color: tubeColour, width: tw, cap: 'butt' });
        g.moveTo(x0 - dy * tw * 0.25, y0 + dx * tw * 0.25)
          .lineTo(x1 - dy * tw * 0.25, y1 + dx * tw * 0.25)
          .stroke({ color: 0xffffff, width: Math.max(0.5, 0.25 * tw), alpha: 0.85 });
      });
      const [lx, ly] = barEnd(-half);
      const [rx, ry] = barEnd(half);
      g.moveTo(lx, ly)
        .lineTo(rx, ry)
        .stroke({ color: 0xaab6c2, width: 2.2 * scale + 0.6, cap: 'round' });
      g.moveTo(lx, ly - 0.5)
        .lineTo(rx, ry - 0.5)
        .stroke({ color: 0xf5f8fb, width: 0.6, alpha: 0.8 });
      // The striker bead and the sail hang below the middle.
      const shortest = piece.shortest * scale;
      const beadY = y + piece.string * scale + 0.6 * shortest;
      const sway = Math.sin(bar * 3 + 0.6 * Math.sin(h)) * (reduced ? 0 : 3);
      g.moveTo(x, y)
        .lineTo(x + sway, beadY + 10 * scale)
        .stroke({ color: 0x8794a3, width: 0.6 });
      const beadX = x + sway * 0.8;
      const beadR = 1.8 * scale + 0.6;
      g.circle(beadX, beadY, beadR).fill(0x6f7d8e);
      // The bead glints where it touches a tube.
      tubes.forEach((_, j) => {
        const [hx, hy] = barEnd(-half + ((j + 0.5) / n) * 2 * half);
        const a = bar + Math.asin(clamp(this.swings[j]!, -0.8, 0.8));
        const tubeX = hx + Math.tan(a) * (beadY - hy);
        const touch = tw / 2 + beadR - Math.abs(beadX - tubeX);
        if (touch > 0 && !reduced) contacts.push({ x: beadX + Math.sign(tubeX - beadX) * beadR, y: beadY, k: clamp(touch / beadR) });
      });
      const sx = x + sway;
      const sy = beadY + 10 * scale;
      if (piece.leafSail)
        g.poly([sx, sy, sx + 4 * scale, sy + 7 * scale, sx, sy + 14 * scale, sx - 4 * scale, sy + 7 * scale])
          .fill(0xaab6c2)
          .stroke({ color: 0x6f7d8e, width: 0.6 });
      else
        g.rect(sx - 3.5 * scale, sy, 7 * scale, 11 * scale)
          .fill(0xaab6c2)
          .stroke({ color: 0x6f7d8e, width: 0.6 });
      for (const c of contacts) glintStar(g, c.x, c.y, 3, 1, 4, c.k, 0xdff0ff);
    });
    showIfDrawn(g);
  }

  resting(): boolean {
    return this.still;
  }

  destroy(): void {
    this.container.destroy({ children: true });
  }
}
