import { UPDATE_PRIORITY, type Application } from 'pixi.js';
import type { InscriptionPen, Inscriptions } from '../creations/contract/Lettering';
import { translate } from '../i18n/translate';
import type { FinishId } from '../model/finishIds';
import type { MaterialId } from '../model/materialIds';
import type { MoodId } from '../model/moodIds';
import type { SessionSender } from '../model/SessionTransport';
import { TogetherSession } from '../model/TogetherSession';
import { WorldDocument } from '../model/WorldDocument';
import type { WorldEnvelope } from '../model/WorldEnvelope';
import type { WorldId } from '../model/worldIds';
import { Navigation } from '../scenery/Navigation';
import { createSoundEngine, type SoundEngine } from '../sound/SoundEngine';
import { createAutosave, type RecoveryCheckpoint, type RecoveryFile } from '../storage/Autosave';
import { CanvasCapture } from './CanvasCapture';
import type { CanvasCreations } from './CanvasCreations';
import { CanvasInput } from './CanvasInput';
import { CanvasStage } from './CanvasStage';
import { canvasState, type CanvasState } from './CanvasState';
import { CanvasTools, type ColourMode } from './CanvasTools';
import { CompatibilityCopy } from './CompatibilityCopy';
import { DocumentSession } from './DocumentSession';
import { FrameRest } from './FrameRest';
import type { OutputCopy } from './OutputCopy';
import type { RecordedVideo } from './outputCapture';
import { PageLifecycle } from './PageLifecycle';
import { recoveryDraft } from './recoveryDraft';
import { SoundCues } from './SoundCues';
import { screenPlacement } from './StagePlacement';
import { answerPrecisionProbe } from './startApplication';
import { ToolCommands } from './ToolCommands';
import { toolLabel } from './toolLabel';
import { ViewCommands } from './ViewCommands';
import { zoomFactor } from './zoomSteps';

/**
 * The painting canvas: the coordinator of the window's drawing. It owns the
 * world document (`engine`) and the paint-together client every edit passes
 * through, the stage that draws them, input, the sound cues, the document's
 * session as a file, the page's lifecycle, the frames' rest and the captures;
 * it runs the frame, takes the interface's commands and reports its state.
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
  textPrediction = true;
  /** Shows a short notice to the user; the interface sets it. */
  onNotice: (text: string) => void = () => {};
  readonly frames = new FrameRest(() => this.app);
  readonly captures: CanvasCapture;
  private readonly viewing = new ViewCommands(this, () => this.relayout());
  private readonly tooling = new ToolCommands(this, () => this.viewing.leaveMove());
  private viewScope: number;
  private readonly page: PageLifecycle;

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
        this.frames.start();
      },
      input: () => this.wake(),
      checkpoint: () => this.session.checkpoint(),
      closed: () => this.session.closed(),
      reopened: () => this.session.reopened(),
      losesWork: () => this.session.losesWork,
    });
    this.captures = new CanvasCapture(this);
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

  /** Whether the ticker is stopped because nothing on the stage changes by itself, or only slow scenery does. */
  get resting(): boolean {
    return this.frames.resting;
  }

  get recording(): boolean {
    return this.captures.recording;
  }

  /** Rests the frames after one that left nothing changing soon; a shared session, a press, a stroke under way or a recording keeps them going. */
  private restIfStill(): void {
    if (this.recording || this.together.phase !== 'alone' || this.input.gesture || this.engine.active || this.engine.waiting.length > 0) return;
    this.frames.rest(this.stage.moving ? this.stage.stillFor * 1000 : Infinity);
  }

  /** Starts the frames again after a rest: input, edits, layout and every state report wake the canvas. */
  wake(): void {
    this.frames.wake();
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
    this.tooling.setMaterial(material);
  }

  setFinish(finish: FinishId): void {
    this.tooling.setFinish(finish);
  }

  setEraser(): void {
    this.tooling.setEraser();
  }

  setColour(hex: string, mode: ColourMode = 'paint', style: string = 'matte'): void {
    this.tooling.setColour(hex, mode, style);
  }

  setMood(mood: MoodId): void {
    this.input.finish();
    if (this.together.setMood(mood)) this.session.persist();
    this.report();
  }

  setBrushSize(size: number): void {
    this.tooling.setBrushSize(size);
  }

  setBrushOpacity(opacity: number): void {
    this.tooling.setBrushOpacity(opacity);
  }

  setMove(): void {
    this.viewing.move();
  }

  togglePause(): void {
    this.viewing.togglePause();
  }

  centreView(): void {
    this.viewing.centre();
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
    this.viewing.zoomIn();
  }

  zoomOut(): void {
    this.viewing.zoomOut();
  }

  resetZoom(): void {
    this.viewing.resetZoom();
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
    this.captures.setResolution(id);
  }

  setCaptureWatermark(on: boolean): void {
    this.captures.watermark = on;
  }

  // ---- capture

  /** A PNG picture of the canvas as it is drawn, or none. */
  capture(): Promise<Blob | undefined> {
    return this.captures.picture();
  }

  /** An off-screen copy of this canvas at the capture resolution, started. */
  createOutput(): Promise<OutputCopy> {
    return this.captures.createOutput();
  }

  screenshot(): Promise<Blob | undefined> {
    return this.captures.screenshot();
  }

  record(durationMs: number, onStarted: (at: number) => void): Promise<RecordedVideo | undefined> {
    return this.captures.record(durationMs, onStarted);
  }

  // ---- page life

  destroy(): void {
    if (this.destroyed) return;
    if (this.ready) this.session.checkpoint();
    this.frames.stop();
    this.destroyed = true;
    this.page.detach();
    this.session.stop();
    this.sound.destroy();
    this.stage.destroy();
  }
}
