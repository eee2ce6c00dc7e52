import { seededRandom } from '../../model/seededRandom';
import type { Life, Scene, SceneBehaviour, SceneGroup, SceneItem, SceneLight, SceneShape, ScenePoint, Wake } from '../../model/Scene';
import type { SceneBehaviourName } from '../../model/sceneBehaviourNames';
import type { WorldId } from '../../model/worldIds';
import { sceneKit } from '../sceneKit';
import { sceneShapes as s } from '../sceneShapes';
import { skyPresets } from '../skyPresets';

// The built-in worlds are authored on a 1280 by 720 design canvas: lengths
// below are design px unless a name says otherwise, and `u` turns them into
// scene units (7.2 px each).

export const W = 1280;
export const H = 720;
export const kit = sceneKit(W, H);
export const u = kit.u;

/** The world generator: `next` in [0, 1) and `range` a to b, both from the world's seed. */
export interface Draws {
  readonly next: () => number;
  readonly range: (a: number, b: number) => number;
}

export function draws(seed: number): Draws {
  const next = seededRandom(seed);
  return { next, range: (a, b) => a + next() * (b - a) };
}

/** A design px point in scene units. */
export const pt = kit.pt;

/** Points of a line from design px to scene units, relative to (ox, oy). */
export function ptsFrom(points: readonly (readonly [number, number])[], ox = 0, oy = 0): ScenePoint[] {
  return points.map(([x, y]) => [u(x - ox), u(y - oy)]);
}

type Lively = { readonly id?: string; readonly wake?: Wake; readonly life?: Life };

/** A group at design px (x, y). */
export function group(
  x: number,
  y: number,
  items: readonly SceneShape[],
  extra: Lively & { readonly s?: number; readonly r?: number; readonly lit?: readonly SceneShape[] } = {},
): SceneGroup {
  return { t: 'group', ...(extra.id ? { id: extra.id } : {}), x: x / W, y: y / H, items, ...without(extra, 'id') };
}

/** A light at design px (x, y), `width` by `height` design px across. */
export function light(x: number, y: number, width: number, height: number, rgb: string, a: number, extra: Lively & { readonly pulse?: number } = {}): SceneLight {
  return {
    t: 'light',
    ...(extra.id ? { id: extra.id } : {}),
    x: x / W,
    y: y / H,
    rx: u(width / 2),
    ry: u(height / 2),
    rgb,
    a,
    ...without(extra, 'id'),
  };
}

export function behaviour(name: SceneBehaviourName, options: Readonly<Record<string, number>> = {}, id?: string): SceneBehaviour {
  return { t: 'behaviour', ...(id ? { id } : {}), name, ...(Object.keys(options).length ? { options } : {}) };
}

/** A drift that the wind does not push: speed in px/s, span and margin in px, start px. */
export function cloudDrift(speed: number, start: number, span: number, margin?: number): Life {
  return { drift: { speed: u(speed), start: u(start), span: u(span), ...(margin === undefined ? {} : { margin: u(margin) }), air: false } };
}

function without<T extends object>(value: T, key: string): Omit<T, 'id'> {
  const { [key]: _, ...rest } = value as Record<string, unknown>;
  return rest as Omit<T, 'id'>;
}

export function sceneOf(seed: number, world: WorldId, items: readonly SceneItem[], front?: readonly SceneItem[]): Scene {
  return { seed, sky: skyPresets[world], items, ...(front && front.length ? { front } : {}) };
}

/** A closed polygon under the line y(x) sampled every `step` px from x0 to x1, down to `bottom`. */
export function fillUnder(y: (x: number) => number, x0: number, x1: number, step: number, bottom: number, c: string, a?: number, ox = 0, oy = 0): SceneShape {
  return s.poly(ptsFrom([[x0, bottom], ...linePoints(y, x0, x1, step), [x1, bottom]], ox, oy), c, a);
}

/** Points of y(x) every `step` px from x0 to x1 (x1 included). */
export function linePoints(y: (x: number) => number, x0: number, x1: number, step: number): [number, number][] {
  const out: [number, number][] = [];
  const count = Math.ceil((x1 - x0) / step);
  for (let i = 0; i <= count; i += 1) {
    const x = Math.min(x1, x0 + i * step);
    out.push([x, y(x)]);
  }
  return out;
}

/** A curved line along y(x), in scene units relative to (ox, oy). */
export function lineAlong(y: (x: number) => number, x0: number, x1: number, step: number, c: string, w: number, a?: number, ox = 0, oy = 0): SceneShape {
  return s.line(ptsFrom(linePoints(y, x0, x1, step), ox, oy), c, u(w), a, true);
}

/** A grass leaf `height` px tall leaning by `lean` (-1 to 1), its foot at the origin. */
export function leafShape(height: number, lean: number, c: string, a?: number): SceneShape {
  const w = Math.max(2, height * 0.09);
  const tip: [number, number] = [lean * height * 0.45, -height];
  return s.path(
    kit.outline(pt(-w, 0), [
      ['q', pt(-w * 0.6 + tip[0] * 0.35, -height * 0.55), pt(tip[0], tip[1])],
      ['q', pt(w * 0.6 + tip[0] * 0.45, -height * 0.5), pt(w, 0)],
      ['l', pt(-w, 0)],
    ]),
    c,
    a,
  );
}

/**
 * Grass leaves at the bottom corners of the front: for each side `count`
 * leaves with x from `from` to `to` (fractions), at y 1.01, `minH` to `maxH`
 * of H tall, swaying by `amp(height px)` at `rate`, coloured in turn by `colour(i)`.
 */
export function cornerLeaves(
  d: Draws,
  sides: readonly { readonly count: number; readonly from: number; readonly to: number }[],
  minH: number,
  maxH: number,
  amp: (height: number) => number,
  rate: number,
  colour: (i: number) => string,
  a?: number,
): SceneGroup[] {
  const out: SceneGroup[] = [];
  for (const side of sides) {
    for (let k = 0; k < side.count; k += 1) {
      const x = d.range(side.from, side.to) * W;
      const height = d.range(minH, maxH) * H;
      const lean = x < W / 2 ? d.range(-0.2, 0.8) : d.range(-0.8, 0.2);
      out.push(group(x, 1.01 * H, [leafShape(height, lean, colour(out.length), a)], { life: { sway: { amp: amp(height), rate } } }));
    }
  }
  return out;
}

/** Puffs of a cloud as ellipses in scene units around its centre. */
export function puffs(d: Draws, count: number, spread: number, radius: readonly [number, number]): { x: number; y: number; r: number }[] {
  return Array.from({ length: count }, (_, t) => ({
    x: (t - (count - 1) / 2) * spread + d.range(-0.2, 0.2) * spread,
    y: d.range(-0.25, 0.15) * radius[1],
    r: d.range(radius[0], radius[1]) * (1 - (0.35 * Math.abs(t - (count - 1) / 2)) / count),
  }));
}

export const hex = (colour: number) => `#${colour.toString(16).padStart(6, '0').toUpperCase()}`;

/** Shapes moved by (dx, dy) scene units. */
export function moved(shapes: readonly SceneShape[], dx: number, dy: number): SceneShape[] {
  return shapes.map((shape) => ('pts' in shape ? { ...shape, pts: shape.pts.map(([x, y]): ScenePoint => [x + dx, y + dy]) } : { ...shape, x: shape.x + dx, y: shape.y + dy }));
}
