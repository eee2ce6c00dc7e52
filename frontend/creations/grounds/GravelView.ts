import { Container, type Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { mixColour } from '../drawing/mixColour';
import { chipHopMs, gravelDustMs, gravelLayout, type Chip, type GravelLayout } from './gravelLayout';
import type { GroundFrame } from './GroundView';
import { SettledTouchesView, type Touch } from './SettledTouchesView';
import { CrossTouch, discTouch } from './touchShapes';

import { ItemPages } from './ItemPages';

/** A chip's page holds still this long after the chip's birth, ms: it has landed. */
const chipLandedMs = 460;

const tones = [0xa39e93, 0xb1b1ac, 0xc7ad82, 0xe2d7ba, 0x8e8c86, 0xb8805c];

export class GravelView extends SettledTouchesView<GravelLayout> {
  /** Chips in pages of 128: a page is redrawn only until its last chip has landed. */
  private readonly pages = new ItemPages<Chip>(128);

  constructor(stroke: Stroke) {
    super(stroke, gravelLayout);
    this.addItemPages(this.pages);
  }

  private place(chip: Chip, e: number, reduced: boolean) {
    const k = reduced ? 1 : clamp((e - chip.born) / chipHopMs);
    const x = chip.fromX + (chip.x - chip.fromX) * k;
    const y = chip.fromY + (chip.y - chip.fromY) * k - chip.hop * Math.sin(Math.PI * k);
    return { x, y, size: 0.55 + 0.45 * clamp(k / 0.4), landed: k >= 1 };
  }

  protected drawStill({ e, reduced }: GroundFrame): void {
    const { chips, start, burst } = this.layout;
    const landsAt = (c: Chip) => (reduced ? c.born : c.born + chipLandedMs);
    this.pages.draw(chips, e, `${this.environmentVersion}|${reduced}`, landsAt, (g, page) => this.drawChips(g, page, e, reduced));
    const g = this.still;
    const k = (e - start.time) / gravelDustMs;
    if (!reduced && k > 0 && k < 1) {
      for (const b of burst) {
        const x = start.x + b.dx * (1 - (1 - k) ** 2);
        const y = start.y + b.dy * (1 - (1 - k) ** 2);
        if (b.haze) g.circle(x, y, b.radius * (1 + k)).fill({ color: 0xe8dfd0, alpha: 0.35 * (1 - k) });
        else g.circle(x, y, b.radius).fill({ color: 0x8e8c86, alpha: 0.8 * (1 - k) });
      }
    }
  }

  /** One page of chips: their shadows first, then the chips. */
  private drawChips(g: Graphics, chips: readonly Chip[], e: number, reduced: boolean): void {
    const shown = chips.filter((c) => e >= c.born);
    const places = shown.map((c) => this.place(c, e, reduced));
    // Shadows first, at each chip's landing place.
    shown.forEach((c, i) => {
      const { size } = places[i]!;
      g.ellipse(c.x + 0.6, c.y + 1, (Math.abs(c.corners[0]!) + 1) * size, 1.4 * size).fill({ color: 0x5f594d, alpha: 0.2 });
    });
    shown.forEach((c, i) => {
      const { x, y, size } = places[i]!;
      const step = Math.round(this.wet(c.x, c.y) * 3);
      const tone = mixColour(tones[c.tone]!, 0x6a665d, 0.1 * step);
      const pts: number[] = [];
      for (let j = 0; j < c.corners.length; j += 2) pts.push(x + c.corners[j]! * size, y + c.corners[j + 1]! * size);
      g.poly(pts, true).fill({ color: tone }).stroke({ color: 0xf6eedb, width: 0.6, alpha: 0.7 });
      const n = c.corners.length / 2;
      const a = c.lit;
      const b = (a + 1) % n;
      g.poly([pts[2 * a]!, pts[2 * a + 1]!, pts[2 * b]!, pts[2 * b + 1]!, x, y], true).fill({ color: mixColour(tone, 0xfff7e2, 0.45 + 0.1 * step), alpha: 0.8 });
    });
  }

  /** The glints of the glinting chips, built once: a dot, and a cross while bright. */
  protected buildSettledTouches(): Touch[] {
    return this.layout.chips
      .filter((c) => c.glint)
      .map((c) => {
        const x = c.x - 0.3 * Math.abs(c.corners[0]!);
        const y = c.y - 0.4;
        const dot = discTouch(x, y, 0.9, 0xffffff);
        const cross = new CrossTouch(x, y, 0.7);
        cross.set(2.2, 1);
        const node = new Container();
        node.addChild(dot, cross.node);
        return {
          from: c.born + chipHopMs,
          node,
          move(s, reduced) {
            const v = reduced ? 0.3 : Math.max(0, Math.sin(0.9 * s + c.phase) - 0.35) * 0.85;
            node.visible = v > 0;
            dot.alpha = v;
            cross.node.visible = v > 0.35;
            cross.node.alpha = v;
          },
        };
      });
  }
}
