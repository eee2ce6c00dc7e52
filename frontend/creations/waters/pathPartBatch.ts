import { Buffer, BufferUsage, Geometry, GlProgram, Mesh, Shader, UniformGroup, type Attribute, type Container, type VertexFormat } from 'pixi.js';
import type { BodySample } from './bodySampleAt';
import { PathTexture, type PathRange } from './pathTexture';
import { DrawingLayer } from '../drawing/DrawingLayer';
import { plainPath, topOf } from '../drawing/layerPath';
import { addPoint, coverBoxes, emptyBox, grownRound, pointsBox, unionBox, type PartBox } from '../drawing/partBox';
import { isPartMesh } from '../drawing/partReach';
import { PartRuns, type PartRun, type RunMaker } from '../drawing/PartRuns';

/** One kind of path-following parts: its shader and the floats of one part, by attribute. */
export interface PathPartKind {
  readonly name: string;
  readonly vertex: string;
  readonly fragment: string;
  /** Floats per part. */
  readonly floats: number;
  /** Attribute name to [offset, size] in floats, in the part's record. */
  readonly attributes: Readonly<Record<string, readonly [number, number]>>;
}

/** One stroke's parts in a batch: its records, the child of the layer that holds its view, and where its parts may reach. */
export interface PartMember {
  /** Tells the members of a layer apart, for the runs to know them. */
  readonly id: number;
  records: Float32Array;
  count: number;
  top: Container;
  box: PartBox;
  /** Boxes that cover where its parts may reach more closely, at most `mostBoxes`. */
  boxes: readonly PartBox[];
  /** Where it lies in its run: first part and the room it has; none until the batch is packed. */
  run: RecordRun | undefined;
  offset: number;
  capacity: number;
}

/** One draw call of the parts of consecutive strokes, as one record a part. */
interface RecordRun extends PartRun {
  readonly buffer: Buffer;
  readonly data: Float32Array;
}

const cornerData = new Float32Array([0, 0, 1, 0, 1, 1, 0, 1]);
const quadIndices = new Uint32Array([0, 1, 2, 0, 2, 3]);

/** Room for a stroke's parts: a power of two, so a stroke that grows is packed again only now and then. */
function room(count: number): number {
  let capacity = 8;
  while (capacity < count) capacity *= 2;
  return capacity;
}

/**
 * Every part of one kind of every stroke on one layer: a quad per part whose
 * shader places and shades it from the part's record, the stroke's path in the
 * shared path texture and the batch's time. The parts are drawn in the
 * layer's runs (PartRuns), one call each, above the strokes they belong to. A
 * settled stroke costs no script a frame; a stroke writes its records only
 * when its layout changes, and the runs are packed again only when strokes
 * come, go or outgrow their room. The time is the layer's clock where the
 * canvas runs one.
 */
export class PathPartBatch implements RunMaker<PartMember, RecordRun> {
  readonly paths = new PathTexture();
  private readonly clock = new UniformGroup({ uTime: { value: 0, type: 'f32' } });
  private readonly shader: Shader;
  private readonly corners = new Buffer({ data: cornerData, usage: BufferUsage.VERTEX });
  private readonly runs: PartRuns<PartMember, RecordRun>;

  constructor(
    private readonly drawing: DrawingLayer,
    private readonly kind: PathPartKind,
  ) {
    this.shader = new Shader({
      glProgram: GlProgram.from({ name: kind.name, vertex: kind.vertex, fragment: kind.fragment }),
      resources: { clock: this.clock, uPath: this.paths.source },
    });
    this.runs = new PartRuns(drawing, this, kind.name, () => {
      // Where the canvas runs the layer's clock, settled strokes need not set the time.
      const clock = drawing.clock;
      if (clock !== undefined) this.time = clock;
    });
  }

  /** Packs the runs again before the layer is next drawn. */
  repack(): void {
    this.runs.repack();
  }

  /** The drawing layer the batch draws in. */
  get layer(): DrawingLayer {
    return this.drawing;
  }

  /** The batch's time, s: the world time every stroke's base is measured on. */
  set time(seconds: number) {
    if (this.clock.uniforms.uTime !== seconds) this.clock.uniforms.uTime = seconds;
  }

  get time(): number {
    return this.clock.uniforms.uTime as number;
  }

  /** The meshes that draw the parts, in drawing order. */
  get meshes(): readonly Mesh<Geometry, Shader>[] {
    return this.runs.runs.map((r) => r.mesh);
  }

  /** Parts the batch holds. */
  get parts(): number {
    let parts = 0;
    for (const m of this.runs.members) parts += m.count;
    return parts;
  }

  join(member: PartMember): void {
    this.runs.join(member);
  }

  leave(member: PartMember): void {
    if (!this.runs.leave(member)) return;
    if (member.run) this.clearRoom(member);
    member.run = undefined;
  }

  /**
   * The member's records changed: written into its run when they fit, else
   * packed again; packed again too when its parts now reach further
   * (`spread`) while its run passes other children, which they may now meet.
   */
  written(member: PartMember, spread = false): void {
    if (!member.run || member.count > member.capacity || (spread && this.passesChildren(member))) {
      this.drawing.repack();
      return;
    }
    this.drawing.changed();
    this.clearRoom(member);
    member.run.data.set(member.records.subarray(0, member.count * this.kind.floats), member.offset * this.kind.floats);
    member.run.buffer.update();
  }

  /** Packs the runs again now, rather than before the next drawing. */
  pack(): void {
    this.runs.pack();
  }

  /** A run is told by its members and the room each has in it: a member that outgrew its room needs a new run. */
  key(members: readonly PartMember[]): string {
    return members.map((m) => `${m.id}:${m.run && m.count <= m.capacity ? m.capacity : room(m.count)}`).join(' ');
  }

  /** A run of instanced quads with room for each member's parts. */
  make(members: readonly PartMember[], key: string): RecordRun {
    const floats = this.kind.floats;
    let parts = 0;
    for (const m of members) parts += room(m.count);
    const data = new Float32Array(parts * floats);
    const buffer = new Buffer({ data, usage: BufferUsage.VERTEX | BufferUsage.COPY_DST });
    const attributes: Record<string, Attribute> = { aCorner: { buffer: this.corners, format: 'float32x2' } };
    for (const [name, [offset, size]] of Object.entries(this.kind.attributes)) {
      const format = (size === 1 ? 'float32' : `float32x${size}`) as VertexFormat;
      attributes[name] = { buffer, format, stride: floats * 4, offset: offset * 4, instance: true };
    }
    const geometry = new Geometry({ attributes, indexBuffer: quadIndices, instanceCount: parts });
    const mesh = new Mesh({ geometry, shader: this.shader });
    mesh.label = this.kind.name;
    let at = 0;
    for (const m of members) {
      m.offset = at;
      m.capacity = room(m.count);
      data.set(m.records.subarray(0, m.count * floats), at * floats);
      at += m.capacity;
    }
    return {
      mesh,
      buffer,
      data,
      key,
      destroy: () => {
        mesh.destroy();
        geometry.destroy();
        buffer.destroy();
      },
    };
  }

  /** Whether the member's run is drawn after a child of the layer that comes after the member's own. */
  private passesChildren(member: PartMember): boolean {
    const host = this.drawing.host;
    const mesh = member.run?.mesh;
    if (!mesh || member.top.parent !== host) return false;
    const children = host.children;
    for (let i = host.getChildIndex(member.top) + 1; i < children.length && children[i] !== mesh; i += 1) {
      if (!isPartMesh(this.drawing, children[i]!)) return true;
    }
    return false;
  }

  /** Zeroes a member's room in its run: a part of no path draws nothing. */
  private clearRoom(member: PartMember): void {
    const floats = this.kind.floats;
    member.run?.data.fill(0, member.offset * floats, (member.offset + member.capacity) * floats);
    member.run?.buffer.update();
  }

  destroy(): void {
    this.runs.destroy();
    this.shader.destroy();
    this.paths.destroy();
    this.corners.destroy();
  }
}

/**
 * Where parts that ride a path may reach: round each stretch between two
 * samples, every point within the larger radius and `margin` of it; a point
 * between them, with its radius between theirs, reaches no further.
 */
function pathPieces(samples: readonly BodySample[], margin: number, out: PartBox[]): void {
  const first = samples[0];
  if (!first) return;
  const around = (a: BodySample, b: BodySample) => out.push(grownRound(pointsBox([a.x, a.y, b.x, b.y]), Math.max(a.radius, b.radius) + margin));
  if (samples.length === 1) around(first, first);
  for (let i = 0; i + 1 < samples.length; i += 1) around(samples[i]!, samples[i + 1]!);
}

/** How far a shader's distance along a path may stray from the script's, px: both round in 32-bit floats. */
const stretchSlackPx = 0.01;

/**
 * The stretch of a path a part that rides it between distances `from` and
 * `to` (px, as the samples measure them) is placed on, as the shaders find
 * it (pathSampleAt): the region round the samples that bound the stretch and
 * the largest radius among them. A distance before the first sample or past
 * the last is held at it; a point between two samples, its radius and its
 * renormalised normal blended from theirs, lies in the region, and a point
 * within `lane` (-1 to 1) of its radius along its normal lies within
 * |lane| x `radius` of the region.
 */
export function pathStretch(samples: readonly BodySample[], from: number, to: number): { box: PartBox; radius: number } {
  const n = samples.length;
  // The last sample at or before `from` and the first at or after `to`, with some slack.
  let lo = 0;
  for (let hi = n - 1; lo < hi;) {
    const mid = (lo + hi + 1) >> 1;
    if (samples[mid]!.distance <= from - stretchSlackPx) lo = mid;
    else hi = mid - 1;
  }
  let hi = n - 1;
  for (let a = lo; a < hi;) {
    const mid = (a + hi) >> 1;
    if (samples[mid]!.distance >= to + stretchSlackPx) hi = mid;
    else a = mid + 1;
  }
  const box = emptyBox();
  let radius = 0;
  for (let i = lo; i <= hi && i < n; i += 1) {
    const s = samples[i]!;
    addPoint(box, s.x, s.y);
    radius = Math.max(radius, s.radius);
  }
  return { box, radius };
}

/** Where every part record holds its stroke's time base and motion flag (partVertexGlsl's aClock), floats. */
const baseAt = 2;
const motionAt = 3;

/** The batch of `kind` in a drawing layer, made the first time. */
export function pathPartBatch(layer: DrawingLayer, kind: PathPartKind): PathPartBatch {
  return layer.batch(`path parts: ${kind.name}`, () => new PathPartBatch(layer, kind));
}

/**
 * One view's parts in its layer's batch: its path in the batch's texture, its
 * part records and its time base, t0 = world time - elapsed stroke time,
 * rewritten only when it moves (a pause, or a live stroke in one).
 */
export class StrokeParts {
  private batch: PathPartBatch | undefined;
  private range: PathRange | undefined;
  private member: PartMember | undefined;
  private base = NaN;
  private motion = -1;
  private records = new Float32Array(0);
  /** The layout the records were last written for. */
  private writtenFor: object | undefined;

  /**
   * `margin`: how far the parts that ride the path may reach past the water
   * round it, px: every such part stays within a sample's radius and
   * `margin` of a point of the path between two samples (or of the one
   * sample), where it starts or wherever it travels to. A part that keeps to
   * a place of its own says where it reaches when written.
   */
  constructor(
    private readonly kind: PathPartKind,
    private readonly margin: number,
  ) {}

  /**
   * Joins the batch of the layer the container is drawn in, or leaves it when
   * the container hangs from nothing or lies under a filter or mask; answers
   * whether the batch draws the parts. A view that has just joined must write its parts.
   */
  attach(container: Container): boolean {
    const layer = DrawingLayer.of(container);
    if (!layer || !plainPath(container, layer.host, true)) {
      this.detach();
      return false;
    }
    const host = layer.host;
    const batch = pathPartBatch(layer, this.kind);
    if (batch !== this.batch) {
      this.detach();
      this.batch = batch;
    }
    const top = topOf(container, host);
    if (this.member && this.member.top !== top) {
      this.member.top = top;
      batch.leave(this.member);
      batch.join(this.member);
    }
    return true;
  }

  /** Whether the parts have yet to be written since joining. */
  get unwritten(): boolean {
    return this.batch !== undefined && this.member === undefined;
  }

  /**
   * Writes the stroke's samples and then its `count` part records, which
   * `fill` makes with `part` (kind, index and two values of the part's own),
   * each record answered as its first float in `records` for the floats that
   * follow the common ones. Every record shares the path, the time base, the
   * motion, `phase` and `speed`. A part given `reach` (px, the layer's) keeps
   * within it for all time, rather than within `margin` of the path.
   * `partsBox`: where the parts that ride the path may reach, px, for a kind
   * that knows it closer than the samples' half-widths and the margin.
   */
  write(
    container: Container,
    samples: readonly BodySample[],
    count: number,
    phase: number,
    speed: number,
    fill: (part: (kind: number, index: number, a?: number, b?: number, reach?: PartBox) => number, records: Float32Array) => void,
    partsBox?: PartBox,
  ): void {
    const batch = this.batch;
    if (!batch) return;
    const range = batch.paths.write(samples, this.range);
    this.range = range;
    const floats = this.kind.floats;
    if (this.records.length < count * floats) this.records = new Float32Array(room(count) * floats);
    const records = this.records;
    records.fill(0);
    let written = 0;
    let riders = 0;
    const pieces: PartBox[] = [];
    const part = (kind: number, index: number, a = 0, b = 0, reach?: PartBox) => {
      const o = written * floats;
      written += 1;
      if (reach) pieces.push({ ...reach });
      else riders += 1;
      records.set([range.start, samples.length, this.base, this.motion, phase, speed, kind, index, a, b], o);
      return o;
    };
    fill(part, records);
    if (riders > 0) {
      const along: PartBox[] = [];
      pathPieces(samples, this.margin, along);
      // The riders keep both within the box their kind knows and near the path: within each piece of it.
      for (const p of along) {
        const cut = partsBox
          ? {
              ...p,
              left: Math.max(p.left, partsBox.left),
              top: Math.max(p.top, partsBox.top),
              right: Math.min(p.right, partsBox.right),
              bottom: Math.min(p.bottom, partsBox.bottom),
            }
          : p;
        if (cut.left <= cut.right && cut.top <= cut.bottom) pieces.push(cut);
      }
    }
    const box = emptyBox();
    for (const p of pieces) unionBox(box, p);
    const boxes = coverBoxes(pieces);
    const member = this.member;
    if (!member) {
      const host = batch.layer.host;
      this.member = { id: batch.layer.nextId(), records, count: written, top: topOf(container, host), box, boxes, run: undefined, offset: 0, capacity: 0 };
      batch.join(this.member);
      return;
    }
    const spread = box.left < member.box.left || box.top < member.box.top || box.right > member.box.right || box.bottom > member.box.bottom;
    member.records = records;
    member.count = written;
    member.box = box;
    member.boxes = boxes;
    batch.written(member, spread);
  }

  /** Sets the batch's time and this stroke's base and motion from an update's clocks. */
  clock(worldTime: number, elapsedMs: number, reducedMotion: boolean): void {
    const batch = this.batch;
    if (!batch) return;
    batch.time = worldTime;
    const base = worldTime - elapsedMs / 1000;
    const motion = reducedMotion ? 0 : 1;
    if (Math.abs(base - this.base) <= 1e-3 && motion === this.motion) return;
    this.base = base;
    this.motion = motion;
    const member = this.member;
    if (!member) return;
    const floats = this.kind.floats;
    for (let i = 0; i < member.count; i += 1) {
      member.records[i * floats + baseAt] = base;
      member.records[i * floats + motionAt] = motion;
    }
    batch.written(member);
  }

  /**
   * After the view's update, while joined: the clocks, and the records
   * written again by `write` when the layout is not the one they were written
   * for or the view has just joined.
   */
  follow(layout: object, worldTime: number, elapsedMs: number, reducedMotion: boolean, write: () => void): void {
    this.clock(worldTime, elapsedMs, reducedMotion);
    if (this.writtenFor === layout && !this.unwritten) return;
    this.writtenFor = layout;
    write();
  }

  /** Whether the batch draws the parts. */
  get joined(): boolean {
    return this.batch !== undefined;
  }

  /**
   * Whether the parts move on with no update: written into the batch of a
   * layer whose clock the canvas runs, and nothing come over the view since.
   */
  runsAlone(container: Container): boolean {
    const layer = this.batch?.layer;
    return this.member !== undefined && layer !== undefined && layer.clock !== undefined && DrawingLayer.of(container) === layer && plainPath(container, layer.host, true);
  }

  detach(): void {
    const batch = this.batch;
    if (!batch) return;
    if (this.member) batch.leave(this.member);
    if (this.range) batch.paths.release(this.range);
    this.member = undefined;
    this.range = undefined;
    this.batch = undefined;
    this.writtenFor = undefined;
  }
}
