import type { Container } from 'pixi.js';
import { DiscTextures } from './DiscTextures';
import { BoxCache } from './drawnBoxes';
import type { BoxSet, PartBox } from './partBox';
import { PartShapes } from './partVertices';

/** One view's parts in a batch of a layer: the child of the layer that holds the view, and where its parts may reach, in the layer's px. */
export interface LayerReach {
  readonly top: Container;
  readonly box: PartBox;
  readonly boxes: readonly PartBox[];
}

/** A batch that draws parts in a layer: packed again when anything in the layer changes, freed with the layer. */
export interface LayerBatch {
  repack(): void;
  destroy(): void;
}

/** What a layer's children draw, as worked out for one drawing; see partReach's drawnChildren. */
export interface ChildrenAnswer<Children> {
  readonly change: number;
  readonly fringe: number;
  readonly count: number;
  readonly children: Children;
  readonly batches: Set<object>;
}

/** The node a drawing layer is handed on. */
type LayerHost = Container & { drawingLayer?: DrawingLayer };

/**
 * The frame-cost state of one layer of the canvas: its clock, the batches
 * that draw moving parts in it, where their parts reach, and the caches of
 * what its children draw. The canvas makes one for each of its layers and
 * hands it on the layer's container; a view finds it from its own container
 * through the layer it hangs in.
 */
export class DrawingLayer {
  /** Where every batch member of the layer may reach. */
  readonly reaches = new Set<LayerReach>();
  /** The meshes and nodes the batches put in the layer, which draw only parts. */
  readonly partMeshes = new WeakSet<Container>();
  /** Boxes of what the children draw, kept while their shapes stay. */
  readonly boxCache = new BoxCache();
  /** Triangles and quads of the shapes parts are made of. */
  readonly shapes = new PartShapes();
  /** Batch members' boxes grown by a fringe, kept while they and the fringe stay. */
  readonly grownReaches = new WeakMap<readonly PartBox[], { readonly fringe: number; readonly set: BoxSet }>();
  /** The disc textures the layer's sprite pools draw with, freed with the layer. */
  readonly discs = new DiscTextures();
  /** Changes of the batches that drawnChildren's answer depends on, counted. */
  changes = 0;
  /** drawnChildren's answer for the drawing being packed. */
  answer: ChildrenAnswer<unknown> | undefined;
  private readonly batches = new Set<LayerBatch>();
  private readonly named = new Map<string, LayerBatch>();
  private time: number | undefined;
  private lastId = 0;
  private gone = false;

  constructor(readonly host: Container) {
    (host as LayerHost).drawingLayer = this;
    host.once('destroyed', () => this.destroy());
  }

  /** The drawing layer a node hangs in: the nearest container above it that carries one. */
  static of(node: Container): DrawingLayer | undefined {
    for (let n = node.parent; n; n = n.parent) {
      const layer = (n as LayerHost).drawingLayer;
      if (layer) return layer.host.destroyed ? undefined : layer;
    }
    return undefined;
  }

  /** The drawing layer handed on `host` itself, if any. */
  static on(host: Container): DrawingLayer | undefined {
    return (host as LayerHost).drawingLayer;
  }

  /** Sets the world time (s) the layer's batches draw at this frame; only the canvas runs it, once a frame before the views update. */
  run(seconds: number): void {
    this.time = seconds;
  }

  /** The world time (s) the canvas runs the layer at; none until it does, and the batches then move only while their views tick. */
  get clock(): number | undefined {
    return this.time;
  }

  /** Whether the layer was destroyed. */
  get destroyed(): boolean {
    return this.gone;
  }

  /** A number that tells the members of the layer's batches apart. */
  nextId(): number {
    return (this.lastId += 1);
  }

  /** Enters a batch, to be packed again whenever any batch of the layer is, and freed with the layer. */
  enter(batch: LayerBatch): void {
    this.batches.add(batch);
  }

  /** The batch named `name`, made by `make` the first time. */
  batch<Batch extends LayerBatch>(name: string, make: () => Batch): Batch {
    let batch = this.named.get(name);
    if (!batch) {
      batch = make();
      this.named.set(name, batch);
      this.enter(batch);
    }
    return batch as Batch;
  }

  /** Has every batch of the layer packed again before the layer is next drawn. */
  repack(): void {
    this.changed();
    for (const batch of this.batches) batch.repack();
  }

  /** A batch member now reaches elsewhere, though the batches need not be packed again for it. */
  changed(): void {
    this.changes += 1;
  }

  /** Frees every batch and forgets everything kept for the layer; its host no longer carries it. */
  destroy(): void {
    if (this.gone) return;
    this.gone = true;
    for (const batch of this.batches) batch.destroy();
    this.batches.clear();
    this.named.clear();
    this.reaches.clear();
    this.answer = undefined;
    this.discs.destroy();
    const host = this.host as LayerHost;
    if (host.drawingLayer === this) delete host.drawingLayer;
  }
}
