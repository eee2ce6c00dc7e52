import { Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { mixColour } from '../drawing/mixColour';
import { drawStackedBody, risenY, shownCrest, traceCrest } from './crestBody';
import { dunesLayout, dunesRiseMs, dunesStepMs, type DunesLayout } from './dunesLayout';
import { GroundView, type GroundFrame } from './GroundView';
import { PhaseSteps } from './PhaseSteps';

/** (base, light, shade) by tone. */
const tones = [
  [0xe2c58f, 0xf6e6bd, 0xb9895a],
  [0xe3b79a, 0xf7dccb, 0xb88470],
  [0xeadab4, 0xfaf0d6, 0xbfa57e],
  [0xd9b070, 0xf0d197, 0xa87c44],
] as const;
const bodyFractions = [1, 0.8, 0.62, 0.46, 0.3];
/** Settled ripples creep through this many steps a cycle: each moves them under half a pixel. */
const rippleSteps = 24;

/** The sand is drawn once it has risen; ripples that creep and sand blowing off the summits are the living layer. */
export class DunesView extends GroundView<DunesLayout> {
  private rippleSteps: PhaseSteps | undefined;
  private grains: { node: Graphics; x: number; y: number; end: number; pace: number; shift: number }[] = [];

  constructor(stroke: Stroke) {
    super(stroke, dunesLayout);
    this.liveStepMs = dunesStepMs;
  }

  protected override stillStep(e: number): number {
    return Math.floor(e / dunesStepMs);
  }

  protected drawStill({ e }: GroundFrame): void {
    const g = this.still;
    const crest = shownCrest(this.layout.crest, e >= this.settlesAt() ? e : Math.floor(e / dunesStepMs) * dunesStepMs, dunesRiseMs);
    const { xs, ys, feet } = crest;
    if (xs.length < 2) return;
    const [base, light, shade] = tones[this.layout.tone]!;
    drawStackedBody(g, crest, bodyFractions, 0, base, 0.27);
    drawStackedBody(g, crest, [0.3], 0, light, 0.3);
    const faces = this.layout.crest;
    for (let i = 0; i + 1 < xs.length; i += 1) {
      if (faces[i]!.face < 0.76 || faces[i + 1]!.face < faces[i]!.face) continue;
      const d0 = 0.88 * (feet[i]! - ys[i]!);
      const d1 = 0.88 * (feet[i + 1]! - ys[i + 1]!);
      g.poly([xs[i]!, ys[i]!, xs[i + 1]!, ys[i + 1]!, xs[i + 1]!, ys[i + 1]! + d1, xs[i]!, ys[i]! + d0], true).fill({ color: shade, alpha: 0.42 });
    }
    traceCrest(g, xs, ys);
    g.stroke({ color: mixColour(light, 0xffffff, 0.4), width: 1.8, alpha: 0.85, cap: 'round', join: 'round' });
    for (const p of this.layout.plumes) {
      if (p.at + 1 >= xs.length) continue;
      traceCrest(g, xs, ys, () => 1.6, p.at, Math.min(xs.length, p.at + 5));
      g.stroke({ color: shade, width: 1.4, alpha: 0.55 });
    }
  }

  protected override drawLive({ e, s, reduced }: GroundFrame): void {
    const g = this.live;
    const { xs, ys, feet } = shownCrest(this.layout.crest, e, dunesRiseMs);
    const [, light, shade] = tones[this.layout.tone]!;
    for (const r of this.layout.ripples) {
      if (r.to >= xs.length) continue;
      for (const [off, colour, alpha] of [
        [0, shade, 0.26],
        [1.8, light, 0.5],
      ] as const) {
        traceCrest(g, xs, ys, (i) => r.down * (feet[i]! - ys[i]!) + off + 1.5 * Math.sin(0.14 * xs[i]! * r.wave + r.phase + 0.25 * s), r.from, r.to + 1);
        g.stroke({ color: colour, width: 1, alpha });
      }
    }
    for (const p of this.layout.plumes) {
      const c = this.layout.crest[p.at]!;
      if (e < c.born + dunesRiseMs) continue;
      const x = c.x;
      const y = risenY(c, e, dunesRiseMs) - 1;
      const end = p.wind * p.length;
      g.moveTo(x, y)
        .quadraticCurveTo(x + end / 2, y - 5, x + end, y + 8)
        .stroke({ color: light, width: 3, alpha: 0.16, cap: 'round' });
      if (reduced) continue;
      for (let j = 0; j < p.grains; j += 1) {
        const t = (((s * p.pace + j / p.grains + p.phase) % 1) + 1) % 1;
        g.circle(x + end * t, y - 6 * Math.sin(Math.PI * t) + 14 * t * t, 0.8 + 0.3 * (j % 3)).fill({ color: j % 2 === 0 ? shade : light, alpha: 0.85 * Math.sin(Math.PI * t) });
      }
    }
  }

  /**
   * The ripples drawn once at each step of their creep; the plumes' streaks
   * drawn once; each blown grain drawn once and moved along its arc.
   */
  protected override buildTouches({ e }: GroundFrame): boolean {
    const { xs, ys, feet } = shownCrest(this.layout.crest, e, dunesRiseMs);
    const [, light, shade] = tones[this.layout.tone]!;
    this.rippleSteps = new PhaseSteps(rippleSteps, (g, shift) => {
      for (const r of this.layout.ripples) {
        if (r.to >= xs.length) continue;
        for (const [off, colour, alpha] of [
          [0, shade, 0.26],
          [1.8, light, 0.5],
        ] as const) {
          traceCrest(g, xs, ys, (i) => r.down * (feet[i]! - ys[i]!) + off + 1.5 * Math.sin(0.14 * xs[i]! * r.wave + r.phase + shift), r.from, r.to + 1);
          g.stroke({ color: colour, width: 1, alpha });
        }
      }
    });
    this.touches.addChild(this.rippleSteps.node);
    this.grains = [];
    for (const p of this.layout.plumes) {
      const c = this.layout.crest[p.at]!;
      const x = c.x;
      const y = risenY(c, e, dunesRiseMs) - 1;
      const end = p.wind * p.length;
      const streak = new Graphics();
      streak
        .moveTo(x, y)
        .quadraticCurveTo(x + end / 2, y - 5, x + end, y + 8)
        .stroke({ color: light, width: 3, alpha: 0.16, cap: 'round' });
      this.touches.addChild(streak);
      for (let j = 0; j < p.grains; j += 1) {
        const node = new Graphics();
        node.circle(0, 0, 0.8 + 0.3 * (j % 3)).fill({ color: j % 2 === 0 ? shade : light, alpha: 0.85 });
        this.touches.addChild(node);
        this.grains.push({ node, x, y, end, pace: p.pace, shift: j / p.grains + p.phase });
      }
    }
    return true;
  }

  protected override moveTouches({ s }: GroundFrame): void {
    this.rippleSteps?.show(0.25 * s);
    for (const { node, x, y, end, pace, shift } of this.grains) {
      const t = (((s * pace + shift) % 1) + 1) % 1;
      node.position.set(x + end * t, y - 6 * Math.sin(Math.PI * t) + 14 * t * t);
      node.alpha = Math.sin(Math.PI * t);
    }
  }
}
