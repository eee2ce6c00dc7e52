import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import type { CreationView, Environment } from '../contract/CreationView';
import { easeOutBack } from '../drawing/easing';
import { HeldPictures } from '../drawing/HeldPicture';
import { mixColour } from '../drawing/mixColour';
import { pieceArriveMs, pumiceLayout, type PumiceLayout, type PumicePiece } from './pumiceLayout';

const tones = [0xd5d0c4, 0xdcd3bd, 0xd9c9bf, 0xa6a39e];
/** A piece is repainted only when its wetness moves by more than this. */
const repaintWetness = 0.02;

/** The bob, rock and drift of a piece at s seconds on ground of wetness w. */
export function pumiceMotion(p: PumicePiece, s: number, w: number): { y: number; x: number; rock: number } {
  return {
    y: Math.sin((2 * Math.PI * s) / p.bob + p.phase) * (0.9 + 2.6 * w),
    x: 1.5 * w * Math.sin(0.5 * s + p.phase),
    rock: Math.sin((2 * Math.PI * s) / (1.4 * p.bob) + 2 * p.phase) * (0.05 + 0.06 * w),
  };
}

interface Shown {
  readonly piece: PumicePiece;
  /** The piece's own node at its resting place: its shadow, its body and its ripple rings. */
  readonly node: Container;
  readonly shadow: Graphics;
  readonly body: Graphics;
  readonly rings: readonly Graphics[];
  wetness: number;
}

/**
 * Each piece is painted once into a Graphics of its own and then moved by its
 * transform alone: it bobs, rocks and drifts without being redrawn.
 */
export class PumiceView implements CreationView {
  readonly container = new Container();
  readonly reach = 80;
  private layout: PumiceLayout;
  private pointCount: number;
  private shown: Shown[] = [];
  private env: Environment | undefined;
  private still = false;
  /** Each arrived piece's body and shadow, kept as textures until repainted. */
  private readonly pictures = new HeldPictures(1);

  constructor(private readonly stroke: Stroke) {
    this.layout = pumiceLayout(stroke);
    this.pointCount = stroke.points.length;
    this.build();
  }

  private wet(p: PumicePiece): number {
    return this.env ? clamp(this.env.moisture(p.x, p.y)) : 0;
  }

  private build(): void {
    for (const s of this.shown) s.node.destroy({ children: true });
    this.shown = [...this.layout.pieces]
      .sort((a, b) => a.y - b.y)
      .map((piece) => {
        const node = new Container();
        const rings = [new Graphics(), new Graphics()];
        const shadow = new Graphics().ellipse(0.15 * piece.radius, 0.55 * piece.radius, piece.radius, 0.32 * piece.radius).fill({ color: 0x4a4640, alpha: 0.25 });
        for (const ring of rings) ring.ellipse(0, 0.3 * piece.radius, piece.radius, 0.4 * piece.radius).stroke({ color: 0xffffff, width: 1, alpha: 0.6 });
        const body = new Graphics();
        node.position.set(piece.x, piece.y);
        node.addChild(...rings, shadow, body);
        this.container.addChild(node);
        const shown = { piece, node, shadow, body, rings, wetness: Number.NaN };
        this.paint(shown, 0);
        return shown;
      });
  }

  /** Paints the piece in its own frame, centred on (0, 0). */
  private paint(s: Shown, w: number): void {
    const p = s.piece;
    s.wetness = w;
    this.pictures.release(s.body);
    const g = s.body.clear();
    const outline = (k: number, dx = 0, dy = 0) =>
      p.factors.flatMap((f, i) => {
        const a = (i / 12) * Math.PI * 2;
        return [dx + Math.cos(a) * p.radius * f * k, dy + 0.8 * Math.sin(a) * p.radius * f * k];
      });
    const body = mixColour(tones[p.tone]!, 0x6d7a88, 0.3 * w);
    const dark = mixColour(body, 0x5a554c, 0.45);
    g.poly(outline(1.12), true).fill({ color: 0xffffff, alpha: 0.18 });
    g.poly(outline(1), true).fill({ color: body, alpha: 1 }).stroke({ color: dark, width: 0.8, alpha: 0.6 });
    g.poly(outline(0.75, 0.12 * p.radius, 0.15 * p.radius), true).fill({ color: dark, alpha: 0.18 });
    g.poly(outline(0.5, -0.22 * p.radius, -0.2 * p.radius), true).fill({ color: 0xffffff, alpha: 0.28 });
    for (const [hx, hy, hr] of p.holes) {
      const x = hx * p.radius;
      const y = hy * p.radius;
      const r = hr * p.radius;
      g.circle(x, y + 0.25 * r, r * 1.1).fill({ color: mixColour(body, 0xffffff, 0.4), alpha: 0.7 });
      g.circle(x, y, r).fill({ color: mixColour(dark, 0x2e2a26, 0.4), alpha: 0.85 });
    }
  }

  environment(env: Environment): void {
    this.env = env;
  }

  update(strokeTime: number, _worldTime: number, reducedMotion: boolean): void {
    if (this.stroke.points.length !== this.pointCount) {
      this.pointCount = this.stroke.points.length;
      this.layout = pumiceLayout(this.stroke);
      this.build();
    }
    const elapsed = strokeTime - this.stroke.startedAt;
    const s = reducedMotion ? 0 : elapsed / 1000;
    for (const shown of this.shown) {
      const p = shown.piece;
      const w = this.wet(p);
      if (!(Math.abs(w - shown.wetness) <= repaintWetness)) this.paint(shown, w);
      const node = shown.node;
      node.visible = elapsed >= p.born;
      if (!node.visible) continue;
      const k = reducedMotion ? 1 : clamp((elapsed - p.born) / pieceArriveMs);
      const grow = 0.55 + 0.45 * easeOutBack(k);
      const m = reducedMotion ? { x: 0, y: 0, rock: 0 } : pumiceMotion(p, s, w);
      node.alpha = clamp(4 * k);
      shown.body.scale.set(grow);
      shown.body.position.set(m.x, m.y - 8 * (1 - k));
      shown.body.rotation = p.tilt + m.rock;
      shown.shadow.alpha = 1 - 0.5 * w;
      shown.shadow.scale.set(grow);
      this.pictures.hold(shown.body, k >= 1);
      this.pictures.hold(shown.shadow, k >= 1);
      const ripples = !reducedMotion && w > 0.25;
      shown.rings.forEach((ring, i) => {
        ring.visible = ripples;
        if (!ripples) return;
        const u = (((s / p.bob + i / 2 + p.phase) % 1) + 1) % 1;
        ring.scale.set(1 + 1.6 * u);
        ring.alpha = (1 - u) * clamp((w - 0.25) * 4);
      });
    }
    this.still = reducedMotion && elapsed >= this.layout.settlesAt;
  }

  resting(): boolean {
    return this.still;
  }

  destroy(): void {
    this.container.destroy({ children: true });
  }
}
