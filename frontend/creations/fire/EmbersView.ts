import { Container, Graphics, Sprite, type Texture } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import type { CreationView, Environment } from '../contract/CreationView';
import { DiscSprites } from '../drawing/DiscSprites';
import { HeldPictures } from '../drawing/HeldPicture';
import { discTexturePx } from '../drawing/DiscTextures';
import { PosedView } from '../drawing/PosedView';
import { drawRevealedPath, revealLagMs } from '../drawing/drawRevealedPath';
import { embersLayout, type Ember } from './embersLayout';
import { emptyLayers, poseFlame } from './flameParts';
import { coverageTexture, cubic } from './flameSprites';

const growMs = 300;
/** Sparks rise this far above their ember's tip, px. */
const sparkRisePx = 28;
const reachPx = 80;
/** The path's glow: colour, width px and alpha. */
const glowColour = 0xe6a164;
const glowWidth = 9;
const glowAlpha = 0.08;
/** px of path per stretch of its grown glow, each stretch one texture. */
const stretchPx = 160;
/** A spark's radius at its start, px. */
const sparkPx = 1.2;

/** How far the tongue's texture reaches each side, in its half-widths at the base, and its size, texels. */
const tongueSpan = 1.5;
const tonguePx = { width: 64, height: 128 };

/** An ember's tongue of half-width 1 at its base and height 1, its base at the origin, tip straight up, in white. */
function tongueTexture(): Texture {
  const outline = [-1, 0];
  cubic(outline, -1, 0, -2, -0.4, -1, -0.8, 0, -1, 40);
  cubic(outline, 0, -1, 1, -0.65, 2, -0.25, 1, 0, 40);
  return coverageTexture(outline, tonguePx.width, tonguePx.height, -tongueSpan, tongueSpan, -1, 0);
}

/**
 * Embers along the stroke's path: the path is drawn again only as more of it
 * shows, and each ember's glow, tongue, core and sparks are sprites of a few
 * textures, one batch, built once per layout, that flicker, sway and rise by
 * scale, skew, position and alpha.
 */
export class EmbersView extends PosedView<readonly Ember[], Environment> implements CreationView {
  private readonly pathGlow = new Graphics();
  /** The whole path's glow in stretches, each kept as a texture. */
  private readonly glowRuns = new Container();
  private readonly pictures = new HeldPictures(1);
  /** The embers' glows, discs placed each frame; their disc texture is the cores' and sparks' too. */
  private readonly glows = new DiscSprites();
  private readonly tongue = tongueTexture();
  /** The disc texture the cores and sparks were given. */
  private dot: Texture | undefined;
  private readonly pathLine = new Graphics();
  private readonly fire = new Container();
  /** Points of the path drawn, -1 before any. */
  private pathShown = -1;

  constructor(stroke: Stroke) {
    super(stroke, embersLayout, reachPx);
    this.container.addChild(this.pathGlow, this.glowRuns, this.glows.container, this.pathLine, this.fire);
  }

  protected build(layout: readonly Ember[]): void {
    emptyLayers([this.fire]);
    this.dot = undefined;
    for (const ember of layout) {
      const tongue = new Container();
      const shape = new Sprite({ texture: this.tongue, anchor: { x: 0.5, y: 1 } });
      shape.scale.set((2 * tongueSpan * ember.radius) / tonguePx.width, ember.height / tonguePx.height);
      shape.tint = 0xe89355;
      shape.alpha = 0.6;
      tongue.addChild(shape);
      const core = new Container();
      const disc = new Sprite({ anchor: 0.5 });
      disc.position.set(0, -0.7 * ember.radius);
      disc.scale.set((1.4 * ember.radius) / discTexturePx, (2.8 * ember.radius) / discTexturePx);
      disc.tint = 0xf3c267;
      disc.alpha = 0.9;
      core.addChild(disc);
      tongue.position.set(ember.x, ember.y);
      core.position.set(ember.x, ember.y);
      this.fire.addChild(tongue, core);
      for (let k = 0; k < ember.sparks; k += 1) {
        const spark = new Sprite({ anchor: 0.5 });
        spark.tint = k % 2 === 0 ? 0xf0b853 : 0xd9904b;
        this.fire.addChild(spark);
      }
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
    for (const g of this.glowRuns.removeChildren()) g.destroy();
    if (shown === points.length && shown > 1) {
      this.glowStretches();
      this.pathGlow.visible = false;
    } else drawRevealedPath(this.pathGlow, this.stroke, elapsed, glowColour, glowWidth, glowAlpha);
    drawRevealedPath(this.pathLine, this.stroke, elapsed, 0xc7844e, 2.2, 0.75);
  }

  /**
   * The whole path's glow as `drawRevealedPath` strokes it, cut into
   * stretches of about `stretchPx` px: each stretch its run of the curve
   * with flat ends, the path's own two ends rounded by half discs.
   */
  private glowStretches(): void {
    const points = this.stroke.points;
    const n = points.length;
    const at = (i: number) => points[Math.min(n - 1, Math.max(0, i))]!;
    const half = glowWidth / 2;
    let g = this.glowRuns.addChild(new Graphics());
    let length = 0;
    g.moveTo(at(0).x, at(0).y);
    for (let k = 1; k < n; k += 1) {
      const p0 = at(k - 2);
      const p1 = at(k - 1);
      const p2 = at(k);
      const p3 = at(k + 1);
      g.bezierCurveTo(p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6, p2.x - (p3.x - p1.x) / 6, p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
      length += Math.hypot(p2.x - p1.x, p2.y - p1.y);
      if (length >= stretchPx && k < n - 1) {
        g.stroke({ color: glowColour, width: glowWidth, alpha: glowAlpha, cap: 'butt' });
        g = this.glowRuns.addChild(new Graphics());
        g.moveTo(p2.x, p2.y);
        length = 0;
      }
    }
    g.stroke({ color: glowColour, width: glowWidth, alpha: glowAlpha, cap: 'butt' });
    // The round ends: a half disc past each end, along the curve's direction there.
    const ends: [number, number, number, number][] = [
      [at(0).x, at(0).y, at(0).x - (at(1).x - at(0).x), at(0).y - (at(1).y - at(0).y)],
      [at(n - 1).x, at(n - 1).y, at(n - 1).x + (at(n - 1).x - at(n - 2).x), at(n - 1).y + (at(n - 1).y - at(n - 2).y)],
    ];
    const caps = this.glowRuns.children as Graphics[];
    ends.forEach(([x, y, ox, oy], i) => {
      const a = Math.atan2(oy - y, ox - x);
      const cap = i === 0 ? caps[0]! : caps[caps.length - 1]!;
      cap
        .moveTo(x, y)
        .arc(x, y, half, a - Math.PI / 2, a + Math.PI / 2)
        .closePath()
        .fill({ color: glowColour, alpha: glowAlpha });
    });
  }

  protected pose(layout: readonly Ember[], elapsed: number, worldTime: number, reduced: boolean, env: Environment | undefined): boolean {
    const t = reduced ? 0 : elapsed / 1000;
    this.drawPath(reduced ? Infinity : elapsed);
    for (const g of this.glowRuns.children) this.pictures.hold(g, true);
    const glows = this.glows;
    glows.begin();
    const parts = this.fire.children;
    const dot = glows.texture('dot');
    const newDot = dot !== this.dot;
    this.dot = dot;
    let n = 0;
    for (let i = 0; i < layout.length; i += 1) {
      const ember = layout[i]!;
      const g = reduced ? 1 : clamp((elapsed - ember.bornAt) / growMs);
      const tongue = parts[n]!;
      const core = parts[n + 1]!;
      n += 2;
      const shown = g > 0;
      if (newDot) ((core as Container).children[0] as Sprite).texture = dot;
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
        glows.place('dot', ember.x, ember.y - 0.25 * h, 4 * ember.radius * g, 4 * ember.radius * g, 0xedbc68, 0.06 * g);
        poseFlame(tongue, ember.height, g, g * flicker, tipDx);
        tongue.alpha = g;
        core.scale.set(g);
        core.alpha = g;
      }
      for (let k = 0; k < ember.sparks; k += 1) {
        const spark = parts[n] as Sprite;
        n += 1;
        if (newDot) spark.texture = dot;
        spark.visible = shown;
        if (!shown) continue;
        const f = ((((t * 1000) / ember.cycle + ember.phase / (2 * Math.PI) + k / ember.sparks) % 1) + 1) % 1;
        spark.position.set(ember.x + tipDx + ember.drift * f + 45 * windX * f, ember.y - h * 0.6 - f * (h + sparkRisePx) + 30 * windY * f);
        spark.scale.set((2 * Math.max(0.3, sparkPx * (1 - f)) * g) / discTexturePx);
        spark.alpha = 0.9 * (1 - f) * g;
      }
    }
    glows.end();
    return reduced;
  }

  override destroy(): void {
    this.glows.destroy();
    super.destroy();
    this.tongue.destroy(true);
  }
}
