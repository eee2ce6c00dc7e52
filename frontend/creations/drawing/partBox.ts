/**
 * A region in px: an axis-aligned box, cut at its corners where the
 * diagonal bounds say so (an octagon): every point (x, y) of it has
 * left <= x <= right, top <= y <= bottom and, where given, sumLow <= x + y
 * <= sumHigh and diffLow <= x - y <= diffHigh. A bound left out is the
 * box's corner. Two regions whose bounds all overlap may still be apart,
 * never the other way round.
 */
export interface PartBox {
  left: number;
  top: number;
  right: number;
  bottom: number;
  sumLow?: number;
  sumHigh?: number;
  diffLow?: number;
  diffHigh?: number;
}

/** A region holding nothing, to grow. */
export function emptyBox(): PartBox {
  return { left: Infinity, top: Infinity, right: -Infinity, bottom: -Infinity, sumLow: Infinity, sumHigh: -Infinity, diffLow: Infinity, diffHigh: -Infinity };
}

export function boxEmpty(box: PartBox): boolean {
  return !(box.left <= box.right && box.top <= box.bottom);
}

// The diagonal bounds, no looser than the box's corners.
const sumLow = (b: PartBox) => Math.max(b.sumLow ?? -Infinity, b.left + b.top);
const sumHigh = (b: PartBox) => Math.min(b.sumHigh ?? Infinity, b.right + b.bottom);
const diffLow = (b: PartBox) => Math.max(b.diffLow ?? -Infinity, b.left - b.bottom);
const diffHigh = (b: PartBox) => Math.min(b.diffHigh ?? Infinity, b.right - b.top);

export function boxesMeet(a: PartBox, b: PartBox): boolean {
  return (
    a.left <= b.right &&
    b.left <= a.right &&
    a.top <= b.bottom &&
    b.top <= a.bottom &&
    sumLow(a) <= sumHigh(b) &&
    sumLow(b) <= sumHigh(a) &&
    diffLow(a) <= diffHigh(b) &&
    diffLow(b) <= diffHigh(a)
  );
}

/** Grows `box` to hold `other`. */
export function unionBox(box: PartBox, other: PartBox): void {
  if (boxEmpty(other)) return;
  box.left = Math.min(box.left, other.left);
  box.top = Math.min(box.top, other.top);
  box.right = Math.max(box.right, other.right);
  box.bottom = Math.max(box.bottom, other.bottom);
  box.sumLow = Math.min(sumLow(box), sumLow(other));
  box.sumHigh = Math.max(sumHigh(box), sumHigh(other));
  box.diffLow = Math.min(diffLow(box), diffLow(other));
  box.diffHigh = Math.max(diffHigh(box), diffHigh(other));
}

/** Grows `box` to hold the point (x, y). */
export function addPoint(box: PartBox, x: number, y: number): void {
  box.left = Math.min(box.left, x);
  box.top = Math.min(box.top, y);
  box.right = Math.max(box.right, x);
  box.bottom = Math.max(box.bottom, y);
  box.sumLow = Math.min(sumLow(box), x + y);
  box.sumHigh = Math.max(sumHigh(box), x + y);
  box.diffLow = Math.min(diffLow(box), x - y);
  box.diffHigh = Math.max(diffHigh(box), x - y);
}

/** The region of a flat list of x, y pairs. */
export function pointsBox(points: readonly number[]): PartBox {
  const box = emptyBox();
  for (let i = 0; i + 1 < points.length; i += 2) addPoint(box, points[i]!, points[i + 1]!);
  return box;
}

/** Every point less than `by` px from the region: a disc round each, as a shape's own reach. */
export function grownRound(box: PartBox, by: number): PartBox {
  const d = by * Math.SQRT2;
  return {
    left: box.left - by,
    top: box.top - by,
    right: box.right + by,
    bottom: box.bottom + by,
    sumLow: sumLow(box) - d,
    sumHigh: sumHigh(box) + d,
    diffLow: diffLow(box) - d,
    diffHigh: diffHigh(box) + d,
  };
}

/** Every point less than `by` px from the region along each axis: a square round each, as a pixel's. */
export function grownSquare(box: PartBox, by: number): PartBox {
  const d = 2 * by;
  return {
    left: box.left - by,
    top: box.top - by,
    right: box.right + by,
    bottom: box.bottom + by,
    sumLow: sumLow(box) - d,
    sumHigh: sumHigh(box) + d,
    diffLow: diffLow(box) - d,
    diffHigh: diffHigh(box) + d,
  };
}

/** The region moved by (dx, dy) and grown by `by` px along each axis, as a pixel's square round each point. */
export function movedGrownBox(box: PartBox, dx: number, dy: number, by: number): PartBox {
  const d = 2 * by;
  return {
    left: box.left + dx - by,
    top: box.top + dy - by,
    right: box.right + dx + by,
    bottom: box.bottom + dy + by,
    sumLow: sumLow(box) + dx + dy - d,
    sumHigh: sumHigh(box) + dx + dy + d,
    diffLow: diffLow(box) + dx - dy - d,
    diffHigh: diffHigh(box) + dx - dy + d,
  };
}

/** Regions and the region round them all, to test the whole first. */
export interface BoxSet {
  readonly box: PartBox;
  readonly boxes: readonly PartBox[];
}

export function boxSet(boxes: readonly PartBox[]): BoxSet {
  const box = emptyBox();
  for (const b of boxes) unionBox(box, b);
  return { box, boxes };
}

/** Whether any region of one set meets any of the other. */
export function setsMeet(a: BoxSet, b: BoxSet): boolean {
  if (!boxesMeet(a.box, b.box)) return false;
  for (const p of a.boxes) {
    if (!boxesMeet(p, b.box)) continue;
    for (const q of b.boxes) if (boxesMeet(p, q)) return true;
  }
  return false;
}

/** Most boxes a batch member's parts or a child's drawing is described by: enough to follow a stroke, few enough that checking pairs of them stays cheap. */
export const mostBoxes = 16;

/** The area of a region: its box less the corners its diagonal bounds cut off. */
function area(box: PartBox): number {
  const w = box.right - box.left;
  const h = box.bottom - box.top;
  const most = Math.min(w, h);
  const cut = (c: number) => Math.min(most, Math.max(0, c)) ** 2 / 2;
  return (
    w * h -
    cut(sumLow(box) - box.left - box.top) -
    cut(box.right + box.bottom - sumHigh(box)) -
    cut(diffLow(box) - box.left + box.bottom) -
    cut(box.right - box.top - diffHigh(box))
  );
}

/** A set of pieces, the region round them and, once weighed, the best split of them in two. */
interface CoverNode {
  readonly box: PartBox;
  readonly pieces: readonly PartBox[];
  split?: { readonly low: CoverNode; readonly high: CoverNode; readonly gain: number } | null;
}

function coverNode(pieces: readonly PartBox[]): CoverNode {
  const box = emptyBox();
  for (const p of pieces) unionBox(box, p);
  return { box, pieces };
}

/** Cuts a node across its longer side, in the middle: each piece goes to the halves it lies in, cut to them. */
function weigh(node: CoverNode): void {
  if (node.split !== undefined) return;
  const { box, pieces } = node;
  const alongX = box.right - box.left >= box.bottom - box.top;
  const mid = alongX ? (box.left + box.right) / 2 : (box.top + box.bottom) / 2;
  const low: PartBox[] = [];
  const high: PartBox[] = [];
  for (const p of pieces) {
    const from = alongX ? p.left : p.top;
    const to = alongX ? p.right : p.bottom;
    if (from <= mid) low.push(to <= mid ? p : alongX ? { ...p, right: mid } : { ...p, bottom: mid });
    if (to > mid) high.push(from >= mid ? p : alongX ? { ...p, left: mid } : { ...p, top: mid });
  }
  if (pieces.length < 2 || low.length === 0 || high.length === 0) {
    node.split = null;
    return;
  }
  const a = coverNode(low);
  const b = coverNode(high);
  node.split = { low: a, high: b, gain: area(box) - area(a.box) - area(b.box) };
}

/**
 * At most `most` regions that together cover every region of `pieces`:
 * starting from the region round them all, the one whose halving leaves the
 * most area uncovered is cut in two across its longer side, each half shrunk
 * to the pieces (cut at the middle) in it, until there are `most` or no cut
 * gains. Empty pieces are left out.
 */
export function coverBoxes(pieces: readonly PartBox[], most = mostBoxes): PartBox[] {
  const real = pieces.filter((b) => !boxEmpty(b));
  if (real.length <= most) return real.map((b) => ({ ...b }));
  const nodes = [coverNode(real)];
  while (nodes.length < most) {
    let best = -1;
    let gain = 0;
    nodes.forEach((n, i) => {
      weigh(n);
      if (n.split && n.split.gain > gain) {
        gain = n.split.gain;
        best = i;
      }
    });
    if (best < 0) break;
    const { low, high } = nodes[best]!.split!;
    nodes.splice(best, 1, low, high);
  }
  return nodes.map((n) => n.box);
}
