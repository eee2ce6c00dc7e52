import { ColorMatrixFilter, Container, type Application, type Filter } from 'pixi.js';
import { reducedMotionQuery } from './reducedMotionQuery';
import type { Environment } from '../creations/contract/CreationView';
import type { Inscriptions } from '../creations/contract/Lettering';
import { applyMood } from '../finishes/applyMood';
import { PaintedEffects } from '../finishes/PaintedEffects';
import type { FinishId } from '../model/finishIds';
import { isErased } from '../model/isErased';
import type { MoodId } from '../model/moodIds';
import { resolveSurface } from '../model/resolveSurface';
import type { Scene } from '../model/Scene';
import type { Stroke } from '../model/Stroke';
import type { Surface } from '../model/Surface';
import type { WorldDocument } from '../model/WorldDocument';
import { worldIds, type WorldId } from '../model/worldIds';
import { BuiltInIsland } from '../scenery/BuiltInIsland';
import { BuiltInScenes } from '../scenery/worlds/BuiltInScenes';
import { collectEraseTargets } from '../scenery/collectEraseTargets';
import { isDarkSky } from '../scenery/isDarkSky';
import type { LiveRecord } from '../scenery/LiveRecord';
import type { Navigation } from '../scenery/Navigation';
import type { SceneTarget } from '../scenery/SceneTarget';
import { SceneView } from '../scenery/SceneView';
import type { MaterialRegistry } from './buildMaterialRegistry';
import { BrushTip } from './BrushTip';
import { buildEnvironment, calmEnvironment, environmentKey, environmentStrokes } from './canvasEnvironment';
import type { CanvasGesture } from './CanvasGesture';
import { CanvasViews, type SightBox } from './CanvasViews';
import { FinishSync, type FinishShow } from './FinishSync';
import { PageSky } from './PageSky';
import { startApplication } from './startApplication';
import type { StagePlacement } from './StagePlacement';

/** Under reduced motion finishes and effects hold this time, s. */
const stillTime = 3;

const moonlightMatrix = [1.12, 0, 0, 0, 0.13, 0, 1.12, 0, 0, 0.13, 0, 0, 1.12, 0, 0.17, 0, 0, 0, 1, 0];

/** Whether a scene item moves with time; one that only answers strokes holds still between them. */
function livesOnItsOwn(record: LiveRecord): boolean {
  return record.life !== undefined || record.pulse > 0;
}

/** Views this far past the stage's edge, stage px, still count as in sight. */
const sightMarginPx = 96;

/** What a stage draws from: the document, the world clock, the letter recogniser and the material registry. */
export interface StageSources {
  readonly document: WorldDocument;
  readonly navigation: Navigation;
  readonly inscriptions: Inscriptions;
  readonly registry: MaterialRegistry;
  /** the zoom factor, 1 at the default step */
  readonly zoom: () => number;
  /** the scenery of each built-in world; a world left out shows its flat sky */
  readonly scenes?: Readonly<Partial<Record<WorldId, Scene>>>;
  /** where the built-in worlds are built, once each; the stage's own when not given */
  readonly builtInScenes?: BuiltInScenes;
}

/** What one frame of the stage shows besides the document. */
export interface StageFrame {
  /** page clock, ms */
  readonly now: number;
  /** the eraser or finish gesture under way */
  readonly gesture: CanvasGesture | undefined;
  /** the eraser (`erase`) or the finish tool, none for brushes */
  readonly tool: FinishId | undefined;
  /** whether the brush tip and its glow keep hidden */
  readonly tipHidden: boolean;
}

/**
 * The drawn picture: the renderer and its scene graph (the worlds' backdrops,
 * scenery and foregrounds, the creation layers and the brush tip), the world's
 * place and scale on it, one creation view per shown stroke, and the finishes,
 * mood and screen effects synced to the document each frame.
 */
export class CanvasStage {
  app: Application | undefined;
  readonly world = new Container();
  readonly rivers = new Container();
  readonly creations = new Container();
  readonly scenes = new Map<WorldId, SceneView>();
  readonly fileWorld: SceneView;
  readonly views: CanvasViews;
  readonly brushTip = new BrushTip();
  /** the layer the graph and its filters sit in: the stage itself unless the placement keeps overlays */
  readonly content: Container | undefined;
  environment: Environment = calmEnvironment;
  eraseTargets: SceneTarget[] = [];
  finishDisplayTargets: SceneTarget[] = [];
  sceneNeedsUpdate = true;
  /** Whether something the last frame drew still changes by itself: a view, the scene, an effect, a finish, the tip or effect coverage left to stamp. */
  moving = true;
  /**
   * Seconds the picture the last frame drew stays right: until a scene item
   * would move by a screen pixel when only slow scenery moves, 0 when
   * something else moves, Infinity when nothing does.
   */
  stillFor = 0;
  ready = false;
  destroyed = false;
  private environmentKey = '';
  private readonly grade = new ColorMatrixFilter();
  private shownMood: MoodId | undefined = undefined;
  private readonly moonlight = new ColorMatrixFilter();
  private readonly paintedEffects: PaintedEffects;
  private readonly finishes = new FinishSync();
  private pageSky: PageSky | undefined;
  private viewWorld: WorldId | undefined = undefined;
  /** what each scene was last laid out for */
  private readonly laidOut = new WeakMap<SceneView, { readonly def: Scene | undefined; readonly size: string }>();

  constructor(
    private readonly sources: StageSources,
    readonly placement: StagePlacement,
  ) {
    const given = sources.scenes;
    const builtIns = sources.builtInScenes ?? new BuiltInScenes();
    const island = new BuiltInIsland(builtIns);
    // a built-in world is made the first time it is shown
    for (const id of worldIds) this.scenes.set(id, new SceneView(given ? given[id] : () => builtIns.scene(id), island));
    this.fileWorld = new SceneView(undefined, island);
    this.views = new CanvasViews(sources.registry, { rivers: this.rivers, creations: this.creations }, sources.navigation);
    this.paintedEffects = new PaintedEffects(this.world);
    this.content = placement.overlays ? new Container() : undefined;
  }

  /** The drawing surface, once the renderer has started. */
  get surface(): HTMLCanvasElement | undefined {
    return this.app?.canvas;
  }

  get width(): number {
    return this.placement.width();
  }

  get height(): number {
    return this.placement.height();
  }

  /** Starts the renderer and builds the graph in the host; false when the stage was destroyed meanwhile. */
  async start(host: HTMLElement): Promise<boolean> {
    const app = await startApplication({
      width: this.width,
      height: this.height,
      preference: 'webgl',
      backgroundAlpha: 0,
      antialias: true,
      autoDensity: true,
      ...this.placement.renderer,
    });
    this.app = app;
    this.ready = true;
    if (this.destroyed) {
      this.freeRenderer();
      return false;
    }
    this.grade.resolution = 'inherit';
    this.grade.antialias = 'inherit';
    const canvas = app.canvas;
    canvas.style.touchAction = 'none';
    canvas.style.display = 'block';
    host.appendChild(canvas);
    if (this.placement.skyInPage) this.pageSky = new PageSky(host, canvas);
    this.buildGraph(app);
    this.moonlight.matrix = moonlightMatrix as ColorMatrixFilter['matrix'];
    app.ticker.maxFPS = this.placement.maxFps;
    return true;
  }

  private allScenes(): SceneView[] {
    return [...this.scenes.values(), this.fileWorld];
  }

  private buildGraph(app: Application): void {
    const scenes = this.allScenes();
    // Each layer batches and uploads on its own, so the scenery's motion does not re-pack the
    // creations, and moving or zooming the world moves the layers without re-transforming them.
    for (const layer of [this.rivers, this.creations, ...scenes.flatMap((s) => [s.backdrop, s.scenery, s.foreground])]) {
      layer.isRenderGroup = true;
    }
    for (const scene of scenes) this.world.addChild(scene.scenery);
    this.world.addChild(this.rivers, this.creations);
    for (const scene of scenes) this.world.addChild(scene.foreground);
    this.world.addChild(this.brushTip.glow, this.brushTip.layer);
    const root = this.content ?? app.stage;
    for (const scene of scenes) root.addChild(scene.backdrop);
    root.addChild(this.world);
    if (this.content) app.stage.addChild(this.content);
  }

  /** The scene the document shows: its own file scene, else its built-in world. */
  activeScene(): SceneView {
    const doc = this.sources.document;
    return doc.scene ? this.fileWorld : this.scenes.get(doc.world)!;
  }

  /** Fits the renderer, the world and the scenes to the stage size, the document and the zoom. */
  resize(): void {
    const app = this.app;
    if (!this.ready || this.destroyed || !app) return;
    const width = this.width;
    const height = this.height;
    if (app.screen.width !== width || app.screen.height !== height) app.renderer.resize(width, height);
    const doc = this.sources.document;
    if (this.placement.sizesDocument && !doc.sizeLocked && !doc.hasStrokeHistory && doc.strokes.length === 0 && !doc.active) {
      doc.width = width;
      doc.height = height;
    }
    this.world.scale.set(Math.min(width / doc.width, height / doc.height) * this.sources.zoom());
    const pixels = app.renderer.resolution * this.world.scale.x;
    for (const scene of this.allScenes()) scene.textures.setScale(pixels);
    this.placeView();
    this.fileWorld.setScene(doc.scene);
    const active = this.activeScene();
    const size = `${width}x${height} ${doc.width}x${doc.height}`;
    for (const scene of this.allScenes()) {
      if (!this.placement.laysOutHiddenScenes && scene !== active) continue;
      // A scene is rebuilt only for a new size or scene, so undo and zoom keep its behaviours' state.
      const last = this.laidOut.get(scene);
      if (last && last.def === scene.def && last.size === size) continue;
      scene.layout(width, height, doc.width, doc.height);
      this.laidOut.set(scene, { def: scene.def, size });
    }
    this.applyWorld();
    this.eraseTargets = collectEraseTargets(active);
    const seen = new Set<Container>();
    this.finishDisplayTargets = [...active.targets(), ...this.eraseTargets].filter((t) => !seen.has(t.node) && seen.add(t.node));
    this.placeView();
    this.sceneNeedsUpdate = true;
    this.views.unfreezeAll();
  }

  /** Centres the world on the stage, shifted by the Move view's pan. */
  placeView(): void {
    const doc = this.sources.document;
    const scale = this.world.scale.x;
    const panX = this.sources.navigation.panX * scale;
    const width = this.width;
    const height = this.height;
    const x = (width - doc.width * scale) / 2 + panX;
    const y = (height - doc.height * scale) / 2;
    this.world.position.set(x, y);
    const place = { x, y, scale, panX, width, height };
    for (const scene of this.allScenes()) this.placement.placeBackdrop(scene, place);
  }

  /** Shows the active scene only; a change of world drops every view; dark skies get moonlight. */
  private applyWorld(): void {
    const doc = this.sources.document;
    if (doc.world !== this.viewWorld) {
      this.views.destroyAll();
      this.viewWorld = doc.world;
    }
    const active = this.activeScene();
    for (const scene of this.allScenes()) {
      const shown = scene === active;
      scene.backdrop.visible = shown;
      scene.scenery.visible = shown;
      scene.foreground.visible = shown;
    }
    const dark = doc.scene ? isDarkSky(doc.scene.sky) : doc.world === 'night';
    this.rivers.filters = dark ? [this.moonlight] : [];
    this.creations.filters = dark ? [this.moonlight] : [];
  }

  /** The strokes being drawn: the held ones, the active one and the peers' incoming ones. */
  liveStrokes(): Stroke[] {
    const doc = this.sources.document;
    return [...doc.waiting, ...(doc.active ? [doc.active] : []), ...doc.streams.values()];
  }

  /** The part of the world on the stage, widened by the margin, world px. */
  private sight(): SightBox | undefined {
    const screen = this.app?.screen;
    const scale = this.world.scale.x;
    if (!screen || !(scale > 0)) return undefined;
    const { x, y } = this.world.position;
    const margin = sightMarginPx / scale;
    return {
      left: -x / scale - margin,
      top: -y / scale - margin,
      right: (screen.width - x) / scale + margin,
      bottom: (screen.height - y) / scale + margin,
    };
  }

  /** Draws one frame; answers the strokes shown, committed then live. */
  draw(frame: StageFrame): readonly Stroke[] {
    const { document: doc, navigation, inscriptions } = this.sources;
    const t = navigation.time(frame.now);
    const live = this.liveStrokes();
    const shown = [...doc.strokes, ...live];
    inscriptions.sync(shown, live);
    this.views.retain(shown);
    this.updateEnvironment(shown);
    const reducedMotion = globalThis.matchMedia?.(reducedMotionQuery).matches ?? false;
    const sight = this.sight();
    this.views.step({
      shown,
      live: new Set(live.map((s) => s.id)),
      now: frame.now,
      worldTime: t,
      reducedMotion,
      ...(sight ? { sight } : {}),
    });
    this.syncFinishes(shown, frame, reducedMotion ? stillTime : t);
    // a scene part under a finish is drawn as shapes, so the finish shows
    this.activeScene().textures.showFiltered(this.finishes.finishFilters.keys());
    this.syncMood(shown, reducedMotion ? stillTime : t);
    let sceneMoves = false;
    const scene = this.activeScene();
    if (!navigation.paused || this.sceneNeedsUpdate) {
      scene.update(
        t,
        reducedMotion,
        shown.filter((s) => !isErased(s)),
      );
      this.sceneNeedsUpdate = false;
      // Scene items and behaviours animate every frame unless motion is reduced or the world is paused.
      sceneMoves = !reducedMotion && !navigation.paused && (scene.behaviours.length > 0 || scene.live.some(livesOnItsOwn));
    }
    const tipShows = this.drawTip(frame);
    // finishes and effects drawn by time need every frame; still ones rest with the rest
    const timed = !reducedMotion && !navigation.paused && (this.paintedEffects.animated || this.finishes.animated);
    // effect coverage and paint masks still being stamped need more frames to finish the picture
    const othersMove = this.views.moving || timed || tipShows || this.paintedEffects.pending || this.finishes.pending;
    this.moving = othersMove || sceneMoves;
    const pixel = this.screenPixel();
    this.stillFor = othersMove || pixel === undefined ? 0 : sceneMoves ? scene.stepTime(pixel, this.environment.wind === calmEnvironment.wind) : Infinity;
    return shown;
  }

  /** World px a pixel of the drawing surface, once the world is placed on it. */
  private screenPixel(): number | undefined {
    const scale = this.world.scale.x * (this.app?.renderer.resolution ?? 1);
    return scale > 0 ? 1 / scale : undefined;
  }

  private updateEnvironment(shown: readonly Stroke[]): void {
    const doc = this.sources.document;
    const strokes = environmentStrokes(shown);
    const key = environmentKey(strokes, doc.width, doc.height);
    if (key === this.environmentKey) return;
    this.environmentKey = key;
    this.environment = buildEnvironment(strokes, doc.width, doc.height);
    this.views.setEnvironment(this.environment);
    for (const scene of this.allScenes()) scene.environment(this.environment);
  }

  /** The legacy finish and surface of a scene part. */
  sceneSurface(id: string): Surface {
    const doc = this.sources.document;
    return resolveSurface(doc.scenery.get(id), doc.surfaces.get(id));
  }

  private syncFinishes(shown: readonly Stroke[], frame: StageFrame, time: number): void {
    const doc = this.sources.document;
    const gesture = frame.gesture;
    const shows: FinishShow[] = [];
    for (const stroke of shown) {
      const view = this.views.views.get(stroke.id);
      if (!view) continue;
      const dabs = gesture?.strokes.get(stroke.id)?.points;
      const node = view.finishTarget ?? view.container;
      // A plain stroke with no filter to keep or drop has nothing to show.
      if (!stroke.finish && !stroke.surface && !dabs && !this.finishes.finishFilters.has(node)) continue;
      shows.push({
        node,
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
        legacy: doc.scenery.get(target.id),
        surface: doc.surfaces.get(target.id),
        ...(dabs ? { dabs } : {}),
      });
    }
    this.finishes.sync(shows, gesture ? frame.tool : undefined, time);
  }

  /** The screen effects of effect strokes, then the mood's grade last on the graph. */
  private syncMood(shown: readonly Stroke[], time: number): void {
    const doc = this.sources.document;
    const mood = doc.mood;
    if (mood !== this.shownMood) {
      applyMood(this.grade, mood);
      this.shownMood = mood;
    }
    const filters: Filter[] = this.paintedEffects.sync(
      shown.filter((s) => !isErased(s)),
      doc.width,
      doc.height,
      time,
    );
    if (mood !== undefined) filters.push(this.grade);
    const active = this.activeScene();
    this.pageSky?.sync(active.background, active.geometry, filters.length > 0);
    const root = this.content ?? this.app?.stage;
    if (!root) return;
    const current = Array.isArray(root.filters) ? root.filters : root.filters ? [root.filters] : [];
    if (current.length !== filters.length || current.some((f, i) => f !== filters[i])) {
      root.filters = filters.length > 0 ? filters : [];
    }
  }

  private drawTip(frame: StageFrame): boolean {
    const { document: doc, navigation, registry } = this.sources;
    const gesture = frame.gesture;
    const paused = navigation.paused && !doc.active && !gesture;
    const finishing = frame.tool === 'erase' ? undefined : frame.tool;
    return this.brushTip.draw({
      hidden: frame.tipHidden || frame.tool === 'erase' || navigation.moving || paused,
      ...(gesture && finishing !== undefined ? { gesture: { x: gesture.last.x, y: gesture.last.y, finish: finishing } } : {}),
      active: doc.active,
      lastCommitted: doc.strokes[doc.strokes.length - 1],
      colourOf: (material) => registry[material].colour,
      now: frame.now,
    });
  }

  /** Runs `draw` with everything the window shows in the graph, for pictures taken from it. */
  withWholePicture<T>(draw: () => T): T {
    return this.pageSky ? this.pageSky.withSkyInGraph(draw) : draw();
  }

  destroy(): void {
    if (this.destroyed) return;
    this.destroyed = true;
    this.pageSky?.destroy();
    this.finishes.destroy();
    this.grade.destroy();
    this.moonlight.destroy();
    this.paintedEffects.destroy();
    this.views.destroy();
    for (const scene of this.allScenes()) scene.destroy();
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
    gl?.getExtension('WEBGL_lose_context')?.loseContext();
  }
}
