import type { Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import type { Environment } from '../contract/CreationView';
import { RedrawnView, type RedrawFrame } from '../contract/RedrawnView';
import { rainLayout, type RainDrop } from './rainLayout';

const wetLagMs = 40;
const fadeInMs = 350;
/** Under reduced motion every drop hangs at this phase of its fall. */
const stillPhase = 0.55;
const splashFrom = 0.88;

export class RainView extends RedrawnView<readonly RainDrop[]> {
  private readonly wet: Graphics;
  private readonly drops: Graphics;

  constructor(stroke: Stroke) {
    super(stroke, rainLayout, 170);
    this.wet = this.layer();
    this.drops = this.layer();
  }

  environment(env: Environment): void {
    this.keep(env);
  }

  protected override holdsUnderReducedMotion({ layout, elapsed }: RedrawFrame<readonly RainDrop[]>): boolean {
    return layout.every((d) => elapsed >= d.bornAt + fadeInMs);
  }

  protected draw({ layout, elapsed, worldTime, reduced }: RedrawFrame<readonly RainDrop[]>): void {
    const reached = this.stroke.points.filter((p) => elapsed >= p.time + wetLagMs);
    if (reached.length > 1) {
      this.wet.moveTo(reached[0]!.x, reached[0]!.y);
      for (const p of reached) this.wet.lineTo(p.x, p.y);
      this.wet.stroke({ color: 0x8fbad4, width: 5, alpha: 0.16, cap: 'round', join: 'round' });
    }
    const g = this.drops;
    for (const drop of layout) {
      const age = elapsed - drop.bornAt;
      if (age <= 0) continue;
      const fade = clamp(age / fadeInMs);
      const o = reduced ? stillPhase : (((age / drop.cycle + drop.phase) % 1) + 1) % 1;
      const w = this.windAt(drop.x, drop.y, worldTime, reduced).x;
      if (o < splashFrom) {
        const length = 10 + 7 * drop.width;
        const x = drop.x - w * drop.fall * (1 - o) * 0.35;
        const y = drop.y - drop.fall * (1 - o);
        g.moveTo(x, y).lineTo(x + 0.35 * w * length, y - length);
        g.stroke({ color: 0x6fa6c4, width: drop.width, alpha: 0.6 * fade, cap: 'round' });
      } else {
        const q = (o - splashFrom) / (1 - splashFrom);
        const r = 2 + 9 * q;
        g.ellipse(drop.x, drop.y, r, r * 0.38).stroke({ color: 0x7fb1cc, width: 0.9, alpha: 0.65 * (1 - q) * fade });
      }
    }
  }
}
