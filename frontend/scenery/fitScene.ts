import type { Scene, SceneItem, SceneShape, ScenePoint } from '../model/Scene';
import type { BuiltInIsland } from './BuiltInIsland';

export interface FittedScene {
  readonly scene: Scene;
  /** One scene unit, world px. */
  readonly unit: number;
  /** True only for the refitted built-in island. */
  readonly originalCurves: boolean;
}

/** The built-in island is authored on a 1280 by 720 design canvas at 7.2 px a unit. */
const designWidth = 1280;
const designHeight = 720;
const islandUnit = 7.2;
/** min(W x 0.7, H x 1.4) x 0.62 on the design canvas. */
const designMeasure = 555.52;
/** The island shadow's rest height and the lift of each of a line's four points, design px. */
const shadowLiftPx = 60;
const lineLiftsPx = [0, 10, 8, -2];

function islandShapes(shapes: readonly SceneShape[], k: number): SceneShape[] {
  const lift = shadowLiftPx / islandUnit;
  return shapes.map((shape, index): SceneShape => {
    switch (shape.k) {
      case 'poly':
      case 'path':
        return { ...shape, pts: shape.pts.map(([x, y]): ScenePoint => [x * k, y * k]) };
      case 'ell':
        if (index === 0) return { ...shape, rx: shape.rx * k, y: (shape.y - lift) * k + lift };
        return { ...shape, x: shape.x * k, y: shape.y * k, rx: shape.rx * k, ry: shape.ry * k };
      case 'line':
        return {
          ...shape,
          pts: shape.pts.map(([x, y], i): ScenePoint => {
            const a = (lineLiftsPx[i] ?? 0) / islandUnit;
            return [x * k, (y - a) * k + a];
          }),
        };
      default:
        return shape;
    }
  });
}

function refitIsland(scene: Scene, W: number, H: number): Scene {
  const k = (Math.min(W * 0.7, H * 1.4) * 0.62) / designMeasure;
  let after = false;
  const move = (item: SceneItem): SceneItem => {
    if (item.t === 'group' && item.id === 'island') {
      after = true;
      return { ...item, items: islandShapes(item.items, k) };
    }
    if (!after || item.t !== 'group') return item;
    return {
      ...item,
      x: (W * 0.5 + (item.x * designWidth - designWidth / 2) * k) / W,
      y: (H * 0.55 + (item.y * designHeight - 396) * k) / H,
    };
  };
  const items = scene.items.map(move);
  return scene.front ? { ...scene, items, front: scene.front.map(move) } : { ...scene, items };
}

/** Fits a scene to the world; the built-in island (also as read back from a file) is refitted to it. */
export function fitScene(scene: Scene, worldWidth: number, worldHeight: number, island: BuiltInIsland): FittedScene {
  if (island.matches(scene)) {
    return { scene: refitIsland(scene, worldWidth, worldHeight), unit: islandUnit, originalCurves: true };
  }
  return { scene, unit: Math.min(worldHeight, worldWidth * 0.75) / 100, originalCurves: false };
}
