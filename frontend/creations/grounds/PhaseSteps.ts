import { Container, Graphics } from 'pixi.js';

/**
 * A shape whose motion is a slow cycle that reshapes it (ripples that creep
 * along a band): drawn once at each of `steps` phases of the cycle, and
 * shown one step at a time, so that it moves with no drawing.
 */
export class PhaseSteps {
  readonly node = new Container();
  private shown = -1;

  /** `draw` traces the shape at a phase, radians, into a Graphics of its own. */
  constructor(
    private readonly steps: number,
    draw: (g: Graphics, phase: number) => void,
  ) {
    for (let j = 0; j < steps; j += 1) {
      const g = new Graphics();
      draw(g, (2 * Math.PI * j) / steps);
      g.visible = false;
      this.node.addChild(g);
    }
  }

  /** Shows the step nearest to `phase`, radians. */
  show(phase: number): void {
    const n = this.steps;
    const j = (((Math.round((phase / (2 * Math.PI)) * n) % n) + n) % n) | 0;
    if (j === this.shown) return;
    if (this.shown >= 0) this.node.children[this.shown]!.visible = false;
    this.node.children[j]!.visible = true;
    this.shown = j;
  }
}
