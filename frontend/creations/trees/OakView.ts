import { GraphicsContext } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { mixColour } from '../drawing/mixColour';
import { oakLayout, type Oak } from './oakLayout';
import { lobe, pairsReversed, shadow, topDown, white, wrap, type CrownPalette } from './treePaint';
import { TreeView, type CrownSprite, type TreePose } from './TreeView';

const palettes: readonly CrownPalette[] = [
  { main: 0x6fa05a, dark: 0x486f40, light: 0x9bc678 },
  { main: 0x7aa85a, dark: 0x517a42, light: 0xa8cf80 },
  { main: 0x5f9460, dark: 0x3f6e4b, light: 0x8cbf82 },
];
const bark = 0x7e6247;
const barkShade = 0x4f3b2c;
const underside = 0x1f3a28;
const sunlight = 0xfff6c0;
const acornBody = 0xa0773e;
const acornCap = 0x6e5030;
/** s an acorn takes to fall, at the end of its cycle */
const fallS = 1.4;

/** Oaks: knobbly flared trunks, forked limbs and a lobed crown; dapples of light and dropping acorns. */
export class OakView extends TreeView<Oak> {
  constructor(stroke: Stroke) {
    super(stroke, 'oak', oakLayout, 'stamped');
  }

  private readonly shapes = new OakShapes();

  get oaks(): readonly Oak[] {
    return this.layout.trees;
  }

  protected key(t: Oak): string {
    return `${t.x}|${t.h}|${t.tone}|${t.limbs[0]!.angle}`;
  }

  protected override pose(sprite: CrownSprite, tree: Oak, p: TreePose): void {
    super.pose(sprite, tree, p);
    sprite.root.rotation = tree.lean * this.trunkGrowth(p.s);
  }

  protected paint(sprite: CrownSprite, t: Oak): void {
    const g = sprite.trunk.clear();
    const { girth, trunk, w, bumps, phase } = t;
    shadow(g, 0.12 * w, 1.5, 0.36 * w, 4);
    const left: number[] = [];
    const right: number[] = [];
    const inner: number[] = [];
    for (let i = 0; i <= 7; i += 1) {
      const f = i / 7;
      const hw = girth * (1 - 0.3 * f) * (1 + 0.55 * (1 - f) ** 3) + 0.08 * girth * bumps[i % 6]!;
      const cx = 1.2 * Math.sin(3 * f + phase);
      left.push(cx - hw, -trunk * f);
      right.push(cx + hw, -trunk * f);
      inner.push(cx + 0.22 * girth * (1 - 0.3 * f), -trunk * f);
    }
    const outline = [...left, ...pairsReversed(right)];
    g.poly(outline, true).fill(bark).stroke({ color: barkShade, width: 1, alpha: 0.55, join: 'round' });
    g.poly([...inner, ...pairsReversed(right)], true).fill({ color: barkShade, alpha: 0.32 });
    for (let j = -1; j <= 1; j += 1) {
      g.moveTo(0.5 * j * girth, -2)
        .quadraticCurveTo(0.5 * j * girth + 2 * bumps[j + 2]!, -0.5 * trunk, 0.4 * j * girth, -0.9 * trunk)
        .stroke({ color: barkShade, width: 1, alpha: 0.35 });
    }
    g.moveTo(-0.6 * girth, -3)
      .lineTo(-0.45 * girth, -0.85 * trunk)
      .stroke({ color: mixColour(bark, 0xfff0d8, 0.5), width: 1.1, alpha: 0.5, cap: 'round' });

    const a = sprite.art.clear();
    const H = t.h - trunk;
    const D = w / 2;
    const pal = palettes[t.tone]!;
    for (const limb of t.limbs) {
      const dx = Math.sin(limb.angle);
      const dy = -Math.cos(limb.angle);
      const R = limb.reach * t.h;
      const ex = R * dx + 0.4 * limb.bend * R * -dy;
      const ey = R * dy + 0.4 * limb.bend * R * dx;
      const cx = limb.fork * ex + 5 * limb.bend * -dy;
      const cy = limb.fork * ey + 5 * limb.bend * dx;
      a.moveTo(0, 2)
        .quadraticCurveTo(cx, cy, ex, ey)
        .stroke({ color: barkShade, width: 0.75 * girth, cap: 'round' });
      a.moveTo(0, 2)
        .quadraticCurveTo(cx, cy, ex, ey)
        .stroke({ color: bark, width: 0.55 * girth, cap: 'round' });
      const fa = limb.angle + limb.forkAngle;
      a.moveTo(cx, cy)
        .lineTo(cx + 0.45 * R * Math.sin(fa), cy - 0.45 * R * Math.cos(fa))
        .stroke({ color: barkShade, width: 0.4 * girth, cap: 'round' });
    }
    a.ellipse(0, -0.5 * H, 0.9 * D, 0.5 * H).fill(pal.dark);
    for (const l of topDown(t.lobes)) {
      const c = l.r * w;
      const L = mixColour(pal.dark, pal.main, Math.min(1, 1.2 * l.shade));
      lobe(a, {
        x: l.u * D,
        y: -(0.95 * l.v * H - 0.06 * H),
        c,
        discs: 6,
        turn: 3 * l.u,
        offset: [0.55, 0.42],
        ringRadius: 0.55,
        ring: mixColour(pal.dark, L, 0.55),
        centreRadius: 0.85,
        centre: L,
        highlightRadius: 0.52,
        highlightAt: [-0.22, -0.28],
        highlight: pal.light,
        highlightAlpha: 0.22 + 0.4 * l.shade,
        spark: { radius: 0.2, at: [-0.32, -0.38], colour: mixColour(pal.light, white, 0.3), alpha: 0.3 + 0.2 * l.shade },
      });
    }
    a.ellipse(0.05 * D, -0.1 * H, 0.78 * D, 0.13 * H).fill({ color: underside, alpha: 0.2 });
  }

  protected override drawLife(age: number): void {
    const stamps = this.stamps!;
    const shapes = this.shapes;
    const T = age / 1000;
    for (const t of this.layout.trees) {
      if (!this.grown(t, age)) continue;
      const D = t.w / 2;
      const H = t.h - t.trunk;
      for (let j = 0; j < 3; j += 1) {
        stamps.put(shapes.dapples[j]!, t.x + 0.55 * D * Math.sin(0.19 * T + t.phase + 2.1 * j), t.y - t.trunk - H * (0.5 + 0.22 * Math.cos(0.23 * T + 2 * t.phase + 1.7 * j)));
      }
      for (const acorn of t.acorns) {
        const o = wrap(T + acorn.phase, acorn.period);
        const ax = t.x + acorn.u * D;
        const ay = t.y - t.trunk - H * acorn.v + 4;
        if (o < acorn.period - fallS) {
          stamps.put(shapes.acorn, ax, ay);
          continue;
        }
        const q = (o - (acorn.period - fallS)) / fallS;
        const bounce = q > 0.62 ? 3 * Math.sin((Math.PI * (q - 0.62)) / 0.38) : 0;
        const fy = ay + (t.y - ay) * Math.min(1, (1.6 * q) ** 2) - bounce;
        stamps.put(shapes.falling, ax, fy, 0, 1, 1, 1 - 0.6 * q * q);
      }
    }
  }

  override destroy(): void {
    super.destroy();
    this.shapes.destroy();
  }
}

/** The oak's extras, traced once: three dapples of light, a hanging acorn with its cap and a falling one without. */
class OakShapes {
  readonly dapples = [0, 1, 2].map((j) => new GraphicsContext().ellipse(0, 0, 5 + 1.5 * j, 3 + j).fill({ color: sunlight, alpha: 0.2 }));
  readonly acorn = new GraphicsContext().ellipse(0, 2, 1.5, 2).fill(acornBody).ellipse(0, 0, 1.9, 1.3).fill(acornCap);
  readonly falling = new GraphicsContext().ellipse(0, 0, 1.5, 2).fill(acornBody);

  destroy(): void {
    for (const c of [...this.dapples, this.acorn, this.falling]) c.destroy();
  }
}
