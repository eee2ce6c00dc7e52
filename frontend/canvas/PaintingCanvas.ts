import { Ticker, UPDATE_PRIORITY, type Application } from 'pixi.js';
import type { InscriptionPen, Inscriptions } from '../creations/contract/Lettering';
import { translate } from '../i18n/translate';
import { isHexColour } from '../model/colourSwatches';
import type { FinishId } from '../model/finishIds';
import type { MaterialId } from '../model/materialIds';
import type { MoodId } from '../model/moodIds';
import { isPaintStyle } from '../model/paintStyles';
import type { SessionSender } from '../model/SessionTransport';
import { TogetherSession } from '../model/TogetherSession';
import { WorldDocument } from '../model/WorldDocument';
import type { WorldEnvelope } from '../model/WorldEnvelope';
import type { WorldId } from '../model/worldIds';
import { Navigation } from '../scenery/Navigation';
import { createSoundEngine, type SoundEngine } from '../sound/SoundEngine';
import { createAutosave, type RecoveryCheckpoint, type RecoveryFile } from '../storage/Autosave';
import { outputResolution } from '../storage/videoCapture';
import { SignatureFont } from '../storage/watermark';
import type { CanvasCreations } from './CanvasCreations';
import { CanvasInput } from './CanvasInput';
import { CanvasStage } from './CanvasStage';
import { canvasState, type CanvasState } from './CanvasState';
import { CanvasTools, type ColourMode } from './CanvasTools';
import { CompatibilityCopy } from './CompatibilityCopy';
import { DocumentSession } from './DocumentSession';
import { OutputCopy, type CopySource } from './OutputCopy';
import { capturePicture, recordVideo, type RecordedVideo } from './outputCapture';
import { PageLifecycle } from './PageLifecycle';
import { recoveryDraft } from './recoveryDraft';
import { SoundCues } from './SoundCues';
import { screenPlacement } from './StagePlacement';
import { answerPrecisionProbe } from './startApplication';
import { toolLabel } from './toolLabel';
import { zoomFactor } from './zoomSteps';

/** One frame of the ticker at its 60 frames a second, ms. */
const frameMs = 1000 / 60;
/**
 * The canvas rests between the steps of slow scenery only when a step is at
 * least this far off, ms: for quicker ones the start and stop of the tickers
 * cost about as much as the frames saved.
 */
const restStepMs = 3 * frameMs;

/**
 * The painting canvas: the coordinator of the window's drawing. It owns the
 * world document (`engine`) and the paint-together client every edit passes
 * through, the stage that draws them, input, the sound cues, the document's
 * session as a file and the page's lifecycle; it runs the frame, takes the
 * interface's commands and reports its state.
 */
export class PaintingCanvas {
  readonly engine: WorldDocument;
  readonly together: TogetherSession;
  readonly navigation: Navigation;
  readonly inscriptionPen: InscriptionPen;
  readonly inscriptions: Inscriptions;
  readonly tools = new CanvasTools();
  readonly stage: CanvasStage;
  readonly input: CanvasInput;
  readonly cues: SoundCues;
  readonly session: DocumentSession;
  destroyed = false;
  recording = false;
  textPrediction = true;
  captureResolution = '1440p';
  captureWatermark = true;
  /** Shows a short notice to the user; the interface sets it. */
  onNotice: (text: string) => void = () => {};
  /** Whether the ticker is stopped because nothing on the stage changes by itself, or only slow scenery does. */
  resting = false;
  /** While resting, what wakes the frames for the scenery's next step. */
  private stepTimer: ReturnType<typeof setTimeout> | undefined;
  private viewScope: number;
  private readonly page: PageLifecycle;
  /** the face of the captures' watermark, loaded by the first capture that carries one */
  private readonly signatureFont = new SignatureFont();

  constructor(
    readonly host: HTMLElement,
    readonly families: CanvasCreations,
    private readonly onChange: (state: CanvasState) => void,
    link: SessionSender = { send: () => false },
    private readonly recoveryFile: () => RecoveryFile | undefined = () => undefined,
  ) {
    // before the stage makes its first filter
    answerPrecisionProbe();
    this.engine = new WorldDocument(host.clientWidth || 1000, host.clientHeight || 700);
    this.navigation = new Navigation(performance.now());
    this.inscriptionPen = families.createInscriptionPen();
    this.inscriptions = families.createInscriptions();
    this.together = new TogetherSession(this.engine, link);
    this.stage = new CanvasStage(
      {
        document: this.engine,
        navigation: this.navigation,
        inscriptions: this.inscriptions,
        registry: families.registry,
        zoom: () => this.zoom,
        scenes: families.scenes,
        builtInScenes: families.builtInScenes,
      },
      screenPlacement(host),
    );
    this.cues = new SoundCues(createSoundEngine({ kindSounds: families.kindSounds, soundStarts: families.soundStarts }), this.engine, this.navigation, this.inscriptions);
    this.session = new DocumentSession(
      this.engine,
      this.together,
      this.sound,
      (status) =>
        createAutosave(
          () =>
            recoveryDraft({
              engine: this.engine,
              gesture: this.input.gesture,
              gestureFinish: this.tool,
              file: this.recoveryFile(),
            }),
          status,
        ),
      new CompatibilityCopy(performance.now()),
      this,
    );
    this.input = new CanvasInput({
      document: this.engine,
      together: this.together,
      navigation: this.navigation,
      tools: this.tools,
      sound: this.sound,
      inscriptionPen: this.inscriptionPen,
      stage: this.stage,
      edited: () => this.session.autosave.changed(),
      persist: () => this.session.persist(),
      strokeFull: () => this.onNotice(translate('This stroke reached the longest a stroke can be, so it ended here. Start a new stroke to paint on.')),
      report: () => this.report(),
      undo: () => this.undo(),
      redo: () => this.redo(),
      zoomIn: () => this.zoomIn(),
      zoomOut: () => this.zoomOut(),
    });
    this.page = new PageLifecycle({
      hidden: () => {
        if (!this.app) return;
        this.session.checkpoint();
        this.sound.pause();
        this.app.ticker.stop();
      },
      shown: () => {
        if (!this.app) return;
        this.sound.resume();
        this.startFrames();
      },
      input: () => this.wake(),
      checkpoint: () => this.session.checkpoint(),
      closed: () => this.session.closed(),
      reopened: () => this.session.reopened(),
      losesWork: () => this.session.losesWork,
    });
    this.viewScope = this.engine.historyScope;
    this.together.onChange(() => {
      if (this.ready) this.afterHistory();
    });
    this.together.onPainted(() => {
      if (!this.ready) return;
      this.session.persist();
      this.report();
    });
  }

  get sound(): SoundEngine {
    return this.cues.sound;
  }

  get app(): Application | undefined {
    return this.stage.app;
  }

  get ready(): boolean {
    return this.stage.ready;
  }

  /** The drawing surface, once the renderer has started. */
  get surface(): HTMLCanvasElement | undefined {
    return this.stage.surface;
  }

  /** The gesture's tool: `erase` with the eraser, else the finish, none for brushes. */
  get tool(): FinishId | undefined {
    return this.tools.erasing ? 'erase' : this.tools.finishing;
  }

  async init(): Promise<void> {
    if (!(await this.stage.start(this.host))) return;
    performance.mark('vorn:renderer-started');
    const canvas = this.stage.surface!;
    canvas.setAttribute(
      'aria-label',
      toolLabel(this.tools, false, () => undefined),
    );
    this.page.attach(canvas, this.input, this.host, () => this.relayout());
    this.relayout();
    this.app!.ticker.add(() => this.frame());
    // after the application's own render
    this.app!.ticker.addOnce(() => performance.mark('vorn:first-render'), undefined, UPDATE_PRIORITY.UTILITY);
    if (!(await this.session.start())) return;
    this.page.attachLeaving();
    this.report();
  }

  /** Lays the stage out again; the scene's answers keep quiet for a while. */
  private relayout(): void {
    if (!this.ready || this.destroyed) return;
    this.stage.resize();
    this.cues.hush();
    this.wake();
  }

  frame(now = performance.now()): void {
    if (this.destroyed || !this.ready) return;
    this.together.tick(now);
    this.cues.painting(now);
    const shown = this.stage.draw({ now, gesture: this.input.gesture, tool: this.tool, tipHidden: this.recording });
    const letterDue = this.cues.letters(shown, now);
    if (!this.navigation.paused) this.cues.answers(this.stage.activeScene(), now);
    if (!letterDue) this.restIfStill();
  }

  /**
   * Stops the ticker after a frame that left nothing changing by itself, or
   * only scenery too slow to show a change in the next frames; the frame's own
   * render still runs. Slow scenery wakes the frames again when an item would
   * have moved by a screen pixel, so it moves in steps of at most a pixel. The
   * renderer's own housekeeping ticker (its scheduled tasks and pointer-over
   * checks) rests with it. A shared session, a press, a stroke under way or a
   * recording keeps the frames going.
   */
  private restIfStill(): void {
    const app = this.app;
    if (!app?.ticker.started || this.recording) return;
    if (this.together.phase !== 'alone' || this.input.gesture || this.engine.active || this.engine.waiting.length > 0) return;
    const stillMs = this.stage.moving ? this.stage.stillFor * 1000 : Infinity;
    if (stillMs < restStepMs) return;
    this.resting = true;
    app.ticker.stop();
    Ticker.system.stop();
    // the woken ticker draws at its next animation frame, up to a frame later
    if (Number.isFinite(stillMs)) this.stepTimer = setTimeout(() => this.wake(), stillMs - frameMs);
  }

  /** Starts the frames again after a rest: input, edits, layout and every state report wake the canvas. */
  wake(): void {
    if (!this.resting || this.destroyed || document.hidden) return;
    this.startFrames();
  }

  private startFrames(): void {
    clearTimeout(this.stepTimer);
    this.stepTimer = undefined;
    this.resting = false;
    Ticker.system.start();
    this.app?.ticker.start();
  }

  // ---- state and labels

  report(): void {
    if (this.destroyed) return;
    this.wake();
    this.onChange(this.state());
  }

  state(): CanvasState {
    return canvasState(this.engine, this.tools, {
      recovery: this.session.pendingRecovery,
      autosaveFailed: this.session.autosaveFailed,
      canUndo: this.together.canUndo,
      canRedo: this.together.canRedo,
      gesturing: this.input.gesture !== undefined,
      moving: this.navigation.moving,
      paused: this.navigation.paused,
      panX: this.navigation.panX,
    });
  }

  setToolLabel(): void {
    if (!this.ready || !this.surface) return;
    this.surface.setAttribute(
      'aria-label',
      toolLabel(this.tools, this.navigation.moving, (m) => this.families.registry[m as MaterialId]?.action),
    );
  }

  /** Ends the press under way. */
  endPress(): void {
    this.input.finish();
  }

  // ---- tools

  setMaterial(material: MaterialId): void {
    this.input.finish();
    if (this.tools.chooseMaterial(material)) this.inscriptionPen.reset();
    this.toolChanged();
  }

  setFinish(finish: FinishId): void {
    this.input.finish();
    if (!this.tools.chooseFinish(finish)) return;
    this.toolChanged();
  }

  setEraser(): void {
    this.input.finish();
    this.tools.chooseEraser();
    this.toolChanged();
  }

  setColour(hex: string, mode: ColourMode = 'paint', style: string = 'matte'): void {
    if (!isHexColour(hex) || !isPaintStyle(style) || (mode !== 'paint' && mode !== 'recolour')) return;
    const previous = this.tools.material;
    this.input.finish();
    this.tools.setColour(hex, mode, style);
    if (this.tools.material !== previous) this.inscriptionPen.reset();
    this.toolChanged();
  }

  private toolChanged(): void {
    this.leaveMove();
    this.setToolLabel();
    this.report();
  }

  setMood(mood: MoodId): void {
    this.input.finish();
    if (this.together.setMood(mood)) this.session.persist();
    this.report();
  }

  /** A size the tool takes ends the press under way first, so the stroke keeps the size it began with. */
  setBrushSize(size: number): void {
    if (!this.tools.takesBrushSize(size, this.navigation.moving)) return;
    this.input.finish();
    if (this.tools.setBrushSize(size, this.navigation.moving)) this.report();
  }

  /** An opacity the brush takes ends the press under way first. */
  setBrushOpacity(opacity: number): void {
    if (!this.tools.takesBrushOpacity(opacity, this.navigation.moving)) return;
    this.input.finish();
    if (this.tools.setBrushOpacity(opacity, this.navigation.moving)) this.report();
  }

  setMove(): void {
    this.input.finish();
    this.navigation.move(performance.now());
    this.sound.holdWorld(true);
    this.tools.dropFinishAndEraser();
    this.setToolLabel();
    this.report();
  }

  togglePause(): void {
    this.input.finish();
    const now = performance.now();
    if (this.navigation.paused) this.navigation.resume(now);
    else this.navigation.pause(now);
    this.stage.placeView();
    this.sound.holdWorld(this.navigation.paused);
    this.stage.views.unfreezeAll();
    this.setToolLabel();
    this.report();
  }

  centreView(): void {
    this.input.finish();
    this.navigation.centre();
    this.stage.placeView();
    this.report();
  }

  private leaveMove(): void {
    if (!this.navigation.moving) return;
    this.navigation.edit(performance.now());
    this.stage.placeView();
    this.sound.holdWorld(this.navigation.paused);
    if (!this.navigation.paused) this.stage.views.unfreezeAll();
  }

  // ---- document

  newPainting(world: WorldId, force = false): boolean {
    return this.session.newPainting(world, force);
  }

  startFresh(world: WorldId): void {
    this.session.startFresh(world);
  }

  openPainting(text: string): boolean {
    return this.session.openPainting(text);
  }

  async exportPainting(): Promise<string> {
    return (await this.session.exportPaintingWithNotes()).text;
  }

  exportPaintingWithNotes(): Promise<{ text: string; notes: WorldEnvelope }> {
    return this.session.exportPaintingWithNotes();
  }

  markSaved(): void {
    this.session.markSaved();
  }

  isDirty(): boolean {
    return this.engine.dirty;
  }

  fileChanged(unsaved: boolean): void {
    this.session.fileChanged(unsaved);
  }

  recoverPainting(): Promise<RecoveryCheckpoint | undefined> {
    return this.session.recoverPainting();
  }

  discardRecovery(): Promise<void> {
    return this.session.discardRecovery();
  }

  endSession(): Promise<boolean> {
    return this.session.endSession();
  }

  chimeSaved(): void {
    this.session.chimeSaved();
  }

  /** Ends the press and flushes autosave. */
  checkpoint(): void {
    this.session.checkpoint();
  }

  // ---- history

  undo(): void {
    this.input.finish();
    this.together.undo();
    this.afterHistory();
  }

  redo(): void {
    this.input.finish();
    this.together.redo();
    this.afterHistory();
  }

  editHistory(kind: string, steps: readonly number[] = []): boolean {
    this.input.finish();
    if (this.together.phase !== 'alone') return false;
    const doc = this.engine;
    const done = kind === 'undo' ? doc.undoSteps(steps) : kind === 'redo' ? doc.redoSteps(steps) : kind === 'undo-all' ? doc.undoAll() : doc.redoAll();
    if (done) this.afterHistory();
    return done;
  }

  clear(): void {
    this.input.finish();
    this.together.requestClear();
    this.afterHistory();
  }

  afterHistory(): void {
    const doc = this.engine;
    if (doc.historyScope !== this.viewScope) {
      this.navigation.reset(performance.now());
      this.viewScope = doc.historyScope;
      this.sound.holdWorld(false);
      this.setToolLabel();
    }
    this.cues.painting(performance.now());
    this.cues.hush();
    this.relayout();
    this.session.persist();
    this.report();
  }

  // ---- view and settings

  zoomIn(): void {
    this.zoomTo(() => this.tools.zoomBy(1));
  }

  zoomOut(): void {
    this.zoomTo(() => this.tools.zoomBy(-1));
  }

  resetZoom(): void {
    this.zoomTo(() => this.tools.resetZoom());
  }

  private zoomTo(change: () => boolean): void {
    this.input.finish();
    if (!change()) return;
    this.relayout();
    this.report();
  }

  get zoom(): number {
    return zoomFactor(this.tools.zoomStep);
  }

  setVolume(volume: number, start = false): void {
    this.sound.setVolume(volume, start);
  }

  setTextPrediction(on: boolean): void {
    this.textPrediction = on;
    this.inscriptions.setEnabled(on);
    this.stage.views.unfreezeAll();
    this.wake();
  }

  setOutputResolution(id: string): void {
    this.captureResolution = outputResolution(id).id;
  }

  setCaptureWatermark(on: boolean): void {
    this.captureWatermark = on;
  }

  // ---- capture

  /** A PNG picture of the canvas as it is drawn, or none. */
  async capture(): Promise<Blob | undefined> {
    return capturePicture(this.stage);
  }

  /** An off-screen copy of this canvas at the capture resolution, started. */
  async createOutput(): Promise<OutputCopy> {
    const { width, height } = outputResolution(this.captureResolution);
    const canvas = this;
    const source: CopySource = {
      document: this.engine,
      navigation: this.navigation,
      inscriptions: this.inscriptions,
      registry: this.families.registry,
      get zoomStep() {
        return canvas.tools.zoomStep;
      },
      get zoom() {
        return canvas.zoom;
      },
      get gesture() {
        return canvas.input.gesture;
      },
      get tool() {
        return canvas.tool;
      },
    };
    const copy = new OutputCopy(source, { width, height, watermark: this.captureWatermark }, this.signatureFont);
    try {
      await copy.init();
    } catch (error) {
      copy.destroy();
      throw error;
    }
    return copy;
  }

  async screenshot(): Promise<Blob | undefined> {
    if (!this.ready || this.destroyed) return undefined;
    let copy: OutputCopy | undefined;
    try {
      copy = await this.createOutput();
      return await copy.capture();
    } catch {
      return undefined;
    } finally {
      copy?.destroy();
    }
  }

  async record(durationMs: number, onStarted: (at: number) => void): Promise<RecordedVideo | undefined> {
    if (!this.ready || this.destroyed || this.recording) return undefined;
    this.recording = true;
    try {
      return await recordVideo(this, durationMs, onStarted);
    } finally {
      this.recording = false;
    }
  }

  // ---- page life

  destroy(): void {
    if (this.destroyed) return;
    if (this.ready) this.session.checkpoint();
    if (this.resting) Ticker.system.start();
    clearTimeout(this.stepTimer);
    this.destroyed = true;
    this.page.detach();
    this.session.stop();
    this.sound.destroy();
    this.stage.destroy();
  }
}
