import { Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { easeOutCubic } from '../drawing/easing';
import { mixColour } from '../drawing/mixColour';
import { drawStackedBody, shownCrest, traceCrest } from './crestBody';
import { GroundView, type GroundFrame } from './GroundView';
import { hillLayout, hillRiseMs, hillStepMs, type HillLayout } from './hillLayout';

/** (base, light, dark) by hue. */
const hues = [
  [0x9cc77a, 0xc6e09a, 0x6f9f62],
  [0xb4c67a, 0xdbe3a0, 0x8a9d5a],
  [0x86bf92, 0xb4e0b8, 0x5e9a74],
  [0xa8cf86, 0xd2eaa4, 0x7aa666],
] as const;
const flowerColours = [0xfff6e4, 0xf3b0c0, 0xf6d56a, 0xc3b4ee];
const grassColours = [0x7fb06a, 0x93bf74, 0x6aa266];
const bodyFractions = [1, 0.8, 0.62, 0.46, 0.3];

/**
 * The slope is drawn once it has risen; the cloud shadow that crosses it, the
 * flowers and the tufts are the living layer, stepped ten times a second while
 * they grow and then drawn once and moved: the shadow by its strips' alphas,
 * the flowers by their heads' places and their stems' skew, the blades by
 * their turn round their feet.
 */
export class HillView extends GroundView<HillLayout> {
  /** The settled touches: the shadow's strips by segment, the flowers' stems and heads, the tufts' blades. */
  private shade: { node: Graphics; mid: number }[] = [];
  private shadeFrom = 0;
  private shadeWidth = 0;
  private blooms: { stem: Graphics; head: Graphics; x: number; phase: number }[] = [];
  private blades: { node: Graphics; wave: number; lean: number }[] = [];

  constructor(stroke: Stroke) {
    super(stroke, hillLayout);
    this.liveStepMs = hillStepMs;
  }

  private wetness(): number {
    const mid = this.layout.crest[Math.floor(this.layout.crest.length / 2)];
    return mid ? this.wet(mid.x, mid.y) : 0;
  }

  private colours() {
    const [base, light, dark] = hues[this.layout.hue]!;
    return { base: mixColour(base, 0x6dc08a, 0.35 * this.wetness()), light, dark };
  }

  protected override stillStep(e: number): number {
    return Math.floor(e / hillStepMs);
  }

  protected drawStill({ e }: GroundFrame): void {
    const g = this.still;
    // Drawn at its step's time while rising, so the picture is a function of time alone.
    const crest = shownCrest(this.layout.crest, e >= this.settlesAt() ? e : Math.floor(e / hillStepMs) * hillStepMs, hillRiseMs);
    const { xs, ys, feet } = crest;
    if (xs.length < 2) return;
    const { base, light, dark } = this.colours();
    drawStackedBody(g, crest, bodyFractions, 0, base, 0.27);
    drawStackedBody(g, { xs, ys, feet }, [0.22], 0, light, 0.36);
    for (const f of this.layout.furrows) {
      traceCrest(g, xs, ys, (i) => f.down * (feet[i]! - ys[i]!) + 2.2 * Math.sin(0.03 * xs[i]! * f.wave + f.phase));
      g.stroke({ color: dark, width: 1.3, alpha: 0.2 * (1 - 0.5 * f.down) });
    }
    traceCrest(g, xs, ys);
    g.stroke({ color: mixColour(light, 0xffffff, 0.35), width: 1.6, alpha: 0.7, cap: 'round', join: 'round' });
  }

  protected override drawLive({ e, reduced }: GroundFrame): void {
    const g = this.live;
    const s = e / 1000;
    const { xs, ys, feet } = shownCrest(this.layout.crest, e, hillRiseMs);
    if (xs.length < 2) return;
    const { dark } = this.colours();
    const w = this.wetness();
    const grow = 1 + 0.35 * w;
    if (!reduced) {
      const x0 = Math.min(...xs);
      const width = Math.max(...xs) - x0;
      const centre = x0 + ((s * 7 + 20 * this.layout.phase) % (width + 160)) - 40;
      for (let i = 0; i + 1 < xs.length; i += 1) {
        const k = clamp(1 - Math.abs((xs[i]! + xs[i + 1]!) / 2 - centre) / 70);
        if (k <= 0) continue;
        const d0 = 0.8 * (feet[i]! - ys[i]!);
        const d1 = 0.8 * (feet[i + 1]! - ys[i + 1]!);
        g.poly([xs[i]!, ys[i]!, xs[i + 1]!, ys[i + 1]!, xs[i + 1]!, ys[i + 1]! + d1, xs[i]!, ys[i]! + d0], true).fill({ color: dark, alpha: 0.16 * k });
      }
    }
    for (const f of this.layout.flowers) {
      const c = this.layout.crest[f.at]!;
      const k = easeOutCubic(clamp((e - c.born - 540) / 500));
      if (k <= 0 || f.at >= xs.length) continue;
      const sway = reduced ? 0 : 0.7 * Math.sin(1.4 * s + f.phase);
      const x = xs[f.at]! + sway;
      const y = ys[f.at]! + f.down * (feet[f.at]! - ys[f.at]!);
      const r = f.radius * grow * k;
      g.moveTo(xs[f.at]!, y + 3)
        .lineTo(x, y)
        .stroke({ color: 0x6aa266, width: 0.8, alpha: 0.9 });
      for (let p = 0; p < 5; p += 1) {
        const a = (p / 5) * Math.PI * 2 + f.phase;
        g.circle(x + Math.cos(a) * r, y + Math.sin(a) * r, 0.7 * r).fill({ color: flowerColours[f.tone]!, alpha: 0.95 });
      }
      g.circle(x, y, 0.55 * r).fill({ color: 0xf2c24c });
    }
    for (const t of this.layout.tufts) {
      const c = this.layout.crest[t.at]!;
      const k = easeOutCubic(clamp((e - c.born - 450) / 450));
      if (k <= 0 || t.at >= xs.length) continue;
      const sway = reduced ? 0 : 0.55 * Math.sin(1.5 * s - 0.035 * c.x + 0.3 * t.phase);
      const size = t.size * grow * k;
      for (let b = -1; b <= 1; b += 1) {
        const lean = t.lean * 0.5 + sway * 0.4 + 0.4 * b;
        const x = xs[t.at]! + 1.2 * b;
        const y = ys[t.at]! + 1;
        g.moveTo(x, y).quadraticCurveTo(x, y - size * 0.6, x + Math.sin(lean) * size, y - Math.cos(lean) * size);
      }
      g.stroke({ color: grassColours[t.tone]!, width: 1.1, alpha: 0.95, cap: 'round' });
    }
  }

  /** The touches are built once the last flower has opened. */
  protected override buildTouches({ e }: GroundFrame): boolean {
    if (e < this.settlesAt() + flowerOpensMs) return false;
    const { xs, ys, feet } = shownCrest(this.layout.crest, e, hillRiseMs);
    this.shade = [];
    this.blooms = [];
    this.blades = [];
    if (xs.length < 2) return true;
    const { dark } = this.colours();
    const grow = 1 + 0.35 * this.wetness();
    this.shadeFrom = Math.min(...xs);
    this.shadeWidth = Math.max(...xs) - this.shadeFrom;
    for (let i = 0; i + 1 < xs.length; i += 1) {
      const node = new Graphics();
      const d0 = 0.8 * (feet[i]! - ys[i]!);
      const d1 = 0.8 * (feet[i + 1]! - ys[i + 1]!);
      node.poly([xs[i]!, ys[i]!, xs[i + 1]!, ys[i + 1]!, xs[i + 1]!, ys[i + 1]! + d1, xs[i]!, ys[i]! + d0], true).fill({ color: dark, alpha: 0.16 });
      this.touches.addChild(node);
      this.shade.push({ node, mid: (xs[i]! + xs[i + 1]!) / 2 });
    }
    for (const f of this.layout.flowers) {
      if (f.at >= xs.length) continue;
      const x = xs[f.at]!;
      const y = ys[f.at]! + f.down * (feet[f.at]! - ys[f.at]!);
      const r = f.radius * grow;
      // The stem runs from its foot 3 px down up to the head; the head's sway shears it.
      const stem = new Graphics();
      stem.moveTo(0, 0).lineTo(0, -3).stroke({ color: 0x6aa266, width: 0.8, alpha: 0.9 });
      stem.position.set(x, y + 3);
      const head = new Graphics();
      for (let p = 0; p < 5; p += 1) {
        const a = (p / 5) * Math.PI * 2 + f.phase;
        head.circle(Math.cos(a) * r, Math.sin(a) * r, 0.7 * r).fill({ color: flowerColours[f.tone]!, alpha: 0.95 });
      }
      head.circle(0, 0, 0.55 * r).fill({ color: 0xf2c24c });
      head.position.set(x, y);
      this.touches.addChild(stem, head);
      this.blooms.push({ stem, head, x, phase: f.phase });
    }
    for (const t of this.layout.tufts) {
      if (t.at >= xs.length) continue;
      const c = this.layout.crest[t.at]!;
      const size = t.size * grow;
      for (let b = -1; b <= 1; b += 1) {
        // Each blade is drawn at its resting lean; as it sways its tip moves and its foot and bend stay.
        const lean = t.lean * 0.5 + 0.4 * b;
        const node = new Graphics();
        node
          .moveTo(0, 0)
          .quadraticCurveTo(0, -size * 0.6, Math.sin(lean) * size, -Math.cos(lean) * size)
          .stroke({ color: grassColours[t.tone]!, width: 1.1, alpha: 0.95, cap: 'round' });
        node.position.set(xs[t.at]! + 1.2 * b, ys[t.at]! + 1);
        this.touches.addChild(node);
        this.blades.push({ node, wave: -0.035 * c.x + 0.3 * t.phase, lean });
      }
    }
    return true;
  }

  protected override moveTouches({ s }: GroundFrame): void {
    const centre = this.shadeFrom + ((s * 7 + 20 * this.layout.phase) % (this.shadeWidth + 160)) - 40;
    for (const { node, mid } of this.shade) {
      const k = clamp(1 - Math.abs(mid - centre) / 70);
      node.visible = k > 0;
      node.alpha = k;
    }
    for (const { stem, head, x, phase } of this.blooms) {
      const sway = 0.7 * Math.sin(1.4 * s + phase);
      head.x = x + sway;
      stem.skew.x = Math.atan(-sway / 3);
      stem.scale.y = 1 / Math.cos(stem.skew.x);
    }
    for (const { node, wave, lean } of this.blades) swayBlade(node, lean, lean + 0.4 * 0.55 * Math.sin(1.5 * s + wave));
  }
}

/**
 * Moves a blade drawn at lean `from` so that its tip stands at lean `to`:
 * the map that keeps the upright line through its foot and bend and carries
 * the tip, [[p, 0], [q, 1]], as a scale and skew. A blade standing nearly
 * upright, whose tip lies on that line, is turned instead.
 */
function swayBlade(node: Graphics, from: number, to: number): void {
  const tx = Math.sin(from);
  if (Math.abs(tx) < 0.2) {
    node.rotation = to - from;
    return;
  }
  const p = Math.sin(to) / tx;
  const q = (Math.cos(from) - Math.cos(to)) / tx;
  node.skew.y = Math.atan2(q, p);
  node.scale.x = Math.hypot(p, q);
}

/** A flower opens over this long after its crest point has risen, ms. */
const flowerOpensMs = 540 + 500 - hillRiseMs;
