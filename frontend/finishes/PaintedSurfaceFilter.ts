import { Filter, GlProgram, Matrix, Texture, UniformGroup, type Container, type FilterSystem, type RenderSurface, type Sprite } from 'pixi.js';
import { finishColour, isColourFinish } from '../model/finishIds';
import type { Stroke } from '../model/Stroke';
import type { PaintPoint, Surface } from '../model/Surface';
import fragment from './paintedSurface.frag?raw';
import vertex from './paintedSurface.vert?raw';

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

function erasurePicture(): HTMLCanvasElement {
  const picture = document.createElement('canvas');
  picture.width = maskPx;
  picture.height = maskPx;
  return picture;
}

/** The 0 to 1 channels of a colour finish's colour. */
function colourChannels(surface: Surface): [number, number, number] | undefined {
  const base = surface.colour?.base;
  if (base === undefined || !isColourFinish(base)) return undefined;
  const value = Number.parseInt(finishColour(base).slice(1), 16);
  return [((value >> 16) & 255) / 255, ((value >> 8) & 255) / 255, (value & 255) / 255];
}

/**
 * Until every finish is drawn, the colour layer's base colour and the
 * erasure layer: a filter that recolours the node and clears it where the
 * eraser went, over the node's local box measured at every application, so
 * the node is drawn in full however it grows.
 */
class SurfaceFilter extends Filter implements PaintedSurfaceFilter {
  private readonly uniformGroup: UniformGroup<{
    uSurfaceMatrix: { value: Matrix; type: 'mat3x3<f32>' };
    uColoured: { value: number; type: 'f32' };
    uColour: { value: Float32Array; type: 'vec3<f32>' };
  }>;
  /** Stands in for a sprite over the node's box, for the filter system's sprite matrix. */
  private readonly placement = {
    worldTransform: new Matrix(),
    renderGroup: null as Container['renderGroup'] | null,
    parentRenderGroup: null as Container['parentRenderGroup'] | null,
    texture: { orig: { width: 1, height: 1 } },
    anchor: { x: 0, y: 0 },
  };
  private readonly unitToLocal = new Matrix();
  private shown: Surface | undefined;

  private constructor(
    private readonly node: Container,
    private readonly picture: HTMLCanvasElement,
    private readonly erasure: Texture,
  ) {
    const uniformGroup = new UniformGroup({
      uSurfaceMatrix: { value: new Matrix(), type: 'mat3x3<f32>' },
      uColoured: { value: 0, type: 'f32' },
      uColour: { value: new Float32Array(3), type: 'vec3<f32>' },
    });
    super({
      glProgram: GlProgram.from({ vertex, fragment, name: 'painted-surface' }),
      resources: { surfaceUniforms: uniformGroup, uErasure: erasure.source },
      resolution: 'inherit',
    });
    this.uniformGroup = uniformGroup;
    node.filters = [...(node.filters ?? []), this];
  }

  static on(node: Container): SurfaceFilter {
    const picture = erasurePicture();
    return new SurfaceFilter(node, picture, Texture.from(picture));
  }

  setSurface(surface: Surface): void {
    if (surface === this.shown) return;
    this.shown = surface;
    const colour = colourChannels(surface);
    const uniforms = this.uniformGroup.uniforms;
    uniforms.uColoured = colour ? 1 : 0;
    if (colour) uniforms.uColour.set(colour);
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
      for (const record of erasure?.paint ?? []) rub(context, record.points);
    }
    this.erasure.source.update();
  }

  override apply(filterManager: FilterSystem, input: Texture, output: RenderSurface, clearMode: boolean): void {
    const node = this.node;
    const box = node.getLocalBounds();
    this.unitToLocal.set(Math.max(1, box.width), 0, 0, Math.max(1, box.height), box.minX, box.minY);
    const placement = this.placement;
    placement.worldTransform.copyFrom(node.worldTransform).append(this.unitToLocal);
    placement.renderGroup = node.renderGroup;
    placement.parentRenderGroup = node.parentRenderGroup;
    filterManager.calculateSpriteMatrix(this.uniformGroup.uniforms.uSurfaceMatrix, placement as unknown as Sprite);
    filterManager.applyFilter(this, input, output, clearMode);
  }

  setTime(): void {}

  setDensity(): void {}

  override destroy(): void {
    const node = this.node;
    if (!node.destroyed && node.filters) node.filters = node.filters.filter((f) => f !== this);
    this.erasure.destroy(true);
    super.destroy();
  }
}

/** Every dab and the band swept between neighbouring dabs. */
function rub(context: CanvasRenderingContext2D, dabs: readonly PaintPoint[]): void {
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

/** The painted surface of a node (and its stroke). */
export function createPaintedSurfaceFilter(node: Container, _stroke?: Stroke): PaintedSurfaceFilter | undefined {
  return SurfaceFilter.on(node);
}
