import { Circle, Ellipse, Texture, type ConvertedFillStyle, type ConvertedStrokeStyle, type GraphicsContext, type GraphicsPath } from 'pixi.js';
import type { MovingPart, PartMotion } from './movingPart';
import { buildContextBatches } from './pixiInternals';
import { coverBoxes, emptyBox, unionBox, type PartBox } from './partBox';

// The box basics lived here before partBox: kept for those that take them from here.
export { boxesMeet, emptyBox, unionBox, type PartBox } from './partBox';

/** Floats per vertex; the layout is the shader's attributes, in order. */
export const partFloats = 36;

/** Where each attribute sits in a vertex, in floats, with its size. */
export const partAttributes = {
  aPosition: [0, 2],
  aPlace: [2, 2],
  aDrift: [4, 2],
  aSway: [6, 2],
  aColor: [8, 4],
  aCycle: [12, 4],
  aWave: [16, 4],
  aLook: [20, 4],
  aScale: [24, 4],
  aShape: [28, 4],
  aOffset: [32, 4],
} as const;

/** Shape kinds as the shader knows them. */
const tracedKind = 0;
const ringKind = 1;
const crossKind = 2;
const discKind = 3;
const lineKind = 4;

const fades = { none: 0, arch: 1, out: 2 } as const;

/** A traced shape's triangles round (0, 0): positions, indices and each vertex's premultiplied-later colour (r, g, b, alpha). */
interface Traced {
  readonly positions: Float32Array;
  readonly indices: Uint32Array;
  readonly colours: Float32Array;
}

/** The shapes parts are made of, as partVertices writes them, kept per context. */
export class PartShapes {
  readonly traced = new WeakMap<GraphicsContext, Traced>();
  readonly quads = new WeakMap<GraphicsContext, readonly QuadShape[] | null>();
}

/** The triangles the renderer would make of a context, once per context. */
function trace(context: GraphicsContext, shapes: PartShapes): Traced {
  const traced = shapes.traced;
  const known = traced.get(context);
  if (known) return known;
  const geometryData = { vertices: [] as number[], uvs: [] as number[], indices: [] as number[] };
  const batches: { attributeOffset: number; attributeSize: number; baseColor: number; alpha: number }[] = [];
  buildContextBatches(context, { geometryData, batches } as unknown as Parameters<typeof buildContextBatches>[1]);
  const count = geometryData.vertices.length / 2;
  const colours = new Float32Array(count * 4);
  for (const batch of batches) {
    const c = batch.baseColor;
    for (let v = batch.attributeOffset; v < batch.attributeOffset + batch.attributeSize; v += 1) {
      colours.set([((c >> 16) & 255) / 255, ((c >> 8) & 255) / 255, (c & 255) / 255, batch.alpha], v * 4);
    }
  }
  const shape = { positions: Float32Array.from(geometryData.vertices), indices: Uint32Array.from(geometryData.indices), colours };
  traced.set(context, shape);
  return shape;
}

/**
 * One quad of a traced shape that the shader shades: a filled ellipse of
 * radii a, b px round (ox, oy), or a round-capped line of `width` px from
 * (ox, oy) to (ox + a, oy + b); one plain colour and alpha.
 */
interface QuadShape {
  readonly kind: number;
  readonly ox: number;
  readonly oy: number;
  readonly a: number;
  readonly b: number;
  readonly width: number;
  readonly colour: number;
  readonly alpha: number;
}

/** Straight lines as a path's instructions, each a move and one line: their ends. */
function lineEnds(path: GraphicsPath): number[][] | undefined {
  const ends: number[][] = [];
  const steps = path.instructions;
  if (steps.length % 2 !== 0) return undefined;
  for (let i = 0; i < steps.length; i += 2) {
    const move = steps[i]!;
    const line = steps[i + 1]!;
    if (move.action !== 'moveTo' || line.action !== 'lineTo') return undefined;
    ends.push([Number(move.data[0]), Number(move.data[1]), Number(line.data[0]), Number(line.data[1])]);
  }
  return ends;
}

/**
 * A context that holds nothing but plain-coloured discs and ellipses and
 * round-capped straight lines, as quads the shader shades: traced, a disc is
 * a fan of dozens of triangles, and each round cap of a line a dozen more
 * even on a line one pixel wide, and every vertex costs the vertex shader
 * each frame whether or not its part shows. Each shape keeps its place in
 * the drawing order, so overlaps blend as they did.
 */
function quadShapesOf(context: GraphicsContext, shapes: PartShapes): readonly QuadShape[] | undefined {
  const quadShapes = shapes.quads;
  const known = quadShapes.get(context);
  if (known !== undefined) return known ?? undefined;
  const quads: QuadShape[] = [];
  let plainShapes = context.instructions.length > 0;
  for (const step of context.instructions) {
    if (!plainShapes) break;
    const style = step.action === 'fill' || step.action === 'stroke' ? (step.data.style as ConvertedFillStyle) : undefined;
    plainShapes = style !== undefined && style.texture === Texture.WHITE && !style.fill;
    if (!plainShapes || !style) break;
    if (step.action === 'fill') {
      plainShapes = !step.data.hole;
      for (const p of step.data.path.shapePath.shapePrimitives) {
        const shape = p.shape;
        const untouched = (!p.transform || p.transform.isIdentity()) && !p.holes?.length;
        if (!untouched || !(shape instanceof Circle || shape instanceof Ellipse)) plainShapes = false;
        if (!plainShapes) break;
        const [a, b] = shape instanceof Circle ? [shape.radius, shape.radius] : [(shape as Ellipse).halfWidth, (shape as Ellipse).halfHeight];
        if (a > 0 && b > 0) quads.push({ kind: discKind, ox: shape.x, oy: shape.y, a, b, width: 0, colour: style.color, alpha: style.alpha });
      }
    } else if (step.action === 'stroke') {
      const line = step.data.style as ConvertedStrokeStyle;
      const ends = lineEnds(step.data.path);
      plainShapes = ends !== undefined && line.cap === 'round' && line.alignment === 0.5 && line.width > 0;
      for (const [x0, y0, x1, y1] of plainShapes ? ends! : []) {
        quads.push({ kind: lineKind, ox: x0!, oy: y0!, a: x1! - x0!, b: y1! - y0!, width: line.width, colour: line.color, alpha: line.alpha });
      }
    }
  }
  const found = plainShapes && quads.length > 0 ? quads : null;
  quadShapes.set(context, found);
  return found ?? undefined;
}

/** The parts of one view as vertices, ready to be copied into a batch. */
export interface PartVertices {
  readonly vertices: Float32Array;
  readonly indices: Uint32Array;
  /** Everywhere the parts may reach while they move, px. */
  readonly box: PartBox;
  /** Boxes that together cover the same reach more closely, at most `mostBoxes`. */
  readonly boxes: readonly PartBox[];
}

/** Whether a part is drawn as its traced triangles. */
function tracedShape(part: MovingPart, shapes: PartShapes): GraphicsContext | undefined {
  const s = part.shape;
  return s.kind === 'traced' && !quadShapesOf(s.context, shapes) ? s.context : undefined;
}

/** The quads of a part the shader shades: its kind, the two sizes and line width it reads, colour, alpha and the quad's offset from the place. */
function quadsOf(part: MovingPart, shapes: PartShapes): readonly QuadShape[] {
  const s = part.shape;
  if (s.kind === 'ring') return [{ kind: ringKind, ox: 0, oy: 0, a: s.rx, b: s.ry, width: s.width, colour: s.colour, alpha: s.alpha }];
  if (s.kind === 'cross') return [{ kind: crossKind, ox: 0, oy: 0, a: s.size, b: s.size, width: s.width, colour: s.colour, alpha: s.alpha }];
  return quadShapesOf(s.context, shapes)!;
}

function vertexCount(part: MovingPart, shapes: PartShapes): [number, number] {
  if (!tracedShape(part, shapes)) {
    const quads = quadsOf(part, shapes).length;
    return [4 * quads, 6 * quads];
  }
  const t = trace((part.shape as { context: GraphicsContext }).context, shapes);
  return [t.positions.length / 2, t.indices.length];
}

/** The floats every vertex of a part shares, from its motion; `t0` is the batch time (s) at which the stroke's animation time was 0. */
function motionFloats(part: MovingPart, t0: number, out: Float32Array): void {
  const m: PartMotion = part.motion ?? {};
  const wave = m.wave;
  out.fill(0);
  out[2] = part.x;
  out[3] = part.y;
  out[4] = m.drift?.x ?? 0;
  out[5] = m.drift?.y ?? 0;
  out[6] = m.sway?.x ?? 0;
  out[7] = m.sway?.y ?? 0;
  out[12] = m.period ?? 0;
  out[13] = m.phase ?? 0;
  out[14] = m.from ?? 0;
  out[15] = m.to ?? 1;
  out[16] = wave?.rate ?? 0;
  out[17] = wave?.phase ?? 0;
  out[18] = wave?.power ?? 0;
  // Without a wave there is no cutoff: w is 0.
  out[19] = wave ? (wave.cutoff ?? -2) : -2;
  out[20] = m.alphaBase ?? 1;
  out[21] = m.alphaGain ?? 0;
  out[22] = fades[m.fade ?? 'none'] + (m.scaleCurve === 'arch' ? 4 : 0) + (wave ? 8 : 0);
  out[23] = t0;
  out[24] = m.scale0 ?? 1;
  out[25] = m.scale1 ?? 0;
  out[26] = m.pulse ?? 0;
}

/** How far a part may reach from its place, px: its shape's extent at every scale it takes. */
function reachOf(part: MovingPart): { left: number; top: number; right: number; bottom: number } {
  const m = part.motion ?? {};
  // The scale runs between its ends: scale0 to scale0 + scale1 along the curve, times 1 -+ pulse with the wave.
  const from = m.scale0 ?? 1;
  const to = from + (m.scale1 ?? 0);
  const pulse = Math.abs(m.pulse ?? 0);
  const least = Math.min(from * (1 - pulse), from * (1 + pulse), to * (1 - pulse), to * (1 + pulse));
  const most = Math.max(from * (1 - pulse), from * (1 + pulse), to * (1 - pulse), to * (1 + pulse));
  const s = part.shape;
  if (s.kind === 'traced') {
    // A traced shape scales round its place: each edge reaches furthest at one end of the scales.
    const b = s.context.bounds;
    const x = [b.minX * least, b.minX * most, b.maxX * least, b.maxX * most];
    const y = [b.minY * least, b.minY * most, b.maxY * least, b.maxY * most];
    return { left: Math.min(...x), top: Math.min(...y), right: Math.max(...x), bottom: Math.max(...y) };
  }
  const scale = Math.max(Math.abs(least), Math.abs(most));
  const rx = s.kind === 'ring' ? s.rx * scale + s.width : s.size * scale + s.width;
  const ry = s.kind === 'ring' ? s.ry * scale + s.width : s.size * scale + s.width;
  return { left: -rx, top: -ry, right: rx, bottom: ry };
}

/**
 * Where a part may reach as it moves: its shape's reach round every place
 * it passes, (x, y) + drift x k + sway x w for k from 0 to 1 and w from -1
 * to 1, along the axes and the diagonals.
 */
function partReach(part: MovingPart, reach: { left: number; top: number; right: number; bottom: number }): PartBox {
  const m = part.motion;
  const dx = m?.drift?.x ?? 0;
  const dy = m?.drift?.y ?? 0;
  const sx = m?.sway?.x ?? 0;
  const sy = m?.sway?.y ?? 0;
  const range = (at: number, drift: number, sway: number, low: number, high: number): [number, number] => [
    at + Math.min(0, drift) - Math.abs(sway) + low,
    at + Math.max(0, drift) + Math.abs(sway) + high,
  ];
  const [left, right] = range(part.x, dx, sx, reach.left, reach.right);
  const [top, bottom] = range(part.y, dy, sy, reach.top, reach.bottom);
  const [sumLow, sumHigh] = range(part.x + part.y, dx + dy, sx + sy, reach.left + reach.top, reach.right + reach.bottom);
  const [diffLow, diffHigh] = range(part.x - part.y, dx - dy, sx - sy, reach.left - reach.bottom, reach.right - reach.top);
  return { left, top, right, bottom, sumLow, sumHigh, diffLow, diffHigh };
}

/**
 * Writes the parts' vertices: a traced shape's triangles carry its own
 * colours times the part's alpha; a ring, a cross, each plain disc or line
 * is one quad whose corners are (±1, ±1), sized and shaded by the shader. A
 * part that bends sways each vertex of its triangles, or each quad by its
 * start and a line's end by its own share.
 */
export function partVertices(parts: readonly MovingPart[], t0: number, shapes: PartShapes = new PartShapes()): PartVertices {
  let vertexTotal = 0;
  let indexTotal = 0;
  for (const part of parts) {
    const [v, i] = vertexCount(part, shapes);
    vertexTotal += v;
    indexTotal += i;
  }
  const vertices = new Float32Array(vertexTotal * partFloats);
  const indices = new Uint32Array(indexTotal);
  const shared = new Float32Array(partFloats);
  const box = emptyBox();
  const partBoxes: PartBox[] = [];
  let v0 = 0;
  let i0 = 0;
  for (const part of parts) {
    motionFloats(part, t0, shared);
    const alpha = part.alpha ?? 1;
    const own = partReach(part, reachOf(part));
    unionBox(box, own);
    partBoxes.push(own);
    const context = tracedShape(part, shapes);
    if (context) {
      const t = trace(context, shapes);
      const n = t.positions.length / 2;
      for (let k = 0; k < n; k += 1) {
        const at = (v0 + k) * partFloats;
        vertices.set(shared, at);
        vertices[at] = t.positions[k * 2]!;
        vertices[at + 1] = t.positions[k * 2 + 1]!;
        vertices[at + 8] = t.colours[k * 4]!;
        vertices[at + 9] = t.colours[k * 4 + 1]!;
        vertices[at + 10] = t.colours[k * 4 + 2]!;
        vertices[at + 11] = t.colours[k * 4 + 3]! * alpha;
        vertices[at + 27] = tracedKind;
        if (part.bend) {
          const w = part.bend(vertices[at]!, vertices[at + 1]!);
          vertices[at + 6] = shared[6]! * w;
          vertices[at + 7] = shared[7]! * w;
        }
      }
      for (let k = 0; k < t.indices.length; k += 1) indices[i0 + k] = t.indices[k]! + v0;
      v0 += n;
      i0 += t.indices.length;
      continue;
    }
    for (const q of quadsOf(part, shapes)) {
      const start = part.bend ? part.bend(q.ox, q.oy) : 1;
      const end = part.bend && q.kind === lineKind ? part.bend(q.ox + q.a, q.oy + q.b) : start;
      for (let k = 0; k < 4; k += 1) {
        const at = (v0 + k) * partFloats;
        vertices.set(shared, at);
        vertices[at] = corners[k * 2]!;
        vertices[at + 1] = corners[k * 2 + 1]!;
        vertices[at + 6] = shared[6]! * start;
        vertices[at + 7] = shared[7]! * start;
        vertices[at + 8] = ((q.colour >> 16) & 255) / 255;
        vertices[at + 9] = ((q.colour >> 8) & 255) / 255;
        vertices[at + 10] = (q.colour & 255) / 255;
        vertices[at + 11] = q.alpha * alpha;
        vertices[at + 27] = q.kind;
        vertices[at + 28] = q.a;
        vertices[at + 29] = q.b;
        vertices[at + 30] = q.width;
        vertices[at + 32] = q.ox;
        vertices[at + 33] = q.oy;
        vertices[at + 34] = shared[6]! * (end - start);
        vertices[at + 35] = shared[7]! * (end - start);
      }
      indices.set([v0, v0 + 1, v0 + 2, v0, v0 + 2, v0 + 3], i0);
      v0 += 4;
      i0 += 6;
    }
  }
  return { vertices, indices, box, boxes: coverBoxes(partBoxes) };
}

const corners = [-1, -1, 1, -1, 1, 1, -1, 1];

/** Sets the batch time at which the stroke's animation time was 0 in every vertex. */
export function setPartsStart(vertices: Float32Array, t0: number): void {
  for (let at = 23; at < vertices.length; at += partFloats) vertices[at] = t0;
}
