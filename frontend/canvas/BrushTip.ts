import { Container, Graphics, Sprite, Texture } from 'pixi.js';
import { clamp } from '../model/clamp';
import { finishColour, isColourFinish } from '../model/finishIds';
import type { FinishId } from '../model/finishIds';
import type { Stroke } from '../model/Stroke';
import { finishLookColour } from '../finishes/finishLookColour';
import { radialCanvas } from '../platform/radialCanvas';

/** The tip fades over this long after a stroke's last point, ms. */
const fadeMs = 1000;
/** The glow picture: 96 px square, radius 48 px. */
const glowPx = 96;

/** Where and how the tip is drawn this frame. */
export interface TipState {
  /** nothing at all: output copies, recording, the eraser, Move view, a still paused world */
  readonly hidden: boolean;
  /** a finish gesture: its last world position and the finish */
  readonly gesture?: { readonly x: number; readonly y: number; readonly finish: FinishId };
  readonly active: Stroke | undefined;
  readonly lastCommitted: Stroke | undefined;
  /** the registry colour of a material */
  colourOf(material: Stroke['material']): number;
  readonly now: number;
}

function glowTexture(): Texture {
  const canvas = radialCanvas(glowPx, [
    [0, 'rgba(255,255,255,0.65)'],
    [0.2, 'rgba(255,255,255,0.3)'],
    [1, 'rgba(255,255,255,0)'],
  ]);
  return Texture.from(canvas);
}

function strokeColour(stroke: Stroke, colourOf: (m: Stroke['material']) => number): number {
  const base = stroke.surface?.colour?.base;
  if (stroke.material === 'colour' && base !== undefined && isColourFinish(base)) {
    return Number.parseInt(finishColour(base).slice(1), 16);
  }
  return colourOf(stroke.material);
}

/** The brush tip: a dot with five circling motes, over a soft glow. */
export class BrushTip {
  readonly tip = new Graphics();
  /** The tip in a render group of its own: redrawn each frame it shows, it rebuilds only itself. */
  readonly layer = new Container({ isRenderGroup: true, children: [this.tip] });
  readonly glow: Sprite;
  private readonly glowPicture: Texture;
  /** whether the tip holds shapes from the last frame */
  private drawn = false;

  constructor() {
    this.glowPicture = glowTexture();
    this.glow = new Sprite(this.glowPicture);
    this.glow.anchor.set(0.5);
    this.glow.visible = false;
  }

  /** Draws the tip for this frame; true while it shows, as its motes keep circling. */
  draw(state: TipState): boolean {
    const tip = this.tip;
    // an empty tip is left as it is, so an idle frame changes nothing to draw
    if (this.drawn) tip.clear();
    this.drawn = false;
    if (state.hidden) {
      this.glow.visible = false;
      return false;
    }
    let x: number;
    let y: number;
    let alpha: number;
    let colour: number;
    if (state.gesture) {
      ({ x, y } = state.gesture);
      alpha = 1;
      colour = finishLookColour(state.gesture.finish);
    } else {
      const stroke = state.active ?? state.lastCommitted;
      const last = stroke?.points[stroke.points.length - 1];
      if (!stroke || !last) {
        this.glow.visible = false;
        return false;
      }
      x = last.x;
      y = last.y;
      alpha = state.active ? 1 : clamp(1 - (state.now - (stroke.startedAt + last.time)) / fadeMs);
      colour = strokeColour(stroke, state.colourOf);
    }
    this.glow.position.set(x, y);
    this.glow.alpha = alpha;
    this.glow.visible = alpha > 0;
    this.glow.tint = colour;
    if (alpha <= 0) return false;
    this.drawn = true;
    tip.circle(x, y, 2.3).fill({ color: colour, alpha });
    for (let k = 0; k < 5; k += 1) {
      const angle = state.now / 700 + 2.4 * k;
      const reach = 9 + 3 * k;
      tip.circle(x + Math.cos(angle) * reach, y + Math.sin(angle) * reach, 1).fill({ color: colour, alpha: alpha * 0.45 });
    }
    return true;
  }

  destroy(): void {
    this.layer.destroy({ children: true });
    this.glow.destroy();
    this.glowPicture.destroy(true);
  }
}
