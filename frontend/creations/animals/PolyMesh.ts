import { MeshSimple, Texture } from 'pixi.js';

/**
 * A plain-coloured shape whose corners move every frame while its triangles
 * stay as they were made: a bending body, a fin that opens. Its colour is the
 * tint and its alpha the mesh's; a frame only writes corner positions, with
 * no Graphics drawing and nothing allocated.
 */
export class PolyMesh extends MeshSimple {
  /** Corners, flat x, y, as `place` and `corner` write them. */
  readonly corners: Float32Array;
  /** Corners were written since the last render: they are sent again before the next. */
  private moved = true;

  private constructor(count: number, indices: Uint32Array) {
    const corners = new Float32Array(count * 2);
    super({ texture: Texture.WHITE, vertices: corners, uvs: new Float32Array(count * 2), indices });
    this.corners = corners;
    // A mesh that holds still sends nothing.
    this.autoUpdate = false;
    this.onRender = () => {
      if (!this.moved) return;
      this.moved = false;
      this.geometry.getBuffer('aPosition').update();
    };
  }

  /**
   * An outline round a spine of n points, as `spineOutline` lays it: down one
   * edge (corners 0 .. n - 1) and back up the other.
   */
  static strip(n: number): PolyMesh {
    const indices = new Uint32Array(Math.max(0, n - 1) * 6);
    for (let j = 0; j < n - 1; j += 1) {
      const a = j;
      const b = j + 1;
      const c = 2 * n - 1 - j;
      const d = 2 * n - 2 - j;
      indices.set([a, b, c, b, d, c], j * 6);
    }
    return new PolyMesh(2 * n, indices);
  }

  /** `count` polygons of `sides` corners each, every one filled as a fan from its first corner. */
  static fans(sides: number, count = 1): PolyMesh {
    const indices = new Uint32Array(count * (sides - 2) * 3);
    for (let p = 0; p < count; p += 1) {
      for (let k = 0; k < sides - 2; k += 1) indices.set([p * sides, p * sides + k + 1, p * sides + k + 2], (p * (sides - 2) + k) * 3);
    }
    return new PolyMesh(sides * count, indices);
  }

  /** Copies flat corners in from `xy`, shifted by (dx, dy), starting at corner `first`. */
  place(xy: ArrayLike<number>, dx = 0, dy = 0, first = 0, count = xy.length / 2): void {
    const c = this.corners;
    this.moved = true;
    for (let k = 0; k < count; k += 1) {
      c[(first + k) * 2] = xy[k * 2]! + dx;
      c[(first + k) * 2 + 1] = xy[k * 2 + 1]! + dy;
    }
  }

  /** Sets corner k. */
  corner(k: number, x: number, y: number): void {
    this.moved = true;
    this.corners[k * 2] = x;
    this.corners[k * 2 + 1] = y;
  }

  /** Makes polygon k of a `fans(4, ...)` mesh a straight line of `width` from (x0, y0) to (x1, y1), square ends. */
  line(k: number, x0: number, y0: number, x1: number, y1: number, width: number): void {
    const len = Math.hypot(x1 - x0, y1 - y0) || 1;
    const nx = (-(y1 - y0) / len) * (width / 2);
    const ny = ((x1 - x0) / len) * (width / 2);
    this.corner(k * 4, x0 + nx, y0 + ny);
    this.corner(k * 4 + 1, x1 + nx, y1 + ny);
    this.corner(k * 4 + 2, x1 - nx, y1 - ny);
    this.corner(k * 4 + 3, x0 - nx, y0 - ny);
  }

  /** Its colour and alpha. */
  paint(colour: number, alpha = 1): this {
    this.tint = colour;
    this.alpha = alpha;
    return this;
  }
}
