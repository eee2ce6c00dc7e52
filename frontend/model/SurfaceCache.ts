import type { FinishId } from './finishIds';
import { resolveSurface } from './resolveSurface';
import type { Stroke } from './Stroke';
import type { Surface } from './Surface';

type SceneryMap = ReadonlyMap<string, FinishId>;
type SurfaceMap = ReadonlyMap<string, Surface>;

/** Resolved surfaces of stroke records and scene parts, by record identity. */
export class SurfaceCache {
  private strokes = new WeakMap<Stroke, Surface>();
  private scenes = new WeakMap<SceneryMap, WeakMap<SurfaceMap, Map<string, Surface>>>();

  /** The surface a stroke shows, its legacy finish folded in. */
  stroke(stroke: Stroke): Surface {
    let surface = this.strokes.get(stroke);
    if (!surface) {
      surface = resolveSurface(stroke.finish, stroke.surface);
      this.strokes.set(stroke, surface);
    }
    return surface;
  }

  /** The surface a scene part shows under these maps. */
  scene(scenery: SceneryMap, surfaces: SurfaceMap, id: string): Surface {
    const parts = this.parts(scenery, surfaces);
    let surface = parts.get(id);
    if (!surface) {
      surface = resolveSurface(scenery.get(id), surfaces.get(id));
      parts.set(id, surface);
    }
    return surface;
  }

  /** Carries the entries of parts that did not change over to new maps. */
  carry(from: [SceneryMap, SurfaceMap], to: [SceneryMap, SurfaceMap], changed: ReadonlySet<string>): void {
    const old = this.scenes.get(from[0])?.get(from[1]);
    if (!old || (from[0] === to[0] && from[1] === to[1])) return;
    const parts = this.parts(to[0], to[1]);
    for (const [id, surface] of old) if (!changed.has(id)) parts.set(id, surface);
  }

  clear(): void {
    this.strokes = new WeakMap();
    this.scenes = new WeakMap();
  }

  private parts(scenery: SceneryMap, surfaces: SurfaceMap): Map<string, Surface> {
    let bySurfaces = this.scenes.get(scenery);
    if (!bySurfaces) {
      bySurfaces = new WeakMap();
      this.scenes.set(scenery, bySurfaces);
    }
    let parts = bySurfaces.get(surfaces);
    if (!parts) {
      parts = new Map();
      bySurfaces.set(surfaces, parts);
    }
    return parts;
  }
}
