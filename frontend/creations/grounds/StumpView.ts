import { Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { easeOutBack } from '../drawing/easing';
import { mixColour } from '../drawing/mixColour';
import { GroundView, type GroundFrame } from './GroundView';
import { ItemPages } from './ItemPages';
import { stumpLayout, stumpRiseMs, type Stump, type StumpLayout } from './stumpLayout';

const barks = [0xa07650, 0x966c44, 0xa98458, 0x9c7752, 0x906c47];
/** The top face is an ellipse squashed to this. */
const topSquash = 0.36;

export class StumpView extends GroundView<StumpLayout> {
  private glints: { node: Graphics; stump: Stump; x: number }[] = [];

  /** Each stump a page of its own: redrawn only while it rises, and then held. */
  private readonly pages = new ItemPages<Stump>(1);

  constructor(stroke: Stroke) {
    super(stroke, stumpLayout);
    this.addItemPages(this.pages);
  }

  private rise(stump: Stump, e: number, reduced: boolean): { k: number; h: number; r: number } {
    const k = reduced ? 1 : clamp((e - stump.born - 30) / stumpRiseMs);
    const h = reduced ? 1 : easeOutBack(k);
    return { k, h, r: stump.radius * clamp(1 - 0.35 * (h - 1), 0.85, 1.2) };
  }

  protected drawStill({ e, reduced }: GroundFrame): void {
    this.pages.draw(
      this.layout.stumps,
      e,
      `${this.environmentVersion}|${reduced}`,
      (stump) => (reduced ? stump.born : stump.born + 30 + stumpRiseMs),
      (g, page) => this.drawStumps(g, page, e, reduced),
    );
  }

  private drawStumps(g: Graphics, stumps: readonly Stump[], e: number, reduced: boolean): void {
    for (const stump of stumps) {
      if (e < stump.born) continue;
      const { k, h, r } = this.rise(stump, e, reduced);
      const alpha = reduced ? 1 : clamp(5 * k);
      const height = stump.height * h;
      const bark = mixColour(barks[stump.tone]!, 0x6b5a50, 0.3 * this.wet(stump.x, stump.y));
      const { x, y } = stump;
      const topX = x + stump.lean * height;
      const topY = y - height;
      g.ellipse(x + 0.25 * r, y + 0.1 * r, 1.35 * r, 0.45 * r).fill({ color: 0x4d4a58, alpha: 0.12 * alpha });
      g.ellipse(x + 0.1 * r, y, 1.1 * r, 0.36 * r).fill({ color: 0x4d3f3a, alpha: 0.18 * alpha });
      for (const f of stump.flares) {
        const fx = x + f * r;
        g.poly([fx - 0.3 * r, y - 0.2 * r, fx + f * 0.55 * r, y + 0.22 * r, fx + 0.3 * r, y - 0.2 * r], true).fill({ color: mixColour(bark, 0x4a3526, 0.2), alpha });
      }
      // The trunk widens toward its foot.
      const side = (t: number) => r * (1 + 0.15 * t ** 3);
      const steps = 6;
      const left: number[] = [];
      const right: number[] = [];
      for (let i = 0; i <= steps; i += 1) {
        const t = i / steps;
        const cx = topX + (x - topX) * t;
        const cy = topY + (y - topY) * t;
        left.push(cx - side(t), cy);
        right.unshift(cx + side(t), cy);
      }
      const trunk = [...left, ...ellipseArc(x, y, side(1), side(1) * topSquash, 0, Math.PI, false), ...right];
      g.poly(trunk, true).fill({ color: bark, alpha });
      g.poly([topX - r, topY, x - side(1), y, x - 0.45 * side(1), y, topX - 0.45 * r, topY], true).fill({ color: mixColour(bark, 0xffffff, 0.3), alpha: 0.45 * alpha });
      g.poly([topX + 0.45 * r, topY, x + 0.45 * side(1), y, x + side(1), y, topX + r, topY], true).fill({ color: mixColour(bark, 0x4a3526, 0.42), alpha: 0.55 * alpha });
      for (const f of stump.furrows) {
        const fx = (t: number) => topX + (x - topX) * t + f.across * side(t) + f.bend * r * Math.sin(Math.PI * t);
        g.moveTo(fx(f.from), topY + (y - topY) * f.from).quadraticCurveTo(fx((f.from + f.to) / 2), topY + (y - topY) * ((f.from + f.to) / 2), fx(f.to), topY + (y - topY) * f.to);
        g.stroke({ color: mixColour(bark, 0x2c2018, 0.5), width: 1.3, alpha: 0.55 * alpha });
        g.moveTo(fx(f.from) - 1, topY + (y - topY) * f.from).lineTo(fx(f.to) - 1, topY + (y - topY) * f.to);
        g.stroke({ color: mixColour(bark, 0xffffff, 0.35), width: 0.7, alpha: 0.35 * alpha });
      }
      g.poly(ellipseArc(x, y, side(1), side(1) * topSquash, 0, Math.PI, false), false).stroke({ color: mixColour(bark, 0x2c2018, 0.5), width: 1, alpha: 0.5 * alpha });
      // The sawn top.
      g.ellipse(topX, topY, r, r * topSquash).fill({ color: 0xb08a5c, alpha });
      g.ellipse(topX, topY, 0.9 * r, 0.9 * r * topSquash).fill({ color: 0xf5e6bc, alpha });
      const px = topX + stump.pith.x * r;
      const py = topY + stump.pith.y * r * topSquash;
      stump.rings.forEach((f, i) => {
        const cx = px + (topX - px) * f;
        const cy = py + (topY - py) * f;
        g.ellipse(cx, cy, 0.9 * r * f, 0.9 * r * f * topSquash)
          .fill({ color: i % 2 === 0 ? 0xe5c488 : 0xf5e6bc, alpha })
          .stroke({ color: 0xb98550, width: 0.6, alpha: 0.6 * alpha });
      });
      g.circle(px, py, Math.max(0.8, 0.06 * r)).fill({ color: 0x9a6a3a, alpha });
      if (stump.crack) {
        const c = stump.crack;
        const ex = px + Math.cos(c.angle) * c.length * r;
        const ey = py + Math.sin(c.angle) * c.length * r * topSquash;
        g.moveTo(px, py)
          .quadraticCurveTo((px + ex) / 2 + 1.5, (py + ey) / 2, ex, ey)
          .stroke({ color: 0x8a5a32, width: 0.9, alpha: 0.7 * alpha });
      }
      g.poly(ellipseArc(topX, topY, r, r * topSquash, Math.PI * 1.1, Math.PI * 1.9, true), false).stroke({ color: 0xffffff, width: 1.2, alpha: 0.5 * alpha });
      if (!reduced && k < 1) {
        for (let j = 0; j < 6; j += 1) {
          const a = (j / 6) * Math.PI * 2 + stump.phase;
          const spread = r * (0.8 + 0.9 * k);
          g.circle(x + Math.cos(a) * spread, y + Math.sin(a) * spread * 0.4, 1.2 + 0.6 * (j % 2)).fill({ color: 0xf3e6c8, alpha: 0.7 * (1 - k) });
        }
      }
    }
  }

  protected override drawLive({ e, s, reduced }: GroundFrame): void {
    if (reduced || e < this.layout.settlesAt) return;
    for (const stump of this.layout.stumps) {
      const v = Math.max(0, Math.sin(0.42 * s - 0.011 * stump.x - 0.006 * stump.y + this.layout.phase)) ** 7;
      if (v < 0.03) continue;
      const r = stump.radius;
      const topX = stump.x + stump.lean * stump.height + 0.12 * r * Math.sin(0.9 * s + stump.phase);
      this.live.ellipse(topX - 0.2 * r, stump.y - stump.height - 0.05 * r, 0.45 * r, 0.12 * r).fill({ color: 0xfff6dc, alpha: 0.42 * v });
    }
  }

  /** Each stump's sheen, drawn once round its place; it slides and comes and goes by its place and alpha. */
  protected override buildTouches(): boolean {
    this.glints = this.layout.stumps.map((stump) => {
      const node = new Graphics();
      const r = stump.radius;
      node.ellipse(0, 0, 0.45 * r, 0.12 * r).fill({ color: 0xfff6dc, alpha: 0.42 });
      node.y = stump.y - stump.height - 0.05 * r;
      this.touches.addChild(node);
      return { node, stump, x: stump.x + stump.lean * stump.height - 0.2 * r };
    });
    return true;
  }

  protected override moveTouches({ s }: GroundFrame): void {
    for (const { node, stump, x } of this.glints) {
      const v = Math.max(0, Math.sin(0.42 * s - 0.011 * stump.x - 0.006 * stump.y + this.layout.phase)) ** 7;
      node.visible = v >= 0.03;
      node.alpha = v;
      node.x = x + 0.12 * stump.radius * Math.sin(0.9 * s + stump.phase);
    }
  }
}

/** Flat pairs along part of an ellipse from angle a0 to a1. */
function ellipseArc(x: number, y: number, rx: number, ry: number, a0: number, a1: number, forward: boolean): number[] {
  const out: number[] = [];
  const n = 10;
  for (let i = 0; i <= n; i += 1) {
    const a = forward ? a0 + ((a1 - a0) * i) / n : a1 - ((a1 - a0) * i) / n;
    out.push(x + Math.cos(a) * rx, y + Math.sin(a) * ry);
  }
  return out;
}
