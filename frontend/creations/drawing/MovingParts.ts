import { Buffer, BufferUsage, Geometry, GlProgram, Mesh, Shader, UniformGroup, type Container } from 'pixi.js';
import type { MovingPart } from './movingPart';
import fragment from './movingParts.frag?raw';
import vertex from './movingParts.vert?raw';
import { partAttributes, partFloats, partVertices, setPartsStart, type PartVertices } from './partVertices';
import { DrawingLayer } from './DrawingLayer';
import { plainPath, topOf } from './layerPath';
import { PartRuns, type PartRun, type RunMaker } from './PartRuns';

/** How far apart two clocks may run before a stroke's start is written again, s. */
const clockSlackS = 0.002;

/** One draw call of the parts of consecutive views, as vertices. */
interface VertexRun extends PartRun {
  readonly buffer: Buffer;
}

/** One view's parts in a layer. */
export class MovingPartsHandle {
  /** Tells the handles of a layer apart, for the runs to know their members. */
  readonly id: number;
  /** Batch time at which the stroke's animation time was 0, s. */
  t0: number;
  run: VertexRun | undefined;
  /** Where this view's vertices start in its run, floats. */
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
    const run = this.run;
    if (!run) return;
    (run.buffer.data as Float32Array).set(this.data.vertices, this.offset);
    run.buffer.update();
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
export class PartLayer implements RunMaker<MovingPartsHandle, VertexRun> {
  private readonly uniforms = new UniformGroup({ uTime: { value: 0, type: 'f32' } });
  private readonly shader = new Shader({
    glProgram: GlProgram.from({ vertex, fragment, name: 'moving-parts' }),
    resources: { partUniforms: this.uniforms },
  });
  private readonly runs: PartRuns<MovingPartsHandle, VertexRun>;
  private frame = 0;
  private timedFrame = -1;
  /** The batch clock, s. */
  private time = 0;
  readonly host: Container;

  constructor(readonly drawing: DrawingLayer) {
    this.host = drawing.host;
    this.runs = new PartRuns(drawing, this, 'moving parts', () => this.prepare());
  }

  /** Packs the runs again before the layer is next drawn. */
  repack(): void {
    this.runs.repack();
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
    return this.runs.runs.map((r) => r.mesh);
  }

  /** The batch clock, s. */
  get clock(): number {
    return this.time;
  }

  join(container: Container, parts: readonly MovingPart[], a: number): MovingPartsHandle {
    this.followClock();
    const members = this.runs.members;
    const t0 = this.timedFrame === this.frame || members.size > 0 ? this.time - a : 0;
    if (members.size === 0 && this.timedFrame !== this.frame) {
      this.time = a;
      this.timedFrame = this.frame;
    }
    const handle = new MovingPartsHandle(this, container, topOf(container, this.host), partVertices(parts, t0, this.drawing.shapes), t0);
    this.runs.join(handle);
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
    if (this.runs.leave(handle)) handle.run = undefined;
  }

  /** Frees every mesh and the shader; the handles left draw nothing. */
  destroy(): void {
    for (const h of this.runs.members) h.left = true;
    this.runs.destroy();
    this.shader.destroy();
  }

  /** Takes the time from the layer's clock, when the canvas runs one. */
  private followClock(): void {
    const clock = this.drawing.clock;
    if (clock === undefined) return;
    this.time = clock;
    this.timedFrame = this.frame;
  }

  /** Before each render of the layer: the frame's time, and the runs packed again when members came or went. */
  prepareFrame(): void {
    this.prepare();
    this.runs.pack();
  }

  private prepare(): void {
    this.frame += 1;
    this.followClock();
    this.uniforms.uniforms.uTime = this.time;
  }

  /** A run is told by its members. */
  key(handles: readonly MovingPartsHandle[]): string {
    return handles.map((h) => h.id).join(' ');
  }

  /** A run of the handles' vertices, one after another. */
  make(handles: readonly MovingPartsHandle[], key: string): VertexRun {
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
    for (const h of handles) {
      data.set(h.data.vertices, at);
      const base = at / partFloats;
      for (let k = 0; k < h.data.indices.length; k += 1) indices[i0 + k] = h.data.indices[k]! + base;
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
    return {
      mesh,
      buffer,
      key,
      destroy: () => {
        mesh.destroy();
        geometry.destroy();
        buffer.destroy();
      },
    };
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
