import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { mixColour } from '../drawing/mixColour';
import { driftwoodLayout, type DriftPiece, type DriftwoodLayout, type Limb } from './driftwoodLayout';
import { pieceFrame } from './groundShapes';
import { GroundView, type GroundFrame } from './GroundView';

const tones = [0xc4b79d, 0xcdbfa4, 0xb9ae9b, 0xb2a690, 0xc9b690, 0xbdb2a6];

/** A strip of a limb through a frame, from across `from` to across `to` half-widths: out along the spine at one, back at the other. */
function limbStrip(frame: (a: number, b: number) => [number, number], limb: Limb, from: number, to: number): number[] {
  const out: number[] = [];
  const n = limb.half.length;
  const at = (i: number, across: number) => {
    const a = Math.max(0, i - 1);
    const b = Math.min(n - 1, i + 1);
    const dx = limb.spine[2 * b]! - limb.spine[2 * a]!;
    const dy = limb.spine[2 * b + 1]! - limb.spine[2 * a + 1]!;
    const l = Math.hypot(dx, dy) || 1;
    const h = limb.half[i]! * across;
    out.push(...frame(limb.spine[2 * i]! - (dy / l) * h, limb.spine[2 * i + 1]! + (dx / l) * h));
  };
  for (let i = 0; i < n; i += 1) at(i, from);
  for (let i = n - 1; i >= 0; i -= 1) at(i, to);
  return out;
}

/** Light comes from the upper left: the side across a piece (+1 or -1) that faces it. */
const litSide = (angle: number) => (-Math.cos(angle) >= 0 ? 1 : -1);

/** A limb's outline through a frame, its half-widths scaled by f. */
const limbOutline = (frame: (a: number, b: number) => [number, number], limb: Limb, f = 1) => limbStrip(frame, limb, f, -f);

/** Where a limb's grain lines run, in half-widths across: 4 or 5 on the main limb, 1 or 2 on a side limb. */
function grainLanes(piece: DriftPiece, limb: number): readonly number[] {
  if (limb === 0) return piece.tone % 2 === 0 ? [-0.55, -0.2, 0.15, 0.5] : [-0.6, -0.3, 0, 0.3, 0.6];
  return (piece.tone + limb) % 2 === 0 ? [0] : [-0.3, 0.3];
}

export class DriftwoodView extends GroundView<DriftwoodLayout> {
  private gleams: { node: Container; piece: DriftPiece; period: number }[] = [];

  constructor(stroke: Stroke) {
    super(stroke, driftwoodLayout);
    this.liveStepMs = 40;
  }

  private place(p: DriftPiece, e: number, reduced: boolean) {
    const n = reduced ? 1 : clamp((e - p.born) / p.drift);
    const eased = 1 - (1 - n) ** 2.4;
    const sway = p.sway * Math.sin(2.2 * Math.PI * n + p.swayPhase) * (1 - n) ** 1.3;
    const rock = 0.1 * Math.sin(1.6 * Math.PI * n + p.swayPhase) * (1 - n);
    const x = p.fromX + (p.x - p.fromX) * eased - Math.sin(p.angle) * sway;
    const y = p.fromY + (p.y - p.fromY) * eased + Math.cos(p.angle) * sway;
    return { x, y, angle: p.angle + p.spin * (1 - eased) + rock, alpha: clamp(n / 0.29), lift: 1 - eased };
  }

  protected drawStill({ e, reduced }: GroundFrame): void {
    const g = this.still;
    for (const p of this.layout.pieces) {
      if (e < p.born) continue;
      const { x, y, angle, alpha, lift } = this.place(p, e, reduced);
      const wood = mixColour(tones[p.tone]!, 0x8d7d68, 0.3 * this.wet(p.x, p.y));
      const frame = pieceFrame(x, y, angle);
      const lit = -Math.cos(angle);
      for (const limb of p.limbs) {
        const shadow = pieceFrame(x + 1.5 + 6 * lift, y + 3 + 10 * lift, angle);
        g.poly(limbOutline(shadow, limb, 1.1), true).fill({ color: 0x5f5244, alpha: 0.22 * alpha });
      }
      if (lift > 0.02) for (const limb of p.limbs) g.poly(limbOutline(frame, limb, 1), true).stroke({ color: 0xffffff, width: 3 + 4 * lift, alpha: 0.35 * lift * alpha });
      const side = litSide(angle);
      for (const [k, limb] of p.limbs.entries()) {
        g.poly(limbOutline(frame, limb), true)
          .fill({ color: wood, alpha })
          .stroke({ color: 0x6a5b4c, width: 1, alpha: 0.58 * alpha });
        g.poly(limbStrip(frame, limb, side * 0.18, side * 0.94), true).fill({ color: 0xffffff, alpha: 0.26 * Math.abs(lit) * alpha });
        g.poly(limbStrip(frame, limb, side * 0.55, side * 0.94), true).fill({ color: 0xffffff, alpha: 0.3 * Math.abs(lit) * alpha });
        g.poly(limbStrip(frame, limb, -side * 0.18, -side * 0.94), true).fill({ color: 0x8a735a, alpha: 0.3 * alpha });
        g.poly(limbStrip(frame, limb, -side * 0.55, -side * 0.94), true).fill({ color: 0x8a735a, alpha: 0.16 * alpha });
        for (const lane of grainLanes(p, k)) {
          for (let i = 2; i < 14; i += 1) {
            const pt = frame(limb.spine[2 * i]!, limb.spine[2 * i + 1]! + lane * limb.half[i]!);
            if (i === 2) g.moveTo(...pt);
            else g.lineTo(...pt);
          }
          g.stroke({ color: 0x7d6c5a, width: 0.7, alpha: 0.6 * alpha });
        }
      }
      const main = p.limbs[0]!;
      for (const knot of p.knots) {
        const i = Math.round(knot * 15);
        const [kx, ky] = frame(main.spine[2 * i]!, main.spine[2 * i + 1]!);
        const r = main.half[i]! * 0.7;
        g.ellipse(kx, ky, 1.3 * r, 0.9 * r).fill({ color: mixColour(wood, 0xffffff, 0.3), alpha: 0.5 * alpha });
        g.ellipse(kx, ky, 1.12 * r, 0.8 * r).fill({ color: 0x6a5b4c, alpha: 0.5 * alpha });
        g.ellipse(kx, ky, r, 0.7 * r).fill({ color: 0x6b5845, alpha: 0.8 * alpha });
        g.ellipse(kx, ky, 0.45 * r, 0.3 * r).fill({ color: 0x45382d, alpha });
      }
    }
  }

  protected override drawLive({ e, s, reduced }: GroundFrame): void {
    if (reduced) return;
    for (const p of this.layout.pieces) {
      if (e < p.born + p.drift) continue;
      const period = 9 + 6 * ((p.phase / (Math.PI * 2)) % 1);
      const t = ((((s + p.phase) % period) + period) % period) / period;
      if (t >= 0.32) continue;
      const main = p.limbs[0]!;
      const frame = pieceFrame(p.x, p.y, p.angle);
      const head = t / 0.32;
      const from = 2 + Math.floor(head * 8);
      for (let i = from; i <= Math.min(13, from + 3); i += 1) {
        const pt = frame(main.spine[2 * i]!, main.spine[2 * i + 1]! + 0.4 * litSide(p.angle) * main.half[i]!);
        if (i === from) this.live.moveTo(...pt);
        else this.live.lineTo(...pt);
      }
      this.live.stroke({ color: 0xffffff, width: 1.2, alpha: 0.6 * Math.sin(Math.PI * head), cap: 'round' });
    }
  }

  /**
   * Each piece's gleam runs along its main limb in eight steps: the eight
   * short lines are drawn once and shown one at a time, fading by their alpha.
   */
  protected override buildTouches(): boolean {
    this.gleams = this.layout.pieces.map((piece) => {
      const node = new Container();
      const main = piece.limbs[0]!;
      const frame = pieceFrame(piece.x, piece.y, piece.angle);
      for (let step = 0; step < gleamSteps; step += 1) {
        const from = 2 + step;
        const line = new Graphics();
        for (let i = from; i <= Math.min(13, from + 3); i += 1) {
          const pt = frame(main.spine[2 * i]!, main.spine[2 * i + 1]! + 0.4 * litSide(piece.angle) * main.half[i]!);
          if (i === from) line.moveTo(...pt);
          else line.lineTo(...pt);
        }
        line.stroke({ color: 0xffffff, width: 1.2, alpha: 0.6, cap: 'round' });
        node.addChild(line);
      }
      this.touches.addChild(node);
      return { node, piece, period: 9 + 6 * ((piece.phase / (Math.PI * 2)) % 1) };
    });
    return true;
  }

  protected override moveTouches({ s }: GroundFrame): void {
    for (const { node, piece, period } of this.gleams) {
      const t = ((((s + piece.phase) % period) + period) % period) / period;
      node.visible = t < 0.32;
      if (!node.visible) continue;
      const head = t / 0.32;
      const shown = Math.floor(head * gleamSteps);
      node.alpha = Math.sin(Math.PI * head);
      for (let step = 0; step < gleamSteps; step += 1) node.children[step]!.visible = step === shown;
    }
  }
}

/** The steps a gleam takes along its limb. */
const gleamSteps = 8;
