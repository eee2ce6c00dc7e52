import { Buffer, BufferUsage, Container, Geometry, GlProgram, Mesh, Rectangle, Shader, UniformGroup, type Attribute, type VertexFormat } from 'pixi.js';
import type { BodySample } from './bodySampleAt';
import { PathTexture, type PathRange } from './pathTexture';
import { layerClock } from '../contract/layerClock';
import { layerOf, plainPath, topOf } from '../contract/layerPath';
import { emptyBox, type PartBox } from '../contract/partVertices';
import { drawnChildren, layerReaches, markPartMesh, meetsAny } from '../contract/partReach';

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

/** A box in the layer's px. */

/** One stroke's parts in a batch: its records, the child of the layer that holds its view, and where its parts may reach. */
export interface PartMember {
  records: Float32Array;
  count: number;
  top: Container;
  box: PartBox;
  /** Where it lies in its run: first part and the room it has; none until the batch is packed. */
  run: Run | undefined;
  offset: number;
  capacity: number;
}

/** One draw call: the parts of consecutive strokes that no later stroke between them overlaps. */
interface Run {
  readonly mesh: Mesh<Geometry, Shader>;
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
 * shared path texture and the batch's time. The parts are drawn in runs, one
 * call each, placed above the strokes they belong to: where a later child of
 * the layer overlaps the parts gathered so far, the run ends before it, so
 * overlapping strokes keep the order they were painted in. A settled stroke
 * costs no script a frame; a stroke writes its records only when its layout
 * changes, and the runs are packed again only when strokes come, go or
 * outgrow their room. The time is the layer's clock where the canvas runs one.
 */
export class PathPartBatch {
  readonly paths = new PathTexture();
  private readonly clock = new UniformGroup({ uTime: { value: 0, type: 'f32' } });
  private readonly shader: Shader;
  private readonly corners = new Buffer({ data: cornerData, usage: BufferUsage.VERTEX });
  /** Packs the runs before the layer is drawn, when something changed. */
  private readonly anchor = new Container();
  private readonly members = new Set<PartMember>();
  private runs: Run[] = [];
  private dirty = false;

  constructor(
    private readonly host: Container,
    private readonly kind: PathPartKind,
  ) {
    this.shader = new Shader({
      glProgram: GlProgram.from({ name: kind.name, vertex: kind.vertex, fragment: kind.fragment }),
      resources: { clock: this.clock, uPath: this.paths.source },
    });
    this.anchor.label = `${kind.name} packing`;
    this.anchor.onRender = () => {
      // Where the canvas runs the layer's clock, settled strokes need not set the time.
      const clock = layerClock(host);
      if (clock !== undefined) this.time = clock;
      this.pack();
    };
    host.addChild(this.anchor);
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
    return this.runs.map((r) => r.mesh);
  }

  /** Parts the batch holds. */
  get parts(): number {
    let parts = 0;
    for (const m of this.members) parts += m.count;
    return parts;
  }

  join(member: PartMember): void {
    this.members.add(member);
    layerReaches(this.host).add(member);
    this.dirty = true;
  }

  leave(member: PartMember): void {
    if (!this.members.delete(member)) return;
    layerReaches(this.host).delete(member);
    if (member.run) this.clearRoom(member);
    member.run = undefined;
    this.dirty = true;
  }

  /** The member's records changed: written into its run when they fit, else packed again. */
  written(member: PartMember): void {
    if (!member.run || member.count > member.capacity) {
      this.dirty = true;
      return;
    }
    this.clearRoom(member);
    member.run.data.set(member.records.subarray(0, member.count * this.kind.floats), member.offset * this.kind.floats);
    member.run.buffer.update();
  }

  /** Packs the runs again now, rather than before the next drawing. */
  pack(): void {
    if (!this.dirty) return;
    this.dirty = false;
    for (const run of this.runs) this.drop(run);
    this.runs = [];
    const host = this.host;
    if (host.destroyed || this.members.size === 0) return;
    const byTop = new Map<Container, PartMember[]>();
    for (const m of this.members) {
      m.run = undefined;
      if (m.top.parent !== host) continue;
      const list = byTop.get(m.top) ?? [];
      list.push(m);
      byTop.set(m.top, list);
    }
    let open: PartMember[] = [];
    let box = emptyBox();
    const close = (before: Container | undefined) => {
      if (open.length > 0) this.runs.push(this.run(open, box, before));
      open = [];
      box = emptyBox();
    };
    for (const { child, boxes } of drawnChildren(host, this.anchor)) {
      // Each member's own box, not their union: strokes spread over the world would cover it all.
      if (open.length > 0 && open.some((m) => meetsAny(m.box, boxes))) close(child);
      for (const m of byTop.get(child) ?? []) {
        open.push(m);
        box = { left: Math.min(box.left, m.box.left), top: Math.min(box.top, m.box.top), right: Math.max(box.right, m.box.right), bottom: Math.max(box.bottom, m.box.bottom) };
      }
    }
    close(undefined);
  }

  private run(members: readonly PartMember[], box: PartBox, before: Container | undefined): Run {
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
    const mesh = new Mesh({ geometry: new Geometry({ attributes, indexBuffer: quadIndices, instanceCount: parts }), shader: this.shader });
    mesh.label = this.kind.name;
    markPartMesh(mesh);
    // The parts are placed by the shader, so the mesh cannot measure itself.
    mesh.boundsArea = new Rectangle(box.left, box.top, Math.max(0, box.right - box.left), Math.max(0, box.bottom - box.top));
    const run: Run = { mesh, buffer, data };
    let at = 0;
    for (const m of members) {
      m.run = run;
      m.offset = at;
      m.capacity = room(m.count);
      data.set(m.records.subarray(0, m.count * floats), at * floats);
      at += m.capacity;
    }
    const host = this.host;
    host.addChildAt(mesh, before ? host.getChildIndex(before) : host.children.length);
    return run;
  }

  /** Zeroes a member's room in its run: a part of no path draws nothing. */
  private clearRoom(member: PartMember): void {
    const floats = this.kind.floats;
    member.run?.data.fill(0, member.offset * floats, (member.offset + member.capacity) * floats);
    member.run?.buffer.update();
  }

  private drop(run: Run): void {
    const geometry = run.mesh.geometry;
    run.mesh.destroy();
    geometry.destroy();
    run.buffer.destroy();
  }

  destroy(): void {
    for (const run of this.runs) this.drop(run);
    this.runs = [];
    this.anchor.destroy();
    this.shader.destroy();
    this.paths.destroy();
    this.corners.destroy();
  }
}

/** Where every part record holds its stroke's time base and motion flag (partVertexGlsl's aClock), floats. */
const baseAt = 2;
const motionAt = 3;

const batches = new WeakMap<Container, Map<string, PathPartBatch>>();

/** The batch of `kind` on a host, made the first time. */
export function pathPartBatch(host: Container, kind: PathPartKind): PathPartBatch {
  let byKind = batches.get(host);
  if (!byKind) {
    byKind = new Map();
    batches.set(host, byKind);
  }
  let batch = byKind.get(kind.name);
  if (!batch) {
    batch = new PathPartBatch(host, kind);
    byKind.set(kind.name, batch);
    const made = batch;
    host.once('destroyed', () => made.destroy());
  }
  return batch;
}

/**
 * One view's parts in its layer's batch: its path in the batch's texture, its
 * part records and its time base, t0 = world time - elapsed stroke time,
 * rewritten only when it moves (a pause, or a live stroke in one).
 */
export class StrokeParts {
  private batch: PathPartBatch | undefined;
  /** The layer the batch draws in. */
  private host: Container | undefined;
  private range: PathRange | undefined;
  private member: PartMember | undefined;
  private base = NaN;
  private motion = -1;
  private records = new Float32Array(0);
  /** The layout the records were last written for. */
  private writtenFor: object | undefined;

  /** `margin`: how far the parts may reach past the body's samples, px. */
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
    const host = layerOf(container);
    if (!host || !plainPath(container, host, true)) {
      this.detach();
      return false;
    }
    const batch = pathPartBatch(host, this.kind);
    if (batch !== this.batch) {
      this.detach();
      this.batch = batch;
      this.host = host;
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
   * motion, `phase` and `speed`. `partsBox`: where the parts may reach, px,
   * for a kind that knows it closer than the samples' half-widths and the margin.
   */
  write(
    container: Container,
    samples: readonly BodySample[],
    count: number,
    phase: number,
    speed: number,
    fill: (part: (kind: number, index: number, a?: number, b?: number) => number, records: Float32Array) => void,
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
    const part = (kind: number, index: number, a = 0, b = 0) => {
      const o = written * floats;
      written += 1;
      records.set([range.start, samples.length, this.base, this.motion, phase, speed, kind, index, a, b], o);
      return o;
    };
    fill(part, records);
    const box = partsBox ?? emptyBox();
    if (!partsBox) for (const s of samples) {
      const reach = s.radius + this.margin;
      box.left = Math.min(box.left, s.x - reach);
      box.top = Math.min(box.top, s.y - reach);
      box.right = Math.max(box.right, s.x + reach);
      box.bottom = Math.max(box.bottom, s.y + reach);
    }
    const member = this.member;
    if (!member) {
      const host = layerOf(container)!;
      this.member = { records, count: written, top: topOf(container, host), box, run: undefined, offset: 0, capacity: 0 };
      batch.join(this.member);
      return;
    }
    member.records = records;
    member.count = written;
    member.box = box;
    batch.written(member);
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
    const host = this.host;
    return this.member !== undefined && host !== undefined && layerClock(host) !== undefined && plainPath(container, host, true);
  }

  detach(): void {
    const batch = this.batch;
    if (!batch) return;
    if (this.member) batch.leave(this.member);
    if (this.range) batch.paths.release(this.range);
    this.member = undefined;
    this.range = undefined;
    this.batch = undefined;
    this.host = undefined;
    this.writtenFor = undefined;
  }
}
