import { Buffer, BufferUsage, Container, Geometry, GlProgram, Mesh, Rectangle, Shader, UniformGroup } from 'pixi.js';
import type { MovingPart } from './movingPart';
import fragment from './movingParts.frag?raw';
import vertex from './movingParts.vert?raw';
import { emptyBox, unionBox } from './partBox';
import { partAttributes, partFloats, partVertices, setPartsStart, type PartVertices } from './partVertices';
import { DrawingLayer } from './DrawingLayer';
import { plainPath, topOf } from './layerPath';
import { drawnChildren, layerFringe, markPartMesh, meetsChild } from './partReach';

/** How far apart two clocks may run before a stroke's start is written again, s. */
const clockSlackS = 0.002;

interface Segment {
  readonly mesh: Mesh<Geometry, Shader>;
  readonly buffer: Buffer;
  /** Its members' ids, in order. */
  readonly key: string;
}

/** The rectangle round the reach of all the handles' parts. */
function boundsOf(members: readonly MovingPartsHandle[]): Rectangle {
  const box = emptyBox();
  for (const h of members) unionBox(box, h.data.box);
  return new Rectangle(box.left, box.top, Math.max(0, box.right - box.left), Math.max(0, box.bottom - box.top));
}

/** One view's parts in a layer. */
export class MovingPartsHandle {
  /** Tells the handles of a layer apart, for the segments to know their members. */
  readonly id: number;
  /** Batch time at which the stroke's animation time was 0, s. */
  t0: number;
  segment: Segment | undefined;
  /** Where this view's vertices start in its segment, floats. */
  offset = 0;
  left = false;

  constructor(
    readonly layer: PartLayer,
    readonly container: Container,
    readonly top: Container,
    readonly data: PartVertices,
    t0: number,
  ) {
    this.id = layer.drawing.nextId();
    this.t0 = t0;
  }

  /** Where the parts may reach, in the layer's px. */
  get box() {
    return this.data.box;
  }

  /** Boxes that cover where the parts may reach more closely. */
  get boxes() {
    return this.data.boxes;
  }

  /**
   * Once a frame with the stroke's animation time a (s). False when the view
   * has come under a filter, a mask or a transform since it joined, or was
   * moved to another layer: it must leave and draw its parts itself.
   */
  tick(a: number): boolean {
    if (this.left || !this.inLayer()) return false;
    this.layer.tick(this, a);
    return true;
  }

  /**
   * Whether the parts move on with no tick: still in the batch, which the
   * canvas runs on its layer's clock, and nothing come over the view since.
   */
  runsAlone(): boolean {
    return !this.left && this.layer.drawing.clock !== undefined && this.inLayer();
  }

  /** Whether the view still hangs in the batch's layer, its drawing reaching it untouched. */
  private inLayer(): boolean {
    return DrawingLayer.of(this.container) === this.layer.drawing && plainPath(this.container, this.layer.host);
  }

  /** Takes the parts out of the layer's batch. */
  leave(): void {
    if (this.left) return;
    this.left = true;
    this.layer.remove(this);
  }

  /** Writes a new start time into this view's vertices. */
  restart(t0: number): void {
    this.t0 = t0;
    setPartsStart(this.data.vertices, t0);
    const s = this.segment;
    if (!s) return;
    (s.buffer.data as Float32Array).set(this.data.vertices, this.offset);
    s.buffer.update();
  }
}

/**
 * The moving parts of every settled view in one layer, drawn by one shader
 * from one time uniform: a view that joins costs no script per frame beyond
 * its tick, and its parts draw in one call with everyone else's. The time is
 * the layer's clock where the canvas runs one, so that views need not tick;
 * else the first view that ticks in a frame sets it. The parts
 * draw above the bodies of the views they belong to; where a later child of
 * the layer overlaps an earlier view's parts, the batch is split there, so
 * the order of overlapping strokes stays as painted.
 */
export class PartLayer {
  /** Runs once per render of the layer, before its drawing is packed. */
  private readonly anchor = new Container();
  private readonly uniforms = new UniformGroup({ uTime: { value: 0, type: 'f32' } });
  private readonly shader = new Shader({
    glProgram: GlProgram.from({ vertex, fragment, name: 'moving-parts' }),
    resources: { partUniforms: this.uniforms },
  });
  private readonly members = new Set<MovingPartsHandle>();
  private segments: Segment[] = [];
  private dirty = false;
  /** The fringe the segments were packed for, px: a zoom out widens it and packs them again. */
  private packedFringe = 0;
  private frame = 0;
  private timedFrame = -1;
  /** The batch clock, s. */
  private time = 0;

  readonly host: Container;

  constructor(readonly drawing: DrawingLayer) {
    const host = drawing.host;
    this.host = host;
    this.anchor.onRender = () => this.prepareFrame();
    host.addChild(this.anchor);
    // It draws nothing: packing looks past it as it does past the segments.
    markPartMesh(drawing, this.anchor);
  }

  /** Packs the segments again before the layer is next drawn. */
  repack(): void {
    this.dirty = true;
  }

  /** The parts layer of the drawing layer above `container`, made on first use. */
  static of(container: Container): PartLayer | undefined {
    const drawing = DrawingLayer.of(container);
    return drawing && PartLayer.in(drawing);
  }

  /** The parts layer of a drawing layer, made on first use. */
  static in(drawing: DrawingLayer): PartLayer {
    return drawing.batch('moving parts', () => new PartLayer(drawing));
  }

  /** The meshes that draw the parts, one draw call each, in drawing order. */
  get meshes(): readonly Mesh<Geometry, Shader>[] {
    return this.segments.map((s) => s.mesh);
  }

  /** The batch clock, s. */
  get clock(): number {
    return this.time;
  }

  join(container: Container, parts: readonly MovingPart[], a: number): MovingPartsHandle {
    this.followClock();
    const t0 = this.timedFrame === this.frame || this.members.size > 0 ? this.time - a : 0;
    if (this.members.size === 0 && this.timedFrame !== this.frame) {
      this.time = a;
      this.timedFrame = this.frame;
    }
    const handle = new MovingPartsHandle(this, container, topOf(container, this.host), partVertices(parts, t0, this.drawing.shapes), t0);
    this.members.add(handle);
    this.drawing.reaches.add(handle);
    this.drawing.repack();
    return handle;
  }

  tick(handle: MovingPartsHandle, a: number): void {
    this.followClock();
    if (this.timedFrame !== this.frame) {
      this.timedFrame = this.frame;
      this.time = handle.t0 + a;
      this.uniforms.uniforms.uTime = this.time;
      return;
    }
    if (Math.abs(this.time - handle.t0 - a) > clockSlackS) handle.restart(this.time - a);
  }

  remove(handle: MovingPartsHandle): void {
    if (!this.members.delete(handle)) return;
    this.drawing.reaches.delete(handle);
    this.drawing.repack();
  }

  /** Frees every mesh and the shader; the handles left draw nothing. */
  destroy(): void {
    for (const h of this.members) {
      h.left = true;
      h.segment = undefined;
    }
    this.members.clear();
    for (const s of this.segments) this.drop(s);
    this.segments = [];
    this.anchor.destroy();
    this.shader.destroy();
  }

  /** Takes the time from the layer's clock, when the canvas runs one. */
  private followClock(): void {
    const clock = this.drawing.clock;
    if (clock === undefined) return;
    this.time = clock;
    this.timedFrame = this.frame;
  }

  /** Before each render of the layer: the frame's time, and the segments packed again when members came or went. */
  prepareFrame(): void {
    this.frame += 1;
    this.followClock();
    this.uniforms.uniforms.uTime = this.time;
    if (!this.dirty && this.members.size > 0 && layerFringe(this.host) > this.packedFringe * 1.001) this.dirty = true;
    if (this.dirty) this.rebuild();
  }

  private drop(s: Segment): void {
    const geometry = s.mesh.geometry;
    s.mesh.destroy();
    geometry.destroy();
    s.buffer.destroy();
  }

  /**
   * Packs the members' parts into segments, split where a later child or its
   * parts overlap parts before it. A segment of the very members it held
   * before is kept and only moved to its place, so that a member joining or
   * leaving copies only the vertices of the segments it changes.
   */
  private rebuild(): void {
    this.dirty = false;
    const host = this.host;
    const old = new Map(this.segments.map((s) => [s.key, s]));
    this.segments = [];
    if (!host.destroyed && this.members.size > 0) {
      const byTop = new Map<Container, MovingPartsHandle[]>();
      for (const h of this.members) {
        h.segment = undefined;
        if (h.top.parent !== host) continue;
        const list = byTop.get(h.top) ?? [];
        list.push(h);
        byTop.set(h.top, list);
      }
      let open: MovingPartsHandle[] = [];
      const closeBefore = (before: Container | undefined) => {
        if (open.length === 0) return;
        const key = open.map((h) => h.id).join(' ');
        const kept = old.get(key);
        old.delete(key);
        this.segments.push(kept ? this.place(kept, open, before) : this.segment(open, key, before));
        open = [];
      };
      this.packedFringe = layerFringe(host);
      for (const drawn of drawnChildren(this.drawing, this.packedFringe, this)) {
        // Each member's own boxes, not their union: strokes spread over the world would cover it all.
        if (open.length > 0 && open.some((h) => meetsChild(h.data, drawn))) closeBefore(drawn.child);
        const own = byTop.get(drawn.child);
        if (own) open.push(...own);
      }
      closeBefore(undefined);
    }
    for (const s of old.values()) this.drop(s);
  }

  /** Puts a kept segment back before `before`, its members' places in it unchanged. */
  private place(segment: Segment, handles: readonly MovingPartsHandle[], before: Container | undefined): Segment {
    for (const h of handles) h.segment = segment;
    const mesh = segment.mesh;
    mesh.boundsArea = boundsOf(handles);
    const host = this.host;
    host.removeChild(mesh);
    host.addChildAt(mesh, before ? host.getChildIndex(before) : host.children.length);
    return segment;
  }

  private segment(handles: readonly MovingPartsHandle[], key: string, before: Container | undefined): Segment {
    let floats = 0;
    let indexCount = 0;
    for (const h of handles) {
      floats += h.data.vertices.length;
      indexCount += h.data.indices.length;
    }
    const data = new Float32Array(floats);
    const indices = new Uint32Array(indexCount);
    let at = 0;
    let i0 = 0;
    const buffer = new Buffer({ data, usage: BufferUsage.VERTEX | BufferUsage.COPY_DST });
    const segment: Segment = { mesh: undefined as unknown as Mesh<Geometry, Shader>, buffer, key };
    for (const h of handles) {
      data.set(h.data.vertices, at);
      const base = at / partFloats;
      for (let k = 0; k < h.data.indices.length; k += 1) indices[i0 + k] = h.data.indices[k]! + base;
      h.segment = segment;
      h.offset = at;
      at += h.data.vertices.length;
      i0 += h.data.indices.length;
    }
    const attributes: Record<string, { buffer: Buffer; format: 'float32x2' | 'float32x4'; stride: number; offset: number }> = {};
    for (const [name, [offset, size]] of Object.entries(partAttributes)) {
      attributes[name] = { buffer, format: size === 2 ? 'float32x2' : 'float32x4', stride: partFloats * 4, offset: offset * 4 };
    }
    const geometry = new Geometry({ attributes, indexBuffer: indices });
    const mesh = new Mesh({ geometry, shader: this.shader });
    // The vertices hold shapes round each part's place, so the mesh cannot measure itself.
    mesh.boundsArea = boundsOf(handles);
    (segment as { mesh: Mesh<Geometry, Shader> }).mesh = mesh;
    markPartMesh(this.drawing, mesh);
    const index = before ? this.host.getChildIndex(before) : this.host.children.length;
    this.host.addChildAt(mesh, index);
    return segment;
  }
}

/**
 * Puts a view's moving parts into the batch of the layer it is drawn in, at
 * the stroke's animation time a (s); none when the view draws under a
 * filter, a mask or a transform, or is not in a layer yet: it then keeps
 * drawing its parts itself. Where the canvas runs the layer's clock the parts
 * move on with it whether or not the view ticks, so parts that must hold
 * still (under reduced motion) are handed without motion.
 */
export function joinMovingParts(container: Container, parts: readonly MovingPart[], a: number): MovingPartsHandle | undefined {
  const drawing = DrawingLayer.of(container);
  if (!drawing || !plainPath(container, drawing.host)) return undefined;
  return PartLayer.in(drawing).join(container, parts, a);
}
