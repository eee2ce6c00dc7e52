import { Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { mixColour } from '../drawing/mixColour';
import { pieceFrame } from './groundShapes';
import { GroundView, type GroundFrame } from './GroundView';
import { ItemPages } from './ItemPages';
import { twigHopMs, twigSettleMs, twigsLayout, type Twig, type TwigsLayout } from './twigsLayout';

const tones = [0xba8c58, 0xa8804f, 0x96714a, 0xc4a77a, 0xa27a5a];

export class TwigsView extends GroundView<TwigsLayout> {
  private glints: { node: Graphics; twig: Twig; i: number }[] = [];
  /** Twigs in pages of 32: a page is redrawn only while its twigs move. */
  private readonly pages = new ItemPages<Twig>(32);

  constructor(stroke: Stroke) {
    super(stroke, twigsLayout);
    this.addItemPages(this.pages);
  }

  /** Where a twig is at elapsed e: its place, turn and size. */
  private pose(t: Twig, e: number, reduced: boolean) {
    if (reduced) return { x: t.x, y: t.y, angle: t.angle, size: 1 };
    const k = clamp((e - t.born) / twigHopMs);
    const off = (1 - k) ** 2.2;
    let y = t.y + t.dy * off - t.hop * Math.sin(Math.PI * k) * (1 - 0.4 * k);
    let angle = t.angle + t.spin * off;
    if (k >= 1) {
      const a = (e - t.born - twigHopMs) / 1000;
      if (a < 0.6) {
        y -= t.hop * 0.18 * Math.abs(Math.sin(10 * a)) * Math.exp(-9 * a);
        angle += t.rock * Math.exp(-5 * a) * Math.sin(22 * a);
      }
    }
    return { x: t.x + t.dx * off, y, angle, size: 0.6 + 0.4 * clamp(k * 3) };
  }

  protected drawStill({ e, reduced }: GroundFrame): void {
    const step = Math.round(this.wet(this.layout.twigs[0]!.x, this.layout.twigs[0]!.y) * 3);
    this.pages.draw(
      this.layout.twigs,
      e,
      `${step}|${reduced}`,
      (t) => (reduced ? t.born : t.born + twigSettleMs),
      (g, page) => this.drawTwigs(g, page, e, reduced, step),
    );
  }

  private drawTwigs(g: Graphics, twigs: readonly Twig[], e: number, reduced: boolean, step: number): void {
    for (const t of twigs) {
      if (e < t.born) continue;
      const { x, y, angle, size } = this.pose(t, e, reduced);
      const wood = mixColour(tones[t.tone]!, 0x6e5238, (0.28 / 3) * step);
      const shade = mixColour(wood, 0x6e4e34, 0.38);
      const light = mixColour(wood, 0xfff0cf, 0.55);
      const frame = pieceFrame(x, y, angle);
      const shadow = pieceFrame(t.x + 1.5, t.y + 2.5, angle);
      const main = t.shape.limbs[0]!;
      for (let i = 0; i < main.points.length; i += 2) {
        const p = shadow(main.points[i]! * size, main.points[i + 1]! * size);
        if (i === 0) g.moveTo(...p);
        else g.lineTo(...p);
      }
      g.stroke({ color: 0x5f4a35, width: 3.4, alpha: 0.2, cap: 'round' });
      for (const limb of t.shape.limbs) {
        const n = limb.points.length / 2;
        for (let i = 1; i < n; i += 1) {
          const w = limb.width * size * (1 - (0.38 * i) / (n - 1));
          g.moveTo(...frame(limb.points[2 * i - 2]! * size, limb.points[2 * i - 1]! * size)).lineTo(...frame(limb.points[2 * i]! * size, limb.points[2 * i + 1]! * size));
          g.stroke({ color: wood, width: w, cap: 'round' });
        }
        if (limb.width >= 1.2) {
          for (const [off, colour, a] of [
            [0.3, shade, 0.6],
            [-0.3, light, 0.55],
          ] as const) {
            for (let i = 0; i < n; i += 1) {
              const p = frame(limb.points[2 * i]! * size, (limb.points[2 * i + 1]! + off * limb.width) * size);
              if (i === 0) g.moveTo(...p);
              else g.lineTo(...p);
            }
            g.stroke({ color: colour, width: 0.6, alpha: a });
          }
        }
      }
      for (const limb of t.shape.limbs.slice(1)) g.circle(...frame(limb.points[0]! * size, limb.points[1]! * size), limb.width * 0.55 * size).fill({ color: shade, alpha: 0.8 });
      for (let i = 0; i < t.shape.snapped.length; i += 2) {
        const p = frame(t.shape.snapped[i]! * size, t.shape.snapped[i + 1]! * size);
        g.circle(...p, t.shape.width * 0.55 * size).fill({ color: 0xd9bf8e });
        g.circle(...p, t.shape.width * 0.32 * size).fill({ color: 0xf4e6c6 });
      }
    }
  }

  protected override drawLive({ e, s, reduced }: GroundFrame): void {
    if (reduced) return;
    const { twigs, phase } = this.layout;
    for (let i = 0; i < twigs.length; i += 7) {
      const t = twigs[i]!;
      if (e < t.born + twigSettleMs - 40) continue;
      const v = Math.max(0, Math.sin(0.8 * s + phase + i) - 0.4) * 0.9;
      if (v <= 0) continue;
      const p = pieceFrame(t.x, t.y, t.angle)(t.shape.snapped[0]!, t.shape.snapped[1]!);
      this.live.circle(...p, 1.4).fill({ color: 0xfff6dc, alpha: v });
    }
  }

  /** The glint of every seventh twig, drawn once at its snapped end; it comes and goes by its alpha. */
  protected override buildTouches(): boolean {
    const { twigs } = this.layout;
    this.glints = [];
    for (let i = 0; i < twigs.length; i += 7) {
      const twig = twigs[i]!;
      const node = new Graphics();
      node.circle(...pieceFrame(twig.x, twig.y, twig.angle)(twig.shape.snapped[0]!, twig.shape.snapped[1]!), 1.4).fill({ color: 0xfff6dc, alpha: 1 });
      this.touches.addChild(node);
      this.glints.push({ node, twig, i });
    }
    return true;
  }

  protected override moveTouches({ e, s }: GroundFrame): void {
    for (const { node, twig, i } of this.glints) {
      const v = Math.max(0, Math.sin(0.8 * s + this.layout.phase + i) - 0.4) * 0.9;
      node.visible = e >= twig.born + twigSettleMs - 40 && v > 0;
      node.alpha = v;
    }
  }
}
