import { Bounds, Buffer, BufferUsage, Geometry, GlProgram, Mesh, Shader, UniformGroup } from 'pixi.js';

/** Floats per vertex: aPosition 2 (in its bone's frame), aBone 4, aFrond 4, aColor 4. */
export const frondVertexFloats = 14;

/** Spine steps per bone, and bones per frond: the shader's joints lie at r = bone x span / steps. */
export const frondBones = { span: 2, steps: 14 } as const;

const vertex = `#version 300 es
precision highp float;
in vec2 aPosition;
// bone index, its rest length, the frond's stretch across and its length U, px
in vec4 aBone;
// the frond's foot x, y, its lean and phase
in vec4 aFrond;
in vec4 aColor;
out vec4 vColor;
uniform mat3 uProjectionMatrix;
uniform mat3 uWorldTransformMatrix;
uniform vec4 uWorldColorAlpha;
uniform mat3 uTransformMatrix;
uniform vec4 uColor;
// sin and cos of 0.5 T and of 0.85 T, T the sway clock
uniform vec4 uSway;
const float PI = 3.14159265;

// sin(a + k) from sin a and cos a.
float sinPlus(float s, float c, float k) {
  return s * cos(k) + c * sin(k);
}

// The grown frond's spine x at r (0 foot to 1 tip), swaying.
float spineX(float r, float U, float A) {
  float x = aFrond.x + aFrond.z * pow(r, 1.4) + 0.07 * U * sin(2.2 * PI * r + aFrond.w) * min(1.0, 3.0 * r);
  x += 0.08 * U * pow(r, 1.3) * sinPlus(uSway.x, uSway.y, 0.0025 * aFrond.x);
  x += A * pow(r, 1.5) * sinPlus(uSway.z, uSway.w, -0.006 * aFrond.x - 2.4 * r + 0.25 * aFrond.w);
  return x;
}

void main(void) {
  float U = aBone.w;
  float A = 4.0 + 0.11 * U;
  float r0 = aBone.x * ${frondBones.span.toFixed(1)} / ${frondBones.steps.toFixed(1)};
  float r1 = (aBone.x + 1.0) * ${frondBones.span.toFixed(1)} / ${frondBones.steps.toFixed(1)};
  vec2 p0 = vec2(spineX(r0, U, A), aFrond.y - U * r0);
  vec2 p1 = vec2(spineX(r1, U, A), aFrond.y - U * r1);
  vec2 d = p1 - p0;
  float len = length(d);
  float stretch = aBone.y > 0.0 ? len / aBone.y : 1.0;
  // The bone turned from straight up onto its upper joint: sin and cos of the turn.
  float s = len > 0.0 ? d.x / len : 0.0;
  float c = len > 0.0 ? -d.y / len : 1.0;
  vec2 q = vec2(aPosition.x * aBone.z, aPosition.y * stretch);
  vec2 p = p0 + vec2(c * q.x - s * q.y, s * q.x + c * q.y);
  mat3 m = uWorldTransformMatrix * uTransformMatrix;
  gl_Position = vec4((uProjectionMatrix * m * vec3(p, 1.0)).xy, 0.0, 1.0);
  vColor = vec4(aColor.rgb * aColor.a, aColor.a) * uColor * uWorldColorAlpha;
}
`;

const fragment = `#version 300 es
precision highp float;
in vec4 vColor;
out vec4 finalColor;
void main(void) {
  finalColor = vColor;
}
`;

/** A geometry whose bounds are where the shader may place its points, not its records. */
class SwayedGeometry extends Geometry {
  reach = new Bounds();

  override get bounds(): Bounds {
    return this.reach;
  }
}

/**
 * Grown fronds built once as triangles in their bones' frames and bent by a
 * vertex shader: each vertex is placed on its bone, which runs from its
 * swayed lower joint onto its swayed upper one, as the view's bones are
 * placed; a frame sets the sway clock and draws nothing itself.
 */
export class SeaweedMesh {
  readonly mesh: Mesh<Geometry, Shader>;
  private readonly sway = new UniformGroup({ uSway: { value: new Float32Array(4), type: 'vec4<f32>' } });
  private readonly geometry: SwayedGeometry;
  private buffer: Buffer;
  private clock = Number.NaN;

  constructor() {
    this.buffer = new Buffer({ data: new Float32Array(0), usage: BufferUsage.VERTEX });
    this.geometry = this.geometryOf(this.buffer, new Uint32Array(0));
    const shader = new Shader({ glProgram: GlProgram.from({ vertex, fragment, name: 'seaweed-fronds' }), resources: { frondSway: this.sway } });
    this.mesh = new Mesh({ geometry: this.geometry, shader });
    this.mesh.visible = false;
  }

  private geometryOf(buffer: Buffer, indices: Uint32Array): SwayedGeometry {
    const attribute = (offset: number, size: 2 | 4) => ({
      buffer,
      format: size === 2 ? ('float32x2' as const) : ('float32x4' as const),
      stride: frondVertexFloats * 4,
      offset: offset * 4,
    });
    return new SwayedGeometry({
      attributes: { aPosition: attribute(0, 2), aBone: attribute(2, 4), aFrond: attribute(6, 4), aColor: attribute(10, 4) },
      indexBuffer: indices,
    });
  }

  /** Takes the fronds' vertices and triangles, and the box the sway keeps them in. */
  set(vertices: Float32Array, indices: Uint32Array, minX: number, minY: number, maxX: number, maxY: number): void {
    const old = this.buffer;
    this.buffer = new Buffer({ data: vertices, usage: BufferUsage.VERTEX });
    const geometry = this.geometryOf(this.buffer, indices);
    geometry.reach = new Bounds(minX, minY, maxX, maxY);
    const before = this.mesh.geometry;
    this.mesh.geometry = geometry;
    if (before !== this.geometry) before.destroy();
    old.destroy();
    this.mesh.visible = indices.length > 0;
  }

  /** The sway clock T, s. */
  set time(T: number) {
    if (T === this.clock) return;
    this.clock = T;
    const u = this.sway.uniforms.uSway as Float32Array;
    u[0] = Math.sin(0.5 * T);
    u[1] = Math.cos(0.5 * T);
    u[2] = Math.sin(0.85 * T);
    u[3] = Math.cos(0.85 * T);
    this.sway.update();
  }

  destroy(): void {
    const geometry = this.mesh.geometry;
    const shader = this.mesh.shader;
    this.mesh.destroy();
    geometry.destroy();
    this.buffer.destroy();
    if (this.geometry !== geometry) this.geometry.destroy();
    shader?.destroy();
  }
}

/**
 * One frond's triangles in its bones' frames, gathered as the view traces it:
 * per vertex its place, bone and colour slot; the frond's own numbers (length,
 * stretch across, colours) are written when the mesh is assembled.
 */
export class FrondTriangles {
  /** Per vertex: x, y, bone, colour slot (0 body, 1 rim, 2 bladder, 3 white), alpha. */
  readonly vertices: number[] = [];
  readonly indices: number[] = [];
  /** Rest length of each bone, px. */
  readonly rest: number[] = [];

  private vertex(x: number, y: number, bone: number, slot: number, alpha: number): number {
    this.vertices.push(x, y, bone, slot, alpha);
    return this.vertices.length / 5 - 1;
  }

  /** A filled outline, its points (x, y pairs) left edge up and right edge down, as a strip between the edges. */
  band(points: readonly number[], bone: number, slot: number, alpha: number): void {
    const n = points.length / 4;
    const first = this.vertices.length / 5;
    for (let i = 0; i < 2 * n; i += 1) this.vertex(points[2 * i]!, points[2 * i + 1]!, bone, slot, alpha);
    for (let j = 0; j + 1 < n; j += 1) {
      const l0 = first + j;
      const l1 = first + j + 1;
      const r0 = first + 2 * n - 1 - j;
      const r1 = first + 2 * n - 2 - j;
      this.indices.push(l0, l1, r0, l1, r1, r0);
    }
  }

  /** A line through the points (x, y pairs), `width` px wide, mitred joins and flat ends. */
  line(points: readonly number[], width: number, bone: number, slot: number, alpha: number): void {
    const n = points.length / 2;
    if (n < 2) return;
    const first = this.vertices.length / 5;
    const half = width / 2;
    for (let j = 0; j < n; j += 1) {
      const a = Math.max(0, j - 1);
      const b = Math.min(n - 1, j + 1);
      // The normals of the segments either side; their mean, lengthened to keep the line's width.
      const n0 = normal(points, a === j ? j : a, a === j ? b : j);
      const n1 = normal(points, b === j ? a : j, b === j ? j : b);
      let mx = n0[0] + n1[0];
      let my = n0[1] + n1[1];
      const ml = Math.hypot(mx, my) || 1;
      mx /= ml;
      my /= ml;
      const cos = Math.max(0.1, mx * n1[0] + my * n1[1]);
      const x = points[2 * j]!;
      const y = points[2 * j + 1]!;
      this.vertex(x + (mx * half) / cos, y + (my * half) / cos, bone, slot, alpha);
      this.vertex(x - (mx * half) / cos, y - (my * half) / cos, bone, slot, alpha);
    }
    for (let j = 0; j + 1 < n; j += 1) {
      const p = first + 2 * j;
      this.indices.push(p, p + 1, p + 2, p + 1, p + 3, p + 2);
    }
  }

  /** A disc, or a ring `width` px wide when `width` is given. */
  disc(x: number, y: number, radius: number, bone: number, slot: number, alpha: number, width?: number): void {
    // Enough sides that the outline strays at most a sixth of a pixel from the circle.
    const outer = radius + (width ?? 0) / 2;
    const segments = Math.max(6, Math.min(48, Math.ceil(Math.PI / Math.acos(Math.max(-1, 1 - 1 / (6 * Math.max(outer, 1 / 6)))))));
    const first = this.vertices.length / 5;
    if (width === undefined) {
      this.vertex(x, y, bone, slot, alpha);
      for (let k = 0; k < segments; k += 1) {
        const a = (2 * Math.PI * k) / segments;
        this.vertex(x + radius * Math.cos(a), y + radius * Math.sin(a), bone, slot, alpha);
      }
      for (let k = 0; k < segments; k += 1) this.indices.push(first, first + 1 + k, first + 1 + ((k + 1) % segments));
      return;
    }
    for (let k = 0; k < segments; k += 1) {
      const a = (2 * Math.PI * k) / segments;
      for (const r of [radius - width / 2, radius + width / 2]) this.vertex(x + r * Math.cos(a), y + r * Math.sin(a), bone, slot, alpha);
    }
    for (let k = 0; k < segments; k += 1) {
      const p = first + 2 * k;
      const q = first + 2 * ((k + 1) % segments);
      this.indices.push(p, p + 1, q, p + 1, q + 1, q);
    }
  }
}

/** The unit normal of the segment from point a to point b (x, y pairs). */
function normal(points: readonly number[], a: number, b: number): [number, number] {
  const dx = points[2 * b]! - points[2 * a]!;
  const dy = points[2 * b + 1]! - points[2 * a + 1]!;
  const len = Math.hypot(dx, dy) || 1;
  return [-dy / len, dx / len];
}
