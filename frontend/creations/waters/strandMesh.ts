import { Bounds, Buffer, BufferUsage, Geometry, GlProgram, Mesh, Shader, UniformGroup, type Attribute, type VertexFormat } from 'pixi.js';
import { glslShader } from './glslSource';

/** Inputs and outputs every strand vertex shader shares, with its colour helper. */
const strandHead = `precision highp float;
uniform float uElapsed;
uniform float uT;
uniform vec4 uKnobs;
uniform mat3 uProjectionMatrix;
uniform mat3 uWorldTransformMatrix;
uniform vec4 uWorldColorAlpha;
uniform mat3 uTransformMatrix;
uniform vec4 uColor;
out vec4 vColour;
/* Places the vertex at world point p with colour c of alpha a (premultiplied, tinted by its node). */
void strandPlace(vec2 p, vec3 c, float a) {
  mat3 m = uWorldTransformMatrix * uTransformMatrix;
  gl_Position = vec4((uProjectionMatrix * m * vec3(p, 1.0)).xy, 0.0, 1.0);
  vColour = vec4(c * a, a) * uColor * uWorldColorAlpha;
}
float strandEaseOutCubic(float k) {
  float q = 1.0 - clamp(k, 0.0, 1.0);
  return 1.0 - q * q * q;
}
`;

const strandFragment = glslShader(`precision highp float;
in vec4 vColour;
out vec4 finalColor;
void main() {
  if (vColour.a <= 0.0) discard;
  finalColor = vColour;
}
`);

/** One kind of strand: its vertex shader's body (after the shared head) and its vertex's floats, by attribute. */
export interface StrandKind {
  readonly name: string;
  readonly vertex: string;
  /** Floats per vertex. */
  readonly floats: number;
  /** Attribute name to [offset, size] in floats. */
  readonly attributes: Readonly<Record<string, readonly [number, number]>>;
}

/** Where every point the shader may place lies, px. */
export interface StrandReach {
  minX: number;
  minY: number;
  maxX: number;
  maxY: number;
}

/** A geometry whose bounds are where its shader may place its points, not its records. */
class StrandGeometry extends Geometry {
  private readonly reach: Bounds;

  constructor(options: ConstructorParameters<typeof Geometry>[0], reach: StrandReach) {
    super(options);
    this.reach = new Bounds(reach.minX, reach.minY, reach.maxX, reach.maxY);
  }

  override get bounds(): Bounds {
    return this.reach;
  }
}

/** A reach that takes in every box (x, y) +- (rx, ry). */
export function strandReach(boxes: Iterable<readonly [number, number, number, number]>): StrandReach {
  const reach = { minX: Infinity, minY: Infinity, maxX: -Infinity, maxY: -Infinity };
  for (const [x, y, rx, ry] of boxes) {
    reach.minX = Math.min(reach.minX, x - rx);
    reach.minY = Math.min(reach.minY, y - ry);
    reach.maxX = Math.max(reach.maxX, x + rx);
    reach.maxY = Math.max(reach.maxY, y + ry);
  }
  return reach;
}

/**
 * Lines and fills whose points move every frame, built once as triangles and
 * placed by a vertex shader from their records, the stroke's clock and the
 * kind's four knobs: a frame sets uniforms and draws nothing itself.
 */
export class StrandMesh {
  readonly mesh: Mesh<Geometry, Shader>;
  private readonly clock: UniformGroup;

  constructor(kind: StrandKind, vertices: Float32Array, indices: Uint32Array, reach: StrandReach) {
    this.clock = new UniformGroup({ uElapsed: { value: 0, type: 'f32' }, uT: { value: 0, type: 'f32' }, uKnobs: { value: new Float32Array(4), type: 'vec4<f32>' } });
    const buffer = new Buffer({ data: vertices, usage: BufferUsage.VERTEX });
    const attributes: Record<string, Attribute> = {};
    for (const [name, [offset, size]] of Object.entries(kind.attributes)) {
      const format = (size === 1 ? 'float32' : `float32x${size}`) as VertexFormat;
      attributes[name] = { buffer, format, stride: kind.floats * 4, offset: offset * 4 };
    }
    const geometry = new StrandGeometry({ attributes, indexBuffer: indices }, reach);
    const shader = new Shader({
      glProgram: GlProgram.from({ name: kind.name, vertex: glslShader(strandHead + kind.vertex), fragment: strandFragment }),
      resources: { strandClock: this.clock },
    });
    this.mesh = new Mesh({ geometry, shader });
  }

  /** Sets the clock the shader places the strands by. */
  time(elapsedMs: number, t: number): void {
    const u = this.clock.uniforms;
    if (u.uElapsed !== elapsedMs) u.uElapsed = elapsedMs;
    if (u.uT !== t) u.uT = t;
  }

  /** Sets the four numbers of its own a kind's shader reads as uKnobs. */
  knobs(x: number, y: number, z: number, w: number): void {
    const k = this.clock.uniforms.uKnobs as Float32Array;
    if (k[0] === x && k[1] === y && k[2] === z && k[3] === w) return;
    k[0] = x;
    k[1] = y;
    k[2] = z;
    k[3] = w;
    this.clock.update();
  }

  destroy(): void {
    const { geometry, shader } = this.mesh;
    this.mesh.destroy();
    geometry.destroy(true);
    shader?.destroy();
  }
}

/**
 * Two vertices a point along a line, index pairs joining each point to the
 * next: the triangles of `lines` lines of `points` points each.
 */
export function lineIndices(lines: number, points: number): Uint32Array {
  const indices = new Uint32Array(lines * (points - 1) * 6);
  let n = 0;
  for (let l = 0; l < lines; l += 1) {
    for (let j = 0; j < points - 1; j += 1) {
      const a = 2 * (l * points + j);
      indices.set([a, a + 1, a + 2, a + 1, a + 3, a + 2], n);
      n += 6;
    }
  }
  return indices;
}

/** The triangles of lines of the given numbers of points, one after another, two vertices a point. */
export function linesIndices(lengths: readonly number[]): Uint32Array {
  let quads = 0;
  for (const points of lengths) quads += Math.max(0, points - 1);
  const indices = new Uint32Array(quads * 6);
  let n = 0;
  let first = 0;
  for (const points of lengths) {
    for (let j = 0; j < points - 1; j += 1) {
      const a = 2 * (first + j);
      indices.set([a, a + 1, a + 2, a + 1, a + 3, a + 2], n);
      n += 6;
    }
    first += points;
  }
  return indices;
}
