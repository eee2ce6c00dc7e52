import type { Container } from 'pixi.js';
import { layerOf } from './layerPath';
import { drawnBoxes, screenPxIn, type Looks } from './drawnBoxes';
import { boxSet, boxesMeet, emptyBox, grownSquare, setsMeet, unionBox, type BoxSet, type PartBox } from './partBox';

/**
 * One view's parts in a batch of a layer: the child of the layer that holds
 * the view, and where its parts may reach, in the layer's px: `box` round
 * all of it, `boxes` (at most `mostBoxes`) that cover it more closely.
 */
export interface PartReach {
  readonly top: Container;
  readonly box: PartBox;
  readonly boxes: readonly PartBox[];
}

/** What a child of a layer draws, and what its parts in the layer's batches draw: `box` round all of it, `sets` that cover it. */
export interface DrawnChild {
  readonly child: Container;
  readonly box: PartBox;
  readonly sets: readonly BoxSet[];
}

const reaches = new WeakMap<Container, Set<PartReach>>();
const partMeshes = new WeakSet<Container>();
const batches = new WeakMap<Container, Set<{ repack(): void }>>();
const spreading = new WeakSet<Container>();
const views = new WeakSet<Container>();

/**
 * Enters a batch of a layer, to be packed again whenever any batch of the
 * layer is: a stroke joining one batch adds parts over its view that the
 * runs of every other batch must end before where they meet them.
 */
export function enterLayer(host: Container, batch: { repack(): void }): void {
  let set = batches.get(host);
  if (!set) {
    set = new Set();
    batches.set(host, set);
  }
  set.add(batch);
}

/** Has every batch of the layer packed again before the layer is next drawn. */
export function repackLayer(host: Container | undefined): void {
  if (!host) return;
  layerChanged(host);
  for (const batch of batches.get(host) ?? []) batch.repack();
}

/** Changes of each layer's batches that drawnChildren's answer depends on, counted. */
const changes = new WeakMap<Container, number>();

/** A batch member of the layer now reaches elsewhere, though the runs need not be packed again for it. */
export function layerChanged(host: Container): void {
  changes.set(host, (changes.get(host) ?? 0) + 1);
}

/**
 * Says whether a view's drawing may still spread beyond where it reaches
 * now, as a body that grows: no run passes it while it does, as the runs are
 * packed again only when something joins or leaves. A change packs its
 * layer's batches again, so that runs end before it or pass it anew.
 */
export function drawingSpreads(container: Container, spreads: boolean): void {
  views.add(container);
  if (spreading.has(container) === spreads) return;
  if (spreads) spreading.add(container);
  else spreading.delete(container);
  repackLayer(layerOf(container));
}

const looks = (host: Container): Looks => ({
  bounds: (node) => localBox(host, node),
  spreads: (node) => spreading.has(node),
  view: (node) => views.has(node),
});

/** The parts of every batch of a layer, so that each batch's runs can end where another batch's parts pass over them. */
export function layerReaches(host: Container): Set<PartReach> {
  let set = reaches.get(host);
  if (!set) {
    set = new Set();
    reaches.set(host, set);
  }
  return set;
}

/** Marks a mesh that draws a batch's run, or a node of a batch that draws nothing: packing looks through it to the views whose parts it holds. */
export function markPartMesh(mesh: Container): void {
  partMeshes.add(mesh);
}

/** Whether a node is a mesh that draws a batch's run. */
export function isPartMesh(node: Container): boolean {
  return partMeshes.has(node);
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
export function drawnChildren(host: Container, fringe = layerFringe(host), batch?: object): readonly DrawnChild[] {
  // Every batch of a layer packs in turn before it is drawn: the first to do so works it out for all the others,
  // and a batch that asks again packs for another drawing.
  const change = changes.get(host) ?? 0;
  let count = 0;
  for (const child of host.children) if (!partMeshes.has(child)) count += 1;
  const known = answers.get(host);
  if (batch && known && known.change === change && known.fringe === fringe && known.count === count && !known.batches.has(batch)) {
    known.batches.add(batch);
    return known.children;
  }
  const children = lookAtChildren(host, fringe);
  answers.set(host, { change, fringe, count, children, batches: new Set(batch ? [batch] : []) });
  // Kept for the packing of one drawing only: views change between frames without a word to the batches.
  queueMicrotask(() => {
    if (answers.get(host)?.children === children) answers.delete(host);
  });
  return children;
}

const answers = new WeakMap<
  Container,
  { readonly change: number; readonly fringe: number; readonly count: number; readonly children: readonly DrawnChild[]; readonly batches: Set<object> }
>();

function lookAtChildren(host: Container, fringe: number): DrawnChild[] {
  const byTop = new Map<Container, PartReach[]>();
  for (const r of layerReaches(host)) {
    const list = byTop.get(r.top);
    if (list) list.push(r);
    else byTop.set(r.top, [r]);
  }
  const out: DrawnChild[] = [];
  const look = looks(host);
  for (const child of host.children) {
    if (partMeshes.has(child)) continue;
    const drawn = drawnBoxes(child, host, fringe, look);
    // What is drawn anew each frame may change before the runs are packed again: its child is taken whole, as it stands,
    // and a view still spreading as the whole layer.
    const sets = [drawn.spreads ? everywhere : drawn.live ? boxSet([grownSquare(localBox(host, child), fringe)]) : drawn.set];
    for (const r of byTop.get(child) ?? []) sets.push(grownReach(r.boxes, fringe));
    const box = emptyBox();
    for (const set of sets) unionBox(box, set.box);
    out.push({ child, box, sets });
  }
  return out;
}

const everywhere = boxSet([{ left: -Infinity, top: -Infinity, right: Infinity, bottom: Infinity }]);

const grownReaches = new WeakMap<readonly PartBox[], { readonly fringe: number; readonly set: BoxSet }>();

/** A batch member's boxes grown by the fringe, kept while they and the fringe stay. */
function grownReach(boxes: readonly PartBox[], fringe: number): BoxSet {
  const known = grownReaches.get(boxes);
  if (known?.fringe === fringe) return known.set;
  const set = boxSet(boxes.map((b) => grownSquare(b, fringe)));
  grownReaches.set(boxes, { fringe, set });
  return set;
}

/** Whether parts that reach `reach` meet anything a child draws or its parts in any batch. */
export function meetsChild(reach: BoxSet, drawn: DrawnChild): boolean {
  if (!boxesMeet(reach.box, drawn.box)) return false;
  return drawn.sets.some((set) => setsMeet(reach, set));
}
