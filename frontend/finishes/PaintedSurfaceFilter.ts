import { Filter, GlProgram, Texture, TexturePool, type Container, type FilterSystem, type RenderSurface } from 'pixi.js';
import type { FinishId } from '../model/finishIds';
import type { Stroke } from '../model/Stroke';
import type { Surface } from '../model/Surface';
import { canvasPictures } from './canvasPictures';
import { ColourPaintCanvas } from './ColourPaintCanvas';
import { FinishFilter } from './FinishFilter';
import { finishLook } from './finishLook';
import { PaintMaskSet } from './PaintMaskSet';
import { clampDensity } from './resolveRecipe';
import { StampBudget } from './stampPath';
import fragment from './paintedSurface.frag?raw';
import vertex from './paintedSurface.vert?raw';

/**
 * What paints a target's surface (materials, colour, textures and erasure)
 * onto its node. It attaches itself to the node when made and lets go of it
 * in `destroy`.
 */
export interface PaintedSurfaceFilter {
  setSurface(surface: Surface): void;
  /** Whether paint is left to stamp in later frames. */
  readonly pending: boolean;
  /** Whether a finish in use changes with time. */
  readonly animated: boolean;
  /** World seconds; 3 under reduced motion. */
  setTime(seconds: number): void;
  /** The node's global scale. */
  setDensity(density: number): void;
  destroy(): void;
}

/** One pass of a channel: a look limited to where it was painted. */
interface Pass {
  readonly look: FinishFilter;
  readonly mask: Texture;
  readonly whole: boolean;
}

/** The layers whose finishes each get a look of their own. */
const maskedLayers = ['material', 'texture', 'erasure'] as const;

/**
 * Draws the node through its channels in order, material, colour, texture,
 * erasure: every finish of a channel is computed from the channel's input
 * and adds only its change where its mask lets it, so repainting replaces.
 */
class SurfaceFilter extends Filter implements PaintedSurfaceFilter {
  private readonly masks = {
    material: new PaintMaskSet(canvasPictures(), Texture.WHITE),
    texture: new PaintMaskSet(canvasPictures(), Texture.WHITE),
    erasure: new PaintMaskSet(canvasPictures(), Texture.WHITE),
  };
  private readonly colour = new ColourPaintCanvas(canvasPictures());
  private readonly colourLook: FinishFilter;
  private readonly looks = new Map<FinishId, FinishFilter>();
  private shown: Surface = {};
  private density = 1;
  private time = 0;
  private readonly budget: StampBudget;
  /** a new surface or density not yet drawn: its masks may need stamping */
  private unsynced = false;
  /** a budget of its own is refilled at each `setTime` */
  private readonly refills: boolean;

  constructor(
    private readonly node: Container,
    private readonly stroke: Stroke | undefined,
    budget: StampBudget | undefined,
  ) {
    super({
      glProgram: GlProgram.from({ vertex, fragment, name: 'painted-surface' }),
      resources: {},
      resolution: 'inherit',
    });
    this.budget = budget ?? new StampBudget();
    this.refills = !budget;
    this.colourLook = new FinishFilter({ shade: 0 }, node, stroke?.points);
    this.colourLook.setColourSurface(true);
    node.filters = [...(node.filters ?? []), this];
  }

  setSurface(surface: Surface): void {
    if (surface === this.shown) return;
    this.shown = surface;
    this.unsynced = true;
    const used = new Set<FinishId>();
    for (const name of maskedLayers) {
      const layer = surface[name];
      if (layer?.base) used.add(layer.base);
      for (const record of layer?.paint ?? []) used.add(record.finish);
    }
    for (const [finish, look] of this.looks) {
      if (used.has(finish)) continue;
      look.destroy();
      this.looks.delete(finish);
    }
    for (const finish of used) {
      if (this.looks.has(finish)) continue;
      const look = new FinishFilter(finishLook(finish).look, this.node, this.stroke?.points);
      look.setTime(this.time);
      look.setDensity(this.density);
      this.looks.set(finish, look);
    }
    this.updatePadding();
  }

  get pending(): boolean {
    return this.unsynced || this.colour.pending || Object.values(this.masks).some((set) => set.pending);
  }

  get animated(): boolean {
    for (const look of this.looks.values()) if (look.animated) return true;
    return false;
  }

  setTime(seconds: number): void {
    this.time = Number.isFinite(seconds) ? seconds : 0;
    if (this.refills) this.budget.refill();
  }

  setDensity(density: number): void {
    const d = clampDensity(density);
    if (d !== this.density) this.unsynced = true;
    this.density = d;
    for (const look of this.looks.values()) look.setDensity(d);
    this.updatePadding();
  }

  private updatePadding(): void {
    let padding = 0;
    for (const look of this.looks.values()) padding = Math.max(padding, look.padding);
    this.padding = padding;
  }

  /** The channels' passes for a node of width by height px on screen, empty channels left out. */
  private channels(widthPx: number, heightPx: number): Pass[][] {
    const surface = this.shown;
    const masked = (name: (typeof maskedLayers)[number]): Pass[] =>
      this.masks[name].sync(surface[name], widthPx, heightPx, this.budget).flatMap((entry) => {
        const look = this.looks.get(entry.finish);
        return look ? [{ look, mask: entry.texture, whole: entry.whole }] : [];
      });
    const colour = this.colour.sync(surface.colour, widthPx, heightPx, this.budget);
    if (colour) this.colourLook.setColourStyle(colour.style);
    const colourPasses: Pass[] = colour ? [{ look: this.colourLook, mask: colour.texture, whole: colour.whole }] : [];
    return [masked('material'), colourPasses, masked('texture'), masked('erasure')].filter((c) => c.length > 0);
  }

  override apply(filterManager: FilterSystem, input: Texture, output: RenderSurface, clearMode: boolean): void {
    const box = this.node.getLocalBounds();
    const s = clampDensity(this.density * input.source.resolution);
    const channels = this.channels(box.width * s, box.height * s);
    this.unsynced = false;
    const passes = channels.reduce((n, c) => n + c.length, 0);
    if (passes === 0) {
      filterManager.applyFilter(this, input, output, clearMode);
      return;
    }
    const scratch: Texture[] = [];
    let current = input;
    let done = 0;
    for (const channel of channels) {
      const channelInput = current;
      for (const pass of channel) {
        done += 1;
        const last = done === passes;
        const target = last ? output : TexturePool.getSameSizeTexture(input);
        if (!last) scratch.push(target as Texture);
        pass.look.setDensity(s);
        pass.look.setTime(this.time);
        pass.look.setPaintMask(pass.mask, channelInput, pass.whole);
        pass.look.useBounds(box);
        pass.look.apply(filterManager, current, target, last ? clearMode : true);
        if (!last) current = target as Texture;
      }
    }
    for (const channel of channels) for (const pass of channel) pass.look.releaseTextures();
    for (const texture of scratch) TexturePool.returnTexture(texture);
  }

  override destroy(): void {
    const node = this.node;
    if (!node.destroyed && node.filters) node.filters = node.filters.filter((f) => f !== this);
    for (const set of Object.values(this.masks)) set.destroy();
    this.colour.destroy();
    for (const look of this.looks.values()) look.destroy();
    this.looks.clear();
    this.colourLook.destroy();
    super.destroy();
  }
}

/**
 * The painted surface of a node (and its stroke, whose path directional
 * looks follow). Mask stamping draws on `budget`, which the caller refills
 * once a frame; without one the filter keeps a budget of its own, refilled
 * with each `setTime`.
 */
export function createPaintedSurfaceFilter(node: Container, stroke?: Stroke, budget?: StampBudget): PaintedSurfaceFilter {
  return new SurfaceFilter(node, stroke, budget);
}
