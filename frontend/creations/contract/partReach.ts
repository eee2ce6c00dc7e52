import type { Container } from 'pixi.js';
import { boxesMeet, emptyBox, type PartBox } from './partVertices';

/** One view's parts in a batch of a layer: the child of the layer that holds the view, and where its parts may reach, in the layer's px. */
export interface PartReach {
  readonly top: Container;
  readonly box: PartBox;
}

const reaches = new WeakMap<Container, Set<PartReach>>();
const partMeshes = new WeakSet<Container>();

/** The parts of every batch of a layer, so that each batch's runs can end where another batch's parts pass over them. */
export function layerReaches(host: Container): Set<PartReach> {
  let set = reaches.get(host);
  if (!set) {
    set = new Set();
    reaches.set(host, set);
  }
  return set;
}

/** Marks a mesh that draws a batch's run: packing looks through it to the views whose parts it holds. */
export function markPartMesh(mesh: Container): void {
  partMeshes.add(mesh);
}

/** A child's bounds in the layer's px. */
function localBox(host: Container, child: Container): PartBox {
  const b = child.getBounds();
  if (!b.isValid) return emptyBox();
  const m = host.worldTransform;
  const p = m.applyInverse({ x: b.minX, y: b.minY });
  const q = m.applyInverse({ x: b.maxX, y: b.maxY });
  return { left: Math.min(p.x, q.x), top: Math.min(p.y, q.y), right: Math.max(p.x, q.x), bottom: Math.max(p.y, q.y) };
}

/**
 * The children of a layer in drawing order with everything each draws: its
 * own bounds and its parts in every batch, which draw above it. A batch's run
 * of earlier parts must end before a child any of whose boxes it meets; the
 * batches' own meshes are left out, since every part they draw belongs to a
 * child whose boxes already stand for it.
 */
export function drawnChildren(host: Container, skip: Container): { readonly child: Container; readonly boxes: readonly PartBox[] }[] {
  const byTop = new Map<Container, PartBox[]>();
  for (const r of layerReaches(host)) {
    const list = byTop.get(r.top);
    if (list) list.push(r.box);
    else byTop.set(r.top, [r.box]);
  }
  const out: { child: Container; boxes: PartBox[] }[] = [];
  for (const child of host.children) {
    if (child === skip || partMeshes.has(child)) continue;
    out.push({ child, boxes: [localBox(host, child), ...(byTop.get(child) ?? [])] });
  }
  return out;
}

/** Whether a part box meets any of a child's boxes. */
export function meetsAny(box: PartBox, boxes: readonly PartBox[]): boolean {
  return boxes.some((b) => boxesMeet(box, b));
}
