import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { easeOutCubic } from '../drawing/easing';
import { mixColour } from '../drawing/mixColour';
import type { GroundFrame } from './GroundView';
import { SettledTouchesView, type Touch } from './SettledTouchesView';
import { Container, type Graphics } from 'pixi.js';
import { ItemPages } from './ItemPages';
import { CrossTouch, discTouch, wrap } from './touchShapes';

import { pebblesLayout, type Pebble, type PebblesLayout } from './pebblesLayout';

const tones = [0xaeb0b2, 0xa59e94, 0xd6cab0, 0xcbb487, 0xc09a9a, 0x93a1b8, 0xd4cfc4];

/** A 14-point egg outline of the pebble at (x, y), scaled by k and turned by `turn`. */
function egg(p: Pebble, x: number, y: number, k: number, turn: number, f = 1): number[] {
  const out: number[] = [];
  const c = Math.cos(p.angle + turn);
  const s = Math.sin(p.angle + turn);
  for (let i = 0; i < 14; i += 1) {
    const a = (i / 14) * Math.PI * 2;
    const ex = Math.cos(a) * p.radius * k * f * (1 + p.egg * Math.cos(a));
    const ey = Math.sin(a) * p.radius * k * f * p.squash;
    out.push(x + ex * c - ey * s, y + ex * s + ey * c);
  }
  return out;
}

export class PebblesView extends SettledTouchesView<PebblesLayout> {
  /** Pebbles in pages of 6: a page is redrawn only while its pebbles roll, and then held. */
  private readonly pages = new ItemPages<Pebble>(6);

  constructor(stroke: Stroke) {
    super(stroke, pebblesLayout);
    this.addItemPages(this.pages);
  }

  protected drawStill({ e, reduced }: GroundFrame): void {
    this.pages.draw(
      this.layout.pebbles,
      e,
      `${this.environmentVersion}|${reduced}`,
      (p) => (reduced ? p.born : p.born + p.roll),
      (g, page) => this.drawPebbles(g, page, e, reduced),
    );
  }

  private drawPebbles(g: Graphics, pebbles: readonly Pebble[], e: number, reduced: boolean): void {
    for (const p of pebbles) {
      if (e < p.born) continue;
      const t = reduced ? 1 : clamp((e - p.born) / p.roll);
      const m = 1 + 1.7 * (t - 1) ** 3 + 0.7 * (t - 1) ** 2;
      const x = p.fromX + (p.x - p.fromX) * m;
      const y = p.fromY + (p.y - p.fromY) * m;
      const turn = p.spin * (1 - easeOutCubic(t));
      const k = 0.8 + 0.2 * t;
      const w = this.wet(p.x, p.y);
      const base = p.shade >= 0 ? mixColour(tones[p.tone]!, 0xffffff, p.shade * 0.06) : mixColour(tones[p.tone]!, 0x5a5a5a, -p.shade * 0.06);
      const body = mixColour(base, 0x000000, 0.14 * w);
      g.poly(egg(p, x + 0.2 * p.radius, y + 0.35 * p.radius * p.squash, k, turn, 1.05), true).fill({ color: 0x5f564a, alpha: 0.26 });
      g.poly(egg(p, x, y, k, turn, 1.08), true).fill({ color: 0xfff7e8, alpha: 0.5 });
      g.poly(egg(p, x, y, k, turn), true).fill({ color: body });
      g.poly(egg(p, x + 0.08 * p.radius, y + 0.18 * p.radius * p.squash, k, turn, 0.75), true).fill({ color: mixColour(body, 0x3c3830, 0.18), alpha: 0.6 });
      g.poly(egg(p, x - 0.12 * p.radius, y - 0.2 * p.radius * p.squash, k, turn, 0.6), true).fill({ color: mixColour(body, 0xffffff, 0.22), alpha: 0.6 });
      if (p.speckled) {
        for (let j = 0; j < 4; j += 1)
          g.circle(x + Math.cos(p.phase + j * 1.7) * 0.5 * p.radius, y + Math.sin(p.phase + j * 1.7) * 0.35 * p.radius, 0.5).fill({ color: 0x8f8474, alpha: 0.8 });
      }
      const hl = (1 + 0.6 * w) * p.radius * k;
      g.ellipse(x - 0.35 * p.radius * k, y - 0.3 * p.radius * p.squash * k, 0.22 * hl, 0.12 * hl).fill({ color: 0xffffff, alpha: 0.4 + 0.35 * w });
    }
  }

  /** The glint that winks at a pebble's lit shoulder now and then, built once. */
  protected buildSettledTouches(): Touch[] {
    return this.layout.pebbles
      .filter((p) => p.glint)
      .map((p) => {
        const x = p.x - 0.4 * p.radius;
        const y = p.y - 0.35 * p.radius * p.squash;
        const cross = new CrossTouch(x, y, 0.9);
        const dot = discTouch(x, y, 0.8, 0xffffff);
        const node = new Container();
        node.addChild(cross.node, dot);
        const period = 6 + ((5 * ((p.phase % 1) + 1)) % 1);
        return {
          from: p.born + p.roll,
          node,
          move(s, reduced) {
            const t = wrap(s, period) / period;
            node.visible = !reduced && t < 0.1;
            if (!node.visible) return;
            const v = Math.sin((t / 0.1) * Math.PI);
            cross.set(1.5 + 2 * v, 0.8 * v);
            dot.alpha = v;
          },
        };
      });
  }
}
