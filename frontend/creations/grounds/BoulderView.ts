import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { mixColour } from '../drawing/mixColour';
import { boulderFallMs, boulderLayout, boulderSquashMs, type Boulder, type BoulderLayout } from './boulderLayout';
import type { GroundFrame } from './GroundView';
import { SettledTouchesView, type Touch } from './SettledTouchesView';
import { Container, Graphics } from 'pixi.js';
import { CrossTouch, wrap } from './touchShapes';
import { ItemPages } from './ItemPages';

/** A moss strand's height, px. */
const strandPx = 3.5;

const rocks = [0x8f949c, 0x9d958a, 0x7f8ea0, 0xa89a80];
const mosses = [0x86b66a, 0x9cc77a, 0x6fa066];

/** The boulder's outline round its centre (cx, cy), widened by sx and heightened by sy. */
function outline(b: Boulder, cx: number, cy: number, sx: number, sy: number, f = 1): number[] {
  const out: number[] = [];
  const n = b.outline.length;
  for (let i = 0; i < n; i += 1) {
    const a = (i / n) * Math.PI * 2 + b.tilt;
    const r = b.radius * b.outline[i]! * f;
    out.push(cx + Math.cos(a) * r * sx, cy + Math.sin(a) * r * b.squash * sy);
  }
  return out;
}

export class BoulderView extends SettledTouchesView<BoulderLayout> {
  /** Boulders in pages of 2: a page is redrawn only while its boulders fall and squash, and then held. */
  private readonly pages = new ItemPages<Boulder>(2);

  constructor(stroke: Stroke) {
    super(stroke, boulderLayout);
    this.addItemPages(this.pages);
  }

  protected drawStill({ e, reduced }: GroundFrame): void {
    this.pages.draw(
      this.layout.boulders,
      e,
      `${this.environmentVersion}|${reduced}`,
      (b) => (reduced ? b.born : b.born + boulderFallMs + boulderSquashMs),
      (g, page) => this.drawBoulders(g, page, e, reduced),
    );
  }

  private drawBoulders(g: Graphics, boulders: readonly Boulder[], e: number, reduced: boolean): void {
    for (const b of boulders) {
      if (e < b.born) continue;
      const t = reduced ? boulderFallMs + boulderSquashMs : e - b.born;
      const k = clamp(t / boulderFallMs);
      const u = clamp((t - boulderFallMs) / boulderSquashMs);
      const lift = (1 - k * k) * b.drop;
      const bump = k < 1 ? 0 : Math.sin(3 * Math.PI * u) * (1 - u) ** 1.6;
      const sx = 1 + 0.1 * bump;
      const sy = 1 - 0.13 * bump;
      const w = this.wet(b.x, b.y);
      const rock = mixColour(rocks[b.tone]!, 0x4e5a64, 0.3 * w);
      const dark = mixColour(rock, 0x2e3140, 0.5);
      const light = mixColour(rock, 0xfff6e6, 0.42);
      const ry = b.radius * b.squash;
      const cx = b.x;
      const cy = b.y - ry * sy - lift;
      const alpha = clamp(t / 120);
      g.ellipse(b.x + 0.1 * b.radius, b.y, b.radius * (1.05 - 0.3 * (lift / b.drop)), 0.28 * b.radius).fill({ color: 0x3e3a44, alpha: 0.22 * alpha });
      for (const [dx, dy, r] of b.chips) {
        g.circle(b.x + dx, b.y + dy - r * 0.4, r)
          .fill({ color: mixColour(rock, 0xffffff, 0.1) })
          .stroke({ color: dark, width: 0.7, alpha: 0.5 });
      }
      g.poly(outline(b, cx, cy, sx, sy, 1.06), true).stroke({ color: 0xffffff, width: 1.6, alpha: 0.25 * alpha });
      g.poly(outline(b, cx, cy, sx, sy), true)
        .fill({ color: rock, alpha })
        .stroke({ color: dark, width: 1, alpha: 0.55 * alpha });
      g.poly(outline(b, cx + 0.05 * b.radius, cy + 0.25 * ry, sx, sy * 0.7, 0.9), true).fill({ color: dark, alpha: 0.25 * alpha });
      g.poly(outline(b, cx - 0.15 * b.radius, cy - 0.25 * ry, sx * 0.75, sy * 0.55, 0.9), true).fill({ color: light, alpha: 0.45 * alpha });
      for (const crack of b.cracks) {
        for (const [off, colour, width] of [
          [0, dark, 1.1],
          [1, light, 0.7],
        ] as const) {
          for (let i = 0; i < crack.length; i += 2) {
            const x = cx + crack[i]! * b.radius * sx + off;
            const y = cy + crack[i + 1]! * ry * sy;
            if (i === 0) g.moveTo(x, y);
            else g.lineTo(x, y);
          }
          g.stroke({ color: colour, width, alpha: 0.7 * alpha });
        }
      }
      if (k >= 1 && b.moss > 0) {
        const amount = Math.min(1, b.moss + 0.3 * w);
        for (let j = 0; j < 6; j += 1) {
          const a = -Math.PI / 2 + b.mossAt + (j - 2.5) * 0.32;
          const r = b.radius * 0.82;
          g.ellipse(cx + Math.cos(a) * r * sx, cy + Math.sin(a) * r * b.squash * sy + 1, 3.2 * amount + 1.5, 2 * amount + 1).fill({ color: mosses[j % 3]!, alpha: 0.9 });
        }
      }
      if (!reduced && u > 0 && u < 1) {
        for (let j = 0; j < 7; j += 1) {
          const a = Math.PI * (j / 6);
          const spread = b.radius * (0.9 + 0.9 * u);
          g.circle(b.x - Math.cos(a) * spread, b.y - Math.sin(a) * 0.25 * spread, 2.5 + 3 * u).fill({ color: 0xe8dfd0, alpha: 0.5 * (1 - u) });
        }
      }
    }
  }

  /** A boulder's moss strands sway by turning; its glint winks now and then; both built once. */
  protected buildSettledTouches(): Touch[] {
    return this.layout.boulders.map((b) => {
      const ry = b.radius * b.squash;
      const cx = b.x;
      const cy = b.y - ry;
      const node = new Container();
      const strands: Graphics[] = [];
      if (b.moss > 0) {
        for (let j = 0; j < 6; j += 1) {
          const a = -Math.PI / 2 + b.mossAt + (j - 2.5) * 0.32;
          const strand = new Graphics().moveTo(0, 0).lineTo(0, -strandPx).stroke({ color: 0x6fa066, width: 0.9 });
          strand.position.set(cx + Math.cos(a) * b.radius * 0.82, cy + Math.sin(a) * ry * 0.82);
          strands.push(strand);
        }
        node.addChild(...strands);
      }
      const glint = new CrossTouch(cx - 0.45 * b.radius, cy - 0.4 * ry, 1);
      node.addChild(glint.node);
      return {
        from: b.born + boulderFallMs + boulderSquashMs,
        node,
        move(s, reduced) {
          node.visible = !reduced;
          if (reduced) return;
          for (let j = 0; j < strands.length; j += 1) {
            // The strand's tip moves sideways by `sway` px: turned and stretched to reach it.
            const sway = 1.2 * Math.sin(1.4 * s + 1.3 * j + b.phase);
            strands[j]!.rotation = Math.atan2(sway, strandPx);
            strands[j]!.scale.y = Math.hypot(sway, strandPx) / strandPx;
          }
          const t = wrap(s + 2 * b.phase, 9);
          glint.node.visible = t < 0.9;
          const v = Math.sin((Math.PI * t) / 0.9);
          glint.set(2 + 3 * v, 0.8 * v);
        },
      };
    });
  }
}
