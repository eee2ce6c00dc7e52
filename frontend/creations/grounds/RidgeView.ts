import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { mixColour } from '../drawing/mixColour';
import { drawStackedBody, risenY, shownCrest, traceCrest } from './crestBody';
import { drawCross } from './groundShapes';
import { GroundView, type GroundFrame } from './GroundView';
import { ridgeLayout, ridgeRiseMs, type MistBank, type Range, type RidgeLayout } from './ridgeLayout';

/** (base, shade, light) by tone. */
const palettes = [
  [0x8fa3bf, 0x667a9c, 0xb7c7dc],
  [0xa497b8, 0x7b6f98, 0xcbc0da],
  [0xb59a9c, 0x8c7377, 0xd6c0bd],
  [0x8fa896, 0x68836f, 0xb8cdbb],
] as const;
const bodyFractions = [1, 0.8, 0.6, 0.42, 0.26];

export class RidgeView extends GroundView<RidgeLayout> {
  private mists: { node: Graphics; mist: MistBank }[] = [];
  private sparkles: { node: Container; across: Graphics; up: Graphics; dot: Graphics; period: number; shift: number }[] = [];

  constructor(stroke: Stroke) {
    super(stroke, ridgeLayout);
  }

  protected drawStill({ e }: GroundFrame): void {
    const [base, shade, light] = palettes[this.layout.tone]!;
    this.range(this.layout.back, e, mixColour(base, 0xe4ecf5, 0.5), mixColour(shade, 0xdbe4f0, 0.5), mixColour(light, 0xffffff, 0.3), 0.78, false);
    this.range(this.layout.front, e, base, shade, light, 1, true);
  }

  private range(range: Range, e: number, base: number, shade: number, light: number, a: number, front: boolean): void {
    const g = this.still;
    const crest = shownCrest(range.crest, e, ridgeRiseMs);
    const { xs, ys, feet } = crest;
    if (xs.length < 2) return;
    drawStackedBody(g, crest, bodyFractions, 18, base, 0.26 * a);
    traceCrest(g, xs, ys);
    g.stroke({ color: light, width: front ? 1.8 : 1.2, alpha: 0.75 * a, cap: 'round', join: 'round' });
    const n = xs.length;
    const lowest = (from: number, to: number) => {
      let best = from;
      for (let i = from; i <= to; i += 1) if (ys[i]! > ys[best]!) best = i;
      return best;
    };
    range.peaks.forEach((peak, k) => {
      const at = peak.at;
      if (at >= n) return;
      const v = 0.7 * (feet[at]! - ys[at]!);
      const next = range.peaks[k + 1]?.at ?? n - 1;
      const prev = range.peaks[k - 1]?.at ?? 0;
      const after = lowest(at, Math.min(n - 1, next));
      const before = lowest(Math.min(prev, at), at);
      if (after > at) {
        const flat: number[] = [];
        for (let i = at; i <= after; i += 1) flat.push(xs[i]!, ys[i]!);
        flat.push(xs[after]!, ys[after]! + v / 2, xs[at]! + 2, ys[at]! + v);
        g.poly(flat, true).fill({ color: shade, alpha: 0.42 * a });
      }
      if (before < at) {
        const flat: number[] = [];
        for (let i = before; i <= at; i += 1) flat.push(xs[i]!, ys[i]!);
        flat.push(xs[at]! - 2, ys[at]! + v, xs[before]!, ys[before]! + v / 2);
        g.poly(flat, true).fill({ color: light, alpha: 0.32 * a });
      }
      if (front) {
        for (const spur of peak.spurs) g.moveTo(xs[at]!, ys[at]! + 2).lineTo(xs[at]! + 18 * spur, ys[at]! + v * (0.35 + 0.25 * Math.abs(spur)));
        g.stroke({ color: shade, width: 1.1, alpha: 0.32 * a });
      }
      if (peak.snow <= 0.02) return;
      const span = Math.round(2 + 4 * peak.snow);
      const depth = (6 + 14 * peak.snow) * (front ? 1 : 0.7);
      const from = Math.max(0, at - span);
      const to = Math.min(n - 1, at + span);
      const capDepth = (i: number, f: number) => f * depth * (1 - Math.abs(i - at) / (span + 1)) * (0.55 + 0.45 * Math.abs(Math.sin(2.3 * i + k)));
      for (const [start, f, colour, alpha] of [
        [from, 1, 0xf7faff, 0.94],
        [at, 0.9, 0xc5d3e8, 0.5],
      ] as const) {
        if (to <= start) continue;
        const flat: number[] = [];
        for (let i = start; i <= to; i += 1) flat.push(xs[i]!, ys[i]!);
        for (let i = to; i >= start; i -= 1) flat.push(xs[i]!, ys[i]! + capDepth(i, f));
        g.poly(flat, true).fill({ color: colour, alpha: alpha * a });
      }
    });
  }

  protected override drawLive({ e, reduced }: GroundFrame): void {
    const g = this.live;
    const s = reduced ? 0 : e / 1000;
    const crest = this.layout.front.crest;
    for (const m of this.layout.mist) {
      const c = crest[m.at]!;
      const fade = clamp((e - c.born - ridgeRiseMs) / 900);
      if (fade <= 0) continue;
      const x = m.x + m.reach * Math.sin(2 * m.pace * s + m.phase);
      const y = risenY(c, e, ridgeRiseMs) + 8;
      g.ellipse(x, y, 1.15 * m.width, 1.3 * m.height).fill({ color: 0xf2f6fb, alpha: 0.12 * fade });
      g.ellipse(x, y, 0.8 * m.width, 0.9 * m.height).fill({ color: 0xf5f8fc, alpha: 0.2 * fade });
      g.ellipse(x + 0.2 * m.width, y - 0.2 * m.height, 0.45 * m.width, 0.5 * m.height).fill({ color: 0xffffff, alpha: 0.22 * fade });
    }
    if (reduced) return;
    let a = 0;
    for (const range of [this.layout.front, this.layout.back]) {
      for (const peak of range.peaks) {
        if (peak.snow <= 0.3) continue;
        const period = 7 + 2.5 * (a % 3);
        const c = range.crest[peak.at]!;
        const t = ((((s + 2.7 * a + this.layout.phase) % period) + period) % period) / period;
        a += 1;
        if (t >= 0.12 || e < c.born) continue;
        const u = Math.sin((Math.PI * t) / 0.12);
        const y = risenY(c, e, ridgeRiseMs) + 3;
        drawCross(g, c.x, y, 3 + 6 * u, 1.1, 0.9 * u);
        g.circle(c.x, y, 1.2 + 1.4 * u).fill({ color: 0xffffff, alpha: 0.9 * u });
      }
    }
  }

  /** The touches are built once the mist has faded in. */
  protected override buildTouches({ e }: GroundFrame): boolean {
    if (e < this.settlesAt() + mistFadeMs) return false;
    const crest = this.layout.front.crest;
    this.mists = this.layout.mist.map((mist) => {
      const node = new Graphics();
      node.ellipse(0, 0, 1.15 * mist.width, 1.3 * mist.height).fill({ color: 0xf2f6fb, alpha: 0.12 });
      node.ellipse(0, 0, 0.8 * mist.width, 0.9 * mist.height).fill({ color: 0xf5f8fc, alpha: 0.2 });
      node.ellipse(0.2 * mist.width, -0.2 * mist.height, 0.45 * mist.width, 0.5 * mist.height).fill({ color: 0xffffff, alpha: 0.22 });
      node.y = risenY(crest[mist.at]!, e, ridgeRiseMs) + 8;
      this.touches.addChild(node);
      return { node, mist };
    });
    this.sparkles = [];
    let a = 0;
    for (const range of [this.layout.front, this.layout.back]) {
      for (const peak of range.peaks) {
        if (peak.snow <= 0.3) continue;
        const c = range.crest[peak.at]!;
        const node = new Container();
        // A cross of bars of half-length 1 and a dot of radius 1, stretched as the sparkle swells.
        const across = new Graphics().rect(-1, -0.55, 2, 1.1).fill({ color: 0xffffff, alpha: 0.9 });
        const up = new Graphics().rect(-0.55, -1, 1.1, 2).fill({ color: 0xffffff, alpha: 0.9 });
        const dot = new Graphics().circle(0, 0, 1).fill({ color: 0xffffff, alpha: 0.9 });
        node.addChild(across, up, dot);
        node.position.set(c.x, risenY(c, e, ridgeRiseMs) + 3);
        this.touches.addChild(node);
        this.sparkles.push({ node, across, up, dot, period: 7 + 2.5 * (a % 3), shift: 2.7 * a + this.layout.phase });
        a += 1;
      }
    }
    return true;
  }

  protected override moveTouches({ s }: GroundFrame): void {
    for (const { node, mist: m } of this.mists) node.x = m.x + m.reach * Math.sin(2 * m.pace * s + m.phase);
    for (const { node, across, up, dot, period, shift } of this.sparkles) {
      const t = ((((s + shift) % period) + period) % period) / period;
      node.visible = t < 0.12;
      if (!node.visible) continue;
      const u = Math.sin((Math.PI * t) / 0.12);
      node.alpha = u;
      across.scale.x = 3 + 6 * u;
      up.scale.y = 3 + 6 * u;
      dot.scale.set(1.2 + 1.4 * u);
    }
  }
}

/** The mist fades in over this long once its crest has risen, ms. */
const mistFadeMs = 900;
