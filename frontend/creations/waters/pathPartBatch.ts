import { Buffer, BufferUsage, Container, Geometry, GlProgram, Mesh, Shader, UniformGroup, type Attribute, type VertexFormat } from 'pixi.js';
import type { BodySample } from './bodySampleAt';
import { PathTexture, type PathRange } from './pathTexture';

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

/** One stroke's parts in a batch: a block of part records it rewrites when its layout changes. */
export interface PartBlock {
  start: number;
  count: number;
  capacity: number;
}

const cornerData = new Float32Array([0, 0, 1, 0, 1, 1, 0, 1]);
const quadIndices = new Uint32Array([0, 1, 2, 0, 2, 3]);
/** Parts a batch first holds room for. */
const firstCapacity = 256;

/**
 * Every part of one kind of every stroke on one layer, drawn in one call: a
 * quad per part whose shader places and shades it from the part's record, the
 * stroke's path in the shared path texture and the batch's time. A settled
 * stroke costs no script a frame; a stroke writes its block only when its
 * layout changes.
 */
export class PathPartBatch {
  readonly paths = new PathTexture();
  readonly mesh: Mesh<Geometry, Shader>;
  private readonly clock = new UniformGroup({ uTime: { value: 0, type: 'f32' } });
  private data: Float32Array;
  private readonly buffer: Buffer;
  private readonly blocks: PartBlock[] = [];
  private used = 0;

  constructor(private readonly kind: PathPartKind) {
    this.data = new Float32Array(firstCapacity * kind.floats);
    this.buffer = new Buffer({ data: this.data, usage: BufferUsage.VERTEX | BufferUsage.COPY_DST });
    const stride = kind.floats * 4;
    const attributes: Record<string, Attribute> = {
      aCorner: { buffer: new Buffer({ data: cornerData, usage: BufferUsage.VERTEX }), format: 'float32x2' },
    };
    for (const [name, [offset, size]] of Object.entries(kind.attributes)) {
      attributes[name] = {
        buffer: this.buffer,
        format: (size === 1 ? 'float32' : `float32x${size}`) as VertexFormat,
        stride,
        offset: offset * 4,
        instance: true,
      };
    }
    const geometry = new Geometry({ attributes, indexBuffer: quadIndices, instanceCount: 0 });
    const shader = new Shader({
      glProgram: GlProgram.from({ name: kind.name, vertex: kind.vertex, fragment: kind.fragment }),
      resources: { clock: this.clock, uPath: this.paths.source },
    });
    this.mesh = new Mesh({ geometry, shader });
    this.mesh.label = kind.name;
    this.mesh.visible = false;
  }

  /** The batch's time, s: the world time every stroke's base is measured on. */
  set time(seconds: number) {
    if (this.clock.uniforms.uTime !== seconds) this.clock.uniforms.uTime = seconds;
  }

  get time(): number {
    return this.clock.uniforms.uTime as number;
  }

  /** Writes a stroke's part records (`count` of them, `kind.floats` each) into its block, making or moving the block as needed. */
  write(block: PartBlock | undefined, records: Float32Array, count: number): PartBlock {
    const floats = this.kind.floats;
    let target = block;
    if (!target || target.capacity < count) {
      if (target) this.remove(target);
      target = this.append(Math.max(count, 8));
    }
    this.data.set(records.subarray(0, count * floats), target.start * floats);
    this.data.fill(0, (target.start + count) * floats, (target.start + target.capacity) * floats);
    target.count = count;
    this.changed();
    return target;
  }

  /** Rewrites one float of every record in a block (e.g. the stroke's time base). */
  setEach(block: PartBlock, offset: number, value: number): void {
    const floats = this.kind.floats;
    for (let i = 0; i < block.count; i += 1) this.data[(block.start + i) * floats + offset] = value;
    this.changed();
  }

  /** Takes a stroke's block out; the blocks after it close the gap. */
  remove(block: PartBlock): void {
    const index = this.blocks.indexOf(block);
    if (index < 0) return;
    const floats = this.kind.floats;
    this.blocks.splice(index, 1);
    this.data.copyWithin(block.start * floats, (block.start + block.capacity) * floats, this.used * floats);
    for (let i = index; i < this.blocks.length; i += 1) this.blocks[i]!.start -= block.capacity;
    this.used -= block.capacity;
    this.data.fill(0, this.used * floats);
    block.capacity = 0;
    block.count = 0;
    this.changed();
  }

  /** Parts the batch draws, empty room included. */
  get parts(): number {
    return this.used;
  }

  private append(capacity: number): PartBlock {
    const floats = this.kind.floats;
    if ((this.used + capacity) * floats > this.data.length) {
      let size = this.data.length / floats;
      while (size < this.used + capacity) size *= 2;
      const data = new Float32Array(size * floats);
      data.set(this.data);
      this.data = data;
      this.buffer.data = data;
    }
    const block = { start: this.used, count: 0, capacity };
    this.used += capacity;
    this.blocks.push(block);
    return block;
  }

  private changed(): void {
    this.buffer.update();
    this.mesh.geometry.instanceCount = this.used;
    this.mesh.visible = this.used > 0;
  }

  destroy(): void {
    const shader = this.mesh.shader;
    this.mesh.destroy();
    shader?.destroy();
    this.paths.destroy();
    this.buffer.destroy();
  }
}

/** The render group a view's container is drawn in, or the root it hangs from; none while it hangs from nothing. */
export function partHost(node: Container): Container | undefined {
  let n = node.parent;
  if (!n) return undefined;
  while (n.parent && !n.isRenderGroup) n = n.parent;
  return n;
}

/** Where every part record holds its stroke's time base and motion flag (partVertexGlsl's aClock), floats. */
const baseAt = 2;
const motionAt = 3;

const batches = new WeakMap<Container, Map<string, PathPartBatch>>();

/** The batch of `kind` on a host, made the first time; it draws over every view of the host. */
export function pathPartBatch(host: Container, kind: PathPartKind): PathPartBatch {
  let byKind = batches.get(host);
  if (!byKind) {
    byKind = new Map();
    batches.set(host, byKind);
  }
  let batch = byKind.get(kind.name);
  if (!batch) {
    batch = new PathPartBatch(kind);
    byKind.set(kind.name, batch);
    const made = batch;
    host.once('destroyed', () => made.destroy());
  }
  return batch;
}

/** Keeps the host's batches over its views: a view added later would otherwise draw over them. */
export function keepBatchesOnTop(host: Container): void {
  const byKind = batches.get(host);
  if (!byKind) return;
  const count = host.children.length;
  let k = byKind.size;
  for (const batch of byKind.values()) {
    k -= 1;
    if (host.children[count - 1 - k] !== batch.mesh) host.addChild(batch.mesh);
  }
}

/** Whether a node between `node` (included) and `host` (left out) carries a filter or a mask: its parts must then be drawn with it. */
function underEffect(node: Container, host: Container): boolean {
  for (let n: Container | null = node; n && n !== host; n = n.parent) {
    if ((n.filters && n.filters.length > 0) || n.mask) return true;
  }
  return false;
}

/**
 * One view's parts in its layer's batch: its path in the batch's texture, its
 * block of part records and its time base, t0 = world time - elapsed stroke
 * time, rewritten only when it moves (a pause, or a live stroke in one).
 */
export class StrokeParts {
  private batch: PathPartBatch | undefined;
  private range: PathRange | undefined;
  private block: PartBlock | undefined;
  private base = NaN;
  private motion = -1;
  private records = new Float32Array(0);

  constructor(private readonly kind: PathPartKind) {}

  /**
   * Joins the batch of the layer the container is drawn in, or leaves it when
   * the container hangs from nothing or lies under a filter or mask; answers
   * whether the batch draws the parts. A view that has just joined must write its parts.
   */
  attach(container: Container): boolean {
    const host = partHost(container);
    if (!host || underEffect(container, host)) {
      this.detach();
      return false;
    }
    const batch = pathPartBatch(host, this.kind);
    if (batch !== this.batch) {
      this.detach();
      this.batch = batch;
    }
    keepBatchesOnTop(host);
    return true;
  }

  /** Whether the parts have yet to be written since joining. */
  get unwritten(): boolean {
    return this.batch !== undefined && this.block === undefined;
  }

  /**
   * Writes the stroke's samples and then its `count` part records, which
   * `fill` makes with `part` (kind, index and two values of the part's own),
   * each record answered as its first float in `records` for the floats that
   * follow the common ones. Every record shares the path, the time base, the
   * motion, `phase` and `speed`.
   */
  write(
    samples: readonly BodySample[],
    count: number,
    phase: number,
    speed: number,
    fill: (part: (kind: number, index: number, a?: number, b?: number) => number, records: Float32Array) => void,
  ): void {
    const batch = this.batch;
    if (!batch) return;
    const range = batch.paths.write(samples, this.range);
    this.range = range;
    const floats = this.kind.floats;
    if (this.records.length < count * floats) this.records = new Float32Array(count * floats);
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
    this.block = batch.write(this.block, records, written);
  }

  /** Sets the batch's time and this stroke's base and motion from an update's clocks. */
  clock(worldTime: number, elapsedMs: number, reducedMotion: boolean): void {
    const batch = this.batch;
    if (!batch) return;
    batch.time = worldTime;
    const base = worldTime - elapsedMs / 1000;
    const motion = reducedMotion ? 0 : 1;
    if (!(Math.abs(base - this.base) <= 1e-3)) {
      this.base = base;
      if (this.block) batch.setEach(this.block, baseAt, base);
    }
    if (motion !== this.motion) {
      this.motion = motion;
      if (this.block) batch.setEach(this.block, motionAt, motion);
    }
  }

  /** Whether the batch draws the parts. */
  get joined(): boolean {
    return this.batch !== undefined;
  }

  detach(): void {
    const batch = this.batch;
    if (!batch) return;
    if (this.block) batch.remove(this.block);
    if (this.range) batch.paths.release(this.range);
    this.block = undefined;
    this.range = undefined;
    this.batch = undefined;
  }
}
