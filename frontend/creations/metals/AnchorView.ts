import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { smoothstep } from '../drawing/easing';
import { HeldPictures } from '../drawing/HeldPicture';
import { mixColour } from '../drawing/mixColour';
import { anchorLayout, type Anchor, type AnchorLayout } from './anchorLayout';
import { PosedMetalView } from './PosedMetalView';
import { HoldTimes } from './restingGroups';

const ropeMs = 700;

/** An anchor's drop at one age: vertical offset (px, up negative), squash and seconds since it landed (-1 before). */
export interface AnchorDrop {
  offset: number;
  squash: number;
  landed: number;
}

/** A hop of height `peak` px from `from` ms after landing, lasting `ms`, at `since` ms after landing. */
function hop(since: number, from: number, ms: number, peak: number): number {
  const k = (since - from) / ms;
  return k >= 0 && k <= 1 ? -4 * peak * k * (1 - k) : 0;
}

/** The anchor's drop at age t ms, written into `out`. */
export function anchorDrop(a: Anchor, t: number, out: AnchorDrop = { offset: 0, squash: 0, landed: -1 }): AnchorDrop {
  const fall = 400 - 100 * a.weight;
  const l = 1.3 - 0.7 * a.weight;
  if (t < fall) {
    const k = t / fall;
    out.offset = -(4 * a.size + 26) * (1 - k * k);
    out.squash = 0;
    out.landed = -1;
    return out;
  }
  const g = (t - fall) / 1000;
  out.offset = hop(t - fall, 0, 240, 1.15 * a.size * l) + hop(t - fall, 240, 160, 0.35 * a.size * l);
  out.squash = 0.12 * Math.exp(-8 * g) * Math.cos(20 * g);
  out.landed = g;
  return out;
}

/** The anchor round its middle at (0, 0): shank, stock, ring, curved arms with flukes, lit from the upper left. */
function drawAnchor(g: Graphics, a: Anchor): void {
  const S = a.size;
  const p = (u: number, v: number) => [u, v] as const;
  const metal = mixColour(0x8497b0, a.tone === 0 ? 0x9bb0c4 : 0x8e9bb4, 0.35);
  const shape = (extra: number, color: number) => {
    const st = { color, width: 0, cap: 'round' as const, join: 'round' as const };
    g.circle(0, -S, 0.2 * S).stroke({ ...st, width: 0.09 * S + extra });
    g.moveTo(...p(0, -S * 0.8))
      .lineTo(...p(0, S * 0.85))
      .stroke({ ...st, width: 0.16 * S + extra });
    g.moveTo(...p(-0.42 * S, -S * 0.6))
      .lineTo(...p(0.42 * S, -S * 0.6))
      .stroke({ ...st, width: 0.12 * S + extra });
    for (const side of [-1, 1]) {
      g.moveTo(...p(0, S * 0.85));
      g.quadraticCurveTo(...p(side * 0.55 * S, S * 0.85), ...p(side * 0.72 * S, S * 0.3));
      g.stroke({ ...st, width: 0.13 * S + extra });
      const fluke = [side * 0.72 * S, S * 0.12, side * 0.6 * S, S * 0.5, side * 0.86 * S, S * 0.42];
      g.poly(fluke).fill({ color });
      if (extra > 0) g.poly(fluke).stroke({ ...st, width: extra });
    }
  };
  shape(1.4, 0x586a85);
  shape(0, metal);
  g.moveTo(-0.05 * S, -S * 0.75)
    .lineTo(-0.05 * S, S * 0.7)
    .stroke({ color: 0xe6eff9, width: 0.05 * S + 0.3, alpha: 0.8 });
  g.moveTo(-0.4 * S, -S * 0.64)
    .lineTo(0.4 * S, -S * 0.64)
    .stroke({ color: 0xe6eff9, width: 0.04 * S + 0.3, alpha: 0.7 });
}

/** The rope from the ring, `pay` of it paid out. */
function drawRope(g: Graphics, a: Anchor, pay: number): void {
  g.clear();
  if (pay <= 0.01) return;
  const S = a.size;
  const ry = -S * 1.15;
  const len = a.ropeLength * S * pay;
  const ex = a.ropeSide * len * 0.55;
  const ey = ry - len * 0.45;
  const mx = a.ropeSide * len * 0.4;
  const my = ry + len * 0.1;
  for (const [color, width, shift] of [
    [0xa08857, 2.6, 0.3],
    [0xdcc593, 1.8, 0],
    [0xf6e9c8, 0.6, -0.4],
  ] as const) {
    g.moveTo(0, ry + shift)
      .quadraticCurveTo(mx, my + shift, ex, ey + shift)
      .stroke({ color, width, cap: 'round' });
  }
}

interface AnchorNode {
  readonly shadow: Graphics;
  readonly node: Container;
  readonly rope: Graphics;
  paid: number;
}

/**
 * Anchors dropped along the stroke, each with its rope paying out. Each
 * anchor is drawn once and then only placed, turned and squashed; its rope
 * is redrawn only while it pays out.
 */
export class AnchorView extends PosedMetalView<Anchor, AnchorLayout> {
  private readonly shadows = new Container();
  private readonly anchors = new Container();
  private nodes: AnchorNode[] = [];
  /** Each anchor with its rope, kept as a texture once the rope is paid out, while it rocks and squashes. */
  private readonly pictures = new HeldPictures(1);
  private readonly holding = new HoldTimes();
  /** Each anchor's drop in this frame; reused. */
  private readonly drop: AnchorDrop = { offset: 0, squash: 0, landed: -1 };

  constructor(stroke: Stroke) {
    super(stroke, anchorLayout, 1100);
    this.container.addChild(this.shadows, this.anchors);
  }

  protected rebuild(): void {
    for (const layer of [this.shadows, this.anchors]) for (const child of layer.removeChildren()) child.destroy({ children: true });
    this.nodes = this.layout.items.map((a) => {
      const shadow = new Graphics().ellipse(0, 0, a.size * 0.8, 0.18 * a.size).fill({ color: 0x4d4a58, alpha: 0.22 });
      shadow.position.set(a.x + 1, a.y + 0.95 * a.size);
      const node = new Container();
      const rope = new Graphics();
      const body = new Graphics();
      drawAnchor(body, a);
      node.addChild(rope, body);
      this.shadows.addChild(shadow);
      this.anchors.addChild(node);
      return { shadow, node, rope, paid: -1 };
    });
  }

  protected pose(e: number, _worldTime: number, reduced: boolean): void {
    const s = e / 1000;
    const items = this.layout.items;
    const drop = this.drop;
    const holding = this.holding.due(this.container);
    for (let i = 0; i < items.length; i += 1) {
      const a = items[i]!;
      const n = this.nodes[i]!;
      const t = reduced ? 1e6 : e - a.bornAt;
      n.node.visible = n.shadow.visible = t >= 0;
      if (t < 0) continue;
      if (reduced) {
        drop.offset = 0;
        drop.squash = 0;
        drop.landed = 100;
      } else anchorDrop(a, t, drop);
      const l = 1.3 - 0.7 * a.weight;
      const g = Math.max(0, drop.landed);
      n.node.rotation = a.tilt + (reduced ? 0 : (drop.landed > 0 ? a.rock * l * Math.exp(-g) * Math.sin(4.6 * g) : 0) + 0.03 * Math.sin(0.9 * s + a.phase));
      n.node.position.set(a.x, a.y + drop.offset);
      n.node.scale.set(1 + drop.squash, 1 - drop.squash);
      const alpha = reduced ? 1 : clamp(t / 110);
      n.node.alpha = alpha;
      n.shadow.alpha = alpha;
      n.shadow.scale.x = 1 - 0.3 * clamp(-drop.offset / (4 * a.size + 26));
      const pay = reduced ? 1 : smoothstep((t - 400 + 100 * a.weight) / ropeMs);
      if (pay !== n.paid) {
        this.pictures.release(n.node);
        n.paid = pay;
        drawRope(n.rope, a, pay);
        this.holding.changed();
      }
      if (holding || (pay >= 1 && !n.node.isCachedAsTexture)) this.pictures.hold(n.node, pay >= 1);
    }
  }
}
