import { allowsOpacity } from '../model/allowsOpacity';
import { defaultColour, isHexColour } from '../model/colourSwatches';
import { colourFinish, finishColour, finishStyle, isColourFinish, isFinish, type FinishId } from '../model/finishIds';
import type { MaterialId } from '../model/materialIds';
import { defaultPaintStyle, isPaintStyle, type PaintStyle } from '../model/paintStyles';
import { isBrushSize } from '../model/strokeSize';
import { isOpacity } from '../model/strokeOpacity';
import { startZoomStep, stepZoom, zoomFactor } from './zoomSteps';

export type ColourMode = 'paint' | 'recolour';

/**
 * The canvas's tools: the brush, finish or eraser, the colour brush's colour,
 * sizes and opacities remembered per tool for the run, and the zoom step.
 * Move view lives on the world clock; callers pass whether it is on.
 */
export class CanvasTools {
  material: MaterialId | undefined = undefined;
  finishing: Exclude<FinishId, 'erase'> | undefined = undefined;
  erasing = false;
  colour = defaultColour;
  colourMode: ColourMode = 'paint';
  paintStyle: PaintStyle = defaultPaintStyle;
  zoomStep = startZoomStep;
  private readonly brushSizes = new Map<string, number>();
  private readonly brushOpacities = new Map<string, number>();

  /** Chooses a brush; true when it differs from the one before. */
  chooseMaterial(material: MaterialId): boolean {
    const changed = material !== this.material;
    this.material = material;
    this.finishing = undefined;
    this.erasing = false;
    return changed;
  }

  /** Chooses a finish (`erase` is the eraser); false for an unknown finish. */
  chooseFinish(finish: FinishId): boolean {
    if (!isFinish(finish)) return false;
    if (finish === 'erase') {
      this.chooseEraser();
      return true;
    }
    this.finishing = finish;
    this.erasing = false;
    if (isColourFinish(finish)) {
      this.colour = finishColour(finish);
      this.paintStyle = finishStyle(finish);
      this.colourMode = 'recolour';
    }
    return true;
  }

  chooseEraser(): void {
    this.erasing = true;
    this.finishing = undefined;
  }

  /** Leaves the finish and the eraser (Move view); the brush stays chosen. */
  dropFinishAndEraser(): void {
    this.finishing = undefined;
    this.erasing = false;
  }

  /** Sets the colour brush's colour; false (nothing changed) for a bad colour or style. */
  setColour(hex: unknown, mode: ColourMode = 'paint', style: unknown = defaultPaintStyle): boolean {
    if (!isHexColour(hex) || !isPaintStyle(style) || (mode !== 'paint' && mode !== 'recolour')) return false;
    this.colour = hex.toLowerCase();
    this.colourMode = mode;
    this.paintStyle = style;
    if (mode === 'recolour') this.chooseFinish(colourFinish(this.colour, style));
    else this.chooseMaterial('colour');
    return true;
  }

  /** The key sizes are remembered under: the eraser, else the finish, else the brush. */
  get sizeKey(): string | undefined {
    if (this.erasing) return 'erase';
    return this.finishing ?? this.material;
  }

  get brushSize(): number {
    const key = this.sizeKey;
    return (key !== undefined ? this.brushSizes.get(key) : undefined) ?? 1;
  }

  get brushOpacity(): number {
    return (this.material !== undefined ? this.brushOpacities.get(this.material) : undefined) ?? 1;
  }

  /** Whether `setBrushSize` would take the size. */
  takesBrushSize(size: unknown, moving: boolean): size is number {
    return isBrushSize(size) && !moving && this.sizeKey !== undefined;
  }

  setBrushSize(size: unknown, moving: boolean): boolean {
    const key = this.sizeKey;
    if (!this.takesBrushSize(size, moving) || key === undefined) return false;
    this.brushSizes.set(key, size);
    return true;
  }

  /** Whether `setBrushOpacity` would take the opacity. */
  takesBrushOpacity(opacity: unknown, moving: boolean): opacity is number {
    const material = this.material;
    if (!isOpacity(opacity) || moving || this.erasing || this.finishing !== undefined) return false;
    return material !== undefined && allowsOpacity(material);
  }

  setBrushOpacity(opacity: unknown, moving: boolean): boolean {
    const material = this.material;
    if (!this.takesBrushOpacity(opacity, moving) || material === undefined) return false;
    this.brushOpacities.set(material, opacity);
    return true;
  }

  /** The colour the interface shows for the current tool, or none. */
  shownColour(moving: boolean): string | undefined {
    if (this.erasing || moving) return undefined;
    if (this.finishing !== undefined) return isColourFinish(this.finishing) ? finishColour(this.finishing) : undefined;
    return this.material === 'colour' ? this.colour : undefined;
  }

  get zoom(): number {
    return zoomFactor(this.zoomStep);
  }

  /** Moves the zoom step; true when it changed. */
  zoomBy(by: number): boolean {
    const next = stepZoom(this.zoomStep, by);
    const changed = next !== this.zoomStep;
    this.zoomStep = next;
    return changed;
  }

  resetZoom(): boolean {
    const changed = this.zoomStep !== startZoomStep;
    this.zoomStep = startZoomStep;
    return changed;
  }
}
