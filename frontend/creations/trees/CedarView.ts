import { Container, Graphics, GraphicsContext } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { easeOutBack } from '../drawing/easing';
import { mixColour } from '../drawing/mixColour';
import { cedarLayerPlace, cedarLayout, pollenProgress, type Cedar, type CedarLayer } from './cedarLayout';
import { shadow, taperedTrunk, type CrownPalette } from './treePaint';
import { partsUnheld, TreeView, type PartsHeld, type TreePose, type TreeSprite } from './TreeView';

const palettes: readonly CrownPalette[] = [
  { main: 0x5f9a8a, dark: 0x3e7468, light: 0x8bc0ae },
  { main: 0x66a08c, dark: 0x447a6c, light: 0x92c6b0 },
  { main: 0x5a948c, dark: 0x3a6c66, light: 0x84bab0 },
];
const bark = 0x7a5e48;
const barkShade = 0x4a3a2e;
const pollen = 0xf2d870;
const deep = 0x1c3a38;
/** Share of the growth over which each layer drops in. */
const layerGrowShare = 0.25;
/** px above its place a layer starts its drop from */
const dropPx = 8;

export interface CedarSprite extends TreeSprite {
  readonly layers: Graphics[];
  /** How the layers were last held. */
  readonly layersHeld: PartsHeld;
}

/** One flat layer of half-width l and depth u, centred on (0, 0): swept-up top, scalloped bottom, light above, shade below, needle tufts. */
export function paintCedarLayer(g: Graphics, layer: CedarLayer, l: number, u: number, pal: CrownPalette): void {
  const n = 2 * layer.scallops + 1;
  const top: number[] = [];
  const bottom: number[] = [];
  for (let k = 0; k < n; k += 1) {
    const q = k / (n - 1);
    const x = (2 * q - 1) * l;
    const i = Math.abs(2 * q - 1);
    top.push(x, -0.5 * u * (1 - 0.4 * i ** 3) - 0.6 * layer.tilt * u * i * i);
    bottom.push(x, 0.5 * u * (k % 2 === 1 ? 0.7 : 1.05) * (1 - 0.5 * i * i) - 0.3 * layer.tilt * u * i * i);
  }
  const outline = [...top];
  for (let k = n - 1; k >= 0; k -= 1) outline.push(bottom[2 * k]!, bottom[2 * k + 1]!);
  g.poly(outline, true)
    .fill(mixColour(pal.dark, pal.main, 0.5 * layer.shade + 0.2))
    .stroke({ color: mixColour(pal.dark, deep, 0.45), width: 0.9, alpha: 0.5, join: 'round' });
  g.ellipse(-0.1 * l, -0.22 * u, 0.8 * l, 0.22 * u).fill({ color: pal.light, alpha: 0.38 });
  g.ellipse(0.08 * l, 0.3 * u, 0.75 * l, 0.16 * u).fill({ color: deep, alpha: 0.22 });
  for (let k = 1; k < n; k += 2) {
    const x = bottom[2 * k]!;
    const y = u * (0.75 + 0.08 * (k % 3));
    for (const dx of [-2, 0, 2]) g.moveTo(x, 0.35 * u).lineTo(x + dx, y);
  }
  g.stroke({ color: mixColour(pal.dark, 0x0f2a28, 0.35), width: 0.8, alpha: 0.5 });
}

/** The cedar's trunk Graphics: shadow, the tapering trunk and a bough under every layer. */
export function paintCedarTrunk(g: Graphics, t: Cedar): void {
  shadow(g, 0.12 * t.w, 1.5, 0.26 * t.w, 3.2);
  taperedTrunk(g, { foot: 1.2 * t.girth, top: 0.5 * t.girth, height: 0.94 * t.h, bark, shade: barkShade, outline: 1, rightAlpha: 0.35, highlight: false });
  const n = t.layers.length;
  t.layers.forEach((layer, i) => {
    const at = cedarLayerPlace(t, layer, i, n);
    const side = i % 2 === 1 ? 1 : -1;
    g.moveTo(0, at.y + 5)
      .lineTo(at.x - side * 0.3 * at.width, at.y + 3)
      .stroke({ color: barkShade, width: 0.55 * t.girth, cap: 'round' });
    g.moveTo(0, at.y + 5)
      .lineTo(at.x + side * 0.28 * at.width, at.y + 4)
      .stroke({ color: bark, width: 0.45 * t.girth, cap: 'round' });
  });
}

/** Cedars: flat layered boughs that drop into place one by one; some layers puff pollen. */
export class CedarView extends TreeView<Cedar, CedarSprite> {
  constructor(stroke: Stroke) {
    super(stroke, 'cedar', cedarLayout, 'stamped');
  }

  /** A grain of pollen, small and large, traced once. */
  private readonly grains = [0.9, 1.4].map((r) => new GraphicsContext().circle(0, 0, r).fill(pollen));

  get cedars(): readonly Cedar[] {
    return this.layout.trees;
  }

  protected key(t: Cedar): string {
    return `${t.x}|${t.h}|${t.tone}|${t.layers.length}`;
  }

  protected override makeSprite(): CedarSprite {
    const root = new Container();
    const trunk = new Graphics();
    root.addChild(trunk);
    return { root, trunk, layers: [], layersHeld: partsUnheld(), key: '', lush: 0 };
  }

  protected paint(sprite: CedarSprite, t: Cedar): void {
    this.holdParts(sprite.root, sprite.layers, false, sprite.layersHeld);
    paintCedarTrunk(sprite.trunk.clear(), t);
    while (sprite.layers.length > t.layers.length) sprite.layers.pop()!.destroy();
    while (sprite.layers.length < t.layers.length) sprite.layers.push(sprite.root.addChild(new Graphics()));
    const pal = palettes[t.tone]!;
    const n = t.layers.length;
    t.layers.forEach((layer, i) => {
      const at = cedarLayerPlace(t, layer, i, n);
      paintCedarLayer(sprite.layers[i]!.clear(), layer, at.width / 2, at.depth, pal);
    });
  }

  /** Layer i of n starts at 0.15 + 0.6 i / n of the growth and drops in over a further quarter. */
  static layerGrowth(s: number, i: number, n: number, reduced: boolean): number {
    return reduced ? 1 : clamp((s - (0.15 + (0.6 * i) / n)) / layerGrowShare);
  }

  protected override pose(sprite: CedarSprite, t: Cedar, p: TreePose): void {
    sprite.root.rotation = t.lean;
    sprite.trunk.scale.set(1, this.trunkGrowth(p.s));
    const n = t.layers.length;
    for (let i = 0; i < n; i += 1) {
      const g = sprite.layers[i]!;
      const layer = t.layers[i]!;
      const d = CedarView.layerGrowth(p.s, i, n, p.reduced);
      const at = cedarLayerPlace(t, layer, i, n);
      g.visible = d > 0;
      if (d <= 0) continue;
      g.alpha = clamp(3 * d);
      g.scale.set(Math.max(0.05, easeOutBack(d, 1.9, 0.9)) * (1 + this.row.lush * sprite.lush));
      g.position.set(at.x, at.y - dropPx * (1 - d));
      g.rotation = p.reduced ? 0 : (0.012 + 0.002 * i) * Math.sin(1.1 * p.T * t.sway + layer.phase) + this.row.wind * p.wind;
      g.skew.x = p.reduced ? 0 : 0.01 * Math.sin(0.4 * p.T + t.phase + i);
    }
    this.holdParts(sprite.root, sprite.layers, p.s >= 1, sprite.layersHeld);
  }

  protected override drawLife(age: number): void {
    const stamps = this.stamps!;
    const T = age / 1000;
    for (const t of this.layout.trees) {
      if (!this.grown(t, age)) continue;
      const n = t.layers.length;
      for (let i = 0; i < n; i += 1) {
        const layer = t.layers[i]!;
        const q = pollenProgress(layer, T);
        if (q < 0) continue;
        const at = cedarLayerPlace(t, layer, i, n);
        const side = i % 2 === 1 ? 1 : -1;
        const fx = t.x + at.x + side * 0.35 * at.width;
        const fy = t.y + at.y - 0.2 * at.depth;
        const alpha = 0.8 * Math.sin(Math.PI * q);
        for (let m = 0; m < 6; m += 1) {
          const a = 2.1 * m + layer.phase;
          stamps.put(this.grains[m % 2]!, fx + side * q * (12 + 2 * m) + 4 * q * Math.cos(a), fy - q * (6 + m) + 3 * Math.sin(a + 3 * q), 0, 1, 1, alpha);
        }
      }
    }
  }

  override destroy(): void {
    super.destroy();
    for (const g of this.grains) g.destroy();
  }
}
