import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { mixColour } from '../drawing/mixColour';
import type { Graphics } from 'pixi.js';
import { graniteFallMs, graniteLayout, graniteRockMs, type Block, type GraniteLayout } from './graniteLayout';
import { pieceFrame } from './groundShapes';
import type { GroundFrame } from './GroundView';
import { SettledTouchesView, type Touch } from './SettledTouchesView';
import { CrossTouch, wrap } from './touchShapes';
import { ItemPages } from './ItemPages';

const faces = [0xc99a8c, 0x9ca0a6, 0xb27a6c, 0x80848c];
const fleckColours = [0xe3e7ec, 0xe9c4b4, 0x30323a];

export class GraniteView extends SettledTouchesView<GraniteLayout> {
  /** Blocks in pages of 4: a page is redrawn only while its blocks fall and rock, and then held. */
  private readonly pages = new ItemPages<Block>(4);

  constructor(stroke: Stroke) {
    super(stroke, graniteLayout);
    this.addItemPages(this.pages);
  }

  protected drawStill({ e, reduced }: GroundFrame): void {
    this.pages.draw(
      this.layout.blocks,
      e,
      `${this.environmentVersion}|${reduced}`,
      (b) => (reduced ? b.born : b.born + graniteFallMs + graniteRockMs),
      (g, page) => this.drawBlocks(g, page, e, reduced),
    );
  }

  private drawBlocks(g: Graphics, blocks: readonly Block[], e: number, reduced: boolean): void {
    for (const b of blocks) {
      if (e < b.born) continue;
      const t = reduced ? graniteFallMs + graniteRockMs : e - b.born;
      const k = clamp(t / graniteFallMs);
      const u = clamp((t - graniteFallMs) / graniteRockMs);
      const rock = k < 1 ? b.turn * (1 - k) : 0.1 * Math.sin(4 * Math.PI * u) * (1 - u) ** 2;
      const squash = k < 1 ? 0 : 0.03 * Math.sin(3 * Math.PI * u) * (1 - u);
      const lift = (1 - k * k) * b.drop;
      const w = this.wet(b.x, b.y);
      const face = mixColour(faces[b.tone]!, 0x4e5460, 0.3 * w);
      const top = mixColour(face, 0xfff6ea, 0.4);
      const side = mixColour(face, 0x2a2c38, 0.55);
      const hw = b.width / 2;
      const h = b.height * (1 - squash);
      const frame = pieceFrame(b.x, b.y - lift, b.tilt + rock);
      const j = b.jitter;
      // Front corners from the foot's left, counter-clockwise in screen terms.
      const fl = frame(-hw + j[0]!, 0);
      const fr = frame(hw + j[1]!, 0);
      const tr = frame(hw + j[2]!, -h + j[3]!);
      const tl = frame(-hw + j[4]! + b.chip, -h + j[5]!);
      const tlc = frame(-hw + j[4]!, -h + j[5]! + b.chip);
      const back = (p: [number, number]) => [p[0] + b.skew * 0.3 + b.depth * 0.6, p[1] - b.depth] as const;
      const alpha = clamp(t / 80);
      g.ellipse(b.x + 0.15 * b.width, b.y + 1, hw * 1.2, 0.22 * b.width).fill({ color: 0x3e3a44, alpha: 0.2 * alpha * (b.level === 0 ? 1 : 0.5) });
      g.poly([...tl, ...tr, ...back(tr), ...back(tl)], true).fill({ color: top, alpha });
      g.poly([...tr, ...fr, ...back(fr), ...back(tr)], true).fill({ color: side, alpha });
      g.poly([...fl, ...fr, ...tr, ...tl, ...tlc], true)
        .fill({ color: face, alpha })
        .stroke({ color: side, width: 0.8, alpha: 0.6 * alpha });
      g.poly([...frame(-hw, -0.25 * h), ...frame(hw, -0.25 * h), ...fr, ...fl], true).fill({ color: side, alpha: 0.22 * alpha });
      g.poly([...frame(-hw, 0), ...frame(-hw + 0.12 * b.width, 0), ...frame(-hw + 0.12 * b.width, -h + b.chip), ...tlc], true).fill({ color: 0xffffff, alpha: 0.15 * alpha });
      const vein = (f: number) => frame(-hw + f * b.width, -h * b.veins[0]!);
      g.moveTo(...vein(0.05)).quadraticCurveTo(...frame(0, (-h * (b.veins[0]! + b.veins[1]!)) / 2), ...frame(hw * 0.9, -h * b.veins[1]!));
      g.stroke({ color: 0xf1ece4, width: 1.1, alpha: 0.7 * alpha });
      for (const f of b.flecks) {
        const [x, y] = frame(-hw + (0.08 + 0.84 * f.x) * b.width, -h * (0.08 + 0.84 * f.y));
        g.circle(x, y, f.kind === 2 ? 0.7 : 0.9).fill({ color: fleckColours[f.kind]!, alpha: 0.85 * alpha });
        if (f.kind === 2) g.circle(x - 0.2, y - 0.2, 0.3).fill({ color: 0xa4a8c8, alpha });
      }
      if (w > 0.1)
        g.moveTo(...tl)
          .lineTo(...tr)
          .stroke({ color: 0xffffff, width: 1.2, alpha: 0.4 * w });
    }
  }

  /** The flecks that flash now and then, each a cross built once. */
  protected buildSettledTouches(): Touch[] {
    const touches: Touch[] = [];
    for (const b of this.layout.blocks) {
      const frame = pieceFrame(b.x, b.y, b.tilt);
      for (const f of b.flecks) {
        if (f.flash === 0) continue;
        const cross = new CrossTouch(...frame(-b.width / 2 + (0.08 + 0.84 * f.x) * b.width, -b.height * (0.08 + 0.84 * f.y)), 0.8);
        touches.push({
          from: b.born + graniteFallMs + graniteRockMs,
          node: cross.node,
          move(s, reduced) {
            const t = wrap(s + b.phase, f.flash) / f.flash;
            cross.node.visible = !reduced && t < 0.06;
            const v = Math.sin((t / 0.06) * Math.PI);
            cross.set(1.5 + 2 * v, 0.9 * v);
          },
        });
      }
    }
    return touches;
  }
}
