import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import type { Environment } from '../contract/CreationView';
import { easeOutCubic, smoothstep } from '../drawing/easing';
import { mixColour } from '../drawing/mixColour';
import { easeWet, grow, moistureAt, PlantView, revealedCount } from './plantScheme';
import { FrondTriangles, frondVertexFloats, SeaweedMesh } from './seaweedMesh';
import { seaweedLayout, type Frond, type SeaweedLayout } from './seaweedLayout';

const bodies = [0x9dba6b, 0x5fb8a2, 0xc9a65c];
const rims = [0xdcecaa, 0xc2ecdc, 0xf3e3a8];
const wetTeal = 0x4fc2a0;
const bedColour = 0x93a063;
const white = 0xffffff;
const spineCount = 15;
/** Spine steps a bone of a frond spans: seven bones from foot to tip. */
const boneSpan = 2;
const boneCount = (spineCount - 1) / boneSpan;
/** px a bone's fill reaches past its upper joint, so that a bend opens no gap */
const jointLap = 0.6;
/** How far a swaying frond's wetness may drift from the one its mesh was written for before it is written again. */
const wetSlack = 0.002;

/** One shape of a frond, carried by one of its bones. */
interface FrondPiece {
  readonly g: Graphics;
  readonly bone: number;
  /** Which of the frond's colours tints it: body, rim, bladder, or none (white). */
  readonly tint: 'body' | 'rim' | 'bladder' | 'none';
}

/**
 * A frond as rigid bones traced once in white and tinted: each bone holds
 * its stretch of the body, rim and midrib (and the bladders on it) in a frame
 * where the rest bone runs up from its lower joint. Each frame a bone is placed
 * at its swayed lower joint, turned and stretched onto its swayed upper one.
 */
interface FrondSprite {
  readonly root: Container;
  readonly pieces: FrondPiece[];
  /** The grown frond the bones were traced for (none while it grows). */
  grown: Frond | undefined;
  /** The bones its bladders sit on, for the pieces it holds. */
  shape: string;
  /** The width W px the bones were traced at. */
  tracedW: number;
  /** The rest joints the bones were traced between: x, y per joint. */
  readonly rest: Float64Array;
  /** The grown frond's fills, edges and bladders as triangles for the swaying mesh, once traced. */
  tris: readonly [FrondTriangles, FrondTriangles, FrondTriangles] | undefined;
  /** The width the triangles were traced at. */
  trisW: number;
  /** Whether the frond is drawn by the mesh, and the wetness its part of the mesh was written for. */
  meshed: boolean;
  meshWet: number;
}

/** A frond's spine x at r (0 foot to 1 tip), growth e and length U; sway at clock T, none when T is NaN. */
function spineX(f: Frond, r: number, e: number, U: number, A: number, T: number): number {
  const sign = f.lean < 0 ? -1 : 1;
  let x = f.x + f.lean * e * r ** 1.4 + 0.07 * U * Math.sin(2.2 * Math.PI * r + f.phase) * Math.min(1, 3 * r) + sign * (1 - e) * 0.4 * U * r * r;
  if (!Number.isNaN(T)) x += 0.08 * U * r ** 1.3 * Math.sin(0.5 * T + 0.0025 * f.x) + A * r ** 1.5 * Math.sin(0.85 * T - 0.006 * f.x - 2.4 * r + 0.25 * f.phase);
  return x;
}

/** A frond's body, rim, bladder and white tints at wetness `wet`. */
function frondTints(f: Frond, wet: number): [number, number, number, number] {
  let body = bodies[f.hue] ?? bodies[0]!;
  body = mixColour(body, f.shade > 0.5 ? white : 0x5f8a62, Math.abs(f.shade - 0.5) * 0.4);
  body = mixColour(body, wetTeal, 0.4 * wet);
  if (f.back) body = mixColour(body, 0xc4e0d6, 0.3);
  const rim = mixColour(rims[f.hue] ?? rims[0]!, wetTeal, 0.2 * wet);
  const bladder = mixColour(0xe3dd94, wetTeal, 0.3 * wet);
  return [body, rim, bladder, white];
}

/** Whether two fronds of the layout (before and after a rebuild) are the same frond. */
function sameFrond(a: Frond, b: Frond): boolean {
  return a === b || (a.x === b.x && a.y === b.y && a.height === b.height && a.width === b.width && a.phase === b.phase && a.bladders.length === b.bladders.length);
}

export class SeaweedView extends PlantView<SeaweedLayout> {
  readonly reach = 240;
  private readonly bed = new Graphics();
  private readonly kelp = new Container();
  /** Grown fronds swaying under full motion: one mesh, bent by its shader. */
  private readonly swaying = new SeaweedMesh();
  private meshStale = false;
  private readonly fronds: FrondSprite[] = [];
  private readonly wet: number[] = [];
  private env: Environment | undefined;
  private drawn = '';
  /** What the bed was last drawn for: point count, revealed points and the sum of the holdfasts' growth. */
  private readonly bedDrawn = { points: -1, shown: -1, holdfasts: -1 };
  private readonly spineX = new Float64Array(spineCount);
  private readonly spineY = new Float64Array(spineCount);
  private readonly halfWidth = new Float64Array(spineCount);
  private readonly normalX = new Float64Array(spineCount);
  private readonly normalY = new Float64Array(spineCount);
  private readonly outline: number[] = new Array<number>(spineCount * 4).fill(0);
  /** Per bone of the frond being placed: lower joint x, y, turn (rad) and stretch along it. */
  private readonly bones = new Float64Array(4 * boneCount);

  constructor(stroke: Stroke) {
    super(stroke, seaweedLayout);
    this.addLayers(this.bed);
    this.container.addChild(this.kelp, this.swaying.mesh);
  }

  override destroy(): void {
    this.swaying.destroy();
    super.destroy();
  }

  environment(env: Environment): void {
    this.env = env;
  }

  protected draw(worldTime: number, reduced: boolean, changed: boolean): void {
    const fronds = this.layout.fronds;
    // A new layout may have dropped or changed fronds the mesh holds.
    if (changed) this.meshStale = true;
    grow(this.wet, fronds.length, () => 0);
    for (let i = 0; i < fronds.length; i += 1) this.wet[i] = easeWet(this.wet[i]!, moistureAt(this.env, fronds[i]!.x, fronds[i]!.y), this.dt, reduced);
    if (reduced) {
      const key = `${this.pointCount}:${this.wet.map((w) => Math.round(100 * w)).join(',')}`;
      this.still = key === this.drawn;
      if (this.still) return;
      this.drawn = key;
    } else {
      this.still = false;
      this.drawn = '';
    }
    while (this.fronds.length > fronds.length) this.fronds.pop()!.root.destroy({ children: true });
    while (this.fronds.length < fronds.length) this.fronds.push(this.newFrond());
    this.drawBed(reduced);
    const T = worldTime + this.layout.phase;
    for (let i = 0; i < fronds.length; i += 1) {
      const f = fronds[i]!;
      const sprite = this.fronds[i]!;
      const g = reduced ? 1 : clamp((this.age - f.bornAt) / (650 + 4 * f.height));
      const meshed = g >= 1 && !reduced;
      if (meshed !== sprite.meshed) this.meshStale = true;
      sprite.meshed = meshed;
      if (meshed) this.meshFrond(sprite, f, this.wet[i]!);
      sprite.root.visible = g > 0 && !meshed;
      if (g > 0 && !meshed) this.drawFrond(sprite, f, easeOutCubic(g), this.wet[i]!, T, reduced);
    }
    if (this.meshStale) this.writeMesh();
    this.swaying.time = T;
  }

  /** Traces a grown frond's triangles once; marks the mesh to be written again when the frond or its wetness moved on. */
  private meshFrond(sprite: FrondSprite, f: Frond, wet: number): void {
    if (!sprite.tris || !sprite.grown || !sameFrond(sprite.grown, f)) {
      sprite.tris = [new FrondTriangles(), new FrondTriangles(), new FrondTriangles()];
      const W = f.width * (1 + 0.3 * wet);
      this.traceFrond(sprite, f, 1, f.height * (1 + 0.45 * wet), W, sprite.tris);
      sprite.trisW = W;
      sprite.grown = f;
      this.meshStale = true;
    } else if (Math.abs(wet - sprite.meshWet) > wetSlack) this.meshStale = true;
  }

  /** Writes every meshed frond, in layout order, at its wetness now. */
  private writeMesh(): void {
    this.meshStale = false;
    const fronds = this.layout.fronds;
    let count = 0;
    let indexCount = 0;
    for (const sprite of this.fronds) {
      if (!sprite.meshed || !sprite.tris) continue;
      for (const t of sprite.tris) {
        count += t.vertices.length / 5;
        indexCount += t.indices.length;
      }
    }
    const data = new Float32Array(count * frondVertexFloats);
    const indices = new Uint32Array(indexCount);
    let v = 0;
    let n = 0;
    const box = { minX: Infinity, minY: Infinity, maxX: -Infinity, maxY: -Infinity };
    const colour = [0, 0, 0, 0];
    for (let i = 0; i < this.fronds.length; i += 1) {
      const sprite = this.fronds[i]!;
      const f = fronds[i];
      if (!f || !sprite.meshed || !sprite.tris) continue;
      const wet = this.wet[i]!;
      sprite.meshWet = wet;
      const U = f.height * (1 + 0.45 * wet);
      const W = f.width * (1 + 0.3 * wet);
      const across = sprite.trisW > 0 ? W / sprite.trisW : 1;
      const tints = frondTints(f, wet);
      const reach = Math.abs(f.lean) + 0.15 * U + 4 + 0.11 * U + W;
      box.minX = Math.min(box.minX, f.x - reach);
      box.maxX = Math.max(box.maxX, f.x + reach);
      box.minY = Math.min(box.minY, f.y - U - W);
      box.maxY = Math.max(box.maxY, f.y + W);
      for (const t of sprite.tris) {
        const first = v / frondVertexFloats;
        for (let k = 0; k < t.vertices.length; k += 5) {
          const bone = t.vertices[k + 2]!;
          const tint = tints[t.vertices[k + 3]!]!;
          colour[0] = ((tint >> 16) & 255) / 255;
          colour[1] = ((tint >> 8) & 255) / 255;
          colour[2] = (tint & 255) / 255;
          colour[3] = t.vertices[k + 4]!;
          const rest = sprite.rest;
          const restLength = Math.hypot(rest[2 * bone + 2]! - rest[2 * bone]!, rest[2 * bone + 3]! - rest[2 * bone + 1]!);
          data.set([t.vertices[k]!, t.vertices[k + 1]!, bone, restLength, across, U, f.x, f.y, f.lean, f.phase, colour[0], colour[1], colour[2], colour[3]], v);
          v += frondVertexFloats;
        }
        for (const index of t.indices) indices[n++] = first + index;
      }
    }
    if (count === 0) this.swaying.set(data, indices, 0, 0, 0, 0);
    else this.swaying.set(data, indices, box.minX, box.minY, box.maxX, box.maxY);
  }

  /** The trace and the holdfasts, drawn again only while they grow. */
  private drawBed(reduced: boolean): void {
    const points = this.stroke.points;
    const shown = reduced ? points.length : revealedCount(points, this.age, 25);
    let holdfasts = 0;
    for (const f of this.layout.fronds) holdfasts += reduced ? 1 : Math.min(1, 4 * clamp((this.age - f.bornAt) / (650 + 4 * f.height)));
    const bed = this.bedDrawn;
    if (bed.points === this.pointCount && bed.shown === shown && bed.holdfasts === holdfasts) return;
    bed.points = this.pointCount;
    bed.shown = shown;
    bed.holdfasts = holdfasts;
    const g = this.bed.clear();
    if (shown >= 2) {
      g.moveTo(points[0]!.x, points[0]!.y);
      for (let i = 1; i < shown; i += 1) g.lineTo(points[i]!.x, points[i]!.y);
      g.stroke({ color: bedColour, width: 1.6, alpha: 0.5, cap: 'round', join: 'round' });
    }
    for (const f of this.layout.fronds) {
      const grown = reduced ? 1 : clamp((this.age - f.bornAt) / (650 + 4 * f.height));
      if (grown > 0) g.circle(f.x, f.y, (1.4 + 0.12 * f.width) * Math.min(1, 4 * grown)).fill({ color: bedColour, alpha: 0.8 });
    }
  }

  private newFrond(): FrondSprite {
    const root = new Container();
    root.visible = false;
    this.kelp.addChild(root);
    return { root, pieces: [], grown: undefined, shape: '', tracedW: 0, rest: new Float64Array(2 * (boneCount + 1)), tris: undefined, trisW: 0, meshed: false, meshWet: 0 };
  }

  /** Traces a grown frond's bones once; a growing one every frame. Then places, tints and bends them. */
  private drawFrond(sprite: FrondSprite, f: Frond, e: number, wet: number, T: number, reduced: boolean): void {
    const U = f.height * (1 + 0.45 * wet) * e;
    const W = f.width * (1 + 0.3 * wet) * (0.4 + 0.6 * e);
    // Under reduced motion a frame is drawn only when the wetness changed: traced at it, so it shows as drawn afresh.
    const held = e >= 1 && !reduced && sprite.grown !== undefined && sameFrond(sprite.grown, f);
    if (!held) this.traceFrond(sprite, f, e, U, W);
    sprite.grown = e >= 1 ? f : undefined;
    const [body, rim, bladder] = frondTints(f, wet);
    const A = reduced ? 0 : (4 + 0.11 * U) * (1 + 1.2 * (1 - e));
    const clock = reduced ? Number.NaN : T;
    const rest = sprite.rest;
    const across = sprite.tracedW > 0 ? W / sprite.tracedW : 1;
    const bones = this.bones;
    // Each bone from its swayed lower joint onto its swayed upper one.
    let x0 = spineX(f, 0, e, U, A, clock);
    let y0 = f.y;
    for (let b = 0; b < boneCount; b += 1) {
      const r1 = ((b + 1) * boneSpan) / (spineCount - 1);
      const x1 = spineX(f, r1, e, U, A, clock);
      const y1 = f.y - U * r1;
      const restLength = Math.hypot(rest[2 * b + 2]! - rest[2 * b]!, rest[2 * b + 3]! - rest[2 * b + 1]!);
      const length = Math.hypot(x1 - x0, y1 - y0);
      bones[4 * b] = x0;
      bones[4 * b + 1] = y0;
      bones[4 * b + 2] = Math.atan2(x1 - x0, -(y1 - y0));
      bones[4 * b + 3] = restLength > 0 ? length / restLength : 1;
      x0 = x1;
      y0 = y1;
    }
    for (const piece of sprite.pieces) {
      const b = 4 * piece.bone;
      piece.g.position.set(bones[b]!, bones[b + 1]!);
      piece.g.rotation = bones[b + 2]!;
      piece.g.scale.set(across, bones[b + 3]!);
      const tint = piece.tint === 'body' ? body : piece.tint === 'rim' ? rim : piece.tint === 'bladder' ? bladder : white;
      if (piece.g.tint !== tint) piece.g.tint = tint;
    }
  }

  /** Traces the frond at rest (no sway, its ruffle still) at growth e, length U and width W, bone by bone. */
  private traceFrond(sprite: FrondSprite, f: Frond, e: number, U: number, W: number, tris?: readonly [FrondTriangles, FrondTriangles, FrondTriangles]): void {
    const { spineX: sx, spineY: sy, halfWidth: hw, normalX: nx, normalY: ny, outline } = this;
    for (let j = 0; j < spineCount; j += 1) {
      const r = j / (spineCount - 1);
      sx[j] = spineX(f, r, e, U, 0, Number.NaN);
      sy[j] = f.y - U * r;
      const cap = clamp((r - 0.74) / 0.26);
      hw[j] = (W / 2) * (0.16 + 0.84 * smoothstep((r - 0.1) / 0.3)) * Math.sqrt(1 - cap * cap);
    }
    for (let j = 0; j < spineCount; j += 1) {
      const a = Math.max(0, j - 1);
      const b = Math.min(spineCount - 1, j + 1);
      const tx = sx[b]! - sx[a]!;
      const ty = sy[b]! - sy[a]!;
      const len = Math.hypot(tx, ty) || 1;
      nx[j] = -ty / len;
      ny[j] = tx / len;
      const r = j / (spineCount - 1);
      const rho = smoothstep((r - 0.1) / 0.3);
      const phi = r * f.cycles * 2 * Math.PI + f.phase;
      const left = hw[j]! * (1 + f.ruffle * rho * Math.sin(phi));
      const right = hw[j]! * (1 + f.ruffle * rho * Math.sin(phi + 1.7));
      // Left edge in 0..2 spineCount, right edge after it, both from the foot up.
      outline[2 * j] = sx[j]! + nx[j]! * left;
      outline[2 * j + 1] = sy[j]! + ny[j]! * left;
      outline[2 * spineCount + 2 * j] = sx[j]! - nx[j]! * right;
      outline[2 * spineCount + 2 * j + 1] = sy[j]! - ny[j]! * right;
    }
    sprite.tracedW = W;
    for (let b = 0; b <= boneCount; b += 1) {
      sprite.rest[2 * b] = sx[b * boneSpan]!;
      sprite.rest[2 * b + 1] = sy[b * boneSpan]!;
    }
    const grown = clamp((e - 0.4) / 0.5);
    const bladders = grown > 0 ? f.bladders : [];
    if (tris) return this.traceTriangles(f, grown, tris);
    this.shapePieces(
      sprite,
      bladders.map((bl) => Math.min(boneCount - 1, Math.floor(Math.round((spineCount - 1) * bl.at) / boneSpan))),
    );
    const fillAlpha = f.back ? 0.82 : 0.94;
    const rimAlpha = f.back ? 0.4 : 0.6;
    for (let b = 0; b < boneCount; b += 1) {
      const from = b * boneSpan;
      const to = from + boneSpan;
      const { x: lx, y: ly } = this.boneFrame(b);
      const fill = sprite.pieces[2 * b]!.g.clear();
      fill.poly(this.boneBand(b, lx, ly), true).fill({ color: white, alpha: fillAlpha });
      const edge = sprite.pieces[2 * b + 1]!.g.clear();
      for (const side of [0, 2 * spineCount]) {
        edge.moveTo(lx(outline[side + 2 * from]!, outline[side + 2 * from + 1]!), ly(outline[side + 2 * from]!, outline[side + 2 * from + 1]!));
        for (let j = from + 1; j <= to; j += 1) edge.lineTo(lx(outline[side + 2 * j]!, outline[side + 2 * j + 1]!), ly(outline[side + 2 * j]!, outline[side + 2 * j + 1]!));
      }
      if (b === 0)
        edge
          .moveTo(lx(outline[0]!, outline[1]!), ly(outline[0]!, outline[1]!))
          .lineTo(lx(outline[2 * spineCount]!, outline[2 * spineCount + 1]!), ly(outline[2 * spineCount]!, outline[2 * spineCount + 1]!));
      edge.stroke({ color: white, width: 0.9, alpha: rimAlpha });
      if (!f.back && f.width > 6 && to > 3 && from < 11) {
        const a = Math.max(3, from);
        edge.moveTo(lx(sx[a]!, sy[a]!), ly(sx[a]!, sy[a]!));
        for (let j = a + 1; j <= Math.min(11, to); j += 1) edge.lineTo(lx(sx[j]!, sy[j]!), ly(sx[j]!, sy[j]!));
        edge.stroke({ color: white, width: 0.6, alpha: 0.3 });
      }
      let k = 2 * boneCount;
      for (const bl of bladders) {
        const j = Math.round((spineCount - 1) * bl.at);
        const onBone = Math.min(boneCount - 1, Math.floor(j / boneSpan));
        if (onBone !== b) {
          k += 3;
          continue;
        }
        const radius = bl.size * grown;
        const off = bl.side * (hw[j]! + 0.5 * radius);
        const cx = sx[j]! + nx[j]! * off;
        const cy = sy[j]! + ny[j]! * off;
        const x = lx(cx, cy);
        const y = ly(cx, cy);
        sprite.pieces[k]!.g.clear().circle(x, y, radius).fill({ color: white, alpha: 0.95 });
        sprite.pieces[k + 1]!.g.clear().circle(x, y, radius).stroke({ color: white, width: 0.6, alpha: 0.5 });
        sprite.pieces[k + 2]!.g.clear()
          .circle(x - 0.3 * radius, y - 0.3 * radius, 0.3 * radius)
          .fill({ color: white, alpha: 0.6 });
        k += 3;
      }
    }
  }

  /** Bone b's frame (of the spine in the view's buffers): its lower rest joint at the origin, its upper one straight up. */
  private boneFrame(b: number): { x: (x: number, y: number) => number; y: (x: number, y: number) => number } {
    const { spineX: sx, spineY: sy } = this;
    const from = b * boneSpan;
    const to = from + boneSpan;
    const ox = sx[from]!;
    const oy = sy[from]!;
    const turn = Math.atan2(sx[to]! - ox, -(sy[to]! - oy));
    const c = Math.cos(turn);
    const s = Math.sin(turn);
    return { x: (x, y) => (x - ox) * c + (y - oy) * s, y: (x, y) => -(x - ox) * s + (y - oy) * c };
  }

  /** The outline of bone b's stretch of the frond in its frame, up one side and down the other, lapping over the next bone's joint. */
  private boneBand(b: number, lx: (x: number, y: number) => number, ly: (x: number, y: number) => number): number[] {
    const outline = this.outline;
    const from = b * boneSpan;
    const to = from + boneSpan;
    const lap = b < boneCount - 1 ? jointLap : 0;
    const pts: number[] = [];
    for (let j = from; j <= to; j += 1) pts.push(lx(outline[2 * j]!, outline[2 * j + 1]!), ly(outline[2 * j]!, outline[2 * j + 1]!) - (j === to ? lap : 0));
    for (let j = to; j >= from; j -= 1) {
      const x = outline[2 * spineCount + 2 * j]!;
      const y = outline[2 * spineCount + 2 * j + 1]!;
      pts.push(lx(x, y), ly(x, y) - (j === to ? lap : 0));
    }
    return pts;
  }

  /** The traced frond (in the view's buffers) as triangles in its bones' frames: fills, edges, then bladders, as the pieces are drawn. */
  private traceTriangles(f: Frond, grown: number, [fills, edges, discs]: readonly [FrondTriangles, FrondTriangles, FrondTriangles]): void {
    const { spineX: sx, spineY: sy, halfWidth: hw, normalX: nx, normalY: ny, outline } = this;
    const fillAlpha = f.back ? 0.82 : 0.94;
    const rimAlpha = f.back ? 0.4 : 0.6;
    for (let b = 0; b < boneCount; b += 1) {
      const from = b * boneSpan;
      const to = from + boneSpan;
      const { x: lx, y: ly } = this.boneFrame(b);
      fills.band(this.boneBand(b, lx, ly), b, 0, fillAlpha);
      for (const side of [0, 2 * spineCount]) {
        const line: number[] = [];
        for (let j = from; j <= to; j += 1) line.push(lx(outline[side + 2 * j]!, outline[side + 2 * j + 1]!), ly(outline[side + 2 * j]!, outline[side + 2 * j + 1]!));
        edges.line(line, 0.9, b, 1, rimAlpha);
      }
      if (b === 0) {
        const foot = [0, 2 * spineCount].flatMap((k) => [lx(outline[k]!, outline[k + 1]!), ly(outline[k]!, outline[k + 1]!)]);
        edges.line(foot, 0.9, b, 1, rimAlpha);
      }
      if (!f.back && f.width > 6 && to > 3 && from < 11) {
        const rib: number[] = [];
        for (let j = Math.max(3, from); j <= Math.min(11, to); j += 1) rib.push(lx(sx[j]!, sy[j]!), ly(sx[j]!, sy[j]!));
        edges.line(rib, 0.6, b, 1, 0.3);
      }
    }
    for (const bl of grown > 0 ? f.bladders : []) {
      const j = Math.round((spineCount - 1) * bl.at);
      const b = Math.min(boneCount - 1, Math.floor(j / boneSpan));
      const { x: lx, y: ly } = this.boneFrame(b);
      const radius = bl.size * grown;
      const off = bl.side * (hw[j]! + 0.5 * radius);
      const cx = sx[j]! + nx[j]! * off;
      const cy = sy[j]! + ny[j]! * off;
      const x = lx(cx, cy);
      const y = ly(cx, cy);
      discs.disc(x, y, radius, b, 2, 0.95);
      discs.disc(x, y, radius, b, 1, 0.5, 0.6);
      discs.disc(x - 0.3 * radius, y - 0.3 * radius, 0.3 * radius, b, 3, 0.6);
    }
  }

  /**
   * The frond's pieces in draw order, grouped by bone: each bone's fill and
   * edge, then each bladder's disc, ring and shine on the bone it sits on.
   */
  private shapePieces(sprite: FrondSprite, bladderBones: readonly number[]): void {
    const shape = bladderBones.join(',');
    if (sprite.pieces.length > 0 && sprite.shape === shape) return;
    sprite.shape = shape;
    for (const piece of sprite.pieces.splice(0)) piece.g.destroy();
    const fills: FrondPiece[] = [];
    const edges: FrondPiece[] = [];
    for (let b = 0; b < boneCount; b += 1) {
      fills.push({ g: new Graphics(), bone: b, tint: 'body' });
      edges.push({ g: new Graphics(), bone: b, tint: 'rim' });
    }
    const bladderPieces = bladderBones.map((b) => [
      { g: new Graphics(), bone: b, tint: 'bladder' as const },
      { g: new Graphics(), bone: b, tint: 'rim' as const },
      { g: new Graphics(), bone: b, tint: 'none' as const },
    ]);
    // Drawn: every fill, then every edge, then the bladders.
    for (const p of fills) sprite.root.addChild(p.g);
    for (const p of edges) sprite.root.addChild(p.g);
    for (const ps of bladderPieces) for (const p of ps) sprite.root.addChild(p.g);
    // Kept: fill and edge of bone b at 2b and 2b + 1, the bladders after, so that tracing finds them.
    for (let b = 0; b < boneCount; b += 1) sprite.pieces.push(fills[b]!, edges[b]!);
    for (const ps of bladderPieces) sprite.pieces.push(...ps);
  }
}
