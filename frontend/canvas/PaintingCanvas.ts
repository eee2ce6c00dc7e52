import { Application, ColorMatrixFilter, Container, Sprite, Texture, type Filter } from 'pixi.js';
import type { CreationView, Environment } from '../creations/contract/CreationView';
import type { InscriptionPen, Inscriptions } from '../creations/contract/Lettering';
import { applyMood } from '../finishes/applyMood';
import { createPaintedEffects, type PaintedEffects } from '../finishes/PaintedEffects';
import { clock } from '../model/clock';
import { isHexColour } from '../model/colourSwatches';
import { isPaintStyle } from '../model/paintStyles';
import { engineVersion } from '../model/engineVersion';
import type { FinishId } from '../model/finishIds';
import { isErased } from '../model/isErased';
import { isLetterMaterial } from '../model/letterMaterials';
import type { MaterialId } from '../model/materialIds';
import type { MoodId } from '../model/moodIds';
import { readEnvelope } from '../model/readEnvelope';
import { resolveSurface } from '../model/resolveSurface';
import type { SessionSender } from '../model/SessionTransport';
import type { Stroke } from '../model/Stroke';
import type { Surface } from '../model/Surface';
import { TogetherSession } from '../model/TogetherSession';
import { WorldDocument } from '../model/WorldDocument';
import type { WorldEnvelope } from '../model/WorldEnvelope';
import { worldIds, type WorldId } from '../model/worldIds';
import { isDesktopShell } from '../platform/shell';
import { builtInScene } from '../scenery/builtInScene';
import { collectEraseTargets } from '../scenery/collectEraseTargets';
import { isDarkSky } from '../scenery/isDarkSky';
import { Navigation } from '../scenery/Navigation';
import type { SceneTarget } from '../scenery/SceneTarget';
import { SceneView } from '../scenery/SceneView';
import { createSoundEngine, type SoundEngine } from '../sound/SoundEngine';
import { createAutosave, type Autosave, type RecoveryCheckpoint, type RecoveryFile } from '../storage/Autosave';
import { previewDataUrl } from '../storage/previewDataUrl';
import { outputResolution } from '../storage/videoCapture';
import { watermarkPicture } from '../storage/watermark';
import { BrushTip } from './BrushTip';
import type { CanvasCreations } from './CanvasCreations';
import { buildEnvironment, calmEnvironment, environmentKey, environmentStrokes } from './canvasEnvironment';
import { CanvasInput } from './CanvasInput';
import { canvasState, type CanvasState } from './CanvasState';
import { CanvasTools, type ColourMode } from './CanvasTools';
import { CanvasViews } from './CanvasViews';
import { CompatibilityCopy } from './CompatibilityCopy';
import { FinishSync, type FinishShow } from './FinishSync';
import { capturePicture, recordVideo, type RecordedVideo } from './outputCapture';
import { recoveryDraft } from './recoveryDraft';
import { toolLabel } from './toolLabel';
import { zoomFactor } from './zoomSteps';

/** An off-screen copy of a canvas for one screenshot or recording. */
export interface OutputCopy {
  readonly source: PaintingCanvas;
  readonly width: number;
  readonly height: number;
  readonly watermark: boolean;
}

/** After a change of world, layout or history the scene's answer chime keeps quiet this long, ms. */
const hushMs = 1200;
/** Answers only sound this soon after the last painting, ms. */
const answerWindowMs = 6000;
/** A letter's sound plays only this soon after it settles, ms. */
const letterWindowMs = 1500;
/** The heard-letter set is emptied past this many ids. */
const heardCap = 600;
/** Under reduced motion finishes and effects hold this time, s. */
const stillTime = 3;

const moonlightMatrix = [1.12, 0, 0, 0, 0.13, 0, 1.12, 0, 0, 0.13, 0, 0, 1.12, 0, 0.17, 0, 0, 0, 1, 0];

const reducedMotionQuery = '(prefers-reduced-motion: reduce)';

/**
 * The painting canvas: owns the renderer and its scene graph, the world
 * document and the paint-together client every edit passes through, and one
 * creation view per shown stroke; turns pointer input into strokes and
 * reports its state to the interface.
 */
export class PaintingCanvas {
  app: Application | undefined;
  readonly world = new Container();
  readonly rivers = new Container();
  readonly creations = new Container();
  readonly engine: WorldDocument;
  readonly together: TogetherSession;
  readonly magic: SoundEngine;
  readonly autosave: Autosave;
  readonly navigation: Navigation;
  readonly inscriptionPen: InscriptionPen;
  readonly inscriptions: Inscriptions;
  readonly scenes = new Map<WorldId, SceneView>();
  readonly fileWorld = new SceneView();
  readonly views: CanvasViews;
  readonly tools = new CanvasTools();
  readonly input = new CanvasInput(this);
  environment: Environment = calmEnvironment;
  environmentKey = '';
  readonly grade = new ColorMatrixFilter();
  shownMood: MoodId | undefined = undefined;
  readonly moonlight = new ColorMatrixFilter();
  readonly paintedEffects: PaintedEffects;
  readonly finishes = new FinishSync();
  readonly brushTip = new BrushTip();
  sceneNeedsUpdate = true;
  viewWorld: WorldId | undefined = undefined;
  viewScope: number;
  readonly answered = { world: undefined as WorldId | undefined, count: 0, quietUntil: 0, lastPainted: -Infinity };
  readonly heardFormed = new Set<number>();
  ready = false;
  destroyed = false;
  recording = false;
  autosaveFailed = false;
  textPrediction = true;
  captureResolution = '1440p';
  captureWatermark = true;
  eraseTargets: SceneTarget[] = [];
  finishDisplayTargets: SceneTarget[] = [];
  exported: { strokes: readonly Stroke[]; scenery: ReadonlyMap<string, FinishId>; surfaces: ReadonlyMap<string, Surface>; mood: MoodId | undefined } | undefined;
  readonly outputContent: Container | undefined;
  private outputLayout: string | undefined;
  private watermark: Sprite | undefined;
  private watermarkTexture: Texture | undefined;
  private readonly copy: CompatibilityCopy | undefined;
  private resizeWatch: ResizeObserver | undefined;
  private readonly unlisten: (() => void)[] = [];
  private recovery: RecoveryCheckpoint | undefined;

  constructor(
    readonly host: HTMLElement,
    readonly families: CanvasCreations,
    private readonly onChange: (state: CanvasState) => void,
    link: SessionSender = { send: () => false },
    private readonly recoveryFile: () => RecoveryFile | undefined = () => undefined,
    readonly output?: OutputCopy,
  ) {
    for (const id of worldIds) this.scenes.set(id, new SceneView(builtInScene(id)));
    if (output) {
      const source = output.source;
      this.engine = source.engine;
      this.together = source.together;
      this.navigation = source.navigation;
      this.inscriptions = source.inscriptions;
      this.inscriptionPen = source.inscriptionPen;
      this.magic = source.magic;
      this.autosave = source.autosave;
      this.tools.zoomStep = source.tools.zoomStep;
      this.outputContent = new Container();
    } else {
      const width = host.clientWidth || 1000;
      const height = host.clientHeight || 700;
      this.engine = new WorldDocument(width, height);
      this.navigation = new Navigation(performance.now());
      this.magic = createSoundEngine();
      this.inscriptionPen = families.createInscriptionPen();
      this.inscriptions = families.createInscriptions();
      this.autosave = createAutosave(
        () =>
          recoveryDraft({
            engine: this.engine,
            gesture: this.input.gilding,
            gestureFinish: this.tools.erasing ? 'erase' : this.tools.finishing,
            file: this.recoveryFile(),
          }),
        (ok) => {
          this.autosaveFailed = !ok;
          if (this.ready) this.report();
        },
      );
      this.together = new TogetherSession(this.engine, link);
      this.together.onChange(() => {
        if (this.ready) this.afterHistory();
      });
      this.together.onPainted(() => {
        if (!this.ready) return;
        this.persist();
        this.report();
      });
      this.copy = new CompatibilityCopy(performance.now());
    }
    this.viewScope = this.engine.historyScope;
    this.views = new CanvasViews(families.registry, { rivers: this.rivers, creations: this.creations }, this.navigation);
    this.paintedEffects = createPaintedEffects(this.world);
  }

  /** The drawing surface, once the renderer has started. */
  get surface(): HTMLCanvasElement | undefined {
    return this.app?.canvas;
  }

  async init(): Promise<void> {
    const app = new Application();
    const output = this.output;
    await app.init({
      width: output?.width ?? Math.max(1, this.host.clientWidth),
      height: output?.height ?? Math.max(1, this.host.clientHeight),
      preference: 'webgl',
      backgroundAlpha: 0,
      antialias: true,
      resolution: output ? 1 : Math.min(globalThis.devicePixelRatio || 1, 2),
      autoDensity: true,
      autoStart: !output,
      // A copy's context must be readable after it draws, for the capture.
      preserveDrawingBuffer: output !== undefined,
    });
    this.app = app;
    this.ready = true;
    if (this.destroyed) {
      this.freeRenderer();
      return;
    }
    this.grade.resolution = 'inherit';
    this.grade.antialias = 'inherit';
    const canvas = app.canvas;
    canvas.setAttribute('aria-label', toolLabel(this.tools, false, () => undefined));
    canvas.style.touchAction = 'none';
    canvas.style.display = 'block';
    this.host.appendChild(canvas);
    this.buildGraph();
    this.moonlight.matrix = moonlightMatrix as ColorMatrixFilter['matrix'];
    if (output) {
      if (output.watermark) await this.placeWatermark();
      this.resize();
      app.ticker.maxFPS = 30;
      app.ticker.add(() => this.frame());
      this.frame();
      app.render();
      return;
    }
    const listen = (target: EventTarget, kind: string, handler: (e: never) => void, options?: AddEventListenerOptions) => {
      target.addEventListener(kind, handler as EventListener, options);
      return () => target.removeEventListener(kind, handler as EventListener, options);
    };
    this.unlisten.push(
      listen(canvas, 'pointerdown', this.input.pointerDown),
      listen(canvas, 'pointermove', this.input.pointerMove),
      listen(canvas, 'pointerup', this.input.pointerUp),
      listen(canvas, 'pointercancel', this.input.pointerCancel),
      listen(canvas, 'lostpointercapture', this.input.pointerCancel),
      listen(canvas, 'wheel', this.input.wheel, { passive: false }),
      listen(window, 'keydown', this.input.keyDown),
      listen(window, 'blur', this.input.finish),
      listen(document, 'visibilitychange', this.visibilityChanged),
    );
    this.resizeWatch = new ResizeObserver(() => this.resize());
    this.resizeWatch.observe(this.host);
    this.resize();
    app.ticker.maxFPS = 60;
    app.ticker.add(() => this.frame());
    this.recovery = await this.autosave.start();
    if (this.destroyed) return;
    this.unlisten.push(
      listen(window, 'pagehide', this.pageHidden),
      listen(window, 'pageshow', this.pageShown),
      listen(window, 'beforeunload', this.beforeUnload),
    );
    this.report();
  }

  private buildGraph(): void {
    const scenes = [...this.scenes.values(), this.fileWorld];
    for (const scene of scenes) this.world.addChild(scene.scenery);
    this.world.addChild(this.rivers, this.creations);
    for (const scene of scenes) this.world.addChild(scene.foreground);
    this.world.addChild(this.brushTip.glow, this.brushTip.tip);
    const stage = this.outputContent ?? this.app!.stage;
    for (const scene of scenes) stage.addChild(scene.backdrop);
    stage.addChild(this.world);
    if (this.outputContent) this.app!.stage.addChild(this.outputContent);
  }

  private async placeWatermark(): Promise<void> {
    const mark = await watermarkPicture(this.output!.width, this.output!.height);
    if (!mark || this.destroyed || !this.app) return;
    this.watermarkTexture = Texture.from(mark.canvas);
    this.watermark = new Sprite(this.watermarkTexture);
    this.watermark.position.set(mark.x, mark.y);
    this.app.stage.addChild(this.watermark);
  }

  /** The scene the document shows: its own file scene, else its built-in world. */
  activeScene(): SceneView {
    return this.engine.scene ? this.fileWorld : this.scenes.get(this.engine.world)!;
  }

  get screenWidth(): number {
    return this.output?.width ?? Math.max(1, this.host.clientWidth);
  }

  get screenHeight(): number {
    return this.output?.height ?? Math.max(1, this.host.clientHeight);
  }

  resize(): void {
    const app = this.app;
    if (!this.ready || this.destroyed || !app) return;
    const width = this.screenWidth;
    const height = this.screenHeight;
    if (app.screen.width !== width || app.screen.height !== height) app.renderer.resize(width, height);
    const engine = this.engine;
    if (!this.output && !engine.sizeLocked && !engine.hasStrokeHistory && engine.strokes.length === 0 && !engine.active) {
      engine.width = width;
      engine.height = height;
    }
    const scale = Math.min(width / engine.width, height / engine.height) * this.tools.zoom;
    this.world.scale.set(scale);
    this.placeView();
    this.fileWorld.setScene(engine.scene);
    const active = this.activeScene();
    for (const scene of [...this.scenes.values(), this.fileWorld]) {
      if (!this.output || scene === active) scene.layout(width, height, engine.width, engine.height);
    }
    this.hushAnswers();
    this.applyWorld();
    this.eraseTargets = collectEraseTargets(active);
    const seen = new Set<Container>();
    this.finishDisplayTargets = [...active.targets(), ...this.eraseTargets].filter((t) => !seen.has(t.node) && seen.add(t.node));
    this.placeView();
    this.sceneNeedsUpdate = true;
    this.views.unfreezeAll();
    if (this.output) this.outputLayout = this.layoutKey();
  }

  private layoutKey(): string {
    const e = this.engine;
    return `${e.width}x${e.height}|${e.world}|${this.tools.zoomStep}|${e.scene ? JSON.stringify(e.scene) : ''}`;
  }

  placeView(): void {
    const s = this.world.scale.x;
    const p = this.navigation.panX * s;
    const width = this.screenWidth;
    const height = this.screenHeight;
    const x = (width - this.engine.width * s) / 2 + p;
    const y = (height - this.engine.height * s) / 2;
    this.world.position.set(x, y);
    for (const scene of [...this.scenes.values(), this.fileWorld]) {
      if (this.output) {
        scene.backdrop.scale.set(s);
        scene.backdrop.position.set(x, y);
        if (scene.background) {
          scene.background.position.set(-x / s, -y / s);
          scene.background.width = width / s;
          scene.background.height = height / s;
        }
      } else {
        scene.backdrop.position.x = p;
        if (scene.background) scene.background.position.x = -p;
      }
    }
  }

  applyWorld(): void {
    const engine = this.engine;
    if (engine.world !== this.viewWorld) {
      this.views.destroyAll();
      this.viewWorld = engine.world;
    }
    const active = this.activeScene();
    for (const scene of [...this.scenes.values(), this.fileWorld]) {
      const shown = scene === active;
      scene.backdrop.visible = shown;
      scene.scenery.visible = shown;
      scene.foreground.visible = shown;
    }
    const dark = engine.scene ? isDarkSky(engine.scene.sky) : engine.world === 'night';
    this.rivers.filters = dark ? [this.moonlight] : [];
    this.creations.filters = dark ? [this.moonlight] : [];
  }

  /** The strokes being drawn: the held ones, the active one and the peers' incoming ones. */
  liveStrokes(): Stroke[] {
    const engine = this.engine;
    return [...engine.waiting, ...(engine.active ? [engine.active] : []), ...engine.streams.values()];
  }

  frame(now = performance.now()): void {
    if (this.destroyed || !this.ready) return;
    const engine = this.engine;
    const output = this.output;
    if (output) {
      const source = output.source;
      this.tools.zoomStep = source.tools.zoomStep;
      this.textPrediction = source.textPrediction;
      if (this.outputLayout !== this.layoutKey()) this.resize();
      this.placeView();
      this.input.gilding = source.input.gilding;
      this.tools.erasing = source.tools.erasing;
      this.tools.finishing = source.tools.finishing;
      this.sceneNeedsUpdate = true;
    } else {
      this.together.tick(now);
      this.magic.painting(engine.world, engine.strokes, engine.active, now);
    }
    const t = this.navigation.time(now);
    const live = this.liveStrokes();
    const shown = [...engine.strokes, ...live];
    this.inscriptions.sync(shown, live);
    if (!output) this.listenForLetters(shown, now);
    this.views.retain(shown);
    this.updateEnvironment(shown);
    const reducedMotion = globalThis.matchMedia?.(reducedMotionQuery).matches ?? false;
    this.views.step({ shown, live: new Set(live.map((s) => s.id)), now, worldTime: t, reducedMotion });
    this.syncFinishes(shown, t, reducedMotion);
    this.syncMood(shown, t, reducedMotion);
    if (!this.navigation.paused || this.sceneNeedsUpdate) {
      this.activeScene().update(t, reducedMotion, shown.filter((s) => !isErased(s)));
      this.sceneNeedsUpdate = false;
    }
    if (!output && !this.navigation.paused) this.listenForAnswers(now);
    this.drawTip(now);
  }

  updateEnvironment(shown: readonly Stroke[]): void {
    const strokes = environmentStrokes(shown);
    const key = environmentKey(strokes, this.engine.width, this.engine.height);
    if (key === this.environmentKey) return;
    this.environmentKey = key;
    this.environment = buildEnvironment(strokes, this.engine.width, this.engine.height);
    this.views.setEnvironment(this.environment);
    for (const scene of [...this.scenes.values(), this.fileWorld]) scene.environment(this.environment);
  }

  /** The legacy finish and surface of a scene part. */
  sceneSurface(id: string): Surface {
    return resolveSurface(this.engine.scenery.get(id), this.engine.surfaces.get(id));
  }

  private syncFinishes(shown: readonly Stroke[], t: number, reducedMotion: boolean): void {
    const gesture = this.input.gilding;
    const tool: FinishId | undefined = this.tools.erasing ? 'erase' : this.tools.finishing;
    const shows: FinishShow[] = [];
    for (const stroke of shown) {
      const view = this.views.views.get(stroke.id);
      if (!view) continue;
      const dabs = gesture?.strokes.get(stroke.id)?.points;
      shows.push({
        node: view.finishTarget ?? view.container,
        stroke,
        legacy: stroke.finish,
        surface: stroke.surface,
        ...(dabs ? { dabs } : {}),
      });
    }
    for (const target of this.finishDisplayTargets) {
      const dabs = gesture?.scene.get(target.id)?.points;
      shows.push({
        node: target.node,
        legacy: this.engine.scenery.get(target.id),
        surface: this.engine.surfaces.get(target.id),
        ...(dabs ? { dabs } : {}),
      });
    }
    this.finishes.sync(shows, gesture ? tool : undefined, reducedMotion ? stillTime : t);
  }

  private syncMood(shown: readonly Stroke[], t: number, reducedMotion: boolean): void {
    const mood = this.engine.mood;
    if (mood !== this.shownMood) {
      applyMood(this.grade, mood);
      this.shownMood = mood;
    }
    const filters: Filter[] = this.paintedEffects.sync(
      shown.filter((s) => !isErased(s)),
      this.engine.width,
      this.engine.height,
      reducedMotion ? stillTime : t,
    );
    if (mood !== undefined) filters.push(this.grade);
    const stage = this.outputContent ?? this.app?.stage;
    if (!stage) return;
    const current = Array.isArray(stage.filters) ? stage.filters : stage.filters ? [stage.filters] : [];
    if (current.length !== filters.length || current.some((f, i) => f !== filters[i])) {
      stage.filters = filters.length > 0 ? filters : [];
    }
  }

  hushAnswers(ms = hushMs): void {
    this.answered.quietUntil = performance.now() + ms;
  }

  private listenForAnswers(now: number): void {
    const count = this.activeScene().answers();
    const answered = this.answered;
    if (this.engine.active) answered.lastPainted = now;
    if (answered.world !== this.engine.world) {
      answered.world = this.engine.world;
      answered.count = count;
      this.hushAnswers();
      return;
    }
    const grown = count - answered.count;
    answered.count = count;
    if (grown > 0 && now > answered.quietUntil && now - answered.lastPainted < answerWindowMs) {
      this.magic.answer(this.engine.world, grown);
    }
  }

  private listenForLetters(shown: readonly Stroke[], now: number): void {
    for (const stroke of shown) {
      if (!isLetterMaterial(stroke.material) || this.heardFormed.has(stroke.id)) continue;
      const letter = this.inscriptions.recognisedLetter(stroke);
      if (!letter || letter.index !== 0 || now < letter.settles) continue;
      this.heardFormed.add(stroke.id);
      if (now - letter.settles < letterWindowMs && !this.navigation.paused) {
        this.magic.formed(this.engine.world, stroke.material, letter.confidence, stroke.seed);
      }
    }
    if (this.heardFormed.size > heardCap) this.heardFormed.clear();
  }

  private drawTip(now: number): void {
    const gesture = this.input.gilding;
    const paused = this.navigation.paused && !this.engine.active && !gesture;
    const last = this.engine.strokes[this.engine.strokes.length - 1];
    const finishing = this.tools.finishing;
    this.brushTip.draw({
      hidden: this.output !== undefined || this.recording || this.tools.erasing || this.navigation.moving || paused,
      ...(gesture && finishing !== undefined ? { gesture: { x: gesture.last.x, y: gesture.last.y, finish: finishing } } : {}),
      active: this.engine.active,
      lastCommitted: last,
      colourOf: (material) => this.families.registry[material].colour,
      now,
    });
  }

  // ---- state and labels

  report(): void {
    if (this.destroyed) return;
    this.onChange(this.state());
  }

  state(): CanvasState {
    return canvasState(this.engine, this.tools, {
      recovery: this.autosave.pending ?? this.recovery,
      autosaveFailed: this.autosaveFailed,
      canUndo: this.together.canUndo,
      canRedo: this.together.canRedo,
      gesturing: this.input.gilding !== undefined,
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

  /** Tells autosave of the change and writes the compatibility copy. */
  persist(): void {
    this.autosave.changed();
    if (this.pendingRecovery()) return;
    this.copy?.write(() => JSON.stringify(this.engine.export()));
  }

  private pendingRecovery(): boolean {
    return (this.autosave.pending ?? this.recovery) !== undefined;
  }

  createView(stroke: Stroke): CreationView {
    return this.views.createView(stroke);
  }

  // ---- tools

  setMaterial(material: MaterialId): void {
    this.input.finish();
    if (this.tools.chooseMaterial(material)) this.inscriptionPen.reset();
    this.leaveMove();
    this.setToolLabel();
    this.report();
  }

  setFinish(finish: FinishId): void {
    this.input.finish();
    if (!this.tools.chooseFinish(finish)) return;
    this.leaveMove();
    this.setToolLabel();
    this.report();
  }

  setEraser(): void {
    this.input.finish();
    this.tools.chooseEraser();
    this.leaveMove();
    this.setToolLabel();
    this.report();
  }

  setColour(hex: string, mode: ColourMode = 'paint', style: string = 'matte'): void {
    if (!isHexColour(hex) || !isPaintStyle(style) || (mode !== 'paint' && mode !== 'recolour')) return;
    const previous = this.tools.material;
    this.input.finish();
    this.tools.setColour(hex, mode, style);
    if (this.tools.material !== previous) this.inscriptionPen.reset();
    this.leaveMove();
    this.setToolLabel();
    this.report();
  }

  setMood(mood: MoodId): void {
    this.input.finish();
    if (this.together.setMood(mood)) this.persist();
    this.report();
  }

  setBrushSize(size: number): void {
    if (this.tools.setBrushSize(size, this.navigation.moving)) this.report();
  }

  setBrushOpacity(opacity: number): void {
    if (this.tools.setBrushOpacity(opacity, this.navigation.moving)) this.report();
  }

  setMove(): void {
    this.input.finish();
    this.navigation.move(performance.now());
    this.magic.holdWorld(true);
    this.tools.dropFinishAndEraser();
    this.setToolLabel();
    this.report();
  }

  togglePause(): void {
    this.input.finish();
    const now = performance.now();
    if (this.navigation.paused) this.navigation.resume(now);
    else this.navigation.pause(now);
    this.placeView();
    this.magic.holdWorld(this.navigation.paused);
    this.views.unfreezeAll();
    this.setToolLabel();
    this.report();
  }

  centreView(): void {
    this.input.finish();
    this.navigation.centre();
    this.placeView();
    this.report();
  }

  private leaveMove(): void {
    if (!this.navigation.moving) return;
    this.navigation.edit(performance.now());
    this.placeView();
    this.magic.holdWorld(this.navigation.paused);
    if (!this.navigation.paused) this.views.unfreezeAll();
  }

  // ---- document

  newPainting(world: WorldId, force = false): boolean {
    this.input.finish();
    if (this.together.inSession || !this.engine.startIn(world, force)) return false;
    this.afterHistory();
    this.magic.arrive(world);
    return true;
  }

  startFresh(world: WorldId): void {
    this.newPainting(world, true);
    this.engine.forgetHistory();
    this.afterHistory();
  }

  openPainting(text: string): boolean {
    this.input.finish();
    if (this.together.inSession) return false;
    let record: unknown;
    try {
      record = JSON.parse(text);
    } catch {
      return false;
    }
    if (!this.engine.replaceWith(record, performance.now())) return false;
    this.afterHistory();
    this.magic.arrive(this.engine.world);
    return true;
  }

  async exportPainting(): Promise<string> {
    return (await this.exportPaintingWithNotes()).text;
  }

  async exportPaintingWithNotes(): Promise<{ text: string; notes: WorldEnvelope }> {
    this.input.finish();
    const engine = this.engine;
    this.exported = { strokes: engine.strokes, scenery: engine.scenery, surfaces: engine.surfaces, mood: engine.mood };
    const stamped = engine.stamp({ engine: engineVersion, now: clock.date(), zone: clock.zone() });
    const picture = await this.capture().catch(() => undefined);
    const preview = picture ? await previewDataUrl(picture).catch(() => undefined) : undefined;
    const record = { format: 'vorn', ...stamped, ...(preview ? { preview } : {}) };
    return { text: JSON.stringify(record), notes: readEnvelope(record) };
  }

  markSaved(): void {
    const exported = this.exported;
    if (exported) this.engine.markSaved(exported.strokes, exported.scenery, exported.mood, exported.surfaces);
    else this.engine.markSaved();
    if (this.engine.dirty) void this.autosave.flush();
    else void this.autosave.retire();
    this.report();
  }

  isDirty(): boolean {
    return this.engine.dirty;
  }

  fileChanged(unsaved: boolean): void {
    if (unsaved) this.engine.markUnsaved();
    void this.autosave.flush();
    this.report();
  }

  /** Restores the pending checkpoint; the world is replaced only once autosave has settled it. */
  async recoverPainting(): Promise<RecoveryCheckpoint | undefined> {
    const checkpoint = this.autosave.pending ?? this.recovery;
    if (!checkpoint) return undefined;
    this.input.finish();
    let record: unknown;
    try {
      record = JSON.parse(checkpoint.text);
    } catch {
      this.report();
      return undefined;
    }
    // Check the text on a scratch document first, so a refused checkpoint changes nothing.
    if (!new WorldDocument(1, 1).restore(record, performance.now())) {
      this.report();
      return undefined;
    }
    if (!(await this.autosave.resolve()) || this.destroyed) {
      this.report();
      return undefined;
    }
    if (!this.engine.restore(record, performance.now(), checkpoint.dirty)) {
      this.report();
      return undefined;
    }
    if (!checkpoint.dirty) this.engine.markSaved();
    this.recovery = undefined;
    this.afterHistory();
    // The recovered world is checkpointed at once, so a second crash keeps it.
    void this.autosave.flush();
    return checkpoint;
  }

  async discardRecovery(): Promise<void> {
    if (!(await this.autosave.resolve())) return;
    this.recovery = undefined;
    this.copy?.clear();
    this.report();
  }

  async endSession(): Promise<boolean> {
    if (this.pendingRecovery()) return true;
    this.input.finish();
    const ended = await this.autosave.retire();
    if (ended) this.copy?.clear();
    return ended;
  }

  chimeSaved(): void {
    this.magic.saved(this.engine.world);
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
    const engine = this.engine;
    const done =
      kind === 'undo'
        ? engine.undoSteps(steps)
        : kind === 'redo'
          ? engine.redoSteps(steps)
          : kind === 'undo-all'
            ? engine.undoAll()
            : engine.redoAll();
    if (done) this.afterHistory();
    return done;
  }

  clear(): void {
    this.input.finish();
    this.together.requestClear();
    this.afterHistory();
  }

  afterHistory(): void {
    const engine = this.engine;
    if (engine.historyScope !== this.viewScope) {
      this.navigation.reset(performance.now());
      this.viewScope = engine.historyScope;
      this.magic.holdWorld(false);
      this.setToolLabel();
    }
    this.magic.painting(engine.world, engine.strokes, engine.active, performance.now());
    this.hushAnswers();
    if (this.ready) this.resize();
    this.persist();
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
    this.resize();
    this.report();
  }

  get zoom(): number {
    return zoomFactor(this.tools.zoomStep);
  }

  setVolume(volume: number, start = false): void {
    this.magic.setVolume(volume, start);
  }

  setTextPrediction(on: boolean): void {
    this.textPrediction = on;
    this.inscriptions.setEnabled(on);
    this.views.unfreezeAll();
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
    return capturePicture(this);
  }

  /** An off-screen copy of this canvas at the capture resolution, started. */
  async createOutput(): Promise<PaintingCanvas> {
    const { width, height } = outputResolution(this.captureResolution);
    const copy = new PaintingCanvas(document.createElement('div'), this.families, () => undefined, undefined, undefined, {
      source: this,
      width,
      height,
      watermark: this.captureWatermark,
    });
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
    let copy: PaintingCanvas | undefined;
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
    return recordVideo(this, durationMs, onStarted);
  }

  // ---- page life

  /** Ends the press and flushes autosave. */
  checkpoint(): void {
    this.input.finish();
    void this.autosave.flush();
  }

  private readonly visibilityChanged = (): void => {
    const app = this.app;
    if (!app) return;
    if (document.hidden) {
      this.checkpoint();
      this.magic.pause();
      app.ticker.stop();
    } else {
      this.magic.resume();
      app.ticker.start();
    }
  };

  private readonly pageHidden = (): void => {
    if (isDesktopShell()) {
      this.checkpoint();
      return;
    }
    this.autosave.acknowledgeClose();
    this.copy?.clear();
  };

  /** A page brought back from the back-forward cache keeps autosaving. */
  private readonly pageShown = (event: PageTransitionEvent): void => {
    if (event.persisted && !isDesktopShell()) this.autosave.reopened();
  };

  private readonly beforeUnload = (event: BeforeUnloadEvent): void => {
    if (isDesktopShell() || this.pendingRecovery() || !this.engine.dirty) return;
    event.preventDefault();
    event.returnValue = '';
  };

  destroy(): void {
    if (this.destroyed) return;
    if (this.ready && !this.output) this.checkpoint();
    this.destroyed = true;
    this.resizeWatch?.disconnect();
    for (const off of this.unlisten.splice(0)) off();
    this.finishes.destroy();
    this.grade.destroy();
    this.moonlight.destroy();
    this.paintedEffects.destroy();
    // A copy shares the document, client, clock, sound and letters of its source: they stay alive.
    if (!this.output) {
      this.autosave.stop();
      this.magic.destroy();
    }
    this.views.destroyAll();
    for (const scene of [...this.scenes.values(), this.fileWorld]) scene.destroy();
    if (this.app) this.freeRenderer();
  }

  /** Frees the renderer with everything it draws, and lets go of its WebGL context. */
  private freeRenderer(): void {
    const app = this.app;
    if (!app) return;
    this.app = undefined;
    const gl = (app.renderer as { gl?: WebGLRenderingContext }).gl;
    this.brushTip.destroy();
    app.destroy({ removeView: true }, { children: true });
    this.watermarkTexture?.destroy(true);
    gl?.getExtension('WEBGL_lose_context')?.loseContext();
  }
}
