import { Container, Sprite, Texture } from 'pixi.js';
import type { Environment } from '../creations/contract/CreationView';
import { seededRandom } from '../model/seededRandom';
import type { Stroke } from '../model/Stroke';
import { animateLive, LiveReaches, liveSpeed, type WakeSource } from './animateLive';
import { buildSceneItem, type SceneBuild } from './buildSceneItem';
import { sceneDrawBudget } from './sceneDrawBudget';
import { BuiltInIsland } from './BuiltInIsland';
import { fitScene } from './fitScene';
import type { LiveRecord } from './LiveRecord';
import { paintSky } from './paintSky';
import type { Scene } from '../model/Scene';
import type { SceneBehaviour } from './SceneBehaviour';
import { SceneGeometry } from './SceneGeometry';
import type { SceneTarget } from './SceneTarget';
import { SceneTextures } from './SceneTextures';
import { wakeKinds } from './wakeKinds';
import { BuiltInScenes } from './worlds/BuiltInScenes';

/** Only the most recent strokes wake scene items. */
const wakeStrokes = 24;
/** Each wake source keeps about this many samples. */
const wakeSamples = 10;
/** An opacity step that shows: a few levels of an 8-bit display on the brightest shape. */
const alphaStep = 1 / 64;

interface Trace {
  readonly points: number;
  readonly source: WakeSource;
}

/** Draws one scene in three layers and keeps it alive. */
export class SceneView {
  /** The sky, then each behaviour's back part; behind the world layer, unscaled. */
  readonly backdrop = new Container();
  /** The scene's items, behind the creations. */
  readonly scenery = new Container();
  /** Behaviours' front parts and the front items, in front of the creations. */
  readonly foreground = new Container();
  background: Sprite | undefined;
  /** the scene, or what makes it when it is first needed */
  private source: Scene | undefined | (() => Scene | undefined);
  objects: SceneTarget[] = [];
  live: LiveRecord[] = [];
  width = 0;
  height = 0;
  unit = 1;
  traces = new Map<number, Trace>();
  answered = 0;
  behaviours: SceneBehaviour[] = [];
  env: Environment | undefined;
  originalCurves = false;
  /** the live items' greatest rates since the last layout, for still air and for wind */
  private speeds: { px: number; alpha: number }[] = [];
  private readonly reaches = new LiveReaches();
  /** what the scene drew, as the hit tests read it */
  readonly geometry = new SceneGeometry();
  /** the items whose picture stays as built, shown from textures */
  readonly textures = new SceneTextures([this.scenery, this.foreground]);

  /**
   * `scene` may be a function that makes the scene the first time it is needed;
   * `island` tells the built-in island, which is refitted to the world.
   */
  constructor(
    scene?: Scene | (() => Scene | undefined),
    private readonly island: BuiltInIsland = new BuiltInIsland(new BuiltInScenes()),
  ) {
    this.source = scene;
  }

  get def(): Scene | undefined {
    if (typeof this.source === 'function') this.source = this.source();
    return this.source;
  }

  /** Takes effect at the next layout. */
  setScene(scene: Scene | undefined): void {
    this.source = scene;
  }

  private clear(): void {
    for (const behaviour of this.behaviours) behaviour.destroy?.();
    for (const layer of [this.backdrop, this.scenery, this.foreground]) {
      for (const child of layer.removeChildren()) child.destroy({ children: true });
    }
    this.objects = [];
    this.live = [];
    this.behaviours = [];
    this.traces = new Map();
    this.background = undefined;
    this.answered = 0;
    this.speeds = [];
    this.textures.reset([]);
  }

  /** Rebuilds everything for the screen and world size in px. */
  layout(screenWidth: number, screenHeight: number, worldWidth: number, worldHeight: number): void {
    this.clear();
    const scene = this.def;
    if (!scene) return;
    const fitted = fitScene(scene, worldWidth, worldHeight, this.island);
    this.width = worldWidth;
    this.height = worldHeight;
    this.unit = fitted.unit;
    this.originalCurves = fitted.originalCurves;

    const sky = document.createElement('canvas');
    sky.width = Math.max(2, Math.ceil(screenWidth / 2));
    sky.height = Math.max(2, Math.ceil(screenHeight / 2));
    const context = sky.getContext('2d');
    if (context) paintSky(context, fitted.scene.sky, sky.width, sky.height);
    const background = new Sprite(Texture.from(sky));
    background.width = screenWidth;
    background.height = screenHeight;
    this.geometry.recordPicture(background, sky);
    this.backdrop.addChild(background);
    this.background = background;

    const build: SceneBuild = {
      metrics: { width: worldWidth, height: worldHeight, unit: fitted.unit },
      geometry: this.geometry,
      originalCurves: fitted.originalCurves,
      random: seededRandom(fitted.scene.seed),
      ridges: new Map(),
      backdrop: this.backdrop,
      foreground: this.foreground,
      objects: this.objects,
      live: this.live,
      behaviours: this.behaviours,
      drawnOnce: [],
      drawBudget: { left: sceneDrawBudget },
    };
    for (const item of fitted.scene.items) buildSceneItem(item, this.scenery, build);
    for (const item of fitted.scene.front ?? []) buildSceneItem(item, this.foreground, build);
    this.textures.reset(build.drawnOnce);
  }

  environment(env: Environment): void {
    this.env = env;
  }

  private wakeSources(strokes: readonly Stroke[]): WakeSource[] {
    const listed = new Set(strokes.map((s) => s.id));
    for (const id of this.traces.keys()) if (!listed.has(id)) this.traces.delete(id);
    return strokes.slice(-wakeStrokes).map((stroke) => {
      const cached = this.traces.get(stroke.id);
      if (cached && cached.points === stroke.points.length) return cached.source;
      const step = Math.max(1, Math.floor(stroke.points.length / wakeSamples));
      const samples = stroke.points.filter((_, i) => i % step === 0).map((p) => ({ x: p.x, y: p.y }));
      const source = { kinds: wakeKinds(stroke.material), samples };
      this.traces.set(stroke.id, { points: stroke.points.length, source });
      return source;
    });
  }

  /** Once a frame while the world runs; `strokes` are the unerased ones, oldest first. */
  update(worldTime: number, reducedMotion: boolean, strokes: readonly Stroke[]): void {
    if (!this.def) return;
    const sources = this.wakeSources(strokes);
    for (const behaviour of this.behaviours) behaviour.update(worldTime, reducedMotion, strokes, this.env);
    const frame = {
      t: reducedMotion ? 0 : worldTime,
      worldTime,
      reduced: reducedMotion,
      env: this.env,
      width: this.width,
      unit: this.unit,
      sources,
    };
    let answered = 0;
    for (const record of this.live) if (animateLive(record, frame)) answered += 1;
    this.answered = answered;
  }

  /**
   * Seconds the scenery may go undrawn while motion runs before an item moves
   * by `pixel` world px or fades by a visible step: 0 while behaviours (whose
   * motion it cannot tell) or the wind move it, Infinity when nothing moves.
   * `stillAir`: no wind blows anywhere.
   */
  stepTime(pixel: number, stillAir: boolean): number {
    if (this.behaviours.length > 0) return 0;
    const key = stillAir ? 0 : 1;
    let top = this.speeds[key];
    if (!top) {
      top = { px: 0, alpha: 0 };
      for (const record of this.live) {
        const speed = liveSpeed(record, this.unit, stillAir, this.reaches);
        top.px = Math.max(top.px, speed.px);
        top.alpha = Math.max(top.alpha, speed.alpha);
      }
      this.speeds[key] = top;
    }
    return Math.min(pixel / top.px, alphaStep / top.alpha);
  }

  /** The item targets, then every behaviour's. */
  targets(): SceneTarget[] {
    return [...this.objects, ...this.behaviours.flatMap((b) => b.targets?.() ?? [])];
  }

  /** The count of answering items; the canvas chimes when it rises. */
  answers(): number {
    return this.answered + this.behaviours.reduce((sum, b) => sum + (b.answers?.() ?? 0), 0);
  }

  destroy(): void {
    this.clear();
    for (const layer of [this.backdrop, this.scenery, this.foreground]) layer.destroy({ children: true });
    this.geometry.glows.destroy();
  }
}
