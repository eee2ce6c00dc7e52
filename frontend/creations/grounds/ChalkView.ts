import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { easeOutCubic } from '../drawing/easing';
import { mixColour } from '../drawing/mixColour';
import { chalkLayout, lumpGrowMs, type ChalkLayout, type ChalkLump } from './chalkLayout';
import type { GroundFrame } from './GroundView';
import { SettledTouchesView, type Touch } from './SettledTouchesView';
import { Container, type Graphics } from 'pixi.js';
import { ItemPages } from './ItemPages';
import { discTouch, wrap } from './touchShapes';

/** A dust puff's widest radius, px. */
const puffPx = 4;

const tones = [0xf4f2ec, 0xf0e8d6, 0xe8edf2];

function lumpOutline(l: ChalkLump, k: number, dx = 0, dy = 0, f = 1): number[] {
  const out: number[] = [];
  l.factors.forEach((r, i) => {
    const a = (i / 10) * Math.PI * 2;
    out.push(l.x + dx + Math.cos(a) * l.radius * r * k * f, l.y + dy + 0.72 * Math.sin(a) * l.radius * r * k * f);
  });
  return out;
}

export class ChalkView extends SettledTouchesView<ChalkLayout> {
  /** Lumps in pages of 4 above the smear: a page is redrawn only while its lumps grow, and then held. */
  private readonly pages = new ItemPages<ChalkLump>(4);

  constructor(stroke: Stroke) {
    super(stroke, chalkLayout);
    this.addItemPages(this.pages, true);
  }

  protected drawStill({ e }: GroundFrame): void {
    const g = this.still;
    const shown = this.layout.smear.filter((p) => e >= p.born);
    if (shown.length >= 2) {
      const mean = shown.reduce((sum, p) => sum + p.width, 0) / shown.length;
      for (const [f, alpha] of [
        [2.2, 0.1],
        [1.5, 0.16],
        [1, 0.22],
      ] as const) {
        shown.forEach((p, i) => (i === 0 ? g.moveTo(p.x, p.y) : g.lineTo(p.x, p.y)));
        g.stroke({ color: 0xf8f6f0, width: f * mean, alpha, cap: 'round', join: 'round' });
      }
      shown.forEach((p, i) => g.circle(p.x + ((i * 7) % 5) - 2, p.y + (i % 2 === 0 ? -1 : 1) * (0.6 * p.width + 1), 0.7).fill({ color: 0xe8e4da, alpha: 0.7 }));
      shown.forEach((p, i) => (i === 0 ? g.moveTo(p.x, p.y) : g.lineTo(p.x, p.y)));
      g.stroke({ color: 0xd8d4ca, width: 0.8, alpha: 0.35 });
    }
    this.pages.draw(
      this.layout.lumps,
      e,
      `${this.environmentVersion}`,
      (l) => l.born + lumpGrowMs,
      (page, lumps) => this.drawLumps(page, lumps, e),
    );
  }

  private drawLumps(g: Graphics, lumps: readonly ChalkLump[], e: number): void {
    for (const l of lumps) {
      if (e < l.born) continue;
      const t = clamp((e - l.born) / lumpGrowMs);
      const k = 0.6 + 0.4 * easeOutCubic(t);
      const w = this.wet(l.x, l.y);
      const body = mixColour(tones[l.tone]!, 0x8d97a3, 0.35 * w);
      const shade = mixColour(body, 0x8a8478, 0.35);
      g.ellipse(l.x + 0.2 * l.radius, l.y + 0.55 * l.radius, l.radius, 0.3 * l.radius).fill({ color: 0x6d675c, alpha: 0.2 });
      g.poly(lumpOutline(l, k), true).fill({ color: shade, alpha: 0.95 });
      g.poly(lumpOutline(l, k, -0.08 * l.radius, -0.1 * l.radius, 0.88), true).fill({ color: body, alpha: 1 });
      g.poly(lumpOutline(l, k, -0.2 * l.radius, -0.22 * l.radius, 0.5), true).fill({ color: mixColour(body, 0xffffff, 0.5), alpha: 0.8 });
      g.ellipse(l.x - 0.3 * l.radius * k, l.y - 0.3 * l.radius * k, 0.22 * l.radius * k, 0.13 * l.radius * k).fill({ color: 0xffffff, alpha: 0.9 });
      const rim = lumpOutline(l, k);
      for (let i = 0; i < rim.length; i += 4) g.circle(rim[i]!, rim[i + 1]!, 0.6 + 0.05 * l.radius).fill({ color: body, alpha: 0.9 });
      for (const [gx, gy] of l.grains) g.circle(l.x + gx * l.radius * k * 0.8, l.y + gy * l.radius * k * 0.6, 0.45).fill({ color: shade, alpha: 0.55 });
      const cx = Math.cos(l.crack) * 0.5 * l.radius * k;
      const cy = Math.sin(l.crack) * 0.3 * l.radius * k;
      g.moveTo(l.x - cx, l.y - cy)
        .lineTo(l.x + 0.1 * l.radius, l.y)
        .lineTo(l.x + cx, l.y + cy)
        .stroke({ color: shade, width: 0.7, alpha: 0.7 });
      if (t < 1) g.circle(l.x, l.y - 0.3 * l.radius, l.radius * (1 + 1.2 * t)).fill({ color: 0xffffff, alpha: 0.45 * (1 - t) });
    }
  }

  /** A lump's crumb that drops and puffs into dust, built once as discs moved and faded. */
  protected buildSettledTouches(): Touch[] {
    return this.layout.lumps
      .filter((l) => l.crumbs !== 0)
      .map((l) => {
        const x = l.x + 0.8 * l.radius;
        const foot = l.y + 0.5 * l.radius;
        const crumb = discTouch(x, l.y, 0.8, 0xf4f2ec, 0.95);
        const puffs: Graphics[] = [];
        for (let k = 0; k < 4; k += 1) puffs.push(discTouch(x + 1.5, foot, puffPx, 0xffffff));
        const node = new Container();
        node.addChild(crumb, ...puffs);
        return {
          from: l.born + lumpGrowMs,
          node,
          move(s, reduced) {
            node.visible = !reduced;
            const t = wrap(s - l.born / 1000 + l.crack, l.crumbs);
            crumb.visible = t < 0.35;
            if (crumb.visible) {
              const u = t / 0.35;
              crumb.position.set(x + 1.5 * u, l.y + (foot - l.y) * u * u);
            }
            const puffing = t >= 0.35 && t < 1.6;
            const u = (t - 0.35) / 1.25;
            for (let k = 0; k < puffs.length; k += 1) {
              const puff = puffs[k]!;
              puff.visible = puffing;
              if (!puffing) continue;
              puff.position.set(x + 1.5 + (k - 1.5) * 2.2 * u, foot - 1.2 * k * u);
              puff.scale.set((1 + 3 * u) / puffPx);
              puff.alpha = 0.25 * (1 - u);
            }
          },
        };
      });
  }
}
