import { Container, Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { mixColour } from '../drawing/mixColour';
import { cherryLayout, drifterPose, type Cherry, type DrifterPose } from './cherryLayout';
import { crownLobe, lobePlace, rampColour, turnedEllipse } from './treeDrawing';
import { shadow, topDown } from './treePaint';
import { TreeView, type CrownSprite } from './TreeView';

export const blossomRamp = [0xfbe6ec, 0xf7c7d6, 0xf0a8be, 0xe58aa8] as const;
const shade = 0xc2688a;
const bark = 0x5b4a48;
const barkShade = 0x362a2c;
const centreColour = 0xf2c968;
const lenticel = 0xc8b0ae;

/** The cherry's trunk Graphics: shadow, the petal carpet, the trunk with its lenticels. */
export function paintCherryTrunk(g: Graphics, t: Cherry): void {
  shadow(g, 0.1 * t.w, 1.5, 0.38 * t.w, 4, 0.15);
  for (const p of t.carpet) {
    const c = rampColour(blossomRamp, p.tone);
    turnedEllipse(g, p.dx, p.dy, 1.2 * p.size, 0.55 * p.size, p.angle).fill({ color: c, alpha: 0.95 });
    turnedEllipse(g, p.dx - 0.3 * p.size, p.dy - 0.12 * p.size, 0.45 * p.size, 0.2 * p.size, p.angle).fill({ color: 0xffffff, alpha: 0.5 });
  }
  const foot = 1.3 * t.girth;
  const top = 0.75 * t.girth;
  const h = t.trunk;
  g.poly([-foot, 0, -top - 1, -h, top - 1, -h, foot, 0], true)
    .fill(bark)
    .stroke({ color: barkShade, width: 1, alpha: 0.6, join: 'round' });
  g.poly([0.22 * foot, 0, 0.22 * top - 1, -h, top - 1, -h, foot, 0], true).fill({ color: barkShade, alpha: 0.4 });
  for (const f of [0.15, 0.35, 0.55, 0.75]) {
    const half = foot + (top - foot) * f;
    const x = -0.55 * half - f;
    g.moveTo(x - 0.25 * half, -f * h).lineTo(x + 0.25 * half, -f * h - 0.5);
  }
  g.stroke({ color: lenticel, width: 1, alpha: 0.8, cap: 'round' });
}

/** Five petal discs round a yellow centre. */
function blossom(g: Graphics, x: number, y: number, size: number, angle: number, colour: number): void {
  for (let m = 0; m < 5; m += 1) {
    const a = angle + (m * 2 * Math.PI) / 5;
    g.circle(x + 0.62 * size * Math.cos(a), y + 0.62 * size * Math.sin(a), 0.5 * size);
  }
  g.fill({ color: colour, alpha: 0.95 });
  g.circle(x, y, 0.3 * size).fill(centreColour);
}

/** The cherry's crown art: branches, base, blossom clouds and the flowers. */
export function paintCherryCrown(g: Graphics, t: Cherry): void {
  const H = t.h - t.trunk;
  const D = t.w / 2;
  for (const [colour, extra] of [
    [shade, 1.2],
    [bark, 0],
  ] as const) {
    for (const b of t.branches) {
      g.moveTo(b.points[0]!.x, b.points[0]!.y);
      for (const p of b.points.slice(1)) g.lineTo(p.x, p.y);
      g.stroke({ color: colour, width: b.width + extra, cap: 'round', join: 'round' });
    }
  }
  g.ellipse(0, -0.52 * H, 0.86 * D, 0.46 * H).fill({ color: mixColour(rampColour(blossomRamp, 0.7), shade, 0.3), alpha: 0.96 });
  for (const l of topDown(t.clouds)) {
    const c = rampColour(blossomRamp, l.tone);
    const at = lobePlace(l.u, l.v, D, H);
    crownLobe(g, at.x, at.y, l.r * t.w, l.u, { ring: mixColour(c, shade, 0.3), centre: c, light: mixColour(c, 0xffffff, 0.5), lightAlpha: 0.55 });
  }
  for (const f of t.flowers) {
    const at = lobePlace(f.u, f.v, D, H);
    blossom(g, at.x, at.y, f.size, f.angle, mixColour(rampColour(blossomRamp, f.tone), 0xffffff, 0.35));
  }
}

const petal: DrifterPose = { x: 0, y: 0, flip: 1, alpha: 0 };

/** Cherries in blossom over a carpet of fallen petals; petals drift down. */
export class CherryView extends TreeView<Cherry> {
  /** Each tree's drifting petals, drawn once and then only moved, flipped and faded. */
  private readonly drifters = new Container();
  private readonly petals: Graphics[][] = [];

  constructor(stroke: Stroke) {
    super(stroke, 'cherry', cherryLayout, 'stamped');
    this.container.addChild(this.drifters);
  }

  get cherries(): readonly Cherry[] {
    return this.layout.trees;
  }

  protected key(t: Cherry): string {
    return `${t.x}|${t.h}|${t.clouds[0]!.tone}`;
  }

  protected paint(sprite: CrownSprite, t: Cherry): void {
    paintCherryTrunk(sprite.trunk.clear(), t);
    paintCherryCrown(sprite.art.clear(), t);
    const i = this.sprites.indexOf(sprite);
    const at = i < 0 ? this.sprites.length : i;
    for (const g of this.petals[at] ?? []) g.destroy();
    this.petals[at] = t.drifters.map((d) => {
      const g = new Graphics();
      g.ellipse(0, 0, 2.3, 1.4).fill(rampColour(blossomRamp, d.tone));
      g.ellipse(-0.7, -0.4, 0.8, 0.45).fill({ color: 0xffffff, alpha: 0.6 });
      g.visible = false;
      return this.drifters.addChild(g);
    });
  }

  override update(strokeTime: number, worldTime: number, reducedMotion: boolean): void {
    super.update(strokeTime, worldTime, reducedMotion);
    // Under reduced motion no petal drifts.
    this.drifters.visible = !reducedMotion;
  }

  protected override drawLife(age: number): void {
    const T = age / 1000;
    const trees = this.layout.trees;
    for (let i = 0; i < this.petals.length; i += 1) {
      const t = trees[i];
      const petals = this.petals[i]!;
      const grown = t !== undefined && this.grown(t, age);
      for (let k = 0; k < petals.length; k += 1) {
        const g = petals[k]!;
        const d = grown ? t.drifters[k]! : undefined;
        const H = grown ? t.h - t.trunk : 0;
        if (!d || !drifterPose(d, T, t!.x + (d.u * t!.w) / 2, t!.y - t!.trunk - H * d.v, t!.y, petal) || petal.alpha <= 0) {
          g.visible = false;
          continue;
        }
        g.visible = true;
        g.position.set(petal.x, petal.y);
        g.scale.set(1, petal.flip);
        g.alpha = petal.alpha;
      }
    }
  }
}
