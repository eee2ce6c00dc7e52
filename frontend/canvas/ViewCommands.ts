import type { Navigation } from '../scenery/Navigation';
import type { SoundEngine } from '../sound/SoundEngine';
import type { CanvasStage } from './CanvasStage';
import type { CanvasTools } from './CanvasTools';

/** What the view commands move and tell on the canvas. */
export interface ViewedCanvas {
  readonly navigation: Navigation;
  readonly stage: CanvasStage;
  readonly tools: CanvasTools;
  readonly sound: SoundEngine;
  /** ends the press under way */
  endPress(): void;
  setToolLabel(): void;
  report(): void;
}

/**
 * The commands over the canvas's view of the world: moving it, pausing and
 * resuming its time, centring and zooming. Each ends the press under way
 * first and reports the canvas's state after.
 */
export class ViewCommands {
  constructor(
    private readonly canvas: ViewedCanvas,
    private readonly relayout: () => void,
  ) {}

  move(): void {
    const { navigation, sound, tools } = this.canvas;
    this.canvas.endPress();
    navigation.move(performance.now());
    sound.holdWorld(true);
    tools.dropFinishAndEraser();
    this.canvas.setToolLabel();
    this.canvas.report();
  }

  togglePause(): void {
    const { navigation, stage, sound } = this.canvas;
    this.canvas.endPress();
    const now = performance.now();
    if (navigation.paused) navigation.resume(now);
    else navigation.pause(now);
    stage.placeView();
    sound.holdWorld(navigation.paused);
    stage.views.unfreezeAll();
    this.canvas.setToolLabel();
    this.canvas.report();
  }

  centre(): void {
    this.canvas.endPress();
    this.canvas.navigation.centre();
    this.canvas.stage.placeView();
    this.canvas.report();
  }

  /** Back from moving the world to editing it, when it was moving. */
  leaveMove(): void {
    const { navigation, stage, sound } = this.canvas;
    if (!navigation.moving) return;
    navigation.edit(performance.now());
    stage.placeView();
    sound.holdWorld(navigation.paused);
    if (!navigation.paused) stage.views.unfreezeAll();
  }

  zoomIn(): void {
    this.zoomTo(() => this.canvas.tools.zoomBy(1));
  }

  zoomOut(): void {
    this.zoomTo(() => this.canvas.tools.zoomBy(-1));
  }

  resetZoom(): void {
    this.zoomTo(() => this.canvas.tools.resetZoom());
  }

  private zoomTo(change: () => boolean): void {
    this.canvas.endPress();
    if (!change()) return;
    this.relayout();
    this.canvas.report();
  }
}
