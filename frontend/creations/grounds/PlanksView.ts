import { Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { easeOutBack } from '../drawing/easing';
import { mixColour } from '../drawing/mixColour';
import { framed, pieceFrame } from './groundShapes';
import { GroundView, type GroundFrame } from './GroundView';
import { plankLayMs, planksLayout, type Board, type PlanksLayout } from './planksLayout';

const tones = [0xd8a45c, 0xc9a574, 0xe2c88f, 0xcf9a56, 0xb98a5c, 0xdcbc86];

/** A chamfered rectangle round the origin, flat pairs. */
function chamfered(halfLength: number, halfWidth: number, inset = 0): number[] {
  const c = Math.min(2.4, 0.3 * halfWidth);
  const l = halfLength - inset;
  const w = halfWidth - inset;
  return [-l + c, -w, l - c, -w, l, -w + c, l, w - c, l - c, w, -l + c, w, -l, w - c, -l, -w + c];
}

export class PlanksView extends GroundView<PlanksLayout> {
  private glints: { node: Graphics; board: Board }[] = [];

  constructor(stroke: Stroke) {
    super(stroke, planksLayout);
  }

  protected drawStill({ e, reduced }: GroundFrame): void {
    const g = this.still;
    for (const b of this.layout.boards) {
      if (e < b.born) continue;
      const k = reduced ? 1 : clamp((e - b.born - 30) / plankLayMs);
      const progress = reduced ? 1 : easeOutBack(k);
      const alpha = reduced ? 1 : clamp(3 * k);
      const rest = Math.max(0, 1 - progress);
      const angle = b.angle + b.tilt * (1 - progress);
      const back = b.length * b.slide * (1 - progress);
      const x = b.x - Math.cos(b.angle) * back;
      const y = b.y - Math.sin(b.angle) * back - 9 * (1 - progress);
      const hl = b.length / 2;
      const hw = b.width / 2;
      const rectAt = pieceFrame(b.x + 1.2, b.y + 2.2, b.angle);
      g.poly(framed(rectAt, chamfered(hl, hw)), true).fill({ color: 0x4a3a2a, alpha: 0.18 * alpha * (1 - rest) });
      const frame = pieceFrame(x, y, angle);
      const wood = tones[b.tone]!;
      g.poly(framed(frame, chamfered(hl + 1, hw + 1)), true).stroke({ color: 0xffffff, width: 1.4, alpha: 0.25 * alpha });
      g.poly(framed(frame, chamfered(hl, hw)), true)
        .fill({ color: wood, alpha })
        .stroke({ color: 0x5e3b22, width: 1, alpha: 0.6 * alpha });
      g.poly(framed(frame, chamfered(hl, hw, Math.min(1.6, 0.22 * hw))), true).fill({ color: mixColour(wood, 0xfff4d8, 0.18), alpha });
      for (const line of b.grain) {
        for (let i = 0; i <= 6; i += 1) {
          const along = (-0.92 + (1.84 * i) / 6) * hl;
          const across = (line.across + line.wave * Math.sin(i * 1.3)) * hw;
          if (i === 0) g.moveTo(...frame(along, across));
          else g.lineTo(...frame(along, across));
        }
        g.stroke(
          line.light ? { color: mixColour(wood, 0xfff4d8, 0.5), width: 0.8, alpha: 0.5 * alpha } : { color: mixColour(wood, 0x7a5232, 0.55), width: 0.8, alpha: 0.55 * alpha },
        );
      }
      for (const knot of b.knots) {
        const [kx, ky] = frame(knot.along * hl, knot.across * hw * 0.6);
        for (const [f, c, a] of [
          [1.6, 0xfff4d8, 0.3],
          [1.2, 0x7a5232, 0.5],
          [0.8, 0x9a6a3e, 0.8],
          [0.4, 0x5e3b22, 0.9],
        ] as const) {
          g.ellipse(kx, ky, knot.size * f * 1.4, knot.size * f).fill({ color: c, alpha: a * alpha });
        }
      }
      g.moveTo(...frame(-hl + 2, -hw + 0.8))
        .lineTo(...frame(hl - 2, -hw + 0.8))
        .stroke({ color: 0xffffff, width: 1, alpha: 0.5 * alpha });
      g.moveTo(...frame(-hl + 2, hw - 0.6))
        .lineTo(...frame(hl - 2, hw - 0.6))
        .stroke({ color: 0x5e3b22, width: 1, alpha: 0.35 * alpha });
      if (b.nails !== 0) {
        for (const side of [-0.5, 0.5]) {
          const [nx, ny] = frame(b.nails * (hl - 4), side * hw);
          g.circle(nx, ny, 1.1).fill({ color: 0x3a3430, alpha });
          g.circle(nx - 0.35, ny - 0.35, 0.4).fill({ color: 0xffffff, alpha: 0.8 * alpha });
        }
      }
    }
  }

  protected override drawLive({ e, s, reduced }: GroundFrame): void {
    if (reduced || e < this.layout.settlesAt) return;
    for (const b of this.layout.boards) {
      const v = Math.max(0, Math.sin(0.55 * s - 0.011 * b.x - 0.007 * b.y + this.layout.phase)) ** 6;
      if (v < 0.03) continue;
      const inset = Math.min(1.6, 0.11 * b.width);
      this.live.poly(framed(pieceFrame(b.x, b.y, b.angle), chamfered(b.length / 2, b.width / 2, inset)), true).fill({ color: 0xfff6dc, alpha: 0.22 * v });
    }
  }

  /** Each board's sheen, drawn once; it comes and goes by its alpha. */
  protected override buildTouches(): boolean {
    this.glints = this.layout.boards.map((board) => {
      const node = new Graphics();
      const inset = Math.min(1.6, 0.11 * board.width);
      node.poly(framed(pieceFrame(board.x, board.y, board.angle), chamfered(board.length / 2, board.width / 2, inset)), true).fill({ color: 0xfff6dc, alpha: 0.22 });
      this.touches.addChild(node);
      return { node, board };
    });
    return true;
  }

  protected override moveTouches({ s }: GroundFrame): void {
    for (const { node, board: b } of this.glints) {
      const v = Math.max(0, Math.sin(0.55 * s - 0.011 * b.x - 0.007 * b.y + this.layout.phase)) ** 6;
      node.visible = v >= 0.03;
      node.alpha = v;
    }
  }
}
