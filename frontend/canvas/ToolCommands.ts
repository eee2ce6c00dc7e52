import type { InscriptionPen } from '../creations/contract/Lettering';
import { isHexColour } from '../model/colourSwatches';
import type { FinishId } from '../model/finishIds';
import type { MaterialId } from '../model/materialIds';
import { isPaintStyle } from '../model/paintStyles';
import type { Navigation } from '../scenery/Navigation';
import type { CanvasTools, ColourMode } from './CanvasTools';

/** What the tool commands change and tell on the canvas. */
export interface ToolingCanvas {
  readonly tools: CanvasTools;
  readonly navigation: Navigation;
  readonly inscriptionPen: InscriptionPen;
  /** ends the press under way */
  endPress(): void;
  setToolLabel(): void;
  report(): void;
}

/**
 * The commands that choose the canvas's tool: a brush, a finish, the eraser,
 * a colour, and the brush's size and opacity. A command that changes the tool
 * ends the press under way first; a new brush starts a new letter; choosing a
 * tool leaves moving the world (`leaveMove`).
 */
export class ToolCommands {
  constructor(
    private readonly canvas: ToolingCanvas,
    private readonly leaveMove: () => void,
  ) {}

  setMaterial(material: MaterialId): void {
    this.canvas.endPress();
    if (this.canvas.tools.chooseMaterial(material)) this.canvas.inscriptionPen.reset();
    this.changed();
  }

  setFinish(finish: FinishId): void {
    this.canvas.endPress();
    if (!this.canvas.tools.chooseFinish(finish)) return;
    this.changed();
  }

  setEraser(): void {
    this.canvas.endPress();
    this.canvas.tools.chooseEraser();
    this.changed();
  }

  setColour(hex: string, mode: ColourMode, style: string): void {
    if (!isHexColour(hex) || !isPaintStyle(style) || (mode !== 'paint' && mode !== 'recolour')) return;
    const tools = this.canvas.tools;
    const previous = tools.material;
    this.canvas.endPress();
    tools.setColour(hex, mode, style);
    if (tools.material !== previous) this.canvas.inscriptionPen.reset();
    this.changed();
  }

  private changed(): void {
    this.leaveMove();
    this.canvas.setToolLabel();
    this.canvas.report();
  }

  /** A size the tool takes ends the press under way first, so the stroke keeps the size it began with. */
  setBrushSize(size: number): void {
    const { tools, navigation } = this.canvas;
    if (!tools.takesBrushSize(size, navigation.moving)) return;
    this.canvas.endPress();
    if (tools.setBrushSize(size, navigation.moving)) this.canvas.report();
  }

  /** An opacity the brush takes ends the press under way first. */
  setBrushOpacity(opacity: number): void {
    const { tools, navigation } = this.canvas;
    if (!tools.takesBrushOpacity(opacity, navigation.moving)) return;
    this.canvas.endPress();
    if (tools.setBrushOpacity(opacity, navigation.moving)) this.canvas.report();
  }
}
