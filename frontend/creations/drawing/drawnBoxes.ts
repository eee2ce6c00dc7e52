import { Graphics, Matrix, type Container, type GraphicsContext, type ConvertedStrokeStyle, type ShapePrimitiveWithHoles } from 'pixi.js';
import { getMaxMiterRatio, shapeBuilders, triangulateWithHoles } from './pixiInternals';
import { addPoint, boxEmpty, boxSet, coverBoxes, emptyBox, grownRound, grownSquare, movedGrownBox, pointsBox, type BoxSet, type PartBox } from './partBox';

/**
 * A shape no wider and no taller than this is covered by its own box, px:
 * its box is as good as anything finer for the question asked of it (does
 * a part pass over it), and cheaper.
 */
const wholeShapePx = 24;
/** A large shape is cut into slabs about this wide along its longer side, px, and at most `mostSlabs` of them. */
const slabPx = 6;
const mostSlabs = 64;

function small(box: PartBox): boolean {
  return box.right - box.left <= wholeShapePx && box.bottom - box.top <= wholeShapePx;
}

function transformPoints(points: number[], m: Matrix): void {
  for (let i = 0; i + 1 < points.length; i += 2) {
    const x = points[i]!;
    const y = points[i + 1]!;
    points[i] = m.a * x + m.c * y + m.tx;
    points[i + 1] = m.b * x + m.d * y + m.ty;
  }
}

/** The points the renderer builds a shape of, as x, y pairs in the context's px. */
function primitivePoints(primitive: ShapePrimitiveWithHoles): number[] {
  const points: number[] = [];
  const shape = primitive.shape;
  if (!shapeBuilders[shape.type]?.build(shape, points)) return [];
  if (primitive.transform) transformPoints(points, primitive.transform);
  return points;
}

/**
 * Slabs across the longer side of `box`: for each, the region of the
 * segments given, cut to it. Segments of a closed outline give the reach of
 * all it encloses within each slab: a line across the slab through an
 * enclosed point meets the outline on both sides, and the corners of what
 * it encloses there lie on the outline's pieces or where they leave the slab.
 */
class Slabs {
  readonly alongX: boolean;
  readonly start: number;
  readonly width: number;
  readonly regions: PartBox[];

  constructor(readonly box: PartBox) {
    this.alongX = box.right - box.left >= box.bottom - box.top;
    this.start = this.alongX ? box.left : box.top;
    const long = this.alongX ? box.right - box.left : box.bottom - box.top;
    const count = Math.max(1, Math.min(mostSlabs, Math.ceil(long / slabPx)));
    this.width = long / count || 1;
    this.regions = Array.from({ length: count }, emptyBox);
  }

  /** The slabs a segment crosses, first and last. */
  span(x0: number, y0: number, x1: number, y1: number): [number, number] {
    const u0 = this.alongX ? x0 : y0;
    const u1 = this.alongX ? x1 : y1;
    const last = this.regions.length - 1;
    const at = (u: number) => Math.max(0, Math.min(last, Math.floor((u - this.start) / this.width)));
    return [at(Math.min(u0, u1)), at(Math.max(u0, u1))];
  }

  /** Adds the pieces of a segment within each slab it crosses. */
  add(x0: number, y0: number, x1: number, y1: number): void {
    const [first, last] = this.span(x0, y0, x1, y1);
    const u0 = this.alongX ? x0 : y0;
    const du = (this.alongX ? x1 : y1) - u0;
    for (let s = first; s <= last; s += 1) {
      const region = this.regions[s]!;
      if (du === 0 || first === last) {
        addPoint(region, x0, y0);
        addPoint(region, x1, y1);
        continue;
      }
      // The segment cut to the slab: where it enters and leaves, as shares of its length.
      const from = this.start + s * this.width;
      const t0 = Math.max(0, Math.min(1, (from - u0) / du));
      const t1 = Math.max(0, Math.min(1, (from + this.width - u0) / du));
      addPoint(region, x0 + (x1 - x0) * t0, y0 + (y1 - y0) * t0);
      addPoint(region, x0 + (x1 - x0) * t1, y0 + (y1 - y0) * t1);
    }
  }

  /** Each slab reached. */
  boxes(out: PartBox[]): void {
    for (const region of this.regions) if (!boxEmpty(region)) out.push(region);
  }
}

function orient(ax: number, ay: number, bx: number, by: number, cx: number, cy: number): number {
  return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

/** Whether two segments share any point: they cross, touch or overlap. */
function segmentsMeet(p: readonly number[], i: number, j: number, k: number, l: number): boolean {
  const [ax, ay, bx, by, cx, cy, dx, dy] = [p[i]!, p[i + 1]!, p[j]!, p[j + 1]!, p[k]!, p[k + 1]!, p[l]!, p[l + 1]!];
  if (Math.max(ax, bx) < Math.min(cx, dx) || Math.max(cx, dx) < Math.min(ax, bx)) return false;
  if (Math.max(ay, by) < Math.min(cy, dy) || Math.max(cy, dy) < Math.min(ay, by)) return false;
  const o1 = orient(ax, ay, bx, by, cx, cy);
  const o2 = orient(ax, ay, bx, by, dx, dy);
  const o3 = orient(cx, cy, dx, dy, ax, ay);
  const o4 = orient(cx, cy, dx, dy, bx, by);
  // Touching and collinear cases count as meeting: the polygon is then taken for one that is not simple.
  return o1 * o2 <= 0 && o3 * o4 <= 0;
}

/** The outline's points less each point that repeats the one before it (and a last that repeats the first). */
function distinctPoints(points: readonly number[]): number[] {
  const out: number[] = [];
  for (let i = 0; i + 1 < points.length; i += 2) {
    const n = out.length;
    if (n >= 2 && out[n - 2] === points[i] && out[n - 1] === points[i + 1]) continue;
    out.push(points[i]!, points[i + 1]!);
  }
  while (out.length >= 4 && out[0] === out[out.length - 2] && out[1] === out[out.length - 1]) out.length -= 2;
  return out;
}

/**
 * Boxes that cover the triangles the renderer fills a polygon with. A
 * simple polygon's triangles lie inside it, so the slabs its outline reaches
 * cover them; an outline that meets itself may be triangulated past what it
 * encloses, so its very triangles are made and their slabs taken instead.
 */
function fillPieces(raw: readonly number[], out: PartBox[]): void {
  const points = distinctPoints(raw);
  const n = points.length / 2;
  const box = pointsBox(points);
  if (n < 3 || small(box)) {
    if (!boxEmpty(box)) out.push(box);
    return;
  }
  const slabs = new Slabs(box);
  const bySlab: number[][] = Array.from({ length: slabs.regions.length }, () => []);
  for (let e = 0; e < n; e += 1) {
    const i = e * 2;
    const j = ((e + 1) % n) * 2;
    slabs.add(points[i]!, points[i + 1]!, points[j]!, points[j + 1]!);
    const [first, last] = slabs.span(points[i]!, points[i + 1]!, points[j]!, points[j + 1]!);
    for (let s = first; s <= last; s += 1) bySlab[s]!.push(e);
  }
  if (simpleOutline(points, bySlab)) {
    slabs.boxes(out);
    return;
  }
  const vertices: number[] = [];
  const indices: number[] = [];
  triangulateWithHoles(points, [], vertices, 2, 0, indices, 0);
  const triangles = new Slabs(box);
  for (let t = 0; t + 2 < indices.length; t += 3) {
    for (let k = 0; k < 3; k += 1) {
      const a = indices[t + k]! * 2;
      const b = indices[t + ((k + 1) % 3)]! * 2;
      triangles.add(vertices[a]!, vertices[a + 1]!, vertices[b]!, vertices[b + 1]!);
    }
  }
  triangles.boxes(out);
}

/** Whether no two edges of a closed outline meet but neighbours at their shared point (edges are only compared within a slab both cross). */
function simpleOutline(points: readonly number[], bySlab: readonly (readonly number[])[]): boolean {
  const n = points.length / 2;
  for (let e = 0; e < n; e += 1) {
    // A neighbour that runs straight back over an edge.
    const a = e * 2;
    const b = ((e + 1) % n) * 2;
    const c = ((e + 2) % n) * 2;
    const turn = orient(points[a]!, points[a + 1]!, points[b]!, points[b + 1]!, points[c]!, points[c + 1]!);
    const back = (points[b]! - points[a]!) * (points[c]! - points[b]!) + (points[b + 1]! - points[a + 1]!) * (points[c + 1]! - points[b + 1]!);
    if (turn === 0 && back < 0) return false;
  }
  for (const edges of bySlab) {
    for (let x = 0; x < edges.length; x += 1) {
      for (let y = x + 1; y < edges.length; y += 1) {
        const e = edges[x]!;
        const f = edges[y]!;
        if ((e + 1) % n === f || (f + 1) % n === e) continue;
        if (segmentsMeet(points, e * 2, ((e + 1) % n) * 2, f * 2, ((f + 1) % n) * 2)) return false;
      }
    }
  }
  return true;
}

/**
 * Boxes that cover a line through `points` as the renderer builds it, every
 * segment grown by `pad`: it builds each segment, join and cap from the two
 * points it joins, never reaching further than `pad` from them. Long
 * segments are cut into slab-long pieces.
 */
function linePieces(points: readonly number[], closed: boolean, pad: number, out: PartBox[]): void {
  const n = points.length / 2;
  const segments = closed ? n : n - 1;
  if (segments < 1) {
    if (n > 0) out.push(grownRound(pointsBox(points), pad));
    return;
  }
  for (let i = 0; i < segments; i += 1) {
    const j = (i + 1) % n;
    const x0 = points[i * 2]!;
    const y0 = points[i * 2 + 1]!;
    const x1 = points[j * 2]!;
    const y1 = points[j * 2 + 1]!;
    const cuts = Math.max(1, Math.min(mostSlabs, Math.ceil(Math.hypot(x1 - x0, y1 - y0) / slabPx)));
    for (let k = 0; k < cuts; k += 1) {
      const a = k / cuts;
      const b = (k + 1) / cuts;
      out.push(grownRound(pointsBox([x0 + (x1 - x0) * a, y0 + (y1 - y0) * a, x0 + (x1 - x0) * b, y0 + (y1 - y0) * b]), pad));
    }
  }
}

/** What drawnBoxes keeps between looks at a layer. */
export class BoxCache {
  /** Cover boxes of each graphics context, in its own px, dropped when it changes. */
  readonly contextBoxes = new WeakMap<GraphicsContext, readonly PartBox[]>();
  readonly watched = new WeakSet<GraphicsContext>();
  /** What each node's last walk found, and the cover made of it. */
  readonly covered = new WeakMap<Container, { readonly numbers: readonly number[]; readonly set: BoxSet }>();
  /** A number for each list of boxes a walk met, to tell lists apart in its numbers. */
  readonly sourceIds = new WeakMap<readonly PartBox[], number>();
  lastSourceId = 0;
  /** A matrix for each depth of the walk, reused. */
  readonly matrices: Matrix[] = [];

  sourceId(boxes: readonly PartBox[]): number {
    let id = this.sourceIds.get(boxes);
    if (id === undefined) {
      id = this.lastSourceId += 1;
      this.sourceIds.set(boxes, id);
    }
    return id;
  }
}

/**
 * At most `mostBoxes` boxes that together cover every pixel a graphics
 * context draws, in its own px: a small shape by its box, a large polygon
 * by slabs of its triangles, a line by its segments, any other shape (all
 * convex) and a shape with holes (they only take away) by its box. Kept until
 * the context changes.
 */
export function graphicsBoxes(context: GraphicsContext, cache: BoxCache = new BoxCache()): readonly PartBox[] {
  const { contextBoxes, watched } = cache;
  const known = contextBoxes.get(context);
  if (known) return known;
  if (!watched.has(context)) {
    watched.add(context);
    context.on('update', () => contextBoxes.delete(context));
  }
  const pieces: PartBox[] = [];
  for (const step of context.instructions) {
    if (step.action === 'texture') {
      const d = step.data;
      const corners = [d.dx, d.dy, d.dx + d.dw, d.dy, d.dx + d.dw, d.dy + d.dh, d.dx, d.dy + d.dh];
      if (d.transform) transformPoints(corners, d.transform);
      pieces.push(pointsBox(corners));
      continue;
    }
    const hole = step.data.hole?.shapePath.shapePrimitives;
    if (step.action === 'fill') {
      const primitives = step.data.path.shapePath.shapePrimitives;
      primitives.forEach((primitive, i) => {
        const points = primitivePoints(primitive);
        // The renderer hangs a fill's holes on its last shape.
        const holes = [...(primitive.holes ?? []), ...(hole && i === primitives.length - 1 ? hole : [])];
        if (holes.length > 0 || primitive.shape.type !== 'polygon') {
          const box = pointsBox([...points, ...holes.flatMap(primitivePoints)]);
          if (!boxEmpty(box)) pieces.push(box);
        } else {
          fillPieces(points, pieces);
        }
      });
      continue;
    }
    const style = step.data.style as ConvertedStrokeStyle;
    const alignment = style.alignment ?? 0.5;
    const miter = style.join === 'miter' ? getMaxMiterRatio(step.data.path, style.miterLimit ?? 10) : 1;
    // A round or square cap or join reaches a half-width times the root of 2 from its point at most.
    const pad = (style.width ?? 1) * Math.max(alignment, 1 - alignment) * Math.max(Math.SQRT2, miter);
    // A hole's outline is stroked too.
    for (const primitive of [...step.data.path.shapePath.shapePrimitives, ...(hole ?? [])]) {
      const points = primitivePoints(primitive);
      const box = pointsBox(points);
      if (boxEmpty(box)) continue;
      if (small(box)) pieces.push(grownRound(box, pad));
      else linePieces(points, (primitive.shape as { closePath?: boolean }).closePath ?? true, pad, pieces);
    }
  }
  const cover = coverBoxes(pieces);
  contextBoxes.set(context, cover);
  return cover;
}

/** Pushes `box` as seen through `m`, grown by `grow` px along each axis; its diagonal bounds are kept where `m` only moves it. */
function pushThrough(m: Matrix, box: PartBox, grow: number, out: PartBox[]): void {
  if (m.a === 1 && m.b === 0 && m.c === 0 && m.d === 1) {
    out.push(movedGrownBox(box, m.tx, m.ty, grow));
    return;
  }
  const corners = [box.left, box.top, box.right, box.top, box.right, box.bottom, box.left, box.bottom];
  transformPoints(corners, m);
  const seen = pointsBox(corners);
  out.push(grownSquare({ left: seen.left, top: seen.top, right: seen.right, bottom: seen.bottom }, grow));
}

/** The singular values of a matrix's 2 by 2 part: its least and greatest scale. */
function scales(m: Matrix): [number, number] {
  const p = (m.a * m.a + m.b * m.b + m.c * m.c + m.d * m.d) / 2;
  const q = Math.abs(m.a * m.d - m.b * m.c);
  const r = Math.sqrt(Math.max(0, p * p - q * q));
  return [Math.sqrt(Math.max(0, p - r)), Math.sqrt(p + r)];
}

/** How many of the host's px one screen px spans at most, from the transforms above it. */
export function screenPxIn(host: Container): number {
  const m = new Matrix();
  for (let n: Container | null = host; n; n = n.parent) {
    n.updateLocalTransform();
    m.prepend(n.localTransform);
  }
  return 1 / Math.max(1e-6, scales(m)[0]);
}

/** What drawnBoxes asks of the layer: a node's bounds in its px, and whether a node is a view, and one whose drawing spreads. */
export interface Looks {
  bounds(node: Container): PartBox;
  spreads(node: Container): boolean;
  view(node: Container): boolean;
  /** What the walks of this layer keep. */
  readonly cache: BoxCache;
}

/** What a node draws, as drawnBoxes sees it. */
export interface Drawn {
  /** Boxes in the host's px that cover it, at most `mostBoxes`; none when `live`. */
  readonly set: BoxSet;
  /**
   * Whether any of it is drawn anew each frame rather than held as a
   * picture in a texture: such drawing may move or change before the next
   * look, so boxes round where it is now would not do.
   */
  readonly live: boolean;
  /** Whether it holds a view that said its drawing may still spread (see partReach's drawingSpreads). */
  readonly spreads: boolean;
}

/**
 * Boxes in the host's px that cover every pixel `node` and what it holds
 * change when drawn, each grown by `fringe` px, while it is all held as
 * pictures (cached as textures): hidden nodes are left out (but views, which
 * are hidden while out of sight), a graphics is covered by the boxes of its
 * shapes, a node under a filter or a mask by its whole bounds (`look.bounds`,
 * in the host's px), anything else by its own bounds. A picture spreads a texel and a half further than its shapes, as it
 * is drawn smoothed from texels that they may only partly cover.
 */
export function drawnBoxes(node: Container, host: Container, fringe: number, look: Looks): Drawn {
  // What the walk finds, as numbers (per piece: the matrix into the host, the growth and which source) and the sources
  // (boxes in the node's own px): the same numbers and sources as last time, as a settled view's are, give the same cover.
  const cache = look.cache;
  const matrices = cache.matrices;
  const numbers: number[] = [];
  const sources: (readonly PartBox[])[] = [];
  let live = false;
  let spreading = false;
  // A list of a graphics' boxes is told by its number; a box found on the way, by its own numbers.
  const add = (m: Matrix, grow: number, boxes: readonly PartBox[], found?: PartBox) => {
    numbers.push(m.a, m.b, m.c, m.d, m.tx, m.ty, grow, found ? 0 : cache.sourceId(boxes));
    if (found) numbers.push(found.left, found.top, found.right, found.bottom);
    else numbers.push(0, 0, 0, 0);
    sources.push(boxes);
  };
  const visit = (n: Container, parent: Matrix, grow: number, held: boolean, depth: number): void => {
    if (spreading) return;
    if (look.spreads(n)) {
      spreading = true;
      return;
    }
    // A view hidden only while out of sight may show again before the runs are packed again.
    if (!n.visible && !look.view(n)) return;
    // Past the first live node only views that spread are still looked for.
    if (live) {
      for (const child of n.children) visit(child, parent, grow, held, depth + 1);
      return;
    }
    n.updateLocalTransform();
    const m = (matrices[depth] ??= new Matrix()).appendFrom(n.localTransform, parent);
    const cached = n.renderGroup?.isCachedAsTexture ? n.renderGroup.textureOptions : undefined;
    const inPicture = held || cached !== undefined;
    const g = cached ? grow + (1.5 * scales(m)[1]) / Math.max(1e-3, cached.resolution ?? 1) : grow;
    const graphics = n instanceof Graphics ? n : undefined;
    const bounds = graphics ? undefined : (n as { bounds?: { minX: number; minY: number; maxX: number; maxY: number; isEmpty(): boolean } }).bounds;
    const own = graphics ? graphics.context.instructions.length > 0 : bounds !== undefined && !bounds.isEmpty();
    const effects = (n.effects?.length ?? 0) > 0;
    if (!inPicture && (own || n.boundsArea || effects)) {
      live = true;
      return;
    }
    const found = (box: PartBox) => add(m, g, [box], box);
    if (effects) {
      const box = look.bounds(n);
      add(Matrix.IDENTITY, g, [box], box);
      return;
    }
    if (n.boundsArea) {
      const r = n.boundsArea;
      found({ left: r.x, top: r.y, right: r.x + r.width, bottom: r.y + r.height });
      return;
    }
    if (graphics) add(m, g, graphicsBoxes(graphics.context, cache));
    else if (bounds && own) found({ left: bounds.minX, top: bounds.minY, right: bounds.maxX, bottom: bounds.maxY });
    for (const child of n.children) visit(child, m, g, inPicture, depth + 1);
  };
  const start = new Matrix();
  for (let n = node.parent; n && n !== host; n = n.parent) {
    n.updateLocalTransform();
    start.prepend(n.localTransform);
  }
  visit(node, start, fringe, false, 0);
  if (spreading || live) return { set: nothing, live, spreads: spreading };
  const known = cache.covered.get(node);
  if (known && sameNumbers(known.numbers, numbers)) return { set: known.set, live, spreads: false };
  const pieces: PartBox[] = [];
  const m = new Matrix();
  sources.forEach((boxes, i) => {
    const at = i * 12;
    m.set(numbers[at]!, numbers[at + 1]!, numbers[at + 2]!, numbers[at + 3]!, numbers[at + 4]!, numbers[at + 5]!);
    for (const box of boxes) pushThrough(m, box, numbers[at + 6]!, pieces);
  });
  const set = boxSet(coverBoxes(pieces));
  cache.covered.set(node, { numbers, set });
  return { set, live, spreads: false };
}

const nothing = boxSet([]);

function sameNumbers(a: readonly number[], b: readonly number[]): boolean {
  if (a.length !== b.length) return false;
  for (let i = 0; i < a.length; i += 1) if (a[i] !== b[i]) return false;
  return true;
}
