import { Container, Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { CreationLayout } from './CreationLayout';
import type { CreationView, Environment, WindVector } from './CreationView';

const still: WindVector = { x: 0, y: 0 };

/** What a redrawn view draws with in one frame. */
export interface RedrawFrame<Layout> {
  readonly layout: Layout;
  /** Stroke time since the stroke's start, ms. */
  readonly elapsed: number;
  /** Animation time, s: elapsed / 1000, 0 under reduced motion. */
  readonly t: number;
  /** World time, s. */
  readonly worldTime: number;
  readonly reduced: boolean;
}

/**
 * A view whose shapes are cleared and drawn again every frame into a few
 * Graphics layers, bottom first. The layout is rebuilt when the point count
 * changes. Under reduced motion it draws one frame and then holds it until
 * the stroke, the environment or the motion setting changes. Its picture is a
 * function of the stroke time, so the canvas may skip it out of sight.
 */
export abstract class RedrawnView<Layout> implements CreationView {
  /** A render group of its own: its shapes change every frame, and so the layer's other shapes are not packed again. */
  readonly container = new Container({ isRenderGroup: true });
  protected readonly stroke: Stroke;
  protected env: Environment | undefined;
  private readonly layouts: CreationLayout<Layout>;
  /** The layers cleared before every frame. */
  private readonly redrawn: Graphics[] = [];
  private held = false;
  private heldMotion: boolean | undefined;

  constructor(
    stroke: Stroke,
    build: (stroke: Stroke) => Layout,
    /** How far the drawing reaches past the stroke's points, px. */
    readonly reach: number,
  ) {
    this.stroke = stroke;
    this.layouts = new CreationLayout(build);
  }

  /**
   * A new Graphics layer over the ones made before; cleared before every
   * frame unless `still`, when the kind clears it itself when its shapes change.
   */
  protected layer(still = false): Graphics {
    const g = new Graphics();
    this.container.addChild(g);
    if (!still) this.redrawn.push(g);
    return g;
  }

  /** Kinds that feel the wind or the wet call this from their `environment`. */
  protected keep(env: Environment): void {
    this.env = env;
    this.held = false;
  }

  /** The wind at a world point (still under reduced motion or without an environment). */
  protected windAt(x: number, y: number, worldTime: number, reduced: boolean): WindVector {
    if (reduced || !this.env) return still;
    return this.env.wind(x, y, worldTime);
  }

  update(strokeTime: number, worldTime: number, reducedMotion: boolean): void {
    const { layout, changed } = this.layouts.current(this.stroke);
    if (changed || this.heldMotion !== reducedMotion) this.held = false;
    this.heldMotion = reducedMotion;
    if (this.held) return;
    const elapsed = strokeTime - this.stroke.startedAt;
    for (const g of this.redrawn) g.clear();
    const frame = { layout, elapsed, t: reducedMotion ? 0 : elapsed / 1000, worldTime, reduced: reducedMotion };
    this.draw(frame);
    this.held = reducedMotion ? this.holdsUnderReducedMotion(frame) : this.holds(frame);
  }

  /** Whether a frame drawn under reduced motion stays as it is; the kinds whose items still grow say no. */
  protected holdsUnderReducedMotion(_frame: RedrawFrame<Layout>): boolean {
    return true;
  }

  /** Whether a frame drawn with motion stays as it is; only kinds that come to rest say yes. */
  protected holds(_frame: RedrawFrame<Layout>): boolean {
    return false;
  }

  /** Draws the whole picture of one frame into the cleared layers. */
  protected abstract draw(frame: RedrawFrame<Layout>): void;

  resting(): boolean {
    return this.held;
  }

  destroy(): void {
    this.container.destroy({ children: true });
  }
}
