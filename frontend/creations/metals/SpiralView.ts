import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { CreationLayout } from '../contract/CreationLayout';
import type { CreationView } from '../contract/CreationView';
import { metalReach, showIfDrawn } from './metalScheme';
import { spiralLayout } from './spiralLayout';

const fadeMs = 300;

/** A copper helix wound round the stroke; its back turns behind, its front turns lit. */
export class SpiralView implements CreationView {
  readonly container = new Container();
  readonly reach = metalReach;
  private readonly back = new Graphics();
  private readonly front = new Graphics();
  private readonly layouts = new CreationLayout(spiralLayout);
  private still = false;

  constructor(private readonly stroke: Stroke) {
    this.container.addChild(this.back, this.front);
  }

  update(strokeTime: number, _worldTime: number, reducedMotion: boolean): void {
    const { layout, changed } = this.layouts.current(this.stroke);
    if (changed) this.still = false;
    const e = strokeTime - this.stroke.startedAt;
    const s = e / 1000;
    const pts = layout.points;
    const done = pts.length > 0 && e >= pts[pts.length - 1]!.bornAt + fadeMs;
    if (reducedMotion && done && this.still) return;
    this.still = reducedMotion && done;
    this.back.clear();
    this.front.clear();
    for (let i = 1; i < pts.length; i += 1) {
      const a = pts[i - 1]!;
      const b = pts[i]!;
      if (e < b.bornAt) break;
      const alpha = clamp((e - b.bornAt) / fadeMs);
      const bob = (j: number) => (reducedMotion ? 0 : 0.5 * Math.sin(2.2 * s - 0.02 * j));
      const ya = a.y + bob(i - 1);
      const yb = b.y + bob(i);
      if (b.front) {
        this.front.moveTo(a.x, ya).lineTo(b.x, yb).stroke({ color: 0xc47a45, width: b.width, alpha, cap: 'round' });
        this.front.moveTo(a.x - 0.4, ya - 0.6).lineTo(b.x - 0.4, yb - 0.6).stroke({ color: 0xedb88d, width: 0.35 * b.width, alpha, cap: 'round' });
      } else {
        this.back.moveTo(a.x, ya).lineTo(b.x, yb).stroke({ color: 0x8b5330, width: 0.8 * b.width, alpha, cap: 'round' });
      }
    }
    showIfDrawn(this.back, this.front);
  }

  resting(): boolean {
    return this.still;
  }

  destroy(): void {
    this.container.destroy({ children: true });
  }
}
