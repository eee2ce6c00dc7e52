import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { easeOutCubic, smoothstep } from '../drawing/easing';
import { mixColour } from '../drawing/mixColour';
import { willowLayout, type Willow } from './willowLayout';
import { lobe, polygon, shadow, topDown, white, type CrownPalette } from './treePaint';
import { partsUnheld, TreeView, type CrownSprite, type PartsHeld, type TreePose } from './TreeView';

const crownColours: CrownPalette = { main: 0x9cc45e, dark: 0x6f9a48, light: 0xc2de80 };
const strandTones = [0xa8c862, 0x8fb856, 0xc4dc7c];
const strandShades = strandTones.map((t) => mixColour(t, 0x3d5a24, 0.35));
const bark = 0x7d6c58;
const barkShade = 0x4f4236;
/** points along a strand */
const strandPoints = 7;

/** A willow: the crown holds its art and the hanging strands, one Graphics each. */
export interface WillowSprite extends CrownSprite {
  readonly strands: Container;
  readonly strandShapes: Graphics[];
  /** Each strand's length px as last drawn. */
  strandLengths: Float64Array;
  /** How the strands were last held. */
  readonly strandsHeld: PartsHeld;
  /** The growth and swell the strands were last drawn at (NaN: not yet). */
  drawnGrow: number;
  drawnSwell: number;
}

/**
 * Willows: a leaning trunk, a soft crown and 20 to 38 hanging strands that
 * swing. Each strand is drawn once where it hangs still; its swing shears it
 * from its top, so a grown willow only moves.
 */
export class WillowView extends TreeView<Willow, WillowSprite> {
  private readonly xs = new Float64Array(strandPoints);
  private readonly ys = new Float64Array(strandPoints);

  constructor(stroke: Stroke) {
    super(stroke, 'willow', willowLayout, false);
  }

  get willows(): readonly Willow[] {
    return this.layout.trees;
  }

  protected key(t: Willow): string {
    return `${t.x}|${t.h}|${t.lean}`;
  }

  protected override makeSprite(): WillowSprite {
    const root = new Container();
    const trunk = new Graphics();
    const crown = new Container();
    const art = new Graphics();
    const strands = new Container();
    crown.addChild(art, strands);
    root.addChild(trunk, crown);
    return {
      root,
      trunk,
      crown,
      art,
      strands,
      strandShapes: [],
      strandLengths: new Float64Array(0),
      strandsHeld: partsUnheld(),
      drawnGrow: Number.NaN,
      drawnSwell: Number.NaN,
      key: '',
      lush: 0,
    };
  }
  protected paint(sprite: WillowSprite, t: Willow): void {
    const g = sprite.trunk.clear();
    const { girth, w } = t;
    const tx = Math.sin(t.lean) * t.trunk;
    const ty = -Math.cos(t.lean) * t.trunk;
    shadow(g, 0.12 * w, 1.5, 0.3 * w, 3.6);
    polygon(g, [-1.35 * girth, 0, 1.35 * girth, 0, tx + 0.7 * girth, ty, tx - 0.7 * girth, ty])
      .fill(bark)
      .stroke({ color: barkShade, width: 1, alpha: 0.5, join: 'round' });
    polygon(g, [0.3 * girth, 0, 1.35 * girth, 0, tx + 0.7 * girth, ty, tx + 0.15 * girth, ty]).fill({ color: barkShade, alpha: 0.32 });
    g.moveTo(-0.7 * girth, -3)
      .lineTo(tx - 0.4 * girth, 0.9 * ty)
      .stroke({ color: mixColour(bark, 0xfff0d8, 0.4), width: 1, alpha: 0.5, cap: 'round' });
    const a = sprite.art.clear();
    const Hc = t.h - t.trunk;
    for (const side of [-1, 1]) {
      a.moveTo(0, 0)
        .quadraticCurveTo(side * 0.18 * w, -0.22 * t.h, side * 0.32 * w, -0.28 * t.h)
        .stroke({ color: barkShade, width: 0.7 * girth, cap: 'round' });
      a.moveTo(0, 0)
        .quadraticCurveTo(side * 0.18 * w, -0.22 * t.h, side * 0.32 * w, -0.28 * t.h)
        .stroke({ color: bark, width: 0.5 * girth, cap: 'round' });
    }
    const pal = crownColours;
    a.ellipse(0, -0.5 * Hc, 0.35 * w, 0.36 * Hc).fill(pal.dark);
    for (const l of topDown(t.lobes)) {
      lobe(a, {
        x: (l.u * w) / 2,
        y: -Hc * (0.28 + 0.45 * l.v),
        c: 0.85 * l.r * w,
        discs: 5,
        turn: 0.4 + 0.3 * l.shade,
        offset: [0.5, 0.38],
        ringRadius: 0.56,
        ring: mixColour(pal.dark, pal.main, 0.5),
        centreRadius: 0.82,
        centre: mixColour(pal.main, pal.dark, 0.15 + 0.15 * l.shade),
        highlightRadius: 0.5,
        highlightAt: [-0.22, -0.26],
        highlight: pal.light,
        highlightAlpha: 0.45,
      });
    }
  }

  /** The crown grows from 20% to 60% of the growth. */
  protected override crownGrowth(s: number): number {
    return smoothstep(clamp((s - 0.2) / 0.4));
  }

  protected override pose(sprite: WillowSprite, t: Willow, p: TreePose): void {
    super.pose(sprite, t, p);
    const c = this.trunkGrowth(p.s);
    sprite.crown.position.set(Math.sin(t.lean) * t.trunk * c, -Math.cos(t.lean) * t.trunk * c);
    this.drawStrands(sprite, t, p);
  }

  /** The strands hang from under the crown, outer ones lower, and swing. */
  private drawStrands(sprite: WillowSprite, t: Willow, p: TreePose): void {
    const grow = clamp((p.s - 0.35) / 0.65);
    sprite.strands.visible = grow > 0;
    if (grow <= 0) return;
    const swell = 1 + 0.06 * sprite.lush;
    if (grow !== sprite.drawnGrow || swell !== sprite.drawnSwell) this.hangStrands(sprite, t, grow, swell);
    const shapes = sprite.strandShapes;
    const lengths = sprite.strandLengths;
    this.holdParts(sprite.strands, shapes, grow >= 1, sprite.strandsHeld);
    // The swing of the whole tree, shared by its strands.
    const swing = p.reduced ? 0 : 3 * Math.sin(0.5 * p.T + t.phase);
    for (let i = 0; i < t.strands.length; i += 1) {
      const st = t.strands[i]!;
      const g = shapes[i]!;
      // The swing at the strand's tip, spread down the strand as a shear from its top.
      const tip = p.reduced ? 0 : 6 * Math.sin(p.T * st.wave - 0.02 * t.x - 1.6 * st.u + st.phase) + swing;
      const length = lengths[i]!;
      const k = length > 0 ? tip / length : 0;
      g.skew.x = Math.atan(k);
      g.scale.y = Math.sqrt(1 + k * k);
    }
  }

  /** A strand's length px at growth `grow` of the strands. */
  private strandLength(t: Willow, st: Willow['strands'][number], grow: number, swell: number): number {
    const e = easeOutCubic(clamp((grow - st.delay) / (1 - st.delay)));
    return st.length * t.h * e * swell;
  }

  /** Draws every strand hanging still from its top, at growth `grow` of the strands. */
  private hangStrands(sprite: WillowSprite, t: Willow, grow: number, swell: number): void {
    sprite.drawnGrow = grow;
    sprite.drawnSwell = swell;
    const shapes = sprite.strandShapes;
    while (shapes.length < t.strands.length) shapes.push(sprite.strands.addChild(new Graphics()));
    while (shapes.length > t.strands.length) shapes.pop()!.destroy();
    if (sprite.strandLengths.length !== shapes.length) sprite.strandLengths = new Float64Array(shapes.length);
    this.holdParts(sprite.strands, shapes, false, sprite.strandsHeld);
    const Hc = t.h - t.trunk;
    const { xs, ys } = this;
    for (let i = 0; i < t.strands.length; i += 1) {
      const st = t.strands[i]!;
      this.releaseArt(shapes[i]!);
      const g = shapes[i]!.clear();
      const length = this.strandLength(t, st, grow, swell);
      sprite.strandLengths[i] = length;
      g.visible = length > 0;
      if (length <= 0) continue;
      g.position.set((0.86 * st.u * t.w) / 2, -Hc * (0.34 - 0.08 * Math.abs(st.u)) + 0.14 * Hc * st.u * st.u);
      for (let k = 0; k < strandPoints; k += 1) {
        const q = k / (strandPoints - 1);
        xs[k] = 6 * q * q * Math.sin(1.4 * st.u);
        ys[k] = length * q;
      }
      for (const [colour, width, alpha] of [
        [strandShades[st.tone]!, 1.7, 0.5],
        [strandTones[st.tone]!, 1, 0.95],
      ] as const) {
        g.moveTo(xs[0]!, ys[0]!);
        for (let k = 1; k < strandPoints; k += 1) g.lineTo(xs[k]!, ys[k]!);
        g.stroke({ color: colour, width, alpha, cap: 'round', join: 'round' });
      }
      for (let m = 1; m <= st.leaves; m += 1) {
        const q = m / (st.leaves + 1);
        const at = q * (strandPoints - 1);
        const k = Math.min(strandPoints - 2, Math.floor(at));
        const f = at - k;
        const lx = xs[k]! + (xs[k + 1]! - xs[k]!) * f;
        const ly = ys[k]! + (ys[k + 1]! - ys[k]!) * f;
        const l = 2.6 * (1 - 0.35 * q);
        const side = m % 2 === 1 ? 1 : -1;
        g.ellipse(lx + side * 0.6 * l, ly + 0.2 * l, l, 0.38 * l).fill({ color: mixColour(strandTones[st.tone]!, white, 0.2 * q), alpha: 0.92 });
      }
    }
  }
}
