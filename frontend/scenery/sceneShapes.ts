import type { SceneShape, ScenePoint, Wake } from '../model/Scene';
import type { WakeKind } from '../model/sceneBehaviourNames';

type Shape<K extends SceneShape['k']> = Extract<SceneShape, { k: K }>;

/** Constructors of scene shapes; optional keys appear only when given. */
export const sceneShapes = {
  poly(pts: readonly ScenePoint[], c: string, a?: number): Shape<'poly'> {
    return a === undefined ? { k: 'poly', pts, c } : { k: 'poly', pts, c, a };
  },
  path(pts: readonly ScenePoint[], c: string, a?: number): Shape<'path'> {
    return a === undefined ? { k: 'path', pts, c } : { k: 'path', pts, c, a };
  },
  ell(x: number, y: number, rx: number, ry: number, c: string, a?: number, r?: number): Shape<'ell'> {
    return { k: 'ell', x, y, rx, ry, c, ...(a === undefined ? {} : { a }), ...(r ? { r } : {}) };
  },
  line(pts: readonly ScenePoint[], c: string, w: number, a?: number, curve?: boolean): Shape<'line'> {
    return { k: 'line', pts, c, w, ...(a === undefined ? {} : { a }), ...(curve ? { curve: true as const } : {}) };
  },
  ring(x: number, y: number, rx: number, ry: number, c: string, w: number, a?: number): Shape<'ring'> {
    return { k: 'ring', x, y, rx, ry, c, w, ...(a === undefined ? {} : { a }) };
  },
  glow(x: number, y: number, rx: number, ry: number, rgb: string, a = 1): Shape<'glow'> {
    return { k: 'glow', x, y, rx, ry, rgb, a };
  },
  wake(kinds: readonly WakeKind[], reach: number, base: number, gain: number, quiet?: boolean): Wake {
    return { kinds, reach, base, gain, ...(quiet ? { quiet: true as const } : {}) };
  },
};
