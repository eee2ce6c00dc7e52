import { Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { PlantView } from './plantScheme';
import { rootsLayout, type RootsLayout } from './rootsLayout';
import { grownKnots, reachedKnots, strokeSegments, type Spot } from './woodDrawing';

const rootletGrowMs = 900;

export class RootsView extends PlantView<RootsLayout> {
  readonly reach = 110;
  private readonly tangle = new Graphics();
  private readonly line: Spot[] = [];

  constructor(stroke: Stroke) {
    super(stroke, rootsLayout);
    this.addLayers(this.tangle);
  }

  protected draw(_worldTime: number, reduced: boolean): void {
    const a = reduced ? 0 : this.age / 1000;
    const g = this.tangle.clear();
    let growing = false;
    for (const rootlet of this.layout.rootlets) {
      const k = clamp((this.age - rootlet.bornAt) / rootletGrowMs);
      if (k < 1) growing = true;
      if (k <= 0) continue;
      const knots = rootlet.strands;
      const m = k * (knots.length - 1);
      // The growing tip keeps the width of the knot before it.
      const count = grownKnots(knots, m, this.line, () => 0, true);
      strokeSegments(g, this.line, count, 0x8a6d4b);
      rootlet.hairs.forEach((hair, i) => {
        if (m < hair.at) return;
        const base = knots[hair.at]!;
        g.moveTo(base.x, base.y).lineTo(base.x + hair.dx + 0.6 * Math.sin(0.9 * a + i), base.y + hair.dy);
      });
      if (rootlet.hairs.length > 0) g.stroke({ color: 0xb59a74, width: 0.5, alpha: 0.8 });
    }
    const n = reachedKnots(this.layout.main, this.age, this.line);
    if (n < this.layout.main.length) growing = true;
    strokeSegments(g, this.line, n, 0x7a5d3f);
    if (n === 1) g.circle(this.line[0]!.x, this.line[0]!.y, this.line[0]!.w).fill(0x7a5d3f);
    this.still = reduced && !growing;
  }
}
