import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { mixColour } from '../drawing/mixColour';
import type { GroundFrame } from './GroundView';
import { SettledTouchesView, type Touch } from './SettledTouchesView';
import { Container } from 'pixi.js';
import { QuadTouch, wrap } from './touchShapes';

/** The sheen's bands: half-width in face widths, alpha. */
const sheenBands = [
  [0.22, 0.12],
  [0.08, 0.3],
] as const;

import { slateGrowMs, slateLayout, type Plate, type SlateLayout } from './slateLayout';

const tones = [0x6b7588, 0x7a8294, 0x7d7690, 0x6f8079];
const sheenCycleS = 6.5;

/** The plate's overshooting rise, 0 to about 1.1. */
function rise(k: number): number {
  return 1 + 1.9 * (k - 1) ** 3 + 0.9 * (k - 1) ** 2;
}

export class SlateView extends SettledTouchesView<SlateLayout> {
  constructor(stroke: Stroke) {
    super(stroke, slateLayout);
  }

  /** The face's corners at grown height h: foot left, foot right, top right, top left. */
  private corners(p: Plate, h: number) {
    const hw = p.width / 2;
    const top = p.lean * h;
    return { bl: [p.x - hw, p.y], br: [p.x + hw, p.y], tr: [p.x + hw + top, p.y - h], tl: [p.x - hw + top, p.y - h] } as const;
  }

  protected drawStill({ e }: GroundFrame): void {
    const g = this.still;
    for (const p of this.layout.plates) {
      if (e < p.born) continue;
      const k = clamp((e - p.born) / slateGrowMs);
      const h = p.height * Math.max(0.02, rise(k));
      const w = this.wet(p.x, p.y);
      const base = mixColour(tones[p.tone]!, 0x2c3444, 0.3 * w + p.dark);
      const dark = mixColour(base, 0x1c2230, 0.55);
      const light = mixColour(base, 0xdde6f4, 0.45);
      const { bl, br, tr, tl } = this.corners(p, h);
      const t = p.thickness;
      g.ellipse(p.x + 0.2 * p.width, p.y + 1.5, 0.75 * p.width, 3).fill({ color: 0x3a3a48, alpha: 0.25 });
      g.poly([tl[0], tl[1], tr[0], tr[1], tr[0] + t, tr[1] - 0.6 * t, tl[0] + t, tl[1] - 0.6 * t], true).fill({ color: light, alpha: 0.95 });
      g.poly([tr[0], tr[1], br[0], br[1], br[0] + t, br[1] - 0.6 * t, tr[0] + t, tr[1] - 0.6 * t], true).fill({ color: base, alpha: 0.95 });
      const face: number[] = [bl[0], bl[1], br[0], br[1]];
      const chipAt = (right: boolean) => p.chips.find((c) => c.right === right);
      const right = chipAt(true);
      const left = chipAt(false);
      if (right) face.push(tr[0], tr[1] + right.size * h * 0.6, tr[0] - right.size * p.width, tr[1]);
      else face.push(tr[0], tr[1]);
      if (left) face.push(tl[0] + left.size * p.width, tl[1], tl[0], tl[1] + left.size * h * 0.6);
      else face.push(tl[0], tl[1]);
      g.poly(face, true).fill({ color: base, alpha: 0.97 }).stroke({ color: dark, width: 0.9, alpha: 0.6 });
      if (right)
        g.poly([tr[0], tr[1] + right.size * h * 0.6, tr[0] - right.size * p.width, tr[1], tr[0] - 0.4 * right.size * p.width, tr[1] + 0.5 * right.size * h * 0.6], true).fill({
          color: light,
          alpha: 0.6,
        });
      if (left)
        g.poly([tl[0] + left.size * p.width, tl[1], tl[0], tl[1] + left.size * h * 0.6, tl[0] + 0.5 * left.size * p.width, tl[1] + 0.4 * left.size * h * 0.6], true).fill({
          color: light,
          alpha: 0.6,
        });
      for (const f of p.cleavage) {
        const y = p.y - f * h;
        const sx = p.lean * f * h;
        g.moveTo(p.x - p.width / 2 + sx + 1, y)
          .lineTo(p.x + p.width / 2 + sx - 1, y + 0.8)
          .stroke({ color: dark, width: 1, alpha: 0.55 });
        g.moveTo(p.x - p.width / 2 + sx + 1, y - 1)
          .lineTo(p.x + p.width / 2 + sx - 1, y - 0.2)
          .stroke({ color: light, width: 0.6, alpha: 0.3 });
      }
      g.poly([bl[0], bl[1], bl[0] + 0.18 * p.width, bl[1], tl[0] + 0.18 * p.width, tl[1], tl[0], tl[1]], true).fill({ color: light, alpha: 0.12 + 0.08 * w });
      g.poly([bl[0], bl[1], br[0], br[1], br[0] + 0.12 * p.lean * h, br[1] - 0.12 * h, bl[0] + 0.12 * p.lean * h, bl[1] - 0.12 * h], true).fill({ color: dark, alpha: 0.25 });
    }
  }

  /** The sheen that crosses each plate's face: two slanted bands held to the face, quadrilaterals built once. */
  protected buildSettledTouches(): Touch[] {
    return this.layout.plates.map((p) => {
      const w = this.wet(p.x, p.y);
      const { bl, br, tr, tl } = this.corners(p, p.height);
      const node = new Container();
      const quads = sheenBands.map(() => new QuadTouch(0xdfeaff));
      node.addChild(...quads.map((q) => q.node));
      const [x0, y0] = bl;
      const ax = br[0] - bl[0];
      const ux = tl[0] - bl[0];
      const uy = tl[1] - bl[1];
      const faces = tr[0] > tl[0];
      return {
        from: p.born + slateGrowMs,
        node,
        move(s, reduced) {
          const u = reduced ? 0.35 : wrap(s / sheenCycleS - 0.0026 * p.along, 1) / 0.26;
          node.visible = faces && u < 1;
          if (!node.visible) return;
          const c = -0.3 + 1.6 * u;
          for (let i = 0; i < quads.length; i += 1) {
            const half = sheenBands[i]![0];
            const alpha = sheenBands[i]![1];
            const f0 = clamp(c - half + 0.3);
            const f1 = clamp(c + half + 0.3);
            const f2 = clamp(c + half - 0.3);
            const f3 = clamp(c - half - 0.3);
            // Face (f, up) to world: f along the foot, up toward the top edge.
            quads[i]!.set(x0 + ax * f0, y0, x0 + ax * f1, y0, x0 + ax * f2 + ux, y0 + uy, x0 + ax * f3 + ux, y0 + uy, Math.min(1, alpha * (1 + 1.2 * w)));
          }
        },
      };
    });
  }
}
