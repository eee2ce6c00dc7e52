import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { easeOutCubic } from '../drawing/easing';
import { drawCross, lobedBlob, traceBand, traceLine } from './groundShapes';
import { GroundView, type GroundFrame } from './GroundView';
import { PhaseSteps } from './PhaseSteps';
import { mudDryMs, mudGrowMs, mudLayout, mudSwellMs, type Bubble, type MudLayout, type MudPoint, type Puddle } from './mudLayout';

/** Settled edges creep through this many steps a cycle, each under half a pixel. */
const edgeSteps = 48;
/** Settled gleams run along the mud through this many steps a cycle, each finer than the band's sample spacing. */
const gleamSteps = 48;
/** A puddle's ring widens through this many steps a period. */
const ringSteps = 24;

export class MudView extends GroundView<MudLayout> {
  /** The settled touches: the edges and gleams at steps of their creep, the puddles' rings at steps of their widening, the bubbles. */
  private edgeSteps: PhaseSteps[] = [];
  private gleamSteps: PhaseSteps | undefined;
  private rings: { steps: PhaseSteps; puddle: Puddle }[] = [];
  private bubbleNodes: { bubble: Bubble; node: Container; body: Graphics; glint: Graphics; pop: Graphics }[] = [];
  private ringAlpha = 0;
  /** The shine of the tap and the puddles, drawn at full gloss and faded by its alpha as the mud dries. */
  private readonly shine = new Graphics();

  private shown: MudPoint[] = [];
  private widths: number[] = [];
  private wetness = 0;

  constructor(stroke: Stroke) {
    super(stroke, mudLayout);
    this.addStillTop(this.shine);
  }

  /** How wet the mud is, 0 to 1: from the moisture along it and at its puddles. */
  private measure(): number {
    const { points, puddles } = this.layout;
    let sum = 0;
    let n = 0;
    for (let i = 0; i < points.length; i += 12) {
      sum += this.wet(points[i]!.x, points[i]!.y);
      n += 1;
    }
    for (const p of puddles) {
      sum += this.wet(p.x, p.y);
      n += 1;
    }
    return clamp((1.4 * sum) / Math.max(1, n));
  }

  private gloss(e: number, reduced: boolean): number {
    return reduced ? 0.7 : 0.45 + 0.55 * clamp(1 - (e - this.layout.lastTime) / mudDryMs);
  }

  protected drawStill({ e, reduced }: GroundFrame): void {
    const g = this.still;
    const { points, puddles, drops, tap, lobes } = this.layout;
    const w = (this.wetness = this.measure());
    // The shine is drawn at full gloss; its layer's alpha is the gloss.
    const top = this.shine;
    const shine = 1 + 0.8 * w;
    top.clear();
    top.alpha = this.gloss(e, reduced);
    const thin = 1 - 0.2 * w;
    this.shown = points.filter((p) => e >= p.time + 40);
    this.widths = this.shown.map((p) => {
      const k = reduced ? 1 : easeOutCubic(clamp((e - p.time - 40) / mudGrowMs));
      const swell = reduced ? 1.1 : 1 + 0.1 * clamp((e - p.time - 40 - mudGrowMs) / mudSwellMs);
      return p.width * k * swell * thin;
    });
    const shown = this.shown;
    const width = this.widths;
    if (tap && shown.length === 1) {
      const p = shown[0]!;
      const r = width[0]!;
      g.poly(lobedBlob(p.x, p.y, 1.3 * r, 1.3 * r, 0, lobes), true).fill({ color: 0xd3ac86, alpha: 0.22 });
      g.poly(lobedBlob(p.x, p.y, r, r, 0, lobes), true).fill({ color: 0x9a7050, alpha: 0.8 });
      g.poly(lobedBlob(p.x, p.y, 0.58 * r, 0.58 * r, 0, lobes), true).fill({ color: 0xb98d62, alpha: 0.55 });
      top.poly(lobedBlob(p.x, p.y, r, r, 0, lobes), true).stroke({ color: 0xf3e3cb, width: 1.1, alpha: 0.3 * shine });
      top.ellipse(p.x - 0.3 * r, p.y - 0.35 * r, 0.3 * r, 0.15 * r).fill({ color: 0xffffff, alpha: 0.5 * shine });
    } else if (shown.length >= 2) {
      const side = (f: number) => [(i: number) => width[i]! * shown[i]!.left * f, (i: number) => width[i]! * shown[i]!.right * f] as const;
      if (traceBand(g, shown, ...side(1.32), undefined, 0, shown.length, 5)) g.fill({ color: 0xd3ac86, alpha: 0.22 });
      if (traceBand(g, shown, ...side(1), undefined, 0, shown.length, 5)) g.fill({ color: 0xa47a55, alpha: 0.78 - 0.14 * w });
      if (traceBand(g, shown, ...side(0.58), undefined, 0, shown.length, 5)) g.fill({ color: 0xc49c6e, alpha: 0.55 });
      const slowness = shown.reduce((sum, p) => sum + p.slow, 0) / shown.length;
      for (const at of [-0.5, 0.45]) {
        if (traceLine(g, shown, (i) => at * width[i]!)) g.stroke({ color: 0x7d5a40, width: 0.9, alpha: 0.32 * (1 - slowness) });
      }
    }
    for (const p of puddles) {
      if (e < p.born) continue;
      const k = easeOutCubic(clamp((e - p.born) / 600));
      g.poly(lobedBlob(p.x, p.y, p.rx * k, p.ry * k, p.angle, p.lobes), true).fill({ color: 0x7a5640, alpha: 0.4 });
      g.poly(lobedBlob(p.x, p.y, 0.8 * p.rx * k, 0.8 * p.ry * k, p.angle, p.lobes), true).fill({ color: 0xa8805c, alpha: 0.5 });
      top.poly(lobedBlob(p.x, p.y, p.rx * k, p.ry * k, p.angle, p.lobes), true).stroke({ color: 0xf3e3cb, width: 1, alpha: 0.35 * shine });
      top.ellipse(p.x - 0.2 * p.rx * k, p.y - 0.25 * p.ry * k, 0.4 * p.rx * k, 0.18 * p.ry * k).fill({ color: 0xe3eff8, alpha: 0.35 * shine });
      top.circle(p.x - 0.35 * p.rx * k, p.y - 0.3 * p.ry * k, 1.2 * k).fill({ color: 0xffffff, alpha: 0.7 * shine });
    }
    for (const d of drops) {
      if (e < d.born) continue;
      const k = clamp((e - d.born) / 320);
      const x = d.fromX + (d.x - d.fromX) * k;
      const y = d.fromY + (d.y - d.fromY) * k - 6 * Math.sin(Math.PI * k);
      g.circle(x, y, d.radius).fill({ color: 0x8a6448, alpha: 0.85 });
      g.circle(x - 0.3 * d.radius, y - 0.3 * d.radius, 0.35 * d.radius).fill({ color: 0xf3e3cb, alpha: 0.5 });
    }
    // Empty, it would still measure as the point (0, 0).
    const box = top.context.bounds;
    top.visible = box.width > 0 || box.height > 0;
  }

  protected override drawLive({ e, s, reduced }: GroundFrame): void {
    const g = this.live;
    const { phase, bubbles, puddles } = this.layout;
    const shown = this.shown;
    const width = this.widths;
    const w = this.wetness;
    const shine = (1 + 0.8 * w) * this.gloss(e, reduced);
    if (shown.length >= 2) {
      const wobble = (i: number, rate: number, shift: number, t: number) => Math.min(0.08 * width[i]!, 3) * Math.sin(rate * shown[i]!.distance + shift + t * s);
      if (traceLine(g, shown, (i) => width[i]! * shown[i]!.left + wobble(i, 0.08, phase, 0.22))) g.stroke({ color: 0xf3e3cb, width: 1.1, alpha: 0.3 + 0.2 * w });
      if (traceLine(g, shown, (i) => -(width[i]! * shown[i]!.right + wobble(i, 0.07, 2 * phase, 0.19)))) g.stroke({ color: 0x6f4f38, width: 2, alpha: 0.22 });
      const widest = Math.max(...width);
      const gleams: readonly [number, number, number][] = [
        [0xdcecf8, Math.max(3, 0.75 * widest), 0.2 * shine],
        [0xe8f2fa, Math.max(2, 0.36 * widest), 0.32 * shine],
        [0xffffff, 1.2, 0.6 * shine],
      ];
      for (const [colour, lineWidth, alpha] of gleams) {
        let open = false;
        shown.forEach((p, i) => {
          const on = 0.5 + 0.5 * Math.sin(0.045 * p.distance - 0.9 * s + phase) > 0.5;
          const x = p.x - p.nx * 0.32 * width[i]!;
          const y = p.y - p.ny * 0.32 * width[i]!;
          if (on && open) g.lineTo(x, y);
          else if (on) g.moveTo(x, y);
          open = on;
        });
        g.stroke({ color: colour, width: lineWidth, alpha, cap: 'round' });
      }
    }
    for (const p of puddles) {
      if (e < p.born + 600 || reduced) continue;
      const t = (((e / p.period + p.phase / (Math.PI * 2)) % 1) + 1) % 1;
      g.ellipse(p.x, p.y, p.rx * (0.3 + 0.7 * t), p.ry * (0.3 + 0.7 * t)).stroke({ color: 0xf6efe2, width: 0.8, alpha: (1 - t) * 0.6 * (shine / (1 + 0.8 * w)) });
    }
    for (const b of bubbles) {
      if (e < b.born || b.rank > 0.5 + 0.5 * w) continue;
      const t = reduced ? 0.45 : ((((e - b.born + b.offset) / b.period) % 1) + 1) % 1;
      if (t < 0.66) {
        const k = t / 0.66;
        const y = b.y - 3 * t;
        g.circle(b.x, y, b.radius * (0.3 + 0.7 * k))
          .fill({ color: 0x8a6448, alpha: 0.5 })
          .stroke({ color: 0xf3e3cb, width: 0.7, alpha: 0.6 });
        drawCross(g, b.x - 0.35 * b.radius * k, y - 0.35 * b.radius * k, 0.4, 0.8, 0.7);
      } else if (t < 0.8) {
        const k = (t - 0.66) / 0.14;
        g.circle(b.x, b.y - 2, b.radius * (1 + k)).stroke({ color: 0xf3e3cb, width: 0.7, alpha: 0.5 * (1 - k) });
      }
    }
  }

  protected override buildTouches(): boolean {
    const { phase, bubbles, puddles } = this.layout;
    const shown = this.shown;
    const width = this.widths;
    const w = this.wetness;
    // The gleams are drawn at full gloss and the rings at full alpha; the gloss fades them by their alphas.
    const shine = 1 + 0.8 * w;
    this.edgeSteps = [];
    this.rings = [];
    this.gleamSteps = undefined;
    if (shown.length >= 2) {
      const wobble = (i: number, rate: number, shift: number) => Math.min(0.08 * width[i]!, 3) * Math.sin(rate * shown[i]!.distance + shift);
      this.edgeSteps = [
        new PhaseSteps(edgeSteps, (g, shift) => {
          if (traceLine(g, shown, (i) => width[i]! * shown[i]!.left + wobble(i, 0.08, phase + shift))) g.stroke({ color: 0xf3e3cb, width: 1.1, alpha: 0.3 + 0.2 * w });
        }),
        new PhaseSteps(edgeSteps, (g, shift) => {
          if (traceLine(g, shown, (i) => -(width[i]! * shown[i]!.right + wobble(i, 0.07, 2 * phase + shift)))) g.stroke({ color: 0x6f4f38, width: 2, alpha: 0.22 });
        }),
      ];
      const widest = Math.max(...width);
      this.gleamSteps = new PhaseSteps(gleamSteps, (g, shift) => {
        for (const [colour, lineWidth, alpha] of [
          [0xdcecf8, Math.max(3, 0.75 * widest), 0.2 * shine],
          [0xe8f2fa, Math.max(2, 0.36 * widest), 0.32 * shine],
          [0xffffff, 1.2, 0.6 * shine],
        ] as const) {
          let open = false;
          shown.forEach((p, i) => {
            const on = 0.5 + 0.5 * Math.sin(0.045 * p.distance + shift + phase) > 0.5;
            const x = p.x - p.nx * 0.32 * width[i]!;
            const y = p.y - p.ny * 0.32 * width[i]!;
            if (on && open) g.lineTo(x, y);
            else if (on) g.moveTo(x, y);
            open = on;
          });
          g.stroke({ color: colour, width: lineWidth, alpha, cap: 'round' });
        }
      });
      for (const steps of this.edgeSteps) this.touches.addChild(steps.node);
      this.touches.addChild(this.gleamSteps.node);
    }
    // A ring widens over its period: drawn once at each step, so its line keeps its width.
    this.ringAlpha = 0.6;
    for (const puddle of puddles) {
      const steps = new PhaseSteps(ringSteps, (g, turn) => {
        const t = turn / (2 * Math.PI);
        g.ellipse(puddle.x, puddle.y, puddle.rx * (0.3 + 0.7 * t), puddle.ry * (0.3 + 0.7 * t)).stroke({ color: 0xf6efe2, width: 0.8, alpha: 1 });
      });
      this.touches.addChild(steps.node);
      this.rings.push({ steps, puddle });
    }
    this.bubbleNodes = [];
    for (const bubble of bubbles) {
      if (bubble.rank > 0.5 + 0.5 * w) continue;
      const node = new Container();
      // The swelling bubble round its centre, grown by its scale; its glint keeps its size.
      const body = new Graphics();
      body.circle(0, 0, bubble.radius).fill({ color: 0x8a6448, alpha: 0.5 }).stroke({ color: 0xf3e3cb, width: 0.7, alpha: 0.6 });
      const glint = new Graphics();
      drawCross(glint, 0, 0, 0.4, 0.8, 0.7);
      // The popping ring widens from one radius to two; its line is drawn for the middle of that.
      const pop = new Graphics();
      pop.circle(0, 0, bubble.radius).stroke({ color: 0xf3e3cb, width: 0.7 / 1.5, alpha: 1 });
      node.addChild(body, glint, pop);
      node.x = bubble.x;
      this.touches.addChild(node);
      this.bubbleNodes.push({ bubble, node, body, glint, pop });
    }
    return true;
  }

  protected override moveTouches({ e, s }: GroundFrame): void {
    const gloss = this.gloss(e, false);
    this.shine.alpha = gloss;
    this.edgeSteps[0]?.show(0.22 * s);
    this.edgeSteps[1]?.show(0.19 * s);
    if (this.gleamSteps) {
      this.gleamSteps.show(-0.9 * s);
      this.gleamSteps.node.alpha = gloss;
    }
    for (const { steps, puddle: p } of this.rings) {
      const t = (((e / p.period + p.phase / (Math.PI * 2)) % 1) + 1) % 1;
      steps.show(2 * Math.PI * t);
      steps.node.alpha = (1 - t) * this.ringAlpha * gloss;
    }
    for (const { bubble: b, node, body, glint, pop } of this.bubbleNodes) {
      const t = ((((e - b.born + b.offset) / b.period) % 1) + 1) % 1;
      node.visible = t < 0.8;
      if (!node.visible) continue;
      const swelling = t < 0.66;
      body.visible = swelling;
      glint.visible = swelling;
      pop.visible = !swelling;
      if (swelling) {
        const k = t / 0.66;
        const grown = 0.3 + 0.7 * k;
        node.y = b.y - 3 * t;
        body.scale.set(grown);
        glint.position.set(-0.35 * b.radius * k, -0.35 * b.radius * k);
      } else {
        const k = (t - 0.66) / 0.14;
        node.y = b.y - 2;
        pop.scale.set(1 + k);
        pop.alpha = 0.5 * (1 - k);
      }
    }
  }
}
