import { Container, Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import type { CreationView } from '../contract/CreationView';
import { joinMovingParts, type MovingPartsHandle } from '../drawing/MovingParts';
import type { MovingPart } from '../drawing/movingPart';
import { mineralReach, showIfDrawn, type MineralStroke } from './mineralScheme';
import { PartShapes } from './sparkleParts';
import { StillBody } from './StillBody';

/** What a mineral draws with in one frame. */
export interface MineralFrame {
  /** Stroke ms since the stroke began. */
  readonly elapsed: number;
  readonly reduced: boolean;
}

/** The age of an item at a frame, ms, or undefined when it is not shown; every item is shown under reduced motion. */
export function ageAt(frame: MineralFrame, bornAt: number): number | undefined {
  if (frame.reduced) return Number.POSITIVE_INFINITY;
  const age = frame.elapsed - bornAt;
  return age >= 0 ? age : undefined;
}

/**
 * The scheme every gem but malachite shares: the layout is rebuilt when the
 * point count changes; while anything grows the body layers are cleared and
 * drawn again, and once more after growth ends, then kept as one cached
 * picture (StillBody). The sparkle layers are drawn every frame while the
 * body grows; once settled, a kind that can say how its sparkle moves as a
 * function of time (`settledParts`) hands it to its layer's shared batch and
 * draws nothing more per frame. Under reduced motion the sparkle is drawn
 * once as a still pattern and the view rests.
 */
export abstract class MineralView<Layout> implements CreationView {
  readonly container = new Container();
  readonly reach = mineralReach;
  pointCount = -1;
  finished = false;
  reduced: boolean | undefined;
  protected layout: Layout;
  private readonly still = new StillBody();
  private readonly bodyNode = this.still.content;
  private readonly sparkleNode = new Container({ isRenderGroup: true });
  private readonly bodyLayers: Graphics[] = [];
  private readonly sparkleLayers: Graphics[] = [];
  /** The still sparkle pattern is drawn under reduced motion. */
  private held = false;
  private parts: MovingPartsHandle | undefined;
  /** The batch refused the sparkle (a filter, a mask or a move above the view): drawn here until the stroke or the setting changes. */
  private refused = false;
  /** The settled sparkle is shown by the kind's own display objects (`moveSettled`). */
  private moved = false;
  /** The groups `showOver` puts settled display objects in, by the layer they show over. */
  private readonly overGroups = new Map<Graphics, Container>();
  /** The traced shapes the settled parts are made of. */
  protected readonly shapes = new PartShapes();

  constructor(
    protected readonly stroke: Stroke,
    private readonly build: (stroke: MineralStroke) => Layout,
  ) {
    this.layout = build(stroke);
    this.pointCount = stroke.points.length;
    this.container.addChild(this.still.node, this.sparkleNode);
  }

  /**
   * A new Graphics layer over the ones made before; `sparkle` layers are
   * cleared every frame, the others with the body. Body and sparkle layers
   * each keep their own order; the sparkle draws over the body except for
   * layers made `under`.
   */
  protected layer(sparkle: boolean, additive = false, under = false): Graphics {
    const g = new Graphics();
    if (additive) g.blendMode = 'add';
    if (sparkle) {
      this.sparkleLayers.push(g);
      if (under) {
        const node = new Container({ isRenderGroup: true });
        node.addChild(g);
        this.container.addChildAt(node, 0);
      } else this.sparkleNode.addChild(g);
    } else {
      this.bodyLayers.push(g);
      this.bodyNode.addChild(g);
    }
    return g;
  }

  /** A body layer the kind clears itself (the diamond's chain), beneath the other body layers. */
  protected ownLayer(): Graphics {
    const g = new Graphics();
    this.bodyNode.addChildAt(g, 0);
    return g;
  }

  /** Elapsed ms from which nothing in the body grows. */
  protected abstract settlesAt(): number;
  protected abstract drawBody(frame: MineralFrame): void;
  protected abstract drawSparkle(frame: MineralFrame): void;
  /** Work before the body each frame (the diamond's chain); `changed`: a new layout. */
  protected beforeBody(_frame: MineralFrame, _changed: boolean): void {}

  /**
   * Moves a settled sparkle built once as display objects (by place, turn,
   * scale and alpha) to stroke ms `elapsed`; false for a kind without one.
   * Called every settled frame with motion, so it allocates nothing.
   */
  protected moveSettled(_elapsed: number): boolean {
    return false;
  }

  /**
   * Shows a settled sparkle's display object just over a sparkle `layer`, in
   * a group that blends as the layer does; later ones draw over earlier ones.
   */
  protected showOver(layer: Graphics, child: Container): void {
    let group = this.overGroups.get(layer);
    if (!group) {
      group = new Container();
      group.blendMode = layer.blendMode;
      layer.parent!.addChildAt(group, layer.parent!.getChildIndex(layer) + 1);
      this.overGroups.set(layer, group);
    }
    group.addChild(child);
  }

  /** Hides the settled sparkle's display objects while the sparkle is drawn again. */
  protected hideSettled(): void {}

  /** The settled sparkle as parts that move by themselves; none for a kind that draws it itself. */
  protected settledParts(): readonly MovingPart[] | undefined {
    return undefined;
  }

  update(strokeTime: number, _worldTime: number, reducedMotion: boolean): void {
    let changed = false;
    if (this.stroke.points.length !== this.pointCount) {
      this.layout = this.build(this.stroke);
      this.pointCount = this.stroke.points.length;
      this.finished = false;
      this.refused = false;
      changed = true;
    }
    if (reducedMotion !== this.reduced) {
      this.reduced = reducedMotion;
      this.finished = false;
      this.refused = false;
    }
    const elapsed = strokeTime - this.stroke.startedAt;
    // The settled path: the kind moves its sparkle's display objects, and nothing is made.
    if (this.moved && this.finished && !reducedMotion && this.moveSettled(elapsed)) {
      this.still.settle();
      return;
    }
    const frame: MineralFrame = { elapsed, reduced: reducedMotion };
    if (this.parts) {
      if (this.finished && this.parts.tick(elapsed / 1000)) {
        this.still.settle();
        return;
      }
      if (this.finished) this.refused = true;
      this.leaveBatch();
    }
    if (this.held && this.finished) {
      this.still.settle();
      return;
    }
    this.held = false;
    this.beforeBody(frame, changed);
    const growing = !reducedMotion && elapsed < this.settlesAt();
    if (growing || !this.finished) {
      this.still.grow();
      for (const g of this.bodyLayers) g.clear();
      this.drawBody(frame);
      showIfDrawn(...this.bodyLayers);
      this.still.node.visible = this.bodyNode.children.some((c) => c.visible);
      this.finished = !growing;
    }
    if (this.finished) this.still.settle();
    if (this.finished && !reducedMotion && !this.refused) {
      const parts = this.settledParts();
      if (parts) {
        this.parts = joinMovingParts(this.container, parts, elapsed / 1000);
        this.shapes.free();
        if (this.parts) {
          this.sparkleNode.visible = false;
          for (const g of this.sparkleLayers) g.clear();
          return;
        }
        this.refused = true;
      }
    }
    if (this.finished && !reducedMotion && this.moveSettled(elapsed)) {
      if (!this.moved) for (const g of this.sparkleLayers) g.clear();
      this.moved = true;
      return;
    }
    if (this.moved) this.hideSettled();
    this.moved = false;
    for (const g of this.sparkleLayers) g.clear();
    this.drawSparkle(frame);
    showIfDrawn(...this.sparkleLayers);
    this.held = reducedMotion && this.finished;
  }

  private leaveBatch(): void {
    this.parts?.leave();
    this.parts = undefined;
    this.sparkleNode.visible = true;
  }

  /** Whether the sparkle is drawn by the layer's batch. */
  get batched(): boolean {
    return this.parts !== undefined;
  }

  resting(): boolean {
    return this.held && this.finished;
  }

  destroy(): void {
    this.leaveBatch();
    this.shapes.free();
    this.container.destroy({ children: true });
  }
}
