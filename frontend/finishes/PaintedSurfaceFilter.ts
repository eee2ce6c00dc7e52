import { Sprite, Texture, type Container } from 'pixi.js';
import type { Stroke } from '../model/Stroke';
import type { PaintPoint, Surface } from '../model/Surface';
import { markRuntime } from '../scenery/sceneGeometry';

/**
 * What paints a target's surface (finishes and erasure) onto its node. It
 * attaches itself to the node when made and lets go of it in `destroy`.
 */
export interface PaintedSurfaceFilter {
  setSurface(surface: Surface): void;
  /** World seconds; 3 under reduced motion. */
  setTime(seconds: number): void;
  /** The node's global scale. */
  setDensity(density: number): void;
  destroy(): void;
}

/** Side of the erasure picture, px: dabs are fractions of the node's box, so one square serves every shape. */
const maskPx = 512;
/** A dab erases only the inner part of its ellipse. */
const eraseShare = 0.78;

/**
 * Until finishes are drawn, the erasure layer alone: a mask picture over the
 * node's local box, clear where the eraser went.
 */
class ErasureMask implements PaintedSurfaceFilter {
  private readonly picture = document.createElement('canvas');
  private readonly texture: Texture;
  private readonly sprite: Sprite;
  private shown: Surface | undefined;

  constructor(private readonly node: Container) {
    this.picture.width = maskPx;
    this.picture.height = maskPx;
    this.texture = Texture.from(this.picture);
    this.sprite = markRuntime(new Sprite(this.texture));
    node.addChild(this.sprite);
    node.mask = this.sprite;
  }

  setSurface(surface: Surface): void {
    if (surface === this.shown) return;
    this.shown = surface;
    const context = this.picture.getContext('2d');
    if (!context) return;
    context.globalCompositeOperation = 'source-over';
    context.clearRect(0, 0, maskPx, maskPx);
    const erasure = surface.erasure;
    if (erasure?.base !== 'erase') {
      context.fillStyle = '#ffffff';
      context.fillRect(0, 0, maskPx, maskPx);
      context.globalCompositeOperation = 'destination-out';
      context.fillStyle = '#000000';
      for (const record of erasure?.paint ?? []) this.rub(context, record.points);
    }
    this.texture.source.update();
    this.fit();
  }

  /** Every dab and the band swept between neighbouring dabs. */
  private rub(context: CanvasRenderingContext2D, dabs: readonly PaintPoint[]): void {
    const ellipse = (d: PaintPoint) => {
      context.beginPath();
      context.ellipse(d.x * maskPx, d.y * maskPx, d.rx * maskPx * eraseShare, d.ry * maskPx * eraseShare, 0, 0, Math.PI * 2);
      context.fill();
    };
    dabs.forEach((dab, i) => {
      const before = dabs[i - 1];
      if (before) {
        const steps = Math.ceil(Math.hypot((dab.x - before.x) / Math.max(dab.rx, 1e-6), (dab.y - before.y) / Math.max(dab.ry, 1e-6)) * 4);
        for (let k = 1; k < Math.min(steps, 200); k += 1) {
          const f = k / steps;
          ellipse({
            x: before.x + (dab.x - before.x) * f,
            y: before.y + (dab.y - before.y) * f,
            rx: before.rx + (dab.rx - before.rx) * f,
            ry: before.ry + (dab.ry - before.ry) * f,
          });
        }
      }
      ellipse(dab);
    });
  }

  /** Lays the mask over the node's own box, measured without the mask. */
  private fit(): void {
    const node = this.node;
    node.mask = null;
    const box = node.getLocalBounds();
    node.mask = this.sprite;
    this.sprite.position.set(box.x, box.y);
    this.sprite.width = Math.max(1, box.width);
    this.sprite.height = Math.max(1, box.height);
  }

  setTime(): void {}

  setDensity(): void {}

  destroy(): void {
    if (!this.node.destroyed) this.node.mask = null;
    if (!this.sprite.destroyed) this.sprite.destroy();
    this.texture.destroy(true);
  }
}

/** The painted surface of a node (and its stroke). */
export function createPaintedSurfaceFilter(node: Container, _stroke?: Stroke): PaintedSurfaceFilter | undefined {
  return new ErasureMask(node);
}
