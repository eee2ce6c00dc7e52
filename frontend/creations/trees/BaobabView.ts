import { GraphicsContext, type Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { mixColour } from '../drawing/mixColour';
import { baobabLayout, bottleHalfWidth, flowerOpen, podSwing, type Baobab, type BaobabFlower, type BaobabPod } from './baobabLayout';
import { turnedEllipse } from './treeDrawing';
import { shadow, white } from './treePaint';
import { TreeView, type CrownSprite } from './TreeView';

interface BarkPalette {
  readonly bark: number;
  readonly dark: number;
  readonly light: number;
}

const palettes: readonly BarkPalette[] = [
  { bark: 0xa59a86, dark: 0x6a5f50, light: 0xcbbfa8 },
  { bark: 0xb09a76, dark: 0x70593c, light: 0xd4c19a },
  { bark: 0xa89288, dark: 0x6c564e, light: 0xcfbab0 },
];
const tuft = { main: 0x7fb056, dark: 0x56863f, light: 0xa6d078 };
const podColour = 0x8a7a4e;
const podOutline = 0x55492c;
const petalColour = 0xfffaf0;
const flowerCentre = 0xf2ca68;
/** The trunk's share of the height; the crown sits on top of it. */
const trunkShare = 0.9;
const levels = 13;

/** The bottle trunk: pale rim, bark, light and dark bands, folds and cracks. */
export function paintBaobabTrunk(g: Graphics, t: Baobab): void {
  const pal = palettes[t.tone]!;
  const height = trunkShare * t.h;
  shadow(g, 0.12 * t.w, 2, 0.62 * t.w, 5, 0.18);
  const centre = (f: number) => 0.012 * t.w * Math.sin(9 * f + t.phase);
  const half = (f: number) => bottleHalfWidth(t.w, t.neck, f);
  const side = (from: number, to: number): number[] => {
    const pts: number[] = [];
    for (let i = 0; i < levels; i += 1) {
      const f = i / (levels - 1);
      pts.push(centre(f) + from * half(f), -f * height);
    }
    for (let i = levels - 1; i >= 0; i -= 1) {
      const f = i / (levels - 1);
      pts.push(centre(f) + to * half(f), -f * height);
    }
    return pts;
  };
  const outline = side(-1, 1);
  g.poly(outline, true).stroke({ color: white, width: 2, alpha: 0.16, join: 'round' });
  g.poly(outline, true).fill(pal.bark).stroke({ color: pal.dark, width: 1.1, alpha: 0.6, join: 'round' });
  g.poly(side(-1, -0.15), true).fill({ color: pal.light, alpha: 0.28 });
  g.poly(side(0.25, 1), true).fill({ color: pal.dark, alpha: 0.38 });
  for (const fold of t.folds) {
    const at = (f: number) => centre(f) + fold.across * half(f) * 0.88 + 0.015 * t.w * Math.sin(7 * f * fold.wave + t.phase);
    for (const [dx, colour, width, alpha] of [
      [0, pal.dark, 1.1 + fold.deep, 0.1 + 0.4 * fold.deep],
      [1.4, pal.light, 0.8, 0.3],
    ] as const) {
      for (let k = 0; k <= 8; k += 1) {
        const f = fold.from + ((fold.to - fold.from) * k) / 8;
        if (k === 0) g.moveTo(at(f) + dx, -f * height);
        else g.lineTo(at(f) + dx, -f * height);
      }
      g.stroke({ color: colour, width, alpha, cap: 'round' });
    }
  }
  for (const crack of t.cracks) {
    const x = centre(crack.height) + crack.across * half(crack.height);
    const y = -crack.height * height;
    g.moveTo(x, y - 2.4).lineTo(x + 0.6, y + 2.4);
  }
  g.stroke({ color: pal.dark, width: 1, alpha: 0.5 });
}

/** The crown: bare limbs with twigs, most ending in a leaf tuft. */
export function paintBaobabCrown(g: Graphics, t: Baobab): void {
  const pal = palettes[t.tone]!;
  const limbColour = mixColour(pal.bark, pal.light, 0.3);
  for (const [colour, extra] of [
    [pal.dark, 1.4],
    [limbColour, 0],
  ] as const) {
    for (const limb of t.limbs) {
      const pts = limb.points;
      g.moveTo(pts[0]!.x, pts[0]!.y);
      for (let k = 1; k < pts.length; k += 1) g.lineTo(pts[k]!.x, pts[k]!.y);
      g.stroke({ color: colour, width: limb.width + extra, cap: 'round', join: 'round' });
    }
  }
  for (const limb of t.limbs) {
    const pts = limb.points;
    const a = pts[pts.length - 2]!;
    const b = pts[pts.length - 1]!;
    const dir = Math.atan2(b.y - a.y, b.x - a.x);
    const length = 0.45 * Math.hypot(b.x - a.x, b.y - a.y);
    for (const turn of [-0.55, 0, 0.55]) {
      const up = dir + turn - 0.25 * Math.sign(Math.cos(dir)) * Math.abs(turn);
      g.moveTo(b.x, b.y).lineTo(b.x + length * Math.cos(up), b.y + length * Math.sin(up));
    }
    g.stroke({ color: limbColour, width: Math.max(1, 0.35 * limb.width), cap: 'round' });
  }
  for (const limb of t.limbs) {
    if (limb.tuft <= 0) continue;
    const z = limb.tuft * (1 + 0.004 * t.h);
    const end = limb.points[limb.points.length - 1]!;
    const cx = end.x;
    const cy = end.y - 3;
    for (let m = 0; m < 5; m += 1) {
      const a = (m * 2 * Math.PI) / 5 + limb.shade * 2;
      g.circle(cx + 0.6 * z * Math.cos(a), cy + 0.45 * z * Math.sin(a), 0.55 * z);
    }
    g.fill(tuft.dark);
    g.circle(cx, cy, 0.8 * z).fill(tuft.main);
    g.circle(cx - 0.25 * z, cy - 0.3 * z, 0.45 * z).fill({ color: tuft.light, alpha: 0.5 });
  }
}

/** Baobabs: bottle trunks under bare limbs with tufts; pods swing on their strings and flowers open and close. */
export class BaobabView extends TreeView<Baobab> {
  constructor(stroke: Stroke) {
    super(stroke, 'baobab', baobabLayout, 'stamped');
  }

  /** The traced pod and flower of each pod and flower record of the layout they were traced for. */
  private readonly traced = new Map<BaobabPod | BaobabFlower, GraphicsContext[]>();
  private tracedFor: unknown;

  get baobabs(): readonly Baobab[] {
    return this.layout.trees;
  }

  protected key(t: Baobab): string {
    return `${t.x}|${t.h}|${t.w}|${t.neck}`;
  }

  protected paint(sprite: CrownSprite, t: Baobab): void {
    paintBaobabTrunk(sprite.trunk.clear(), t);
    paintBaobabCrown(sprite.art.clear(), t);
  }

  /** Pods and flowers of every grown baobab; under reduced motion a still frame of every one. */
  protected override drawLife(age: number, reduced: boolean): void {
    const stamps = this.stamps!;
    if (this.tracedFor !== this.layout) this.forgetTraced();
    this.tracedFor = this.layout;
    const T = reduced ? 0 : age / 1000;
    for (const t of this.layout.trees) {
      if (!reduced && !this.grown(t, age)) continue;
      const ox = t.x;
      const oy = t.y - trunkShare * t.h;
      for (const pod of t.pods) {
        const end = t.limbs[pod.limb]!.points.at(-1)!;
        const u = podSwing(pod, T, reduced);
        const sx = ox + end.x + 2;
        const sy = oy + end.y + 1;
        const [hung, shine] = this.tracedPod(pod);
        stamps.put(hung!, sx, sy, -u);
        const reach = pod.string + 1.4 * pod.size;
        stamps.put(shine!, sx + reach * Math.sin(u) - 0.2 * pod.size, sy + reach * Math.cos(u) - 0.5 * pod.size);
      }
      for (const flower of t.flowers) {
        const o = flowerOpen(flower, T, reduced);
        if (o < 0.15) continue;
        const pts = t.limbs[flower.limb]!.points;
        const at = pts[pts.length - 2]!;
        stamps.put(this.tracedFlower(flower), ox + at.x, oy + at.y + 4, 0, o, o);
      }
    }
  }

  /** A pod hanging straight down from its string's top, and its shine. */
  private tracedPod(pod: BaobabPod): GraphicsContext[] {
    let traced = this.traced.get(pod);
    if (!traced) {
      const hung = new GraphicsContext().moveTo(0, 0).lineTo(0, pod.string).stroke({ color: tuft.dark, width: 0.9 });
      turnedEllipse(hung, 0, pod.string + 1.4 * pod.size, 0.55 * pod.size, 1.45 * pod.size, 0)
        .fill(podColour)
        .stroke({ color: podOutline, width: 0.8 });
      const shine = new GraphicsContext().circle(0, 0, 0.3 * pod.size).fill({ color: white, alpha: 0.3 });
      traced = [hung, shine];
      this.traced.set(pod, traced);
    }
    return traced;
  }

  /** A flower fully open round its centre. */
  private tracedFlower(flower: BaobabFlower): GraphicsContext {
    let traced = this.traced.get(flower);
    if (!traced) {
      const g = new GraphicsContext();
      const size = flower.size;
      for (let m = 0; m < 5; m += 1) {
        const a = (m * 2 * Math.PI) / 5 - Math.PI / 2;
        turnedEllipse(g, 0.5 * size * Math.cos(a), 0.5 * size * Math.sin(a), 0.55 * size, 0.32 * size, a);
      }
      g.fill({ color: petalColour, alpha: 0.95 });
      g.circle(0, 0, 0.25 * size).fill(flowerCentre);
      traced = [g];
      this.traced.set(flower, traced);
    }
    return traced[0]!;
  }

  private forgetTraced(): void {
    for (const contexts of this.traced.values()) for (const c of contexts) c.destroy();
    this.traced.clear();
  }

  override destroy(): void {
    super.destroy();
    this.forgetTraced();
  }
}
