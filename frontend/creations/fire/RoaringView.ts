import type { Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import type { Environment } from '../contract/CreationView';
import { smoothstep } from '../contract/easing';
import { RedrawnView, type RedrawFrame } from '../contract/RedrawnView';
import { roaringLayout, type RoaringLayout, type RoaringTongue } from './roaringLayout';

const growMs = 800;
/** The fire sinks by this share over sinkMs, from sinkAfterMs after the last point. */
const sinkShare = 0.14;
const sinkMs = 3500;
const sinkAfterMs = 600;
const bedLagMs = 25;
const sidePoints = 10;

/** Grows to full height over growMs, 20% over it on the way. */
function growth(k: number): number {
  return Math.min(1, 1.6 * k) * (1 + 0.2 * Math.sin(Math.PI * k));
}

/**
 * A tongue's outline from fraction `from` of its height up to its tip: its
 * centre line bends from the base to the tip as e^2, bowed and waving.
 */
function traceTongue(g: Graphics, x: number, y: number, tipDx: number, height: number, width: number, bow: number, wobble: number, wave: number, from = 0): void {
  const left: number[] = [];
  const right: number[] = [];
  for (let i = 0; i <= sidePoints; i += 1) {
    const e = from + ((1 - from) * i) / sidePoints;
    const cx = x + tipDx * e * e + bow * Math.sin(Math.PI * e) + wobble * e * Math.sin(5 * e + wave);
    const cy = y - e * height;
    const half = (width / 2) * (1 - e) ** 0.5;
    left.push(cx - half, cy);
    right.unshift(cx + half, cy);
  }
  const points = [...left, ...right];
  if (from === 0) points.push(x + width * 0.3, y + width * 0.12, x, y + width * 0.18, x - width * 0.3, y + width * 0.12);
  g.poly(points, true);
}

export class RoaringView extends RedrawnView<RoaringLayout> {
  private readonly glow: Graphics;
  private readonly fire: Graphics;
  private readonly sparks: Graphics;

  constructor(stroke: Stroke) {
    super(stroke, roaringLayout, 320);
    this.glow = this.layer();
    this.fire = this.layer();
    this.sparks = this.layer();
  }

  environment(env: Environment): void {
    this.keep(env);
  }

  protected draw({ layout, elapsed, t, worldTime, reduced }: RedrawFrame<RoaringLayout>): void {
    const sink = 1 - sinkShare * (reduced ? 1 : smoothstep((elapsed - layout.endTime - sinkAfterMs) / sinkMs));
    this.drawBed(layout, reduced ? Infinity : elapsed);
    for (const tongue of layout.tongues) {
      const a = reduced ? Infinity : elapsed - tongue.bornAt;
      if (a <= 0) continue;
      this.drawTongue(tongue, reduced ? 1 : growth(clamp(a / growMs)), t, sink, this.windAt(tongue.x, tongue.y, worldTime, reduced).x);
    }
    for (const tongue of layout.tongues) {
      const a = reduced ? Infinity : elapsed - tongue.bornAt;
      if (a <= 0) continue;
      const wind = this.windAt(tongue.x, tongue.y, worldTime, reduced);
      const fade = clamp(a / growMs);
      for (const spark of tongue.sparks) {
        const f = reduced ? spark.phase : (((a / spark.flight + spark.phase) % 1) + 1) % 1;
        const x = tongue.x + spark.drift * f + 75 * wind.x * f;
        const y = tongue.y - spark.from * tongue.height * sink - spark.rise * sink * f * (2 - f) * 0.5 + 50 * wind.y * f;
        const alpha = fade * Math.sin(Math.PI * Math.min(1, f * 1.2));
        if (alpha <= 0.01) continue;
        const size = spark.size * (1 - 0.5 * f);
        if (spark.ember) this.sparks.circle(x, y, 2.4 * size).fill({ color: 0xf6a64e, alpha: 0.18 * alpha });
        this.sparks.circle(x, y, size).fill({ color: spark.ember ? 0xf59a45 : 0xffc766, alpha: 0.9 * alpha });
      }
    }
  }

  private drawBed(layout: RoaringLayout, elapsed: number): void {
    const shown = layout.bed.filter((s) => elapsed >= s.time + bedLagMs);
    const end = shown[shown.length - 1];
    if (!end) return;
    const g = this.glow;
    for (const [width, alpha, colour, target] of [
      [34, 0.05, 0xf3b05e, g],
      [20, 0.08, 0xf3b05e, g],
      [5, 0.4, 0xf19a45, this.fire],
    ] as const) {
      target.moveTo(shown[0]!.x, shown[0]!.y);
      for (const s of shown) target.lineTo(s.x, s.y);
      if (shown.length === 1) target.lineTo(end.x + 0.5, end.y);
      target.stroke({ color: colour, width, alpha, cap: 'round', join: 'round' });
    }
    this.fire.circle(end.x, end.y, 4).fill({ color: 0xffe3a3, alpha: 0.9 });
  }

  private drawTongue(tongue: RoaringTongue, grown: number, t: number, sink: number, windX: number): void {
    const { fire, glow } = this;
    const flicker =
      1 +
      0.12 * Math.sin(t * tongue.rate + tongue.phase) +
      0.07 * Math.sin(2.7 * t * tongue.rate + 1.3 * tongue.phase) +
      0.03 * Math.sin(5.3 * t * tongue.rate + 2.1 * tongue.phase);
    const height = tongue.height * grown * flicker * sink;
    if (height < 1) return;
    const width = tongue.width * Math.min(1, grown);
    const tipDx = tongue.lean + 0.8 * height * windX;
    const wave = -1.6 * tongue.rate * t + tongue.phase;
    const bow = 0.12 * width * Math.sin(0.6 * t * tongue.rate + tongue.phase);
    const wobble = 0.18 * width;
    const { x, y } = tongue;
    for (const [k, share] of [0.95, 0.65, 0.38].entries()) {
      glow.circle(x + tipDx * 0.3, y - 0.4 * height, share * height).fill({ color: 0xf6b865, alpha: 0.03 + 0.015 * k });
    }
    const side = tongue.lean >= 0 ? 1 : -1;
    const sideHeight = height * (0.5 + 0.08 * Math.sin(tongue.phase * 3));
    traceTongue(fire, x + side * 1.2 * width * 0.5, y, tipDx * 0.6, sideHeight, width * 0.6, bow, wobble, wave + 1);
    fire.fill({ color: 0xee8c3a, alpha: 0.3 });
    traceTongue(fire, x, y, tipDx, height, width, bow, wobble, wave);
    fire.fill({ color: 0xee8c3a, alpha: 0.34 });
    if (tongue.redHeart) {
      for (const from of [0.62, 0.8]) {
        traceTongue(fire, x, y, tipDx, height, width, bow, wobble, wave, from);
        fire.fill({ color: 0xe5683b, alpha: 0.26 });
      }
    }
    traceTongue(fire, x, y, tipDx * 0.8, 0.78 * height, 0.7 * width, bow * 0.8, wobble * 0.7, wave);
    fire.fill({ color: 0xf8c04e, alpha: 0.42 });
    traceTongue(fire, x, y, tipDx * 0.4, 0.42 * height, 0.46 * width, bow * 0.4, wobble * 0.4, wave);
    fire.fill({ color: 0xfff2cb, alpha: 0.5 });
  }
}
