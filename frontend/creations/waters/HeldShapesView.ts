import { Container, Graphics, type GraphicsContext } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import type { CreationView, Environment, WindVector } from '../contract/CreationView';

/** What a view moves its shapes by in one frame; one object per view, written again each frame. */
export interface HeldFrame<Layout> {
  layout: Layout;
  /** Stroke time since the stroke's start, ms. */
  elapsed: number;
  /** Animation time, s: elapsed / 1000, 0 under reduced motion. */
  t: number;
  /** World time, s. */
  worldTime: number;
  reduced: boolean;
}

/**
 * A view whose shapes are built once, when its layout changes, and then only
 * moved, turned, scaled and faded each frame. Shapes that still grow are
 * drawn again by the kind itself until they settle. The layout is rebuilt
 * when the point count changes. Under reduced motion it moves its shapes
 * once and then holds them until the stroke, the environment or the motion
 * setting changes; a kind may also say when its picture comes to rest.
 */
export abstract class HeldShapesView<Layout> implements CreationView {
  /** A render group of its own: its shapes move every frame, and so the layer's other shapes are not packed again. */
  readonly container = new Container({ isRenderGroup: true });
  protected readonly stroke: Stroke;
  protected env: Environment | undefined;
  private layout: Layout | undefined;
  private pointCount = -1;
  private readonly frame: HeldFrame<Layout>;
  private held = false;
  private heldMotion: boolean | undefined;
  private readonly wind: { x: number; y: number } = { x: 0, y: 0 };

  constructor(
    stroke: Stroke,
    private readonly build: (stroke: Stroke) => Layout,
    /** How far the drawing reaches past the stroke's points, px. */
    readonly reach: number,
  ) {
    this.stroke = stroke;
    this.frame = { layout: undefined as unknown as Layout, elapsed: 0, t: 0, worldTime: 0, reduced: false };
  }

  /** A Graphics of its own over the ones made before, drawn by the kind. */
  protected layer(): Graphics {
    const g = new Graphics();
    this.container.addChild(g);
    return g;
  }

  /** Kinds that feel the wind or the wet call this from their `environment`. */
  protected keep(env: Environment): void {
    this.env = env;
    this.held = false;
  }

  /** The wind at a world point (still under reduced motion or without an environment); the answer is reused by the next call. */
  protected windAt(x: number, y: number, worldTime: number, reduced: boolean): WindVector {
    const wind = this.wind;
    if (reduced || !this.env) {
      wind.x = 0;
      wind.y = 0;
    } else {
      const w = this.env.wind(x, y, worldTime);
      wind.x = w.x;
      wind.y = w.y;
    }
    return wind;
  }

  update(strokeTime: number, worldTime: number, reducedMotion: boolean): void {
    const changed = this.layout === undefined || this.stroke.points.length !== this.pointCount;
    if (changed) {
      this.layout = this.build(this.stroke);
      this.pointCount = this.stroke.points.length;
    }
    if (changed || this.heldMotion !== reducedMotion) this.held = false;
    this.heldMotion = reducedMotion;
    if (this.held) return;
    const frame = this.frame;
    frame.layout = this.layout!;
    frame.elapsed = strokeTime - this.stroke.startedAt;
    frame.t = reducedMotion ? 0 : frame.elapsed / 1000;
    frame.worldTime = worldTime;
    frame.reduced = reducedMotion;
    if (changed) this.shape(frame);
    this.move(frame);
    this.held = reducedMotion ? this.holdsUnderReducedMotion(frame) : this.holds(frame);
  }

  /** Builds the shapes for a new layout, hidden until `move` places them. */
  protected abstract shape(frame: HeldFrame<Layout>): void;

  /** Places, turns, scales and fades the shapes for one frame. */
  protected abstract move(frame: HeldFrame<Layout>): void;

  /** Whether a frame under reduced motion stays as it is; the kinds whose items still grow say no. */
  protected holdsUnderReducedMotion(_frame: HeldFrame<Layout>): boolean {
    return true;
  }

  /** Whether a frame with motion stays as it is; only kinds that come to rest say yes. */
  protected holds(_frame: HeldFrame<Layout>): boolean {
    return false;
  }

  resting(): boolean {
    return this.held;
  }

  destroy(): void {
    this.container.destroy({ children: true });
  }
}

/** A shape of a shared context under `parent`, transparent until placed. */
export function heldShape(parent: Container, context: GraphicsContext): Graphics {
  const g = new Graphics(context);
  g.alpha = 0;
  parent.addChild(g);
  return g;
}

/** Places a held shape at (x, y), scaled, turned and faded; a transparent one where alpha is 0. */
export function placeHeld(shape: Container, x: number, y: number, alpha: number, sx = 1, sy = sx, rotation = 0): void {
  shape.position.set(x, y);
  shape.scale.set(sx, sy);
  shape.rotation = rotation;
  shape.alpha = alpha > 0 ? alpha : 0;
}
