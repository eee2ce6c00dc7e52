import { Buffer, BufferImageSource, BufferUsage, Geometry, GlProgram, Mesh, Shader, UniformGroup } from 'pixi.js';
import fragment from './shaderLines.frag?raw';
import vertex from './shaderLines.vert?raw';

/** Floats of the kind's own per line point: aP0 to aP3. */
export const linePointFloats = 16;
/** Floats per vertex: aPosition 2, aLine 4, aColor 4, aP0 to aP3 16. */
const vertexFloats = 26;

/**
 * One line of `points` points, stroked `width` px wide in `colour` at
 * `alpha` with round ends. `params(j, out)` writes point j's 16 floats,
 * which the kind's placing code reads as aP0 to aP3; (x, y) of `place(j)`
 * is where the point lies near enough for the line's bounds.
 */
export interface ShaderLine {
  readonly points: number;
  readonly width: number;
  readonly colour: number;
  readonly alpha: number;
  /** Square ends, the line stopping at its end points, as a filled band does; else round. */
  readonly flat?: boolean;
  readonly params: (j: number, out: Float32Array) => void;
  readonly place: (j: number) => { readonly x: number; readonly y: number };
}

/**
 * Lines whose points a vertex shader places anew every frame from one time
 * uniform, so that lines which wave, wind round or travel cost no script and
 * no Graphics drawing per frame: the lines are built once into one mesh, one
 * draw call, in the order given. `placing` is the kind's GLSL, defining
 * `void placePoint(float t, out vec2 point, out vec2 along, out float alpha)`:
 * point j's place at time t (s), the line's direction there (any length) and
 * its strength (0 hides it), from aPosition, aP0 to aP3, aLine.w (j) and
 * the lines' `table`. It may also set `lineHalf`, the half-width there
 * (px), and `linePast`, for a line shown in runs: 0 at a point of a run,
 * else how far the point lies from the end of the run beside it (px), the
 * line then cut off round past that end.
 */
export class ShaderLines {
  readonly mesh: Mesh<Geometry, Shader>;
  private readonly uniforms = new UniformGroup({ uTime: { value: 0, type: 'f32' } });
  private readonly shader: Shader;
  private geometry: Geometry;
  private buffer: Buffer;
  private lookup: BufferImageSource;

  constructor(name: string, placing: string) {
    this.shader = new Shader({
      glProgram: GlProgram.from({ vertex: vertex.replace('//PLACE_POINT', placing), fragment, name }),
      resources: { lineUniforms: this.uniforms, uTable: (this.lookup = ShaderLines.lookup(new Float32Array(4), 1, 1)) },
    });
    this.buffer = new Buffer({ data: new Float32Array(0), usage: BufferUsage.VERTEX });
    this.geometry = ShaderLines.geometry(this.buffer, new Uint32Array(0));
    this.mesh = new Mesh({ geometry: this.geometry, shader: this.shader });
    this.mesh.label = name;
  }

  private static geometry(buffer: Buffer, indices: Uint32Array): Geometry {
    const attribute = (offset: number, size: 2 | 4) => ({
      buffer,
      format: size === 2 ? ('float32x2' as const) : ('float32x4' as const),
      stride: vertexFloats * 4,
      offset: offset * 4,
    });
    return new Geometry({
      attributes: {
        aPosition: attribute(0, 2),
        aLine: attribute(2, 4),
        aColor: attribute(6, 4),
        aP0: attribute(10, 4),
        aP1: attribute(14, 4),
        aP2: attribute(18, 4),
        aP3: attribute(22, 4),
      },
      indexBuffer: indices,
    });
  }

  private static lookup(data: Float32Array, width: number, height: number): BufferImageSource {
    return new BufferImageSource({ resource: data, width, height, format: 'rgba32float', scaleMode: 'nearest', autoGenerateMipmaps: false, alphaMode: 'no-premultiply-alpha' });
  }

  /**
   * A table of `width` x `height` texels of four floats each that the
   * placing code reads with texelFetch(uTable, ivec2(column, row), 0), such
   * as a path the lines ride along.
   */
  table(data: Float32Array, width: number, height: number): void {
    const old = this.lookup;
    this.lookup = ShaderLines.lookup(data, width, height);
    this.shader.resources.uTable = this.lookup;
    old.destroy();
  }

  /** The time the lines are placed at, s. */
  set time(seconds: number) {
    if (this.uniforms.uniforms.uTime !== seconds) this.uniforms.uniforms.uTime = seconds;
  }

  get time(): number {
    return this.uniforms.uniforms.uTime as number;
  }

  /** Builds the lines into the mesh, in place of the ones it held. */
  set(lines: readonly ShaderLine[]): void {
    // Each point is a pair of vertices, one each side; each end one more pair for its round cap.
    let pairs = 0;
    let quads = 0;
    for (const line of lines) {
      if (line.points < 2) continue;
      pairs += line.points + 2;
      quads += line.points + 1;
    }
    const data = new Float32Array(pairs * 2 * vertexFloats);
    const indices = new Uint32Array(quads * 6);
    const params = new Float32Array(linePointFloats);
    let v = 0;
    let i = 0;
    for (const line of lines) {
      if (line.points < 2) continue;
      const r = ((line.colour >> 16) & 255) / 255;
      const g = ((line.colour >> 8) & 255) / 255;
      const b = (line.colour & 255) / 255;
      const first = v;
      for (let k = -1; k <= line.points; k += 1) {
        const j = Math.min(Math.max(k, 0), line.points - 1);
        const end = line.flat ? 0 : k < 0 ? -1 : k === line.points ? 1 : 0;
        params.fill(0);
        line.params(j, params);
        const { x, y } = line.place(j);
        for (const side of [-1, 1]) {
          const o = v * vertexFloats;
          data.set([x, y, side, end, line.width / 2, j, r, g, b, line.alpha], o);
          data.set(params, o + 10);
          v += 1;
        }
      }
      for (let p = first; p + 2 < v; p += 2) {
        indices.set([p, p + 1, p + 3, p, p + 3, p + 2], i);
        i += 6;
      }
    }
    const old = { geometry: this.geometry, buffer: this.buffer };
    this.buffer = new Buffer({ data, usage: BufferUsage.VERTEX });
    this.geometry = ShaderLines.geometry(this.buffer, indices);
    this.mesh.geometry = this.geometry;
    old.geometry.destroy();
    old.buffer.destroy();
  }

  destroy(): void {
    this.mesh.destroy();
    this.geometry.destroy();
    this.buffer.destroy();
    this.lookup.destroy();
    this.shader.destroy();
  }
}
