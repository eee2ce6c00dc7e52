import { Container, Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import type { CreationView, Environment } from '../contract/CreationView';
import { PosedView } from '../drawing/PosedView';
import { drawRevealedPath, revealLagMs } from '../drawing/drawRevealedPath';
import { embersLayout, type Ember } from './embersLayout';
import { emptyLayers, poseFlame } from './flameParts';

const growMs = 300;
/** Sparks rise this far above their ember's tip, px. */
const sparkRisePx = 28;
const reachPx = 80;
/** A spark's radius at its start, px. */
const sparkPx = 1.2;

/** An ember's tongue at full height, its base at the origin, tip straight up. */
function tongueShape({ radius: u, height: h }: Ember): Graphics {
  return new Graphics()
    .moveTo(-u, 0)
    .bezierCurveTo(-2 * u, -0.4 * h, -u, -0.8 * h, 0, -h)
    .bezierCurveTo(u, -0.65 * h, 2 * u, -0.25 * h, u, 0)
    .closePath()
    .fill({ color: 0xe89355, alpha: 0.6 });
}

/**
 * Embers along the stroke's path: the path is drawn again only as more of it
 * shows, and each ember's glow, tongue, core and sparks are shapes built once
 * per layout that flicker, sway and rise by scale, skew, position and alpha.
 */
export class EmbersView extends PosedView<readonly Ember[], Environment> implements CreationView {
  private readonly pathGlow = new Graphics();
  private readonly glows = new Container();
  private readonly pathLine = new Graphics();
  private readonly fire = new Container();
  /** Points of the path drawn, -1 before any. */
  private pathShown = -1;

  constructor(stroke: Stroke) {
    super(stroke, embersLayout, reachPx);
    this.container.addChild(this.pathGlow, this.glows, this.pathLine, this.fire);
  }

  protected build(layout: readonly Ember[]): void {
    emptyLayers([this.glows, this.fire]);
    for (const ember of layout) {
      const glow = new Graphics().circle(0, 0, 4 * ember.radius).fill({ color: 0xedbc68, alpha: 0.06 });
      glow.position.set(ember.x, ember.y);
      this.glows.addChild(glow);
      const tongue = tongueShape(ember);
      const core = new Graphics().ellipse(0, -0.7 * ember.radius, 0.7 * ember.radius, 1.4 * ember.radius).fill({ color: 0xf3c267, alpha: 0.9 });
      tongue.position.set(ember.x, ember.y);
      core.position.set(ember.x, ember.y);
      this.fire.addChild(tongue, core);
      for (let k = 0; k < ember.sparks; k += 1) this.fire.addChild(new Graphics().circle(0, 0, sparkPx).fill({ color: k % 2 === 0 ? 0xf0b853 : 0xd9904b, alpha: 0.9 }));
    }
    this.pathShown = -1;
  }

  /** Draws the path again only when more of it shows. */
  private drawPath(elapsed: number): void {
    const points = this.stroke.points;
    let shown = 0;
    while (shown < points.length && points[shown]!.time + revealLagMs <= elapsed) shown += 1;
    if (shown === this.pathShown) return;
    this.pathShown = shown;
    // A single point draws no path: an empty shape is left out of the bounds.
    this.pathGlow.visible = shown > 1;
    this.pathLine.visible = shown > 1;
    this.pathGlow.clear();
    this.pathLine.clear();
    drawRevealedPath(this.pathGlow, this.stroke, elapsed, 0xe6a164, 9, 0.08);
    drawRevealedPath(this.pathLine, this.stroke, elapsed, 0xc7844e, 2.2, 0.75);
  }

  protected pose(layout: readonly Ember[], elapsed: number, worldTime: number, reduced: boolean, env: Environment | undefined): boolean {
    const t = reduced ? 0 : elapsed / 1000;
    this.drawPath(reduced ? Infinity : elapsed);
    const glows = this.glows.children;
    const parts = this.fire.children;
    let n = 0;
    for (let i = 0; i < layout.length; i += 1) {
      const ember = layout[i]!;
      const g = reduced ? 1 : clamp((elapsed - ember.bornAt) / growMs);
      const tongue = parts[n]!;
      const core = parts[n + 1]!;
      n += 2;
      const shown = g > 0;
      glows[i]!.visible = shown;
      tongue.visible = shown;
      core.visible = shown;
      const flicker = reduced ? 1 : 0.8 + 0.2 * Math.sin(3.7 * t + ember.phase);
      const wind = env?.wind(ember.x, ember.y, worldTime);
      const windX = wind ? wind.x : 0;
      const windY = wind ? wind.y : 0;
      const h = ember.height * g * flicker;
      const sway = reduced ? 0 : 4 * Math.sin(2.9 * t + ember.phase);
      const tipDx = sway + 0.8 * h * windX;
      if (shown) {
        glows[i]!.alpha = g;
        glows[i]!.scale.set(g);
        glows[i]!.position.set(ember.x, ember.y - 0.25 * h);
        poseFlame(tongue, ember.height, g, g * flicker, tipDx);
        tongue.alpha = g;
        core.scale.set(g);
        core.alpha = g;
      }
      for (let k = 0; k < ember.sparks; k += 1) {
        const spark = parts[n]!;
        n += 1;
        spark.visible = shown;
        if (!shown) continue;
        const f = ((((t * 1000) / ember.cycle + ember.phase / (2 * Math.PI) + k / ember.sparks) % 1) + 1) % 1;
        spark.position.set(ember.x + tipDx + ember.drift * f + 45 * windX * f, ember.y - h * 0.6 - f * (h + sparkRisePx) + 30 * windY * f);
        spark.scale.set((Math.max(0.3, sparkPx * (1 - f)) * g) / sparkPx);
        spark.alpha = (1 - f) * g;
      }
    }
    return reduced;
  }
}
