import { Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { easeOutCubic } from '../drawing/easing';
import { mixColour } from '../drawing/mixColour';
import { traceBand, traceLine } from './groundShapes';
import { GroundView, type GroundFrame } from './GroundView';
import { PhaseSteps } from './PhaseSteps';
import { soilLayout, type BankPoint, type Grit, type SoilBit, type SoilLayout, type Trickle } from './soilLayout';

/** Dry and wet colour of each part of the bank. */
const palette = {
  halo: [0xeadbc8, 0xcdb08c],
  foot: [0x7c5d44, 0x5f432e],
  body: [0x9d7b5a, 0x70503a],
  crown: [0xb89472, 0x8a6749],
  lit: [0xe9d6b6, 0xc29b72],
  clod: [0x8f6c4c, 0x624630],
  gloss: [0xd4b994, 0xad8860],
  grit: [0xf1e8d2, 0xe4d6bb],
  thread: [0xc7ab7f, 0xa88660],
  groove: [0x6f5037, 0x4d3524],
} as const;

type Part = keyof typeof palette;

function colour(part: Part, w: number): number {
  return mixColour(palette[part][0], palette[part][1], w);
}

function tinted(bit: SoilBit, base: number, amount: number): number {
  return mixColour(base, bit.tone < 0.5 ? 0x5a3c28 : 0xd8b88c, amount);
}

/** Settled root threads sway through this many steps a cycle: each moves a joint under a fifth of a pixel. */
const threadSteps = 12;

export class SoilView extends GroundView<SoilLayout> {
  private gritNodes: { node: Graphics; bit: Grit }[] = [];
  private threadSteps: PhaseSteps | undefined;
  private trickleNodes: { node: Graphics; trickle: Trickle }[] = [];

  constructor(stroke: Stroke) {
    super(stroke, soilLayout);
  }

  protected drawStill({ e }: GroundFrame): void {
    const { bank, clods, crumbs, tumblers } = this.layout;
    let shown = 0;
    while (shown < bank.length && e >= bank[shown]!.time + 40) shown += 1;
    this.drawBank(bank.slice(0, Math.max(shown, Math.min(2, bank.length))), e);
    const g = this.still;
    for (const clod of clods) {
      if (e < clod.born) continue;
      const k = clamp((e - clod.born) / 350);
      const s = 0.4 + 0.6 * k;
      const w = this.wet(clod.x, clod.y);
      g.ellipse(clod.x + 0.1 * clod.rx, clod.y + 0.45 * clod.ry, 0.95 * clod.rx * s, 0.55 * clod.ry * s).fill({ color: colour('foot', w), alpha: 0.35 * k });
      g.ellipse(clod.x, clod.y, clod.rx * s, clod.ry * s).fill({ color: tinted(clod, colour('clod', w), Math.abs(clod.tone - 0.5) * 0.5), alpha: 0.95 * k });
      g.ellipse(clod.x - 0.22 * clod.rx, clod.y - 0.35 * clod.ry, 0.55 * clod.rx * s, 0.38 * clod.ry * s).fill({ color: colour('gloss', w), alpha: (0.45 + 0.25 * w) * k });
    }
    for (const crumb of crumbs) {
      if (e < crumb.born) continue;
      const k = clamp((e - crumb.born) / 300);
      g.circle(crumb.x, crumb.y, crumb.rx * (0.5 + 0.5 * k)).fill({ color: tinted(crumb, colour('clod', this.wet(crumb.x, crumb.y)), 0.25), alpha: 0.9 * k });
    }
    for (const t of tumblers) {
      if (e < t.born + t.fall) continue;
      g.circle(t.x + t.dx, t.y + t.dy, t.rx).fill({ color: colour('clod', this.wet(t.x, t.y)), alpha: 0.9 });
    }
  }

  private drawBank(points: readonly BankPoint[], e: number): void {
    const g = this.still;
    if (points.length < 2) return;
    const grow = points.map((p) => easeOutCubic(clamp((e - p.time - 40) / 450)));
    const lift = points.map((p) => p.rise * easeOutCubic(clamp((e - p.time - 120) / 700)));
    const wet = points.map((p) => this.wet(p.x, p.y));
    const meanOver = (values: readonly number[], from: number, to: number) => {
      let sum = 0;
      for (let i = from; i < to; i += 1) sum += values[i]!;
      return sum / (to - from);
    };
    const band = (f: number, u: number, from: number, to: number) =>
      traceBand(
        g,
        points,
        (i) => points[i]!.half * grow[i]! * f,
        (i) => points[i]!.half * grow[i]! * f,
        (i) => lift[i]! * u,
        from,
        to,
      );
    const stretches = (size: number, every: number, draw: (from: number, to: number) => void) => {
      for (let from = 0; from < points.length - 1; from += every) draw(from, Math.min(points.length, from + size));
    };
    stretches(30, 29, (from, to) => {
      const w = Math.min(1, meanOver(wet, from, to));
      if (band(1.35, 0.15, from, to)) g.fill({ color: colour('halo', w), alpha: 0.26 - 0.12 * w });
    });
    const layers: readonly [Part, number, number, number, number][] = [
      ['foot', 1, 0, 0.95, 0.97],
      ['body', 0.88, 0.42, 0.96, 0.97],
      ['crown', 0.56, 0.82, 0.95, 0.96],
    ];
    stretches(10, 8, (from, to) => {
      const w = Math.min(1, meanOver(wet, from, to));
      for (const [part, f, u, dry, wetAlpha] of layers) {
        if (band(f, u, from, to)) g.fill({ color: colour(part, w), alpha: dry + (wetAlpha - dry) * w });
      }
      const weight = meanOver(
        points.map((p) => p.weight),
        from,
        to,
      );
      if (
        traceLine(
          g,
          points,
          () => 0,
          from,
          to,
          (i) => 0.95 * lift[i]!,
        )
      ) {
        g.stroke({ color: colour('lit', w), width: 0.9 + 1.1 * weight, alpha: 0.6, cap: 'round', join: 'round' });
      }
      const u = 2 * clamp(0.5 - weight);
      if (u > 0.05 && traceLine(g, points, () => 0, from, to)) g.stroke({ color: colour('groove', w), width: 1.2, alpha: 0.5 * u });
    });
  }

  protected override drawLive({ e, s, reduced }: GroundFrame): void {
    const g: Graphics = this.live;
    const { tumblers, grit, threads, trickles, settlesAt } = this.layout;
    for (const t of tumblers) {
      const k = (e - t.born) / t.fall;
      if (!(k > 0 && k < 1)) continue;
      const a = k * k * (1 - 0.12 * Math.sin(3 * Math.PI * k) * (1 - k));
      const w = this.wet(t.x, t.y);
      g.moveTo(t.x + t.dx * Math.max(0, k - 0.3), t.y + t.dy * Math.max(0, a - 0.3)).lineTo(t.x + t.dx * k, t.y + t.dy * a);
      g.stroke({ color: colour('halo', w), width: 0.8 * t.rx, alpha: 0.3 * (1 - k) });
      g.circle(t.x + t.dx * k, t.y + t.dy * a, t.rx).fill({ color: colour('clod', w), alpha: 0.9 });
    }
    for (const bit of grit) {
      if (e < bit.born) continue;
      const k = clamp((e - bit.born) / 400);
      const alpha = reduced ? 0.6 : 0.55 + 0.25 * Math.sin(1.1 * s + bit.phase);
      g.circle(bit.x, bit.y, bit.radius * k).fill({ color: colour('grit', this.wet(bit.x, bit.y)), alpha });
    }
    for (const thread of threads) {
      if (e < thread.born) continue;
      const p = thread.points;
      const count = p.length / 2 - 1;
      const unrolled = clamp((e - thread.born) / 500) * count;
      g.moveTo(p[0]!, p[1]!);
      for (let j = 1; j <= Math.ceil(unrolled); j += 1) {
        const f = Math.min(1, unrolled - (j - 1));
        const sway = (0.35 * Math.sin(0.8 * s + thread.phase + j) * j) / count;
        const x = p[2 * j - 2]! + (p[2 * j]! - p[2 * j - 2]!) * f;
        const y = p[2 * j - 1]! + (p[2 * j + 1]! - p[2 * j - 1]!) * f;
        g.lineTo(x + sway, y);
      }
      g.stroke({ color: colour('thread', this.wet(p[0]!, p[1]!)), width: 0.7, alpha: 0.85, cap: 'round', join: 'round' });
    }
    if (reduced || e < settlesAt) return;
    for (const t of trickles) {
      const u = ((((s + t.phase) % t.period) + t.period) % t.period) / 1.4;
      if (u < 1) g.circle(t.x, t.y + 6 * u * u, t.radius).fill({ color: palette.clod[0], alpha: 0.5 * Math.sin(Math.PI * u) });
    }
  }

  /**
   * The grit drawn once to twinkle by its alpha, the root threads drawn once
   * at each step of their sway, and each trickle's crumb drawn once and
   * dropped by its place and alpha.
   */
  protected override buildTouches(): boolean {
    const { grit, threads, trickles } = this.layout;
    this.gritNodes = grit.map((bit) => {
      const node = new Graphics();
      node.circle(bit.x, bit.y, bit.radius).fill({ color: colour('grit', this.wet(bit.x, bit.y)), alpha: 1 });
      this.touches.addChild(node);
      return { node, bit };
    });
    this.threadSteps = new PhaseSteps(threadSteps, (g, shift) => {
      for (const thread of threads) {
        const p = thread.points;
        const count = p.length / 2 - 1;
        g.moveTo(p[0]!, p[1]!);
        for (let j = 1; j <= count; j += 1) g.lineTo(p[2 * j]! + (0.35 * Math.sin(shift + thread.phase + j) * j) / count, p[2 * j + 1]!);
        g.stroke({ color: colour('thread', this.wet(p[0]!, p[1]!)), width: 0.7, alpha: 0.85, cap: 'round', join: 'round' });
      }
    });
    this.touches.addChild(this.threadSteps.node);
    this.trickleNodes = trickles.map((trickle) => {
      const node = new Graphics();
      node.circle(0, 0, trickle.radius).fill({ color: palette.clod[0], alpha: 0.5 });
      node.x = trickle.x;
      this.touches.addChild(node);
      return { node, trickle };
    });
    return true;
  }

  protected override moveTouches({ s }: GroundFrame): void {
    for (const { node, bit } of this.gritNodes) node.alpha = 0.55 + 0.25 * Math.sin(1.1 * s + bit.phase);
    this.threadSteps?.show(0.8 * s);
    for (const { node, trickle: t } of this.trickleNodes) {
      const u = ((((s + t.phase) % t.period) + t.period) % t.period) / 1.4;
      node.visible = u < 1;
      node.y = t.y + 6 * u * u;
      node.alpha = Math.sin(Math.PI * u);
    }
  }
}
