import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { branchLayout, type BranchLayout } from './branchLayout';
import { PlantView } from './plantScheme';
import { pinnedAt, shiftAlong } from './restingParts';
import { grownKnots, lineStretches, reachedKnots, strokeSegments, type Spot } from './woodDrawing';

const twigGrowMs = 700;
const bark = 0x6a4f36;

export class BranchView extends PlantView<BranchLayout> {
  readonly reach = 90;
  private readonly wood = new Graphics();
  private readonly line: Spot[] = [];
  /** The grown branch drawn once: each twig a Graphics bent at its tip as it sways, then the limb. */
  private readonly grown = new Container();
  /** Per twig: its Graphics and its reach over its squared length. */
  private twigs: { g: Graphics; ex: number; ey: number }[] = [];
  /** The grown limb's stretches. */
  private limb: Graphics[] = [];

  constructor(stroke: Stroke) {
    super(stroke, branchLayout);
    this.addLayers(this.wood);
    this.container.addChild(this.grown);
  }

  protected override relaid(): void {
    this.grown.removeChildren().forEach((c) => c.destroy());
    this.twigs = [];
    this.limb = [];
  }

  private segments(count: number, wood = this.wood): void {
    strokeSegments(wood, this.line, count, bark);
    this.highlights(wood, 0, count);
  }

  /** The light streak along the segments after knot `from` up to knot `count` - 1. */
  private highlights(wood: Graphics, from: number, count: number): void {
    for (let j = from + 1; j < count; j += 1) {
      const a = this.line[j - 1]!;
      const b = this.line[j]!;
      if (b.w < 1.6) continue;
      wood
        .moveTo(a.x - 0.2 * b.w, a.y - 0.2 * b.w)
        .lineTo(b.x - 0.2 * b.w, b.y - 0.2 * b.w)
        .stroke({ color: 0xa3825b, width: 0.3 * b.w, alpha: 0.6, cap: 'round' });
    }
  }

  protected draw(_worldTime: number, reduced: boolean): void {
    const a = reduced ? 0 : this.age / 1000;
    let growing = reachedKnots(this.layout.limb, this.age, this.line) < this.layout.limb.length;
    for (const twig of this.layout.twigs) if (this.age < twig.bornAt + twigGrowMs) growing = true;
    if (!growing) {
      this.showGrown(a);
      this.still = reduced;
      return;
    }
    this.grown.visible = false;
    const g = this.wood.clear();
    for (const twig of this.layout.twigs) {
      const k = clamp((this.age - twig.bornAt) / twigGrowMs);
      if (k <= 0) continue;
      const last = twig.knots.length - 1;
      const shift = Math.sin(0.8 * a + twig.phase) * twig.sway;
      const count = grownKnots(twig.knots, k * last, this.line, (j) => shift * (j / last) ** 2, false);
      this.segments(count);
    }
    const n = reachedKnots(this.layout.limb, this.age, this.line);
    this.segments(n);
    if (n === 1) g.circle(this.line[0]!.x, this.line[0]!.y, this.line[0]!.w / 2).fill(bark);
    this.still = false;
  }

  /** Everything grown: drawn once, then each twig sways by shearing it along its length. */
  private showGrown(a: number): void {
    if (this.wood.context.instructions.length > 0) this.wood.clear();
    this.grown.visible = true;
    if (this.grown.children.length === 0) {
      for (const twig of this.layout.twigs) {
        const base = twig.knots[0]!;
        const tip = twig.knots[twig.knots.length - 1]!;
        const g = pinnedAt(base.x, base.y);
        const last = twig.knots.length - 1;
        this.segments(
          grownKnots(twig.knots, last, this.line, () => 0, false),
          g,
        );
        const dx = tip.x - base.x;
        const dy = tip.y - base.y;
        const l2 = dx * dx + dy * dy || 1;
        this.twigs.push({ g, ex: dx / l2, ey: dy / l2 });
        this.grown.addChild(g);
      }
      // The limb in stretches, each kept as a texture: all its bark, then all its light streaks over it.
      const n = reachedKnots(this.layout.limb, this.age, this.line);
      if (n === 1) this.limb.push(this.grown.addChild(new Graphics().circle(this.line[0]!.x, this.line[0]!.y, this.line[0]!.w / 2).fill(bark)));
      const stretches = lineStretches(this.line, n);
      for (const [from, to] of stretches) {
        const g = new Graphics();
        strokeSegments(g, this.line, to + 1, bark, from);
        this.limb.push(this.grown.addChild(g));
      }
      for (const [from, to] of stretches) {
        const g = new Graphics();
        this.highlights(g, from, to + 1);
        if (g.context.instructions.length > 0) this.limb.push(this.grown.addChild(g));
        else g.destroy();
      }
    }
    for (const g of this.limb) this.pictures.hold(g, true);
    const { twigs } = this.layout;
    for (let i = 0; i < twigs.length; i += 1) {
      const t = this.twigs[i]!;
      shiftAlong(t.g, Math.sin(0.8 * a + twigs[i]!.phase) * twigs[i]!.sway, t.ex, t.ey);
    }
  }
}
