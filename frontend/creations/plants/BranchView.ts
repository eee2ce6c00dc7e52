import { Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { branchLayout, type BranchLayout } from './branchLayout';
import { PlantView } from './plantScheme';
import { grownKnots, reachedKnots, strokeSegments, type Spot } from './woodDrawing';

const twigGrowMs = 700;
const bark = 0x6a4f36;

export class BranchView extends PlantView<BranchLayout> {
  readonly reach = 90;
  private readonly wood = new Graphics();
  private readonly line: Spot[] = [];

  constructor(stroke: Stroke) {
    super(stroke, branchLayout);
    this.addLayers(this.wood);
  }

  private segments(count: number): void {
    strokeSegments(this.wood, this.line, count, bark);
    for (let j = 1; j < count; j += 1) {
      const a = this.line[j - 1]!;
      const b = this.line[j]!;
      if (b.w < 1.6) continue;
      this.wood
        .moveTo(a.x - 0.2 * b.w, a.y - 0.2 * b.w)
        .lineTo(b.x - 0.2 * b.w, b.y - 0.2 * b.w)
        .stroke({ color: 0xa3825b, width: 0.3 * b.w, alpha: 0.6, cap: 'round' });
    }
  }

  protected draw(_worldTime: number, reduced: boolean): void {
    const a = reduced ? 0 : this.age / 1000;
    const g = this.wood.clear();
    let growing = false;
    for (const twig of this.layout.twigs) {
      const k = clamp((this.age - twig.bornAt) / twigGrowMs);
      if (k < 1) growing = true;
      if (k <= 0) continue;
      const last = twig.knots.length - 1;
      const shift = Math.sin(0.8 * a + twig.phase) * twig.sway;
      const count = grownKnots(twig.knots, k * last, this.line, (j) => shift * (j / last) ** 2, false);
      this.segments(count);
    }
    const n = reachedKnots(this.layout.limb, this.age, this.line);
    if (n < this.layout.limb.length) growing = true;
    this.segments(n);
    if (n === 1) g.circle(this.line[0]!.x, this.line[0]!.y, this.line[0]!.w / 2).fill(bark);
    this.still = reduced && !growing;
  }
}
