import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { CreationLayout } from '../drawing/CreationLayout';
import type { CreationView, Environment } from '../contract/CreationView';
import { easeOutBack } from '../drawing/easing';
import { mixColour } from '../drawing/mixColour';
import { chimeLayout, type ChimeLayout } from './chimeLayout';
import { GlintSprite } from './glintSprite';
import { glintStar, metalReach, showIfDrawn } from './metalScheme';

const dropMs = 450;
const settleAfterMs = 2500;
const still = { x: 0, y: 0 };

/** The point u px along a bar at (x, y) turned by the angle whose cosine and sine are cb and sb. */
const barEndOf = (x: number, y: number, cb: number, sb: number, u: number) => [x + cb * u, y + sb * u] as const;

/** A settled piece's moving parts. */
interface RigPiece {
  readonly tubes: Graphics[];
  readonly bar: Graphics;
  readonly string: Graphics;
  readonly bead: Graphics;
  readonly sail: Graphics;
  /** Enough glints for every touch of neighbouring tubes and of the bead. */
  readonly glints: GlintSprite[];
}

interface Rig {
  readonly layout: ChimeLayout;
  readonly node: Container;
  readonly pieces: RigPiece[];
}

/** Wind chimes strung along the stroke; they swing in the wind and touch. */
export class ChimeView implements CreationView {
  readonly container = new Container();
  readonly reach = metalReach;
  private readonly g = new Graphics();
  private readonly layouts = new CreationLayout(chimeLayout);
  private env: Environment | undefined;
  private still = false;
  /** Per tube of the piece being drawn: the swing and the foot's x; reused. */
  private readonly swings: number[] = [];
  private readonly feet: number[] = [];
  /** Where neighbouring tubes touch, this frame. */
  private readonly contacts: { x: number; y: number; k: number }[] = [];
  /** A settled chime's parts, built once. */
  private rig: Rig | undefined;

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
    }
    const e = strokeTime - this.stroke.startedAt;
    const pieces = layout.items;
    const lastBorn = pieces[pieces.length - 1]!.bornAt;
    if (reducedMotion) {
      if (this.still && e >= lastBorn) return;
      this.dropRig();
      this.draw(layout, e, worldTime, true);
      this.still = e >= lastBorn;
      return;
    }
    this.still = false;
    if (e > lastBorn + settleAfterMs) {
      // Settled: every part is a shape built once, moved by its place and turn.
      if (this.rig?.layout !== layout) this.buildRig(layout);
      this.draw(layout, e, worldTime, false, this.rig);
      return;
    }
    this.dropRig();
    this.draw(layout, e, worldTime, false);
  }

  /** Builds a settled chime's parts: the cords drawn once, every moving part round its own pivot. */
  private buildRig(layout: ChimeLayout): void {
    this.dropRig();
    this.g.clear();
    this.g.visible = false;
    const node = new Container();
    const pieces = layout.items.map((piece, i): RigPiece => {
      const { x, y } = piece;
      const fixed = new Graphics();
      const prev = layout.items[i - 1];
      if (prev) {
        const mx = (prev.x + x) / 2;
        const my = Math.max(prev.y, y) + 6 + 0.08 * Math.abs(x - prev.x);
        fixed.moveTo(prev.x, prev.y).quadraticCurveTo(mx, my, x, y).stroke({ color: 0x8794a3, width: 1, alpha: 0.9 });
        fixed
          .moveTo(prev.x, prev.y - 0.4)
          .quadraticCurveTo(mx, my - 0.4, x, y - 0.4)
          .stroke({ color: 0xeef2f6, width: 0.4, alpha: 0.7 });
      } else if (layout.items.length === 1) {
        fixed
          .moveTo(x, y - 26)
          .lineTo(x, y)
          .stroke({ color: 0x8794a3, width: 1 });
        fixed.circle(x, y - 28, 2.2).stroke({ color: 0x6f7d8e, width: 1 });
      }
      fixed
        .moveTo(x, y)
        .lineTo(x, y + 0.5)
        .stroke({ color: 0x6f7d8e, width: 1 });
      node.addChild(fixed);
      const tw = piece.tubeWidth;
      const tubeColour = mixColour(0xc8d1db, 0xe4e9ee, piece.tone);
      // A tube hangs along +y from its hook, turned to its angle.
      const tubes = piece.tubes.map((tube) => {
        const top = piece.string;
        const len = tube.length;
        const g = new Graphics()
          .moveTo(0, 0)
          .lineTo(0, top)
          .stroke({ color: 0x8794a3, width: 0.6 })
          .moveTo(0, top)
          .lineTo(0, top + len)
          .stroke({ color: 0x9eabb9, width: tw + 1, cap: 'butt' })
          .moveTo(0, top)
          .lineTo(0, top + len)
          .stroke({ color: tubeColour, width: tw, cap: 'butt' })
          .moveTo(-tw * 0.25, top)
          .lineTo(-tw * 0.25, top + len)
          .stroke({ color: 0xffffff, width: Math.max(0.5, 0.25 * tw), alpha: 0.85 });
        node.addChild(g);
        return g;
      });
      const half = piece.barWidth / 2;
      const bar = new Graphics()
        .moveTo(-half, 0)
        .lineTo(half, 0)
        .stroke({ color: 0xaab6c2, width: 2.8, cap: 'round' })
        .moveTo(-half, -0.5)
        .lineTo(half, -0.5)
        .stroke({ color: 0xf5f8fb, width: 0.6, alpha: 0.8 });
      bar.position.set(x, y);
      // The bead's string: half-length 1 along x, stretched and turned to reach the sail.
      const string = new Graphics().moveTo(0, 0).lineTo(1, 0).stroke({ color: 0x8794a3, width: 0.6 });
      string.position.set(x, y);
      // A few px across: twelve sides are round.
      const bead = new Graphics().regularPoly(0, 0, 2.4, 12).fill(0x6f7d8e);
      const sail = piece.leafSail
        ? new Graphics().poly([0, 0, 4, 7, 0, 14, -4, 7]).fill(0xaab6c2).stroke({ color: 0x6f7d8e, width: 0.6 })
        : new Graphics().rect(-3.5, 0, 7, 11).fill(0xaab6c2).stroke({ color: 0x6f7d8e, width: 0.6 });
      node.addChild(bar, string, bead, sail);
      const glints = piece.tubes
        .flatMap((_, j) => (j === 0 ? [] : [0, 1]))
        .map(() => {
          const glint = new GlintSprite(3, 1, 4, 0xdff0ff);
          node.addChild(glint.node);
          return glint;
        });
      return { tubes, bar, string, bead, sail, glints };
    });
    this.container.addChild(node);
    this.rig = { layout, node, pieces };
  }

  private dropRig(): void {
    if (!this.rig) return;
    this.rig.node.destroy({ children: true });
    this.rig = undefined;
    this.g.visible = true;
  }

  private draw(layout: ChimeLayout, e: number, worldTime: number, reduced: boolean, rig?: Rig): void {
    const g = this.g;
    if (!rig) g.clear();
    const s = e / 1000;
    const pieces = layout.items;
    let prev: { x: number; y: number } | undefined;
    for (let i = 0; i < pieces.length; i += 1) {
      const piece = pieces[i]!;
      const parts = rig?.pieces[i];
      const age = reduced ? 1e6 : e - piece.bornAt;
      if (age < 0) continue;
      const gs = age / 1000;
      const k = clamp(age / dropMs);
      const drop = reduced ? 1 : easeOutBack(k, 1.7, 0.7);
      const scale = reduced ? 1 : 0.55 + 0.45 * clamp(k);
      const x = piece.x;
      const y = piece.y - 14 * (1 - drop);
      const wind = reduced || !this.env ? still : this.env.wind(piece.x, piece.y, worldTime);
      const windLength = Math.hypot(wind.x, wind.y);
      // The cord sags from the previous piece, or a single piece hangs from a vertical cord and a ring.
      if (parts) {
        // drawn once with the rig
      } else if (prev) {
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
      if (!parts) prev = { x, y };
      const A = 0.55 + 0.45 * Math.sin(0.17 * s + piece.phase) + 1.8 * windLength;
      const h = 1.25 * s * piece.pace + piece.phase + 0.004 * piece.x;
      const bar = reduced ? 0 : piece.kick * Math.exp(-1.8 * gs) * Math.cos(6.3 * gs) + 0.045 * A * Math.sin(0.8 * h + 1) + 0.16 * wind.x;
      const half = (piece.barWidth / 2) * scale;
      const cb = Math.cos(bar);
      const sb = Math.sin(bar);
      if (!parts)
        g.moveTo(x, y)
          .lineTo(x, y + 0.5)
          .stroke({ color: 0x6f7d8e, width: 1 });
      const tubes = piece.tubes;
      const n = tubes.length;
      const tw = piece.tubeWidth * scale;
      this.swings.length = n;
      this.feet.length = n;
      for (let j = 0; j < n; j += 1) {
        const tube = tubes[j]!;
        const swing = reduced
          ? 0
          : Math.sin(0.17 * A * (0.72 * Math.sin(h - 0.55 * j) + 0.28 * Math.sin(2.1 * s * tube.pace + 1.9 * j + piece.phase))) +
            tube.kick * Math.exp(-2.2 * gs) * Math.cos(9 * tube.pace * gs) +
            0.3 * wind.x;
        this.swings[j] = swing;
        const u = -half + ((j + 0.5) / n) * 2 * half;
        const hx = x + cb * u;
        this.feet[j] = hx + Math.sin(swing) * (piece.string * scale + 0.92 * tube.length * scale);
      }
      // Neighbours that come closer than their width push each other back and glint where they touch.
      const contacts = this.contacts;
      contacts.length = 0;
      let touching = 0;
      for (let j = 0; j + 1 < n && !reduced; j += 1) {
        const gap = this.feet[j + 1]! - this.feet[j]!;
        if (gap >= tw) continue;
        const overlap = tw - gap;
        const arm = piece.string * scale + 0.92 * Math.min(tubes[j]!.length, tubes[j + 1]!.length) * scale;
        this.swings[j] = this.swings[j]! - Math.asin(clamp(overlap / 2 / arm, -0.8, 0.8));
        this.swings[j + 1] = this.swings[j + 1]! + Math.asin(clamp(overlap / 2 / arm, -0.8, 0.8));
        const u = -half + ((j + 1) / n) * 2 * half;
        if (parts) parts.glints[touching++]!.show(x + cb * u, y + sb * u + arm, clamp(overlap / (0.6 * tw)));
        else {
          const [hx, hy] = barEndOf(x, y, cb, sb, u);
          contacts.push({ x: hx, y: hy + arm, k: clamp(overlap / (0.6 * tw)) });
        }
      }
      const tubeColour = mixColour(0xc8d1db, 0xe4e9ee, piece.tone);
      for (let j = 0; j < n && parts; j += 1) {
        const u = -half + ((j + 0.5) / n) * 2 * half;
        const tube = parts.tubes[j]!;
        tube.position.set(x + cb * u, y + sb * u);
        tube.rotation = -(bar + Math.asin(clamp(this.swings[j]!, -0.8, 0.8)));
      }
      if (parts) parts.bar.rotation = bar;
      tubes.forEach((tube, j) => {
        if (parts) return;
        const u = -half + ((j + 0.5) / n) * 2 * half;
        const [hx, hy] = barEndOf(x, y, cb, sb, u);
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
      const shortest = piece.shortest * scale;
      const beadY = y + piece.string * scale + 0.6 * shortest;
      const sway = Math.sin(bar * 3 + 0.6 * Math.sin(h)) * (reduced ? 0 : 3);
      const beadX = x + sway * 0.8;
      const beadR = 1.8 * scale + 0.6;
      if (parts) {
        const dx = sway;
        const dy = beadY + 10 * scale - y;
        parts.string.rotation = Math.atan2(dy, dx);
        parts.string.scale.x = Math.hypot(dx, dy);
        parts.bead.position.set(beadX, beadY);
        parts.sail.position.set(x + sway, beadY + 10 * scale);
        for (let j = 0; j < n; j += 1) {
          const u = -half + ((j + 0.5) / n) * 2 * half;
          const hx = x + cb * u;
          const hy = y + sb * u;
          const a = bar + Math.asin(clamp(this.swings[j]!, -0.8, 0.8));
          const tubeX = hx + Math.tan(a) * (beadY - hy);
          const touch = tw / 2 + beadR - Math.abs(beadX - tubeX);
          if (touch > 0) parts.glints[touching++]!.show(beadX + Math.sign(tubeX - beadX) * beadR, beadY, clamp(touch / beadR));
        }
        for (let j = touching; j < parts.glints.length; j += 1) parts.glints[j]!.hide();
        continue;
      }
      const [lx, ly] = barEndOf(x, y, cb, sb, -half);
      const [rx, ry] = barEndOf(x, y, cb, sb, half);
      g.moveTo(lx, ly)
        .lineTo(rx, ry)
        .stroke({ color: 0xaab6c2, width: 2.2 * scale + 0.6, cap: 'round' });
      g.moveTo(lx, ly - 0.5)
        .lineTo(rx, ry - 0.5)
        .stroke({ color: 0xf5f8fb, width: 0.6, alpha: 0.8 });
      // The striker bead and the sail hang below the middle.
      g.moveTo(x, y)
        .lineTo(x + sway, beadY + 10 * scale)
        .stroke({ color: 0x8794a3, width: 0.6 });
      g.circle(beadX, beadY, beadR).fill(0x6f7d8e);
      // The bead glints where it touches a tube.
      tubes.forEach((_, j) => {
        const [hx, hy] = barEndOf(x, y, cb, sb, -half + ((j + 0.5) / n) * 2 * half);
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
    }
    if (!rig) showIfDrawn(g);
  }

  resting(): boolean {
    return this.still;
  }

  destroy(): void {
    this.container.destroy({ children: true });
  }
}
