import type { Graphics, GraphicsContext } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { beamPosition, redwoodHalfWidth, redwoodLayout, type Redwood } from './redwoodLayout';
import { shadow, white, type CrownPalette } from './treePaint';
import { ShapeFrames } from './ShapeFrames';
import { TreeView, type CrownSprite, type TreePose } from './TreeView';

interface BarkPalette {
  readonly bark: number;
  readonly dark: number;
  readonly light: number;
}

const palettes: readonly BarkPalette[] = [
  { bark: 0x9a5a42, dark: 0x6a3a2e, light: 0xc27f60 },
  { bark: 0xa0624a, dark: 0x6e3e30, light: 0xca8868 },
  { bark: 0x925844, dark: 0x643830, light: 0xba7a5e },
];
const foliage: CrownPalette = { main: 0x3f7a58, dark: 0x28553f, light: 0x6aa883 };
const clumpColours = [foliage.main, foliage.dark, foliage.light] as const;
const shaft = 0xffe9a8;
const mist = 0xf2f6fa;
/** The trunk's share of the height. */
const trunkShare = 0.98;
const levels = 15;
const shaftLevels = 13;
/** Steps the light shaft is traced at across its slide, about 0.4 px apart at the widest foot. */
const shaftSteps = 96;
/** Steps the mist is traced at over its drift's cycle, under 1 px apart. */
const mistSteps = 160;
/** rad/s of the mist's drift */
const mistRate = 0.12;

/**
 * The light shaft of a tree at slide o (0 to 1), in the tree's own px round its foot:
 * a band across the trunk, kept inside it, filled in the shaft colour at full alpha.
 */
export function traceShaft(g: GraphicsContext, t: Redwood, o: number): void {
  const s = -1.4 + 2.8 * o;
  const c = Math.cos(t.lean);
  const sn = Math.sin(t.lean);
  const left: number[] = [];
  const right: number[] = [];
  for (let i = 0; i < shaftLevels; i += 1) {
    const f = i / (shaftLevels - 1);
    const hw = redwoodHalfWidth(t.girth, f);
    const mid = (s + 0.5 * (f - 0.5)) * hw;
    const a = Math.max(-hw, mid - 0.22 * hw);
    const b = Math.min(hw, mid + 0.22 * hw);
    const py = -f * trunkShare * t.h;
    const lx = b > a ? a : mid;
    const rx = b > a ? b : mid;
    left.push(lx * c - py * sn, lx * sn + py * c);
    right.push(rx * c - py * sn, rx * sn + py * c);
  }
  const pts = [...left];
  for (let i = right.length - 2; i >= 0; i -= 2) pts.push(right[i]!, right[i + 1]!);
  g.poly(pts, true).fill(shaft);
}

/** The ground mist of a tree at drift angle `a` (rad), round its foot: three ellipses in one faint fill. */
export function traceMist(g: GraphicsContext, t: Redwood, a: number): void {
  for (let m = 0; m < 3; m += 1) g.ellipse(3 * t.girth * Math.sin(a + 2.1 * m) + 2 * t.girth * (m - 1), -2 - 2 * m, t.girth * (3.2 + 0.5 * m), 3 + m);
  g.fill({ color: mist, alpha: 0.09 });
}

/** A redwood's light: its shaft and its mist, traced once over their motion. */
interface RedwoodLight {
  readonly shaft: ShapeFrames;
  readonly mist: ShapeFrames;
}

/** The buttressed trunk: shadow, rim, bark, bands and fibres. */
export function paintRedwoodTrunk(g: Graphics, t: Redwood): void {
  const pal = palettes[t.tone]!;
  const height = trunkShare * t.h;
  shadow(g, 1.2 * t.girth, 2, 3.4 * t.girth, 4.4, 0.18);
  const band = (from: number, to: number): number[] => {
    const pts: number[] = [];
    for (let i = 0; i < levels; i += 1) {
      const f = i / (levels - 1);
      pts.push(from * redwoodHalfWidth(t.girth, f), -f * height);
    }
    for (let i = levels - 1; i >= 0; i -= 1) {
      const f = i / (levels - 1);
      pts.push(to * redwoodHalfWidth(t.girth, f), -f * height);
    }
    return pts;
  };
  const outline = band(-1, 1);
  g.poly(outline, true).stroke({ color: white, width: 2, alpha: 0.14, join: 'round' });
  g.poly(outline, true).fill(pal.bark).stroke({ color: pal.dark, width: 1, alpha: 0.6, join: 'round' });
  g.poly(band(-1, -0.2), true).fill({ color: pal.light, alpha: 0.3 });
  g.poly(band(0.3, 1), true).fill({ color: pal.dark, alpha: 0.4 });
  for (const fibre of t.fibres) {
    const at = (f: number) => fibre.across * redwoodHalfWidth(t.girth, f) * 0.9 + 0.08 * t.girth * Math.sin(9 * f * fibre.wave + t.phase);
    for (const [dx, colour, width, alpha] of [
      [0, pal.dark, 1 + fibre.deep, 0.3 + 0.3 * fibre.deep],
      [1.3, pal.light, 0.8, 0.3],
    ] as const) {
      for (let k = 0; k <= 10; k += 1) {
        const f = fibre.from + ((fibre.to - fibre.from) * k) / 10;
        if (k === 0) g.moveTo(at(f) + dx, -f * height);
        else g.lineTo(at(f) + dx, -f * height);
      }
      g.stroke({ color: colour, width, alpha, cap: 'round' });
    }
  }
}

/** A foliage clump of size z: four small ellipses round a centre one, and a highlight. */
function clump(g: Graphics, x: number, y: number, z: number, colour: number): void {
  for (let m = 0; m < 4; m += 1) {
    const a = (m * Math.PI) / 2 + 0.4;
    g.ellipse(x + 0.6 * z * Math.cos(a), y + 0.35 * z * Math.sin(a), 0.55 * z, 0.36 * z);
  }
  g.ellipse(x, y, 0.8 * z, 0.5 * z).fill(colour);
  g.ellipse(x - 0.25 * z, y - 0.2 * z, 0.4 * z, 0.22 * z).fill({ color: foliage.light, alpha: 0.4 });
}

/** The crown, its origin at half the height: drooping boughs with sprays of clumps, and one clump on top. */
export function paintRedwoodCrown(g: Graphics, t: Redwood): void {
  const pal = palettes[t.tone]!;
  const height = trunkShare * t.h;
  for (const b of t.boughs) {
    const y = -(height * b.f - 0.5 * t.h);
    const x0 = b.side * redwoodHalfWidth(t.girth, b.f);
    const ex = x0 + b.side * b.length;
    const ey = y + 0.5 * b.length * b.droop - 0.1 * b.length;
    const cx = x0 + 0.5 * b.side * b.length;
    const cy = y - 0.1 * b.length;
    g.moveTo(x0, y).quadraticCurveTo(cx, cy, ex, ey).stroke({ color: pal.dark, width: 1.7, cap: 'round' });
    for (let m = 0; m < b.spray; m += 1) {
      const k = (m + 1) / (b.spray + 0.4);
      const s = 1 - k;
      const px = s * s * x0 + 2 * s * k * cx + k * k * ex;
      const py = s * s * y + 2 * s * k * cy + k * k * ey + 0.6 * m;
      clump(g, px, py, 3.4 + 2.2 * (1 - k) + 1.2 * b.shade, clumpColours[m % 3]!);
    }
  }
  clump(g, 0, -(height - 0.5 * t.h) - 1, 3, foliage.main);
}

/** Redwoods: tall buttressed trunks with drooping boughs; a shaft of light slides across the trunk over a drifting ground mist. */
export class RedwoodView extends TreeView<Redwood> {
  constructor(stroke: Stroke) {
    super(stroke, 'redwood', redwoodLayout, 'stamped');
    // The shaft and mist show another traced step now and then, which packs their render group again: on its own.
    this.life!.enableRenderGroup();
  }

  /** The light of each tree's sprite. */
  private readonly lights = new Map<CrownSprite, RedwoodLight>();

  get redwoods(): readonly Redwood[] {
    return this.layout.trees;
  }

  protected key(t: Redwood): string {
    return `${t.x}|${t.h}|${t.tone}`;
  }

  protected paint(sprite: CrownSprite, t: Redwood): void {
    paintRedwoodTrunk(sprite.trunk.clear(), t);
    paintRedwoodCrown(sprite.art.clear(), t);
    this.dropLight(sprite);
    this.lights.set(sprite, {
      shaft: new ShapeFrames(shaftSteps, (g, o) => traceShaft(g, t, o)),
      mist: new ShapeFrames(mistSteps, (g, k) => traceMist(g, t, 2 * Math.PI * k)),
    });
  }

  private dropLight(sprite: CrownSprite): void {
    const light = this.lights.get(sprite);
    light?.shaft.destroy();
    light?.mist.destroy();
    this.lights.delete(sprite);
  }

  protected override pose(sprite: CrownSprite, t: Redwood, p: TreePose): void {
    super.pose(sprite, t, p);
    sprite.root.rotation = t.lean;
    sprite.crown.position.set(0, -0.5 * t.h * this.trunkGrowth(p.s));
  }

  /** The light shaft and the mist of every grown redwood; under reduced motion a still frame of every one. */
  protected override drawLife(age: number, reduced: boolean): void {
    const stamps = this.stamps!;
    const T = reduced ? 0 : age / 1000;
    const trees = this.layout.trees;
    for (let i = 0; i < trees.length; i += 1) {
      const t = trees[i]!;
      const light = this.lights.get(this.sprites[i]!);
      if (!light || (!reduced && !this.grown(t, age))) continue;
      const o = beamPosition(t, T, reduced);
      const alpha = reduced ? 0.2 : 0.3 * Math.sin(Math.PI * o) ** 0.6;
      if (alpha > 0) stamps.put(light.shaft.at(o), t.x, t.y, 0, 1, 1, alpha);
      const drift = (mistRate * T + t.phase) / (2 * Math.PI);
      stamps.put(light.mist.at(drift - Math.floor(drift)), t.x, t.y);
    }
  }

  override destroy(): void {
    super.destroy();
    for (const sprite of [...this.lights.keys()]) this.dropLight(sprite);
  }
}
