import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { easeOutCubic } from '../drawing/easing';
import { mixColour } from '../drawing/mixColour';
import { flakeFlyMs, flintLayout, noduleArriveMs, type FlintLayout, type Flake, type Nodule } from './flintLayout';
import { pieceFrame } from './groundShapes';
import type { GroundFrame } from './GroundView';
import { SettledTouchesView, type Touch } from './SettledTouchesView';
import { Container } from 'pixi.js';
import { discTouch, SegmentTouch, wrap } from './touchShapes';

/** The outline of a nodule through its eleven radius factors. */
function outline(n: Nodule, x: number, y: number, k = 1): number[] {
  const out: number[] = [];
  n.factors.forEach((f, i) => {
    const a = (i / 11) * Math.PI * 2;
    out.push(x + Math.cos(a) * n.radius * f * k, y + 0.78 * Math.sin(a) * n.radius * f * k);
  });
  return out;
}

export class FlintView extends SettledTouchesView<FlintLayout> {
  constructor(stroke: Stroke) {
    super(stroke, flintLayout);
  }

  /** The scar's centre and radius on a nodule resting at (x, y). */
  private scarAt(n: Nodule, y: number) {
    const s = n.scar!;
    return { x: n.x + Math.cos(s.angle) * n.radius * 0.35, y: y + Math.sin(s.angle) * n.radius * 0.28, r: n.radius * s.size };
  }

  protected drawStill({ e, reduced }: GroundFrame): void {
    const g = this.still;
    for (const n of this.layout.nodules) {
      if (e < n.born) continue;
      const t = reduced ? noduleArriveMs : e - n.born;
      const drop = easeOutCubic(clamp(t / 400));
      const alpha = clamp(t / 200);
      const y = n.y - 20 * (1 - drop);
      const w = this.wet(n.x, n.y);
      const rind = mixColour(0xe6dfcf, 0x6e6a64, 0.35 * w);
      const dark = mixColour(rind, 0x3a342c, 0.55);
      g.ellipse(n.x + 0.15 * n.radius, n.y + 0.6 * n.radius, n.radius, 0.35 * n.radius).fill({ color: 0x3a342c, alpha: 0.2 * alpha });
      const body = outline(n, n.x, y);
      g.poly(body, true)
        .fill({ color: rind, alpha })
        .stroke({ color: dark, width: 1, alpha: 0.7 * alpha });
      g.poly(outline(n, n.x - 0.1 * n.radius, y - 0.08 * n.radius, 0.7), true).fill({ color: 0xb9ad98, alpha: 0.25 * alpha });
      g.ellipse(n.x - 0.35 * n.radius, y - 0.35 * n.radius, 0.25 * n.radius, 0.14 * n.radius).fill({ color: 0xffffff, alpha: (0.55 + 0.3 * w) * alpha });
      if (!n.scar) continue;
      for (const [i, st] of n.scar.stains.entries()) {
        const a = st * Math.PI * 2 + i;
        g.circle(n.x + Math.cos(a) * 0.55 * n.radius, y + Math.sin(a) * 0.4 * n.radius, 0.08 * n.radius + 0.8).fill({ color: 0xc79b6a, alpha: 0.55 * alpha });
      }
      const open = clamp((t / noduleArriveMs - 0.16) / 0.55);
      if (open <= 0) continue;
      const sc = this.scarAt(n, y);
      const r = sc.r * easeOutCubic(open);
      const glass = mixColour(0x56626f, 0x2a3140, 0.2 * w);
      g.ellipse(sc.x, sc.y, r * 1.08, r * 0.82).fill({ color: mixColour(dark, 0x000000, 0.3), alpha: 0.9 });
      g.ellipse(sc.x, sc.y, r, r * 0.74).fill({ color: glass, alpha: 1 });
      g.ellipse(sc.x - 0.1 * r, sc.y - 0.05 * r, 0.55 * r, 0.4 * r).fill({ color: mixColour(glass, 0xffffff, 0.18), alpha: 0.9 });
      for (const f of [0.35, 0.6, 0.85]) g.ellipse(sc.x + 0.15 * r, sc.y + 0.05 * r, f * r, f * 0.7 * r).stroke({ color: 0x8e9db0, width: 0.6, alpha: 0.6 });
      g.moveTo(sc.x - 0.7 * r, sc.y - 0.1 * r)
        .quadraticCurveTo(sc.x - 0.4 * r, sc.y - 0.6 * r, sc.x + 0.2 * r, sc.y - 0.6 * r)
        .stroke({ color: 0xffffff, width: 1, alpha: clamp(0.6 * open + 0.2 * w) });
      if (open < 1 && !reduced) {
        for (let c = 0; c < 4; c += 1) {
          const a = n.scar.angle + (c - 1.5) * 0.7;
          const d = sc.r * (0.8 + 1.6 * open);
          g.circle(sc.x + Math.cos(a) * d, sc.y + Math.sin(a) * d + 4 * open * open, 0.9).fill({ color: glass, alpha: 1 - open });
        }
      }
    }
    for (const f of this.layout.flakes) this.flake(f, reduced ? f.born + flakeFlyMs : e);
  }

  private flake(f: Flake, e: number): void {
    if (e < f.born) return;
    const u = clamp((e - f.born) / flakeFlyMs);
    const x = f.fromX + (f.x - f.fromX) * u;
    const y = f.fromY + (f.y - f.fromY) * u - 10 * Math.sin(Math.PI * u);
    const fr = pieceFrame(x, y, f.spin * u);
    this.still.poly([...fr(2.2, 0), ...fr(-1.2, 1.4), ...fr(-1, -1.3)], true).fill({ color: 0x3d4450, alpha: 0.9 });
  }

  /** The sparks of a knapped scar, built once: a flash disc and three streaks with their hot ends. */
  protected buildSettledTouches(): Touch[] {
    const touches: Touch[] = [];
    for (const n of this.layout.nodules) {
      const scar = n.scar;
      if (!scar || scar.sparks === 0) continue;
      const p = scar.sparks;
      const sc = this.scarAt(n, n.y);
      const edgeX = sc.x + Math.cos(scar.angle) * sc.r;
      const edgeY = sc.y + Math.sin(scar.angle) * sc.r * 0.74;
      const flash = discTouch(edgeX, edgeY, 5, 0xfff1c8);
      const streaks = [0, 1, 2].map(() => new SegmentTouch(1, 0xffb04a));
      const ends = [0, 1, 2].map(() => discTouch(edgeX, edgeY, 1, 0xfff6dc));
      const node = new Container();
      node.addChild(flash, ...streaks.map((st) => st.node), ...ends);
      touches.push({
        from: n.born + noduleArriveMs,
        node,
        move(s, reduced) {
          const t = wrap(s - n.born / 1000 + scar.angle, p);
          node.visible = !reduced && t < 0.5;
          if (!node.visible) return;
          const u = t / 0.5;
          flash.scale.set((2 + 3 * (1 - u)) / 5);
          flash.alpha = 0.7 * (1 - u);
          for (let k = 0; k < 3; k += 1) {
            const a = scar.angle + (k - 1) * 0.6;
            const d = (10 + 4 * k) * u;
            const x = edgeX + Math.cos(a) * d;
            const y = edgeY + Math.sin(a) * d + 8 * u * u;
            streaks[k]!.set(edgeX + Math.cos(a) * d * 0.6, edgeY + Math.sin(a) * d * 0.6 + 3 * u * u, x, y, 0.8 * (1 - u));
            ends[k]!.position.set(x, y);
            ends[k]!.alpha = 1 - u;
          }
        },
      });
    }
    return touches;
  }
}
