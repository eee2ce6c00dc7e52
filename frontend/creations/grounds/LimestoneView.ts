import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { easeOutCubic } from '../drawing/easing';
import { mixColour } from '../drawing/mixColour';
import type { GroundFrame } from './GroundView';
import { SettledTouchesView, type Touch } from './SettledTouchesView';
import { Container, type Graphics, type GraphicsContext } from 'pixi.js';
import { ItemPages } from './ItemPages';
import { discTouch, SteppedTouch, wrap } from './touchShapes';

const dripColour = 0xcfe6f2;
/** The drip's ring widens through this many shapes over its 750 ms, one per 50 ms. */
const ringSteps = 15;

import { limestoneLayout, limestoneRiseMs, type LimeBlock, type LimestoneLayout } from './limestoneLayout';

const tones = [0xe3dac4, 0xd0cec4, 0xd9c79f, 0xdfcab9];

/** The block's 14-point superellipse outline round its centre, height scaled by k. */
function outline(b: LimeBlock, k: number): number[] {
  const out: number[] = [];
  const rx = b.width / 2;
  const ry = (b.height * k) / 2;
  const cy = b.y - ry;
  for (let i = 0; i < 14; i += 1) {
    const a = (i / 14) * Math.PI * 2;
    const c = Math.cos(a);
    const s = Math.sin(a);
    const f = b.outline[i]!;
    out.push(b.x + Math.sign(c) * Math.abs(c) ** 0.5 * rx * f, cy + Math.sign(s) * Math.abs(s) ** 0.5 * ry * f);
  }
  return out;
}

export class LimestoneView extends SettledTouchesView<LimestoneLayout> {
  /** Blocks in pages of 4: a page is redrawn only while its blocks rise, and then held. */
  private readonly pages = new ItemPages<LimeBlock>(4);

  constructor(stroke: Stroke) {
    super(stroke, limestoneLayout);
    this.addItemPages(this.pages);
  }

  protected drawStill({ e, reduced }: GroundFrame): void {
    this.pages.draw(
      this.layout.blocks,
      e,
      `${this.environmentVersion}|${reduced}`,
      (b) => (reduced ? b.born : b.born + Math.max(limestoneRiseMs, 100)),
      (g, page) => this.drawBlocks(g, page, e, reduced),
    );
  }

  private drawBlocks(g: Graphics, blocks: readonly LimeBlock[], e: number, reduced: boolean): void {
    for (const b of blocks) {
      if (e < b.born) continue;
      const k = reduced ? 1 : 0.55 + 0.45 * easeOutCubic(clamp((e - b.born) / limestoneRiseMs));
      const alpha = reduced ? 1 : clamp((e - b.born) / 100);
      const w = this.wet(b.x, b.y);
      const stone = mixColour(tones[b.tone]!, 0x6d7684, 0.3 * w);
      const dark = mixColour(stone, 0x5a5648, 0.4);
      const light = mixColour(stone, 0xffffff, 0.45);
      const h = b.height * k;
      const top = b.y - h;
      const shape = outline(b, k);
      if (b.tier === 0) g.ellipse(b.x + 2, b.y, b.width * 0.55, 0.14 * b.width).fill({ color: 0x3e3a44, alpha: 0.18 * alpha });
      g.poly(shape, true)
        .fill({ color: stone, alpha })
        .stroke({ color: dark, width: 1, alpha: 0.6 * alpha });
      g.ellipse(b.x - 0.05 * b.width, top + 0.22 * h, 0.36 * b.width, 0.14 * h).fill({ color: light, alpha: 0.5 * alpha });
      g.ellipse(b.x + 0.05 * b.width, b.y - 0.16 * h, 0.4 * b.width, 0.12 * h).fill({ color: dark, alpha: 0.25 * alpha });
      for (const bed of b.beds) {
        const y = top + bed * h;
        for (const [dy, colour, a] of [
          [0, dark, 0.45],
          [1, light, 0.5],
        ] as const) {
          g.moveTo(b.x - 0.42 * b.width, y + dy);
          for (let i = 1; i <= 6; i += 1) g.lineTo(b.x - 0.42 * b.width + (0.84 * b.width * i) / 6, y + dy + Math.sin(i * 1.7 + bed * 9) * 0.9);
          g.stroke({ color: colour, width: 0.8, alpha: a * alpha });
        }
      }
      for (const [px, py, r] of b.pits) g.circle(b.x - b.width / 2 + px * b.width, top + py * h, r).fill({ color: dark, alpha: 0.5 * alpha });
      if (b.fossil > 0) this.fossil(g, b, b.x + 0.15 * b.width, top + 0.55 * h, Math.min(0.14 * b.width, 0.3 * h), dark, light, alpha);
      if (b.tier === 0 && b.drip > 0) {
        g.moveTo(b.x + 0.2 * b.width, top + 0.3 * h)
          .lineTo(b.x + 0.21 * b.width, b.y - 1)
          .stroke({ color: 0x4a5560, width: 3 + 3 * w, alpha: 0.25 * alpha, cap: 'round' });
      }
    }
  }

  /** An engraved shell or frond, as a dark line with a light one beside it. */
  private fossil(g: Graphics, b: LimeBlock, x: number, y: number, r: number, dark: number, light: number, alpha: number): void {
    for (const [off, colour] of [
      [0, dark],
      [0.7, light],
    ] as const) {
      if (b.fossil === 1) {
        for (let i = 0; i <= 24; i += 1) {
          const a = (i / 24) * Math.PI * 4;
          const rr = (r * i) / 24;
          if (i === 0) g.moveTo(x + off, y + off);
          else g.lineTo(x + Math.cos(a) * rr + off, y + Math.sin(a) * rr + off);
        }
      } else if (b.fossil === 2) {
        for (let i = 0; i < 5; i += 1) {
          const a = -Math.PI * 0.85 + (i / 4) * Math.PI * 0.7;
          g.moveTo(x + off, y + r * 0.6 + off).lineTo(x + Math.cos(a) * r + off, y + r * 0.6 + Math.sin(a) * r + off);
        }
      } else {
        g.moveTo(x - r + off, y + off).lineTo(x + r + off, y + off);
        for (let i = -2; i <= 2; i += 1) g.moveTo(x + (i * r) / 2.5 + off, y + off).lineTo(x + (i * r) / 2.5 + r * 0.3 + off, y - r * 0.4 + off);
      }
      g.stroke({ color: colour, width: 0.7, alpha: 0.7 * alpha });
    }
  }

  /**
   * The drip of a front block, built once: a drop that swells and falls as a
   * disc, then a ring that widens on the ground, one of `ringSteps` rings
   * traced once.
   */
  protected buildSettledTouches(): Touch[] {
    const rings: GraphicsContext[] = [];
    for (let i = 0; i < ringSteps; i += 1) {
      const k = i / ringSteps;
      rings.push(this.sharedShape((c) => c.ellipse(0, 0, 2 + 8 * k, 0.8 + 2.5 * k).stroke({ color: dripColour, width: 0.9 })));
    }
    return this.layout.blocks
      .filter((b) => b.drip !== 0 && b.tier === 0)
      .map((b) => {
        const period = b.drip / (1 + this.wet(b.x, b.y));
        const x = b.x + 0.21 * b.width;
        const foot = b.y - 1;
        const drop = discTouch(x, foot, 2, dripColour, 0.85);
        const ring = new SteppedTouch(rings);
        ring.node.position.set(x, foot + 14);
        const node = new Container();
        node.addChild(drop, ring.node);
        return {
          from: b.born + limestoneRiseMs,
          node,
          move(s, reduced) {
            node.visible = !reduced;
            const t = wrap(s, period);
            drop.visible = t < 2.15;
            ring.node.visible = t >= 2.15 && t < 2.9;
            if (t < 1.8) {
              drop.scale.set((0.6 + 1.4 * (t / 1.8)) / 2);
              drop.y = foot;
            } else if (t < 2.15) {
              drop.scale.set(1);
              drop.y = foot + 14 * ((t - 1.8) / 0.35) ** 2;
            } else if (t < 2.9) {
              const k = (t - 2.15) / 0.75;
              ring.show(Math.floor(k * ringSteps), 0.8 * (1 - k));
            }
          },
        };
      });
  }
}
