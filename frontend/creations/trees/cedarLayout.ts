import type { Stroke } from '../../model/Stroke';
import { tapSite, treeLayout, type TreeLayout, type TreeRecord, type TreeSite } from './treeScheme';
import { clamp } from '../../model/clamp';

export interface CedarLayer {
  /** fraction of w, narrower toward the top */
  readonly width: number;
  /** fraction of h */
  readonly thick: number;
  /** sideways offset, fraction of w; odd layers right */
  readonly shift: number;
  /** 0.3 to 0.8: how far the ends sweep up */
  readonly tilt: number;
  /** 5 to 7 */
  readonly scallops: number;
  readonly shade: number;
  readonly phase: number;
  /** pollen puff period s, 7 to 16, or 0 for none */
  readonly puff: number;
}

export interface CedarParts {
  readonly layers: readonly CedarLayer[];
  readonly w: number;
  readonly trunk: number;
  readonly girth: number;
  /** palette index 0 to 2 */
  readonly tone: number;
  /** radians */
  readonly lean: number;
  readonly sway: number;
  readonly phase: number;
}

/** The layer count of a cedar of height h, 4 to 7. */
export function cedarLayerCount(h: number): number {
  return clamp(Math.round(3 + h / 20), 4, 7);
}

/** A cedar of height h, in draw order. */
export function cedarParts(next: () => number, h: number): CedarParts {
  const count = cedarLayerCount(h);
  const layers: CedarLayer[] = [];
  for (let i = 0; i < count; i += 1) {
    const r = i / (count - 1);
    const width = (1 - 0.72 * r) * (0.82 + 0.3 * next());
    const thick = 0.1 + 0.04 * next();
    const shift = (i % 2 === 1 ? 1 : -1) * (0.05 + 0.12 * next()) * (1 - 0.5 * r);
    const tilt = 0.3 + 0.5 * next();
    const scallops = 5 + Math.floor(3 * next());
    const shade = next();
    const phase = 2 * Math.PI * next();
    const puff = next() < 0.45 ? 7 + 9 * next() : 0;
    layers.push({ width, thick, shift, tilt, scallops, shade, phase, puff });
  }
  return {
    layers,
    w: h,
    trunk: 0.2 * h,
    girth: 3 + 0.035 * h,
    tone: Math.floor(3 * next()),
    lean: 0.04 * (next() - 0.5),
    sway: 0.8 + 0.5 * next(),
    phase: 2 * Math.PI * next(),
  };
}

/** Where layer i of n sits and how big it is, crown px from the foot (y up is negative). */
export function cedarLayerPlace(
  tree: { readonly h: number; readonly w: number; readonly trunk: number },
  layer: CedarLayer,
  i: number,
  n: number,
): { x: number; y: number; width: number; depth: number } {
  const H = tree.h - tree.trunk;
  return {
    x: layer.shift * tree.w,
    y: -(tree.trunk + H * ((0.88 * i) / (n - 1) + 0.05)),
    width: tree.w * layer.width,
    depth: Math.max(8, tree.h * layer.thick),
  };
}

/** Pollen of a layer at tree clock T (s): 0 to 1 through the 3 s puff, or -1 when none shows. */
export function pollenProgress(layer: CedarLayer, T: number): number {
  if (layer.puff <= 0) return -1;
  const o = (((T + 3 * layer.phase) % layer.puff) + layer.puff) % layer.puff;
  return o <= 3 ? o / 3 : -1;
}

export interface Cedar extends TreeRecord, CedarParts {}

const placed = (site: TreeSite, parts: CedarParts): Cedar => ({ x: site.x, y: site.y, h: site.h, bornAt: site.bornAt, distance: site.distance, ...parts });

/** Cedars every 44 + 20p + 8(1 - v) px, at most 20, each with 4 to 7 flat layers. */
export function cedarLayout(stroke: Pick<Stroke, 'points' | 'seed'>): TreeLayout<Cedar> {
  return treeLayout(
    stroke,
    'cedar',
    (site, next) => placed(site, cedarParts(next, site.h)),
    (at, next) => {
      const site = tapSite('cedar', at);
      return [placed(site, cedarParts(next, site.h))];
    },
  );
}
