import type { Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import type { Environment } from '../contract/CreationView';
import { easeOutCubic } from '../contract/easing';
import { RedrawnView, type RedrawFrame } from '../contract/RedrawnView';
import { cloudsLayout, type CloudPuff } from './cloudsLayout';

const growMs = 700;
/** Lumps rise this far as they grow, px. */
const risePx = 6;

export class CloudsView extends RedrawnView<readonly CloudPuff[]> {
  private readonly puffs: Graphics;

  constructor(stroke: Stroke) {
    super(stroke, cloudsLayout, 220);
    this.puffs = this.layer();
  }

  environment(env: Environment): void {
    this.keep(env);
  }

  protected override holdsUnderReducedMotion({ layout, elapsed }: RedrawFrame<readonly CloudPuff[]>): boolean {
    return layout.every((puff) => elapsed >= puff.bornAt + growMs);
  }

  protected draw({ layout, elapsed, t, worldTime, reduced }: RedrawFrame<readonly CloudPuff[]>): void {
    const g = this.puffs;
    const layers = [
      [0.22, 1, 0xa9b8c8, 0.3],
      [0, 1, 0xe4eaf1, 0.62],
      [-0.25, 0.55, 0xffffff, 0.5],
    ] as const;
    for (const [lower, share, colour, alpha] of layers) {
      for (const puff of layout) {
        const k = easeOutCubic(clamp((elapsed - puff.bornAt) / growMs));
        if (k <= 0) continue;
        const wind = this.windAt(puff.x, puff.y, worldTime, reduced);
        const x = puff.x + (reduced ? 0 : Math.sin(0.35 * t + puff.phase) * puff.drift) + 55 * wind.x;
        const y = puff.y - risePx * k + (reduced ? 0 : 2 * Math.sin(0.5 * t + 2 * puff.phase)) + 35 * wind.y;
        for (const lump of puff.lumps) {
          const r = lump.radius * k;
          const lx = x + lump.dx * k - (share < 1 ? 0.25 * r : 0);
          g.circle(lx, y + lump.dy * k + lower * r, r * share).fill({ color: colour, alpha: alpha * Math.min(1, 1.5 * k) });
        }
      }
    }
  }
}
