import { Container, Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import type { CreationView, Environment } from '../contract/CreationView';
import { DiscSprites } from '../drawing/DiscSprites';
import { HeldPictures } from '../drawing/HeldPicture';
import { PosedView } from '../drawing/PosedView';
import { smoothstep } from '../drawing/easing';
import { emptyLayers, poseFlame } from './flameParts';
import { roaringLayout, type RoaringLayout, type RoaringTongue } from './roaringLayout';

const growMs = 800;
/** The fire sinks by this share over sinkMs, from sinkAfterMs after the last point. */
const sinkShare = 0.14;
const sinkMs = 3500;
const sinkAfterMs = 600;
const bedLagMs = 25;
const sidePoints = 10;
const reachPx = 320;
/** A tongue's glow discs: radius as a share of its height. */
const glowShares = [0.95, 0.65, 0.38] as const;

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

/** A tongue at full height, its base at the origin, its tip leaning its own way. */
function tongueShape(tongue: RoaringTongue): Graphics {
  const g = new Graphics();
  const { height, width, lean: tipDx, phase } = tongue;
  const bow = 0.12 * width * Math.sin(phase);
  const wobble = 0.18 * width;
  const side = tipDx >= 0 ? 1 : -1;
  const sideHeight = height * (0.5 + 0.08 * Math.sin(phase * 3));
  traceTongue(g, side * 1.2 * width * 0.5, 0, tipDx * 0.6, sideHeight, width * 0.6, bow, wobble, phase + 1);
  g.fill({ color: 0xee8c3a, alpha: 0.3 });
  traceTongue(g, 0, 0, tipDx, height, width, bow, wobble, phase);
  g.fill({ color: 0xee8c3a, alpha: 0.34 });
  if (tongue.redHeart) {
    for (const from of [0.62, 0.8]) {
      traceTongue(g, 0, 0, tipDx, height, width, bow, wobble, phase, from);
      g.fill({ color: 0xe5683b, alpha: 0.26 });
    }
  }
  traceTongue(g, 0, 0, tipDx * 0.8, 0.78 * height, 0.7 * width, bow * 0.8, wobble * 0.7, phase);
  g.fill({ color: 0xf8c04e, alpha: 0.42 });
  traceTongue(g, 0, 0, tipDx * 0.4, 0.42 * height, 0.46 * width, bow * 0.4, wobble * 0.4, phase);
  g.fill({ color: 0xfff2cb, alpha: 0.5 });
  return g;
}

/**
 * The roaring fire: its bed is drawn once as it is revealed, every tongue
 * is a shape built once per layout that flickers and leans by scale and
 * skew, and every glow and spark a disc sprite placed each frame.
 */
export class RoaringView extends PosedView<RoaringLayout, Environment> implements CreationView {
  private readonly bedGlow = new Graphics();
  private readonly glows = new DiscSprites();
  private readonly bedLine = new Graphics();
  private readonly tongues = new Container();
  private readonly sparks = new DiscSprites();
  /** The bed samples drawn, -1 before any. */
  private bedShown = -1;
  /** Grown tongues, kept as textures while they flicker by their transforms; twice their size, so a flicker never crosses a resolution step. */
  private readonly pictures = new HeldPictures(2);

  constructor(stroke: Stroke) {
    super(stroke, roaringLayout, reachPx);
    this.container.addChild(this.bedGlow, this.glows.container, this.bedLine, this.tongues, this.sparks.container);
  }

  protected build(layout: RoaringLayout): void {
    emptyLayers([this.tongues]);
    for (const tongue of layout.tongues) {
      const shape = tongueShape(tongue);
      shape.position.set(tongue.x, tongue.y);
      this.tongues.addChild(shape);
    }
    this.bedShown = -1;
  }

  /** Draws the bed again only when more of it shows. */
  private drawBed(layout: RoaringLayout, elapsed: number): void {
    const bed = layout.bed;
    let shown = 0;
    while (shown < bed.length && elapsed >= bed[shown]!.time + bedLagMs) shown += 1;
    if (shown === this.bedShown) return;
    this.bedShown = shown;
    this.bedGlow.clear();
    this.bedLine.clear();
    const end = bed[shown - 1];
    if (!end) return;
    for (const [width, alpha, colour, target] of [
      [34, 0.05, 0xf3b05e, this.bedGlow],
      [20, 0.08, 0xf3b05e, this.bedGlow],
      [5, 0.4, 0xf19a45, this.bedLine],
    ] as const) {
      target.moveTo(bed[0]!.x, bed[0]!.y);
      for (let i = 0; i < shown; i += 1) target.lineTo(bed[i]!.x, bed[i]!.y);
      if (shown === 1) target.lineTo(end.x + 0.5, end.y);
      target.stroke({ color: colour, width, alpha, cap: 'round', join: 'round' });
    }
    this.bedLine.circle(end.x, end.y, 4).fill({ color: 0xffe3a3, alpha: 0.9 });
  }

  protected pose(layout: RoaringLayout, elapsed: number, worldTime: number, reduced: boolean, env: Environment | undefined): boolean {
    const t = reduced ? 0 : elapsed / 1000;
    const sink = 1 - sinkShare * (reduced ? 1 : smoothstep((elapsed - layout.endTime - sinkAfterMs) / sinkMs));
    this.drawBed(layout, reduced ? Infinity : elapsed);
    const glows = this.glows;
    const sparks = this.sparks;
    glows.begin();
    sparks.begin();
    const shapes = this.tongues.children;
    for (let i = 0; i < layout.tongues.length; i += 1) {
      const tongue = layout.tongues[i]!;
      const a = reduced ? Infinity : elapsed - tongue.bornAt;
      const grown = reduced ? 1 : growth(clamp(a / growMs));
      const flicker =
        1 +
        0.12 * Math.sin(t * tongue.rate + tongue.phase) +
        0.07 * Math.sin(2.7 * t * tongue.rate + 1.3 * tongue.phase) +
        0.03 * Math.sin(5.3 * t * tongue.rate + 2.1 * tongue.phase);
      const up = grown * flicker * sink;
      const shown = a > 0 && tongue.height * up >= 1;
      const wind = env?.wind(tongue.x, tongue.y, worldTime);
      const windX = wind ? wind.x : 0;
      const windY = wind ? wind.y : 0;
      const shape = shapes[i]!;
      shape.visible = shown;
      if (shown) {
        poseFlame(shape, tongue.height, Math.min(1, grown), up, 0.8 * tongue.height * up * windX);
        // Three faint discs round the base, scaled about it with the flame.
        for (const [k, share] of glowShares.entries()) {
          const r = share * tongue.height * up;
          glows.place('dot', tongue.x + tongue.lean * 0.3 * up, tongue.y - 0.4 * tongue.height * up, r, r, 0xf6b865, 0.03 + 0.015 * k);
        }
      }
      this.pictures.hold(shape, shown && grown >= 1);
      const fade = clamp(a / growMs);
      for (const spark of tongue.sparks) {
        const f = reduced ? spark.phase : (((a / spark.flight + spark.phase) % 1) + 1) % 1;
        const alpha = fade * Math.sin(Math.PI * Math.min(1, f * 1.2));
        if (!(a > 0 && alpha > 0.01)) continue;
        const x = tongue.x + spark.drift * f + 75 * windX * f;
        const y = tongue.y - spark.from * tongue.height * sink - spark.rise * sink * f * (2 - f) * 0.5 + 50 * windY * f;
        const r = spark.size * (1 - 0.5 * f);
        if (spark.ember) sparks.place('dot', x, y, 2.4 * r, 2.4 * r, 0xf6a64e, 0.18 * alpha);
        sparks.place('dot', x, y, r, r, spark.ember ? 0xf59a45 : 0xffc766, 0.9 * alpha);
      }
    }
    glows.end();
    sparks.end();
    return reduced;
  }

  override destroy(): void {
    this.glows.destroy();
    this.sparks.destroy();
    super.destroy();
  }
}
