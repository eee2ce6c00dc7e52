import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { easeOutBack } from '../drawing/easing';
import { mixColour } from '../drawing/mixColour';
import { placeOutline, scaledPoly } from './groundShapes';
import { Graphics } from 'pixi.js';
import { finalElapsedMs } from './groundScheme';
import type { GroundFrame } from './GroundView';
import { SettledTouchesView, type Touch } from './SettledTouchesView';
import { slabArriveMs, stoneLayout, type Slab, type StoneLayout } from './stoneLayout';

const tones = [0x8f969f, 0x9d9488, 0xb8aa82, 0x8197b2, 0xa88386, 0x8f998b];

export class StoneView extends SettledTouchesView<StoneLayout> {
  constructor(stroke: Stroke) {
    super(stroke, stoneLayout);
  }

  private colours(slab: Slab) {
    const w = this.wet(slab.x, slab.y);
    const face = mixColour(mixColour(tones[slab.tone]!, 0x8e98a8, 0.35 * w), 0xffffff, 0.04);
    return { w, face, light: mixColour(face, 0xffffff, 0.3), dark: mixColour(face, 0x6f6a78, 0.45) };
  }

  private pose(slab: Slab, e: number, reduced: boolean) {
    const k = reduced ? 1 : clamp((e - slab.born - 30) / slabArriveMs);
    const progress = reduced ? 1 : easeOutBack(k);
    const rest = Math.max(0, 1 - progress);
    const scale = 0.78 + 0.22 * progress;
    const y = slab.y - 11 * rest;
    return {
      k,
      rest,
      alpha: reduced ? 1 : clamp(3 * k),
      outline: placeOutline(slab.outline, slab.x, y, slab.rx * scale, slab.ry * scale, slab.angle + slab.tilt * rest * 0.25),
      y,
    };
  }

  protected drawStill({ e, reduced }: GroundFrame): void {
    const g = this.still;
    for (const slab of this.layout.slabs) {
      if (e < slab.born) continue;
      const { rest, alpha, outline, y } = this.pose(slab, e, reduced);
      const { w, face, light, dark } = this.colours(slab);
      for (const a of [0.08, 0.13]) {
        g.poly(scaledPoly(outline, slab.x, y, a === 0.08 ? 1.08 : 1, 0.1 * slab.rx, (0.24 + 0.7 * rest) * slab.ry + 11 * rest), true).fill({ color: 0x4d4a58, alpha: a * alpha });
      }
      g.poly(scaledPoly(outline, slab.x, y, 1.1), true).stroke({ color: 0xffffff, width: 1.6, alpha: 0.2 * alpha });
      g.poly(outline, true)
        .fill({ color: face, alpha: 0.94 * alpha })
        .stroke({ color: dark, width: 1, alpha: 0.5 * alpha });
      g.poly(scaledPoly(outline, slab.x, y, 0.8, 0, -0.1 * slab.ry), true).fill({ color: light, alpha: 0.55 * alpha });
      const shadowEdge = mixColour(dark, 0x4d4a58, 0.3);
      this.edges(outline, slab.x, y, false);
      g.stroke({ color: shadowEdge, width: 1.1, alpha: 0.3 * alpha });
      // The lit edges at rest; the passing highlight wave brightens them on the living layer.
      this.edges(outline, slab.x, y, true, g);
      g.stroke({ color: 0xffffff, width: 1.5, alpha: Math.min(1, 0.62 + 0.2 * w) * alpha });
      const c = Math.cos(slab.angle);
      const s = Math.sin(slab.angle);
      const at = (u: number, v: number) => [slab.x + u * slab.rx * c - v * slab.ry * s, y + u * slab.rx * s + v * slab.ry * c] as const;
      for (const [u, v] of slab.speckles) g.circle(...at(u, v), Math.max(0.5, 0.05 * slab.ry)).fill({ color: dark, alpha: 0.35 * alpha });
      for (const [u, v, r] of slab.lichen) {
        g.circle(...at(u, v), r * slab.ry).fill({ color: 0x9dbd7e, alpha: (0.5 + 0.35 * w) * alpha });
        g.circle(...at(u, v), 0.45 * r * slab.ry).fill({ color: 0xc4dba0, alpha: (0.5 + 0.35 * w) * alpha });
      }
    }
  }

  /** Whether the edge from corner i to j faces up and to the left, toward the light. */
  private litEdge(outline: readonly number[], i: number, j: number, cx: number, cy: number): boolean {
    const mx = (outline[2 * i]! + outline[2 * j]!) / 2 - cx;
    const my = (outline[2 * i + 1]! + outline[2 * j + 1]!) / 2 - cy;
    const l = Math.hypot(mx, my) || 1;
    return -mx / l - my / l > 0.15;
  }

  /** Traces the outline's edges that face the light (lit) or the others. */
  private edges(outline: readonly number[], cx: number, cy: number, lit: boolean, g = this.still): void {
    const n = outline.length / 2;
    for (let i = 0; i < n; i += 1) {
      const j = (i + 1) % n;
      if (this.litEdge(outline, i, j, cx, cy) !== lit) continue;
      g.moveTo(outline[2 * i]!, outline[2 * i + 1]!).lineTo(outline[2 * j]!, outline[2 * j + 1]!);
    }
  }

  /** The highlight wave passing over each slab's lit edges, drawn once at rest and faded by alpha. */
  protected buildSettledTouches(): Touch[] {
    const phase = this.layout.phase;
    return this.layout.slabs.map((slab) => {
      const { outline, y } = this.pose(slab, finalElapsedMs, true);
      const node = new Graphics();
      this.edges(outline, slab.x, y, true, node);
      node.stroke({ color: 0xffffff, width: 1.5, alpha: 0.25 });
      return {
        from: slab.born + 30 + slabArriveMs,
        node,
        move(s, reduced) {
          const wave = reduced ? 0 : Math.max(0, Math.sin(0.5 * s - 0.012 * slab.x - 0.008 * slab.y + phase)) ** 6;
          node.visible = wave >= 0.02;
          node.alpha = wave;
        },
      };
    });
  }
}
