import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import { effectOf, type EffectName } from '../../model/effectNames';
import { effectParticles, type EffectParticle } from '../../model/effectParticles';
import type { Stroke } from '../../model/Stroke';
import { CreationLayout } from '../drawing/CreationLayout';
import type { CreationView } from '../contract/CreationView';
import { markDrawer, type MarkCanvas, type MarkFrame } from './effectMarks';
import { SoftDiscs } from './SoftDiscs';

/** Each mark fades in over this long after its point, ms. */
export const markFadeMs = 260;
/** The widest mark (a big bang's outer ring with its stars) reaches this far from its point, px. */
const effectReachPx = 3.6 * 62;

const boltLayers = [
  { width: 8, color: 0x7c91ff, alpha: 0.18, cap: 'round', join: 'round' },
  { width: 3.2, color: 0xa5dcff, alpha: 0.85, cap: 'round', join: 'round' },
  { width: 1, color: 0xffffff, alpha: 0.95, cap: 'round', join: 'round' },
] as const;
/** Effects whose marks take nothing from the time: once every mark has faded in, the picture holds. */
const stillEffects: ReadonlySet<EffectName> = new Set(['glow', 'rays', 'flare', 'shadow', 'blur', 'outline', 'prism', 'pixelate']);
/** Every this many marks the bolt forks. */
const branchEvery = 5;
const branchFirstPx = 17;
const branchReachPx = 29;

type Mutable<T> = { -readonly [K in keyof T]: T[K] };

/**
 * An effect brush's stroke: marks laid along it that show the effect, each
 * fading in after its point; lightning shows its whole bolt at once, and blur
 * and pixelate lay none, as their effect on the picture shows them. Every
 * frame the soft discs are placed as tinted sprites and the rest is redrawn
 * into one Graphics over them; under reduced motion the marks stand still.
 * Once all have faded in, a still effect's picture (or any under reduced
 * motion) is held.
 */
export class EffectStrokeView implements CreationView {
  readonly container = new Container();
  private readonly discs = new SoftDiscs();
  private readonly lines = new Graphics();
  private readonly canvas: MarkCanvas = { g: this.lines, discs: this.discs };
  readonly reach = effectReachPx;
  private readonly effect: EffectName;
  private readonly layouts = new CreationLayout<EffectParticle[]>(effectParticles);
  /** Reused for every mark of every frame. */
  private readonly frame: Mutable<MarkFrame>;
  /** The bolt's moved points, x then y, reused. */
  private bolt: number[] = [];
  private held = false;
  private heldMotion: boolean | undefined;

  constructor(private readonly stroke: Stroke) {
    this.effect = effectOf(stroke.material) ?? 'particles';
    this.frame = { mark: undefined as unknown as EffectParticle, index: 0, fade: 0, pulse: 0, u: 0, reduced: false, firstPhase: 0 };
    this.container.addChild(this.discs.container, this.lines);
  }

  update(strokeTime: number, _worldTime: number, reducedMotion: boolean): void {
    const { layout: marks, changed } = this.layouts.current(this.stroke);
    if (changed || this.heldMotion !== reducedMotion) this.held = false;
    this.heldMotion = reducedMotion;
    if (this.held) return;
    const e = strokeTime - this.stroke.startedAt;
    const u = reducedMotion ? 0 : e / 1000;
    const g = this.lines;
    g.clear();
    if (this.effect === 'lightning') {
      this.drawBolt(g, marks, u);
      this.held = reducedMotion;
      return;
    }
    const draw = markDrawer(this.effect);
    if (!draw) {
      this.held = true;
      return;
    }
    this.discs.begin();
    const frame = this.frame;
    frame.u = u;
    frame.reduced = reducedMotion;
    frame.firstPhase = marks[0]?.phase ?? 0;
    let allIn = true;
    for (let i = 0; i < marks.length; i += 1) {
      const mark = marks[i]!;
      const fade = clamp((e - mark.time) / markFadeMs);
      if (fade < 1) allIn = false;
      if (fade <= 0) continue;
      frame.mark = mark;
      frame.index = i;
      frame.fade = fade;
      frame.pulse = 0.7 + 0.25 * Math.sin(0.9 * u + mark.phase);
      draw(this.canvas, frame);
    }
    this.discs.end();
    this.held = allIn && (reducedMotion || stillEffects.has(this.effect));
  }

  /** One polyline through every mark, each moved along its normal, forking every fifth mark. */
  private drawBolt(g: Graphics, marks: readonly EffectParticle[], u: number): void {
    if (marks.length === 0) return;
    const bolt = this.bolt;
    bolt.length = 2 * marks.length;
    for (let i = 0; i < marks.length; i += 1) {
      const m = marks[i]!;
      const shift = 0.25 * m.radius * Math.sin(m.phase + 0.7 * u);
      bolt[2 * i] = m.x - shift * Math.sin(m.angle);
      bolt[2 * i + 1] = m.y + shift * Math.cos(m.angle);
    }
    for (const layer of boltLayers) {
      g.moveTo(bolt[0]!, bolt[1]!);
      for (let i = 1; i < marks.length; i += 1) g.lineTo(bolt[2 * i]!, bolt[2 * i + 1]!);
      if (marks.length === 1) g.lineTo(bolt[0]! + 0.01, bolt[1]!);
      g.stroke(layer);
    }
    for (let i = 0; i < marks.length; i += branchEvery) {
      const m = marks[i]!;
      const x = bolt[2 * i]!;
      const y = bolt[2 * i + 1]!;
      const a1 = m.angle + 1.6 * m.turn;
      const a2 = a1 + 0.5;
      g.moveTo(x, y)
        .lineTo(x + branchFirstPx * Math.cos(a1), y + branchFirstPx * Math.sin(a1))
        .lineTo(x + branchReachPx * Math.cos(a2), y + branchReachPx * Math.sin(a2))
        .stroke({ width: 1, color: 0xccefff, alpha: 0.65, cap: 'round', join: 'round' });
    }
  }

  resting(): boolean {
    return this.held;
  }

  destroy(): void {
    this.container.destroy({ children: true });
    this.discs.destroy();
  }
}
