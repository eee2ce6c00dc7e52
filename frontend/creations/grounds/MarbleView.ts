import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { easeOutCubic } from '../drawing/easing';
import { mixColour } from '../drawing/mixColour';
import { framed, pieceFrame } from './groundShapes';
import type { GroundFrame } from './GroundView';
import { SettledTouchesView, type Touch } from './SettledTouchesView';
import { Container, type Graphics } from 'pixi.js';
import { ItemPages } from './ItemPages';
import { QuadTouch, wrap } from './touchShapes';

/** The sheen's bands: half-width in slab half-widths, alpha. */
const sheenBands = [
  [0.5, 0.12],
  [0.3, 0.22],
  [0.12, 0.35],
] as const;

import { marbleDropMs, marbleLayout, veinDrawMs, veinStartMs, type MarbleLayout, type MarbleSlab } from './marbleLayout';

/** Face, vein, second vein and edge colour of each tone. */
const palette = [
  [0xeeece6, 0x98a0ad, 0xc8b79a, 0xb4b2ae],
  [0xeee0c4, 0xb8975e, 0x9a7e56, 0xbaa88a],
  [0xc9cdd4, 0xf5f7fb, 0x6f7681, 0x9296a0],
  [0xb9d3c3, 0xf2f8f2, 0x5f8a74, 0x84a897],
  [0x5f6170, 0xd9bf78, 0xe9e2d0, 0x3c3e4c],
] as const;
/** A sheen band crosses each slab once per this, s. */
const sheenPeriodS = 7;

const rect = (hl: number, hw: number) => [-hl, -hw, hl, -hw, hl, hw, -hl, hw];

export class MarbleView extends SettledTouchesView<MarbleLayout> {
  /** Slabs in pages of 2: a page is redrawn only while its slabs drop and their veins are drawn, and then held. */
  private readonly pages = new ItemPages<MarbleSlab>(2);

  constructor(stroke: Stroke) {
    super(stroke, marbleLayout);
    this.addItemPages(this.pages);
  }

  protected drawStill({ e, reduced }: GroundFrame): void {
    this.pages.draw(
      this.layout.slabs,
      e,
      `${this.environmentVersion}|${reduced}`,
      (slab) => (reduced ? slab.born : slab.born + Math.max(marbleDropMs, veinStartMs + veinDrawMs * (1 + Math.max(0, ...slab.veins.map((v) => v.delay))))),
      (g, page) => this.drawSlabs(g, page, e, reduced),
    );
  }

  private drawSlabs(g: Graphics, slabs: readonly MarbleSlab[], e: number, reduced: boolean): void {
    for (const slab of slabs) {
      if (e < slab.born) continue;
      const k = reduced ? 1 : easeOutCubic(clamp((e - slab.born) / marbleDropMs));
      const [faceDry, vein, vein2, edge] = palette[slab.tone]!;
      const w = this.wet(slab.x, slab.y);
      const face = mixColour(faceDry, 0x5d6a78, 0.25 * w);
      const frame = pieceFrame(slab.x, slab.y - 12 * (1 - k), slab.angle);
      const hl = slab.length / 2;
      const hw = slab.width / 2;
      g.poly(framed(pieceFrame(slab.x + 1.5, slab.y + 2.5, slab.angle), rect(hl, hw)), true).fill({ color: 0x40404e, alpha: 0.18 * k });
      g.poly(framed(frame, rect(hl, hw)), true).fill({ color: edge, alpha: k });
      g.poly(framed(frame, rect(hl * 0.95, hw * 0.9)), true).fill({ color: face, alpha: k });
      g.moveTo(...frame(-hl, -hw))
        .lineTo(...frame(hl, -hw))
        .moveTo(...frame(-hl, -hw))
        .lineTo(...frame(-hl, hw))
        .stroke({ color: 0xffffff, width: 1.2, alpha: 0.7 * k });
      g.moveTo(...frame(-hl, hw))
        .lineTo(...frame(hl, hw))
        .lineTo(...frame(hl, -hw))
        .stroke({ color: 0x40404e, width: 1.1, alpha: 0.45 * k });
      g.ellipse(...frame(-0.2 * hl, -0.1 * hw), 0.45 * hl, 0.35 * hw).fill({ color: 0xffffff, alpha: 0.12 * k });
      slab.veins.forEach((v, i) => {
        const start = veinStartMs + v.delay * veinDrawMs;
        const drawn = reduced ? 1 : clamp((e - slab.born - start) / veinDrawMs);
        if (drawn <= 0) return;
        const n = v.points.length / 2;
        const reach = drawn * (n - 1);
        for (const [scale, alpha] of [
          [2.6, 0.18],
          [1, 0.75],
        ] as const) {
          g.moveTo(...frame(v.points[0]! * slab.length * 0.9, v.points[1]! * slab.width * 0.9));
          for (let j = 1; j <= Math.ceil(reach); j += 1) {
            const f = Math.min(1, reach - (j - 1));
            const x = v.points[2 * j - 2]! + (v.points[2 * j]! - v.points[2 * j - 2]!) * f;
            const y = v.points[2 * j - 1]! + (v.points[2 * j + 1]! - v.points[2 * j - 1]!) * f;
            g.lineTo(...frame(x * slab.length * 0.9, y * slab.width * 0.9));
          }
          g.stroke({ color: i === 0 ? vein : vein2, width: v.width * scale * (1.5 - 0.5 * drawn), alpha: alpha * k, cap: 'round', join: 'round' });
        }
      });
    }
  }

  /**
   * The sheen that sweeps along each slab: three bands whose ends are held
   * to the face, each a quadrilateral built once and set on its corners.
   */
  protected buildSettledTouches(): Touch[] {
    return this.layout.slabs.map((slab) => {
      const w = this.wet(slab.x, slab.y);
      const hl = slab.length / 2;
      const hw = slab.width / 2;
      const c = Math.cos(slab.angle);
      const sn = Math.sin(slab.angle);
      const node = new Container();
      const quads = sheenBands.map(() => new QuadTouch(0xffffff));
      node.addChild(...quads.map((q) => q.node));
      const end = hl * 0.95;
      const across = hw * 0.9;
      return {
        from: slab.born + marbleDropMs,
        node,
        move(s, reduced) {
          const t = reduced ? 0.5 : wrap(s / sheenPeriodS - 0.0022 * slab.distance, 1);
          const strength = reduced ? 0.5 : 1;
          const along = -hl * 1.4 + t * hl * 2.8;
          node.visible = Math.abs(along) <= hl * 1.1;
          if (!node.visible) return;
          for (let i = 0; i < quads.length; i += 1) {
            const bandAt = sheenBands[i]!;
            const b = bandAt[0] * hw;
            const alpha = bandAt[1];
            const a0 = Math.max(-end, along - b - 0.4 * hw);
            const a1 = Math.min(end, along + b - 0.4 * hw);
            const c0 = Math.max(-end, along - b + 0.4 * hw);
            const c1 = Math.min(end, along + b + 0.4 * hw);
            const quad = quads[i]!;
            quad.node.visible = a1 > a0 && c1 > c0;
            if (!quad.node.visible) continue;
            // Slab (along, across) to world: turned by the slab's angle round its centre.
            quad.set(
              slab.x + a0 * c + across * sn,
              slab.y + a0 * sn - across * c,
              slab.x + a1 * c + across * sn,
              slab.y + a1 * sn - across * c,
              slab.x + c1 * c - across * sn,
              slab.y + c1 * sn + across * c,
              slab.x + c0 * c - across * sn,
              slab.y + c0 * sn + across * c,
              Math.min(1, alpha * (1 + w) * strength),
            );
          }
        },
      };
    });
  }
}
