import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { PlantView } from './plantScheme';
import { pinnedAt, shiftAlong } from './restingParts';
import { rootsLayout, type RootsLayout, type Rootlet } from './rootsLayout';
import { grownKnots, lineStretches, reachedKnots, strokeSegments, type Spot } from './woodDrawing';

const rootletGrowMs = 900;
const hairColour = { color: 0xb59a74, width: 0.5, alpha: 0.8 };
const noShift = () => 0;

export class RootsView extends PlantView<RootsLayout> {
  readonly reach = 110;
  private readonly tangle = new Graphics();
  private readonly line: Spot[] = [];
  /** The grown tangle drawn once: each rootlet, its hairs (each a Graphics that wavers at its tip), then the main root. */
  private readonly grown = new Container();
  /** Per hair in layout order: its Graphics and its reach over its squared length. */
  private hairs: { g: Graphics; ex: number; ey: number }[] = [];
  /** The grown rootlets' bodies, kept as textures. */
  private bodies: Graphics[] = [];

  constructor(stroke: Stroke) {
    super(stroke, rootsLayout);
    this.addLayers(this.tangle);
    this.container.addChild(this.grown);
  }

  protected override relaid(): void {
    this.grown.removeChildren().forEach((c) => c.destroy());
    this.hairs = [];
    this.bodies = [];
  }

  private rootlet(g: Graphics, rootlet: Rootlet, m: number): void {
    // The growing tip keeps the width of the knot before it.
    const count = grownKnots(rootlet.strands, m, this.line, noShift, true);
    strokeSegments(g, this.line, count, 0x8a6d4b);
  }

  protected draw(_worldTime: number, reduced: boolean): void {
    const a = reduced ? 0 : this.age / 1000;
    let growing = false;
    for (const rootlet of this.layout.rootlets) if (this.age < rootlet.bornAt + rootletGrowMs) growing = true;
    if (reachedKnots(this.layout.main, this.age, this.line) < this.layout.main.length) growing = true;
    if (!growing) {
      this.showGrown(a);
      this.still = reduced;
      return;
    }
    this.grown.visible = false;
    const g = this.tangle.clear();
    for (const rootlet of this.layout.rootlets) {
      const k = clamp((this.age - rootlet.bornAt) / rootletGrowMs);
      if (k <= 0) continue;
      const knots = rootlet.strands;
      const m = k * (knots.length - 1);
      this.rootlet(g, rootlet, m);
      rootlet.hairs.forEach((hair, i) => {
        if (m < hair.at) return;
        const base = knots[hair.at]!;
        g.moveTo(base.x, base.y).lineTo(base.x + hair.dx + 0.6 * Math.sin(0.9 * a + i), base.y + hair.dy);
      });
      if (rootlet.hairs.length > 0) g.stroke(hairColour);
    }
    const n = reachedKnots(this.layout.main, this.age, this.line);
    strokeSegments(g, this.line, n, 0x7a5d3f);
    if (n === 1) g.circle(this.line[0]!.x, this.line[0]!.y, this.line[0]!.w).fill(0x7a5d3f);
    this.still = false;
  }

  /** Everything grown: drawn once, then only the hairs' tips waver, by shearing each hair. */
  private showGrown(a: number): void {
    if (this.tangle.context.instructions.length > 0) this.tangle.clear();
    this.grown.visible = true;
    if (this.grown.children.length === 0) {
      for (const rootlet of this.layout.rootlets) {
        const knots = rootlet.strands;
        const body = new Graphics();
        this.rootlet(body, rootlet, knots.length - 1);
        this.grown.addChild(body);
        this.bodies.push(body);
        for (const hair of rootlet.hairs) {
          const base = knots[hair.at]!;
          const g = pinnedAt(base.x, base.y);
          g.moveTo(base.x, base.y)
            .lineTo(base.x + hair.dx, base.y + hair.dy)
            .stroke(hairColour);
          const l2 = hair.dx * hair.dx + hair.dy * hair.dy || 1;
          this.hairs.push({ g, ex: hair.dx / l2, ey: hair.dy / l2 });
          this.grown.addChild(g);
        }
      }
      // The main root in stretches, each kept as a texture.
      const n = reachedKnots(this.layout.main, this.age, this.line);
      if (n === 1) this.bodies.push(this.grown.addChild(new Graphics().circle(this.line[0]!.x, this.line[0]!.y, this.line[0]!.w).fill(0x7a5d3f)));
      for (const [from, to] of lineStretches(this.line, n)) {
        const g = new Graphics();
        strokeSegments(g, this.line, to + 1, 0x7a5d3f, from);
        this.bodies.push(this.grown.addChild(g));
      }
    }
    for (const body of this.bodies) this.pictures.hold(body, true);
    let h = 0;
    for (const rootlet of this.layout.rootlets) {
      for (let i = 0; i < rootlet.hairs.length; i += 1) {
        const hair = this.hairs[h++]!;
        shiftAlong(hair.g, 0.6 * Math.sin(0.9 * a + i), hair.ex, hair.ey);
      }
    }
  }
}
