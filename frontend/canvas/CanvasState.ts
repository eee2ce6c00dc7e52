import type { FinishId } from '../model/finishIds';
import type { HistoryEntry } from '../model/HistoryChange';
import type { MaterialId } from '../model/materialIds';
import type { MoodId } from '../model/moodIds';
import type { PaintStyle } from '../model/paintStyles';
import type { GiftInscription } from '../model/WorldEnvelope';
import type { WorldDocument } from '../model/WorldDocument';
import type { WorldId } from '../model/worldIds';
import type { RecoveryCheckpoint } from '../storage/Autosave';
import type { CanvasTools, ColourMode } from './CanvasTools';

/** The snapshot the canvas hands its change callback after every change. */
export interface CanvasState {
  readonly recovery: RecoveryCheckpoint | undefined;
  readonly autosaveFailed: boolean;
  readonly history: readonly HistoryEntry[];
  readonly historyScope: number;
  /** committed strokes, plus 1 while a stroke is active */
  readonly count: number;
  readonly canUndo: boolean;
  readonly canRedo: boolean;
  readonly canClear: boolean;
  readonly drawing: boolean;
  readonly dirty: boolean;
  readonly material: MaterialId | undefined;
  readonly finish: FinishId | undefined;
  readonly erasing: boolean;
  readonly moving: boolean;
  readonly paused: boolean;
  readonly panned: boolean;
  readonly brushSize: number;
  readonly brushOpacity: number;
  readonly colour: string | undefined;
  readonly colourMode: ColourMode;
  readonly paintStyle: PaintStyle;
  readonly mood: MoodId | undefined;
  readonly world: WorldId;
  readonly zoom: number;
  readonly inscription: GiftInscription | undefined;
}

/** What the snapshot reads besides the document and the tools. */
export interface StateSources {
  readonly recovery: RecoveryCheckpoint | undefined;
  readonly autosaveFailed: boolean;
  readonly canUndo: boolean;
  readonly canRedo: boolean;
  /** a gesture (eraser or finish) is under way */
  readonly gesturing: boolean;
  readonly moving: boolean;
  readonly paused: boolean;
  readonly panX: number;
}

export function canvasState(engine: WorldDocument, tools: CanvasTools, from: StateSources): CanvasState {
  return {
    recovery: from.recovery,
    autosaveFailed: from.autosaveFailed,
    history: engine.historySteps(),
    historyScope: engine.historyScope,
    count: engine.strokes.length + (engine.active ? 1 : 0),
    canUndo: from.canUndo,
    canRedo: from.canRedo,
    canClear: engine.strokes.length > 0 || engine.scenery.size > 0 || engine.surfaces.size > 0,
    drawing: engine.active !== undefined || from.gesturing,
    dirty: engine.dirty,
    material: tools.material,
    finish: tools.finishing,
    erasing: tools.erasing,
    moving: from.moving,
    paused: from.paused,
    panned: from.panX !== 0,
    brushSize: tools.brushSize,
    brushOpacity: tools.brushOpacity,
    colour: tools.shownColour(from.moving),
    colourMode: tools.colourMode,
    paintStyle: tools.paintStyle,
    mood: engine.mood,
    world: engine.world,
    zoom: tools.zoom,
    inscription: engine.inscription,
  };
}
