import type { Container } from 'pixi.js';
import { DrawingLayer, type LayerReach } from './DrawingLayer';
import { drawnBoxes, screenPxIn, type Looks } from './drawnBoxes';
import { boxSet, boxesMeet, emptyBox, grownSquare, setsMeet, unionBox, type BoxSet, type PartBox } from './partBox';

/**
 * One view's parts in a batch of a layer: the child of the layer that holds
 * the view, and where its parts may reach, in the layer's px: `box` round
 * all of it, `boxes` (at most `mostBoxes`) that cover it more closely.
 */
export type PartReach = LayerReach;

/** What a child of a layer draws, and what its parts in the layer's batches draw: `box` round all of it, `sets` that cover it. */
export interface DrawnChild {
  readonly child: Container;
  readonly box: PartBox;
  readonly sets: readonly BoxSet[];
}

/** What a view's container says of its own drawing, held on the container. */
type ViewMarks = Container & { drawingSpreads?: boolean };

/**
 * Says whether a view's drawing may still spread beyond where it reaches
 * now, as a body that grows: no run passes it while it does, as the runs are
 * packed again only when something joins or leaves. A change packs its
 * layer's batches again, so that runs end before it or pass it anew.
 */
export function drawingSpreads(container: Container, spreads: boolean): void {
  const marks = container as ViewMarks;
  const was = marks.drawingSpreads === true;
  marks.drawingSpreads = spreads;
  if (was === spreads) return;
  DrawingLayer.of(container)?.repack();
}

const looks = (layer: DrawingLayer): Looks => ({
  bounds: (node) => localBox(layer.host, node),
  spreads: (node) => (node as ViewMarks).drawingSpreads === true,
  view: (node) => (node as ViewMarks).drawingSpreads !== undefined,
  cache: layer.boxCache,
});

/** The parts of every batch of a layer, so that each batch's runs can end where another batch's parts pass over them. */
export function layerReaches(layer: DrawingLayer): Set<PartReach> {
  return layer.reaches;
}

/** Marks a mesh that draws a batch's run, or a node of a batch that draws nothing: packing looks through it to the views whose parts it holds. */
export function markPartMesh(layer: DrawingLayer, mesh: Container): void {
  layer.partMeshes.add(mesh);
}

/** Whether a node is a mesh that draws a batch's run. */
export function isPartMesh(layer: DrawingLayer, node: Container): boolean {
  return layer.partMeshes.has(node);
}

/** A node's bounds in the layer's px, with its filters' padding and its mask's clip. */
function localBox(host: Container, node: Container): PartBox {
  const b = node.getBounds();
  if (!b.isValid) return emptyBox();
  const m = host.worldTransform;
  const corners = [
    m.applyInverse({ x: b.minX, y: b.minY }),
    m.applyInverse({ x: b.maxX, y: b.minY }),
    m.applyInverse({ x: b.minX, y: b.maxY }),
    m.applyInverse({ x: b.maxX, y: b.maxY }),
  ];
  const xs = corners.map((p) => p.x);
  const ys = corners.map((p) => p.y);
  return { left: Math.min(...xs), top: Math.min(...ys), right: Math.max(...xs), bottom: Math.max(...ys) };
}

/**
 * How far apart, in the layer's px, a part and a drawing must lie for no
 * pixel to take colour from both: three screen pixels. A part's shader
 * shades the quad round its reach, up to two pixels past it for the shape's
 * edge, and a pixel's centre may take colour from a shape that covers only
 * one of its multisamples, half a pixel away; the rest is to spare. Pictures
 * held in textures add their own spread (see drawnBoxes).
 */
export function layerFringe(host: Container): number {
  return 3 * screenPxIn(host);
}

/**
 * The children of a layer in drawing order with everything each draws: its
 * own drawing and its parts in every batch, which draw above it. A batch's
 * run of earlier parts must end before a child any of whose boxes it meets;
 * the batches' own meshes and nodes are left out, since every part they draw
 * belongs to a child whose boxes already stand for it. The boxes of a child's own
 * drawing are grown by `fringe` px. A child holding a view whose drawing still
 * spreads stands for the whole layer: every run ends before it.
 */
export function drawnChildren(layer: DrawingLayer, fringe = layerFringe(layer.host), batch?: object): readonly DrawnChild[] {
  // Every batch of a layer packs in turn before it is drawn: the first to do so works it out for all the others,
  // and a batch that asks again packs for another drawing.
  const change = layer.changes;
  let count = 0;
  for (const child of layer.host.children) if (!layer.partMeshes.has(child)) count += 1;
  const known = layer.answer as { change: number; fringe: number; count: number; children: readonly DrawnChild[]; batches: Set<object> } | undefined;
  if (batch && known && known.change === change && known.fringe === fringe && known.count === count && !known.batches.has(batch)) {
    known.batches.add(batch);
    return known.children;
  }
  const children = lookAtChildren(layer, fringe);
  layer.answer = { change, fringe, count, children, batches: new Set(batch ? [batch] : []) };
  // Kept for the packing of one drawing only: views change between frames without a word to the batches.
  queueMicrotask(() => {
    if (layer.answer?.children === children) layer.answer = undefined;
  });
  return children;
}

function lookAtChildren(layer: DrawingLayer, fringe: number): DrawnChild[] {
  const byTop = new Map<Container, PartReach[]>();
  for (const r of layer.reaches) {
    const list = byTop.get(r.top);
    if (list) list.push(r);
    else byTop.set(r.top, [r]);
  }
  const out: DrawnChild[] = [];
  const host = layer.host;
  const look = looks(layer);
  for (const child of host.children) {
    if (layer.partMeshes.has(child)) continue;
    const drawn = drawnBoxes(child, host, fringe, look);
    // What is drawn anew each frame may change before the runs are packed again: its child is taken whole, as it stands,
    // and a view still spreading as the whole layer.
    const sets = [drawn.spreads ? everywhere : drawn.live ? boxSet([grownSquare(localBox(host, child), fringe)]) : drawn.set];
    for (const r of byTop.get(child) ?? []) sets.push(grownReach(layer, r.boxes, fringe));
    const box = emptyBox();
    for (const set of sets) unionBox(box, set.box);
    out.push({ child, box, sets });
  }
  return out;
}

const everywhere = boxSet([{ left: -Infinity, top: -Infinity, right: Infinity, bottom: Infinity }]);

/** A batch member's boxes grown by the fringe, kept while they and the fringe stay. */
function grownReach(layer: DrawingLayer, boxes: readonly PartBox[], fringe: number): BoxSet {
  const known = layer.grownReaches.get(boxes);
  if (known?.fringe === fringe) return known.set;
  const set = boxSet(boxes.map((b) => grownSquare(b, fringe)));
  layer.grownReaches.set(boxes, { fringe, set });
  return set;
}

/** Whether parts that reach `reach` meet anything a child draws or its parts in any batch. */
export function meetsChild(reach: BoxSet, drawn: DrawnChild): boolean {
  if (!boxesMeet(reach.box, drawn.box)) return false;
  return drawn.sets.some((set) => setsMeet(reach, set));
}
