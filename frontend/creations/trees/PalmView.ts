import { Container, Graphics, GraphicsContext } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { easeOutBack, easeOutCubic } from '../drawing/easing';
import { mixColour } from '../drawing/mixColour';
import { palmLayout, palmTop, type Palm, type PalmFrond } from './palmLayout';
import { pairsReversed, polygon, shadow, wrap, type CrownPalette } from './treePaint';
import { partsUnheld, TreeView, type PartsHeld, type TreePose, type TreeSprite } from './TreeView';

const palettes: readonly CrownPalette[] = [
  { main: 0x5fa05a, dark: 0x3f7f4c, light: 0x8cc47a },
  { main: 0x6aa85a, dark: 0x468552, light: 0x98cf7e },
  { main: 0x54986a, dark: 0x37744f, light: 0x82bf8c },
];
const trunkColour = 0xa68a68;
const trunkShade = 0x6e5640;
const coconut = 0x7a5a3a;
const coconutLine = mixColour(coconut, 0x2a1a10, 0.5);
const coconutShine = 0xc8a070;
/** Share of the growth after which the fronds start, and the longest window one grows over. */
const frondsFrom = 0.4;
const frondWindow = 0.4;
/** s a falling coconut takes from the crown to rest */
const fallS = 1.6;

/**
 * A frond's growth at tree growth s: it starts at 0.4 + delay and grows over
 * 0.4, or over what is left of the tree's growth when that is less, so that
 * every frond is full grown when the tree is.
 */
export function frondGrowth(s: number, delay: number): number {
  const start = frondsFrom + delay;
  return clamp((s - start) / Math.min(frondWindow, 1 - start));
}

/** A coconut at (x, y): a disc with its outline and shine. */
function drawCoconut<G extends Graphics | GraphicsContext>(g: G, x: number, y: number, alpha: number): G {
  g.circle(x, y, 2.7).fill({ color: coconut, alpha }).stroke({ color: coconutLine, width: 0.6, alpha });
  g.circle(x - 0.8, y - 0.9, 0.9).fill({ color: coconutShine, alpha: 0.6 * alpha });
  return g;
}

/** A palm: its trunk and a crown of coconuts and one Graphics per frond. */
export interface PalmSprite extends TreeSprite {
  readonly crown: Container;
  readonly coconuts: Graphics;
  fronds: Graphics[];
  /** The coconuts and the fronds: each held as one texture once grown. */
  held: Graphics[];
  readonly partsHeld: PartsHeld;
}

/** Palms: a curved ringed trunk, fronds that unfold from straight up and sway, coconuts that fall. */
export class PalmView extends TreeView<Palm, PalmSprite> {
  constructor(stroke: Stroke) {
    super(stroke, 'palm', palmLayout, 'stamped');
  }

  /** A falling coconut, traced once round its centre. */
  private readonly falling = drawCoconut(new GraphicsContext(), 0, 0, 1);

  get palms(): readonly Palm[] {
    return this.layout.trees;
  }

  protected key(t: Palm): string {
    return `${t.x}|${t.h}|${t.lean}|${t.fronds[0]!.length}`;
  }

  protected override makeSprite(): PalmSprite {
    const root = new Container();
    const trunk = new Graphics();
    const crown = new Container();
    const coconuts = new Graphics();
    crown.addChild(coconuts);
    root.addChild(trunk, crown);
    return { root, trunk, crown, coconuts, fronds: [], held: [], partsHeld: partsUnheld(), key: '', lush: 0 };
  }

  protected paint(sprite: PalmSprite, t: Palm): void {
    const g = sprite.trunk.clear();
    const K = palmTop(t);
    const P = (q: number) => ({ x: K.x * q * q + 10 * t.bend * q * (1 - q), y: K.y * q });
    const half = (q: number) => t.girth * (1 - 0.35 * q) * (1 + 0.5 * (1 - q) ** 4);
    shadow(g, 0.1 * t.h, 1.5, 0.22 * t.h, 3.2);
    const left: number[] = [];
    const right: number[] = [];
    const quarter: number[] = [];
    for (let i = 0; i < 10; i += 1) {
      const q = i / 9;
      const c = P(q);
      const hw = half(q);
      left.push(c.x - hw, c.y);
      right.push(c.x + hw, c.y);
      quarter.push(c.x + 0.5 * hw, c.y);
    }
    polygon(g, [...left, ...pairsReversed(right)])
      .fill(trunkColour)
      .stroke({ color: trunkShade, width: 0.9, alpha: 0.55, join: 'round' });
    polygon(g, [...quarter, ...pairsReversed(right)]).fill({ color: trunkShade, alpha: 0.32 });
    for (let i = 1; i <= t.rings; i += 1) {
      const q = i / (t.rings + 1);
      const c = P(q);
      const hw = half(q);
      g.moveTo(c.x - hw, c.y + 1)
        .quadraticCurveTo(c.x, c.y + 2.4, c.x + hw, c.y + 1)
        .stroke({ color: trunkShade, width: 1, alpha: 0.5 });
    }
    const a = P(0.04);
    const b = P(0.92);
    g.moveTo(a.x - 0.5 * t.girth, a.y)
      .lineTo(b.x - 0.3 * t.girth, b.y)
      .stroke({ color: mixColour(trunkColour, 0xfff0d8, 0.5), width: 1, alpha: 0.5, cap: 'round' });

    this.holdParts(sprite.crown, sprite.held, false, sprite.partsHeld);
    const nuts = sprite.coconuts.clear();
    for (const c of t.coconuts) drawCoconut(nuts, c.u, c.v, 1);
    for (const old of sprite.fronds) old.destroy();
    sprite.fronds = t.fronds.map((f) => {
      const fg = new Graphics();
      this.drawFrond(fg, f, palettes[(t.tone + f.tone) % 3]!);
      sprite.crown.addChild(fg);
      return fg;
    });
    sprite.held = [nuts, ...sprite.fronds];
  }

  /** One frond in its own frame: leaflets along an arching rachis, then their midlines, then the rachis. */
  private drawFrond(g: Graphics, f: PalmFrond, pal: CrownPalette): void {
    const L = f.length;
    const R = (q: number) => ({ x: L * q, y: -L * f.arch * Math.sin(0.62 * Math.PI * q) + L * f.droop * q * q });
    const leaflets: { x0: number; y0: number; x1: number; y1: number; side: number }[] = [];
    for (let k = 1; k <= f.pairs; k += 1) {
      const q = (0.96 * k) / (f.pairs + 1) + 0.02;
      const at = R(q);
      const ahead = R(q + 0.02);
      const phi = Math.atan2(ahead.y - at.y, ahead.x - at.x);
      const m = 0.27 * L * Math.sin(Math.PI * Math.min(1, 1.05 * q)) ** 0.7 * (1 - 0.25 * q);
      for (const side of [1, -1]) {
        const angle = phi + side * (0.95 - 0.25 * q);
        leaflets.push({ x0: at.x, y0: at.y, x1: at.x + m * Math.cos(angle), y1: at.y + m * Math.sin(angle) + (side === 1 ? 0.35 : 0.14) * m, side });
      }
    }
    for (const l of leaflets) {
      g.moveTo(l.x0, l.y0).quadraticCurveTo((l.x0 + l.x1) / 2, (l.y0 + l.y1) / 2 - 0.4 * l.side, l.x1, l.y1);
    }
    g.stroke({ color: mixColour(pal.dark, pal.main, 0.45), width: 1.7, alpha: 0.95, cap: 'round' });
    for (const l of leaflets) g.moveTo(l.x0, l.y0).lineTo(l.x0 + 0.8 * (l.x1 - l.x0), l.y0 + 0.8 * (l.y1 - l.y0));
    g.stroke({ color: pal.light, width: 0.8, alpha: 0.5 });
    for (let i = 0; i <= 8; i += 1) {
      const p = R(i / 8);
      if (i === 0) g.moveTo(p.x, p.y);
      else g.lineTo(p.x, p.y);
    }
    g.stroke({ color: mixColour(pal.dark, 0x203a22, 0.4), width: 1.6, cap: 'round', join: 'round' });
  }

  protected override pose(sprite: PalmSprite, t: Palm, p: TreePose): void {
    const c = this.trunkGrowth(p.s);
    sprite.trunk.scale.set(1, c);
    const K = palmTop(t);
    sprite.crown.position.set(K.x * c, K.y * c);
    sprite.crown.scale.set(1 + this.row.lush * sprite.lush);
    sprite.coconuts.alpha = p.reduced ? 1 : clamp(3 * clamp((p.s - frondsFrom) / frondWindow));
    this.holdParts(sprite.crown, sprite.held, p.s >= 1, sprite.partsHeld);
    for (let i = 0; i < t.fronds.length; i += 1) {
      const f = t.fronds[i]!;
      const g = sprite.fronds[i]!;
      const grow = p.reduced ? 1 : frondGrowth(p.s, f.delay);
      g.visible = grow > 0;
      if (grow <= 0) continue;
      g.alpha = clamp(3 * grow);
      const e = easeOutCubic(grow);
      const mirrored = Math.cos(f.angle) < 0;
      const target = mirrored ? f.angle + Math.PI : f.angle;
      const start = mirrored ? Math.PI / 2 : -Math.PI / 2;
      const sway = p.reduced ? 0 : 0.045 * Math.sin(p.T * f.sway + f.phase) + 0.035 * Math.sin(0.6 * p.T - 0.01 * t.x + t.phase);
      g.rotation = start + (target - start) * e + sway + this.row.wind * p.wind;
      const scale = Math.max(0.01, easeOutBack(grow, 2.1, 1.1));
      g.scale.set(mirrored ? -scale : scale, scale);
    }
  }

  protected override drawLife(age: number): void {
    const stamps = this.stamps!;
    const T = age / 1000;
    for (const t of this.layout.trees) {
      if (!this.grown(t, age)) continue;
      const K = palmTop(t);
      for (const c of t.coconuts) {
        const a = wrap(T + c.phase, c.period);
        if (a > fallS) continue;
        const o = a / fallS;
        const y0 = t.y + K.y + c.v;
        const k = (o - 0.72) / 0.28;
        const bounce = o > 0.72 ? 7 * Math.sin(Math.PI * k) * (1 - k) : 0;
        const y = y0 + (t.y - y0) * Math.min(1, (o / 0.72) ** 2) - bounce;
        stamps.put(this.falling, t.x + K.x + c.u + 6 * o, y, 0, 1, 1, 1 - 8 * Math.max(0, o - 0.9));
      }
    }
  }

  override destroy(): void {
    super.destroy();
    this.falling.destroy();
  }
}
