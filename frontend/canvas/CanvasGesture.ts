import type { Container } from 'pixi.js';
import { resolveSurface } from '../model/resolveSurface';
import { isErasedAt } from '../model/isErased';
import type { Stroke } from '../model/Stroke';
import type { PaintPoint, PaintTarget, Surface } from '../model/Surface';
import { hitsDisc } from '../scenery/hitsDisc';
import { hitsPoint, type CanvasPixels } from '../scenery/hitsPoint';
import { SceneGeometry } from '../scenery/SceneGeometry';
import type { SceneTarget } from '../scenery/SceneTarget';
import { dabCap, gestureCaps } from './gestureCaps';
import { discOutside, finishProbes, paintDab, sameDab, touchesBetween, touchRadius, type GesturePoint } from './paintDab';

/** One target's dabs in the gesture. */
export interface GestureTarget {
  readonly points: PaintPoint[];
}

/** What a touch reaches: the committed strokes with their views' nodes, and the scene's targets. */
export interface TouchTargets {
  readonly strokes: readonly { readonly stroke: Stroke; readonly node: Container }[];
  readonly scene: readonly SceneTarget[];
  /** what the scene drew, as the hit tests read it; without it a scene part is tested by its renderer shapes */
  readonly geometry?: SceneGeometry;
  /** the scene part's legacy finish and surface, for the eraser's test */
  sceneSurface(id: string): Surface;
}

/** How a touch is sized: brush size and the world's scale. */
export interface TouchScale {
  readonly brushSize: number;
  readonly worldScale: number;
}

function reachable(node: Container): boolean {
  return !node.destroyed && node.visible && node.renderable && node.alpha > 0;
}

/**
 * An eraser or finish gesture: the targets it has touched and the dabs it
 * left on each, in each target's own frame.
 */
export class CanvasGesture {
  readonly strokes = new Map<number, GestureTarget>();
  readonly scene = new Map<string, GestureTarget>();
  last: GesturePoint;
  /** read when the targets come without the scene's geometry: nothing recorded */
  private readonly unrecorded = new SceneGeometry();

  constructor(
    readonly erasing: boolean,
    start: GesturePoint,
    targets: TouchTargets,
    scale: TouchScale,
    private readonly pixels: CanvasPixels,
  ) {
    this.last = start;
    this.touch(start, targets, scale);
  }

  /** Takes touches from the last position to the sample, no more than 3 world px apart. */
  moveTo(sample: GesturePoint, targets: TouchTargets, scale: TouchScale): void {
    for (const point of touchesBetween(this.last, sample)) this.touch(point, targets, scale);
    this.last = sample;
  }

  strokeTargets(): PaintTarget[] {
    return [...this.strokes].map(([id, t]) => ({ id, points: t.points }));
  }

  sceneTargets(): PaintTarget[] {
    return [...this.scene].map(([id, t]) => ({ id, points: t.points }));
  }

  touch(at: GesturePoint, targets: TouchTargets, scale: TouchScale): void {
    const r = touchRadius(scale.brushSize, at.pressure, scale.worldScale);
    const caps = gestureCaps(this.erasing);
    const geometry = targets.geometry ?? this.unrecorded;
    for (const { stroke, node } of targets.strokes) {
      this.reach(this.strokes, stroke.id, node, caps.strokes, at, r, geometry, () => resolveSurface(stroke.finish, stroke.surface));
    }
    for (const part of targets.scene) {
      this.reach(this.scene, part.id, part.node, caps.scene, at, r, geometry, () => targets.sceneSurface(part.id));
    }
  }

  private reach<K>(map: Map<K, GestureTarget>, key: K, node: Container, cap: number, at: GesturePoint, r: number, geometry: SceneGeometry, surface: () => Surface): void {
    if (!reachable(node)) return;
    let target = map.get(key);
    if (!target) {
      if (map.size >= cap) return;
      const bounds = node.getBounds();
      if (discOutside(at.sx, at.sy, r, bounds)) return;
      if (!this.hits(node, at, r, geometry, surface)) return;
      target = { points: [] };
      map.set(key, target);
    }
    if (target.points.length >= dabCap) return;
    const box = node.getLocalBounds();
    const inverse = node.worldTransform.clone().invert();
    const local = node.toLocal({ x: at.sx, y: at.sy });
    const dab = paintDab(local.x, local.y, box, inverse, r);
    if (!dab || sameDab(target.points[target.points.length - 1], dab)) return;
    target.points.push(dab);
  }

  private hits(node: Container, at: GesturePoint, r: number, geometry: SceneGeometry, surface: () => Surface): boolean {
    const centre = { x: at.sx, y: at.sy };
    if (!this.erasing) return finishProbes(centre.x, centre.y, r).some((p) => hitsPoint(node, p, this.pixels, geometry));
    const box = node.getLocalBounds();
    if (!(box.width > 0) || !(box.height > 0)) return false;
    const shown = surface();
    return hitsDisc(node, centre, r, this.pixels, geometry, (point) => {
      const local = node.toLocal(point);
      return !isErasedAt(shown, (local.x - box.x) / box.width, (local.y - box.y) / box.height);
    });
  }
}
