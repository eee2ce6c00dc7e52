// A painting canvas whose renders are counted, for the checks that an
// unchanging world stops drawing and that views out of sight skip their frames.
import { Ticker } from 'pixi.js';
import { composeCreations } from '../../frontend/app/composeCreations';
import { PaintingCanvas } from '../../frontend/canvas/PaintingCanvas';
import type { FinishId } from '../../frontend/model/finishIds';
import type { MaterialId } from '../../frontend/model/materialIds';
import { readScene } from '../../frontend/model/readScene';
import type { WorldId } from '../../frontend/model/worldIds';
import { SceneView } from '../../frontend/scenery/SceneView';
import { BuiltInScenes } from '../../frontend/scenery/worlds/BuiltInScenes';

// Flat skies unless a check hands in a scene: an empty world must rest.
const creations = { ...composeCreations(() => undefined), scenes: {} };

/** Starts a canvas in `host` and counts the renders its renderer makes. */
async function startCanvas(host: HTMLElement) {
  const canvas = new PaintingCanvas(host, creations, () => undefined);
  await canvas.init();
  const renderer = canvas.app!.renderer;
  const render = renderer.render.bind(renderer);
  const counter: { renders: number; seen?: () => void } = { renders: 0 };
  renderer.render = ((...args: Parameters<typeof render>) => {
    counter.renders += 1;
    counter.seen?.();
    return render(...args);
  }) as typeof renderer.render;
  // the page clock of the last frame stepped
  const clock = { now: 0 };
  const step = canvas.frame.bind(canvas);
  canvas.frame = (now = performance.now()) => {
    clock.now = now;
    step(now);
  };
  return { canvas, counter, clock };
}

const nextFrame = () => new Promise<number>((resolve) => requestAnimationFrame(resolve));

/** Paints a stroke of `material` straight into the document, as the bench does, at page time `t0`. */
function paint(canvas: PaintingCanvas, material: MaterialId, from: { x: number; y: number }, t0: number): number {
  const engine = canvas.engine;
  const stroke = engine.begin({ material, x: from.x, y: from.y, pressure: 0.5, startedAt: t0, seed: 5 });
  for (let p = 1; p < 24; p += 1) engine.append(from.x + p * 6.5, from.y + Math.sin(p / 4) * 8, 0.5, t0 + p * 16);
  engine.end();
  return stroke!.id;
}

/** The picture on a canvas right after it renders, as RGBA bytes. */
function pixelsOf(canvas: PaintingCanvas): Uint8ClampedArray {
  canvas.app!.render();
  const surface = canvas.app!.canvas;
  const copy = document.createElement('canvas');
  copy.width = surface.width;
  copy.height = surface.height;
  const context = copy.getContext('2d')!;
  context.drawImage(surface, 0, 0);
  return context.getImageData(0, 0, copy.width, copy.height).data;
}

/** Pixels where a channel differs by more than `noise` of 255. */
function differing(a: Uint8ClampedArray, b: Uint8ClampedArray, noise = 6): number {
  let count = 0;
  for (let i = 0; i < a.length; i += 4) {
    if (Math.abs(a[i]! - b[i]!) > noise || Math.abs(a[i + 1]! - b[i + 1]!) > noise || Math.abs(a[i + 2]! - b[i + 2]!) > noise) count += 1;
  }
  return a.length === b.length ? count : Infinity;
}

/** A scene item that moved this far between two renders, screen px, went back to the start of its path. */
const wrapPx = 20;

let main: Awaited<ReturnType<typeof startCanvas>>;
let watching: { frames: number; renders: number; on: boolean } | undefined;

const page = {
  /** Renders so far, whether the canvas's and the renderer's housekeeping tickers run, and whether it rests. */
  state: () => ({
    renders: main.counter.renders,
    ticking: main.canvas.app!.ticker.started,
    housekeeping: Ticker.system.started,
    resting: main.canvas.resting,
  }),
  world(world: WorldId): void {
    main.canvas.newPainting(world, true);
  },
  /** A scene of the world's own with one group that sways, or that only brightens near strokes. */
  groupScene(sways: boolean): void {
    const poly = {
      k: 'poly',
      pts: [
        [0, 0],
        [40, 0],
        [0, 40],
      ],
      c: '#446688',
    };
    const motion = sways ? { life: { sway: { amp: 0.3, rate: 2 } } } : { wake: { kinds: ['water'], reach: 30, base: 0.3, gain: 2 } };
    const scene = readScene({
      seed: 5,
      sky: { base: '#dde8ee' },
      items: [{ t: 'group', x: 0.2, y: 0.3, items: [poly], ...motion }],
    });
    if (!scene) throw new Error('the scene was refused');
    main.canvas.engine.scene = scene;
    main.canvas.afterHistory();
    if (main.canvas.stage.activeScene().live.length !== 1) throw new Error('the scene has no live group');
  },
  /**
   * The built-in island with nothing painted, left alone over `frames`
   * animation frames. Answers the renders and the seconds they were counted
   * over; how long the canvas lets the scenery go undrawn (`stillFor`, s) and
   * the most any item moves in that time at the speeds seen between renders
   * (screen px); and how far the items drawn at the last render lie from where
   * the island puts them at that frame's time (screen px).
   */
  async islandIdle(frames: number) {
    const canvas = main.canvas;
    canvas.engine.scene = new BuiltInScenes().scene('island');
    canvas.afterHistory();
    await nextFrame();
    await nextFrame();
    const scene = canvas.stage.activeScene();
    const places = () => scene.live.map((r) => [r.node.x, r.node.y] as const);
    const pixels = canvas.stage.world.scale.x * canvas.app!.renderer.resolution;
    let last: (readonly [number, number])[] | undefined;
    let drawnAt = 0;
    let fastest = 0;
    main.counter.seen = () => {
      const now = places();
      const gap = (main.clock.now - drawnAt) / 1000;
      // px a second each item moved since the last render; a jump back to the start of its path is no motion
      if (last && gap > 0) {
        now.forEach(([x, y], i) => {
          const moved = Math.hypot(x - last![i]![0], y - last![i]![1]) * pixels;
          if (moved < wrapPx) fastest = Math.max(fastest, moved / gap);
        });
      }
      last = now;
      drawnAt = main.clock.now;
    };
    const start = performance.now();
    const renders = await page.rendersOver(frames);
    const seconds = (performance.now() - start) / 1000;
    main.counter.seen = undefined;
    const stillFor = canvas.stage.stillFor;
    const doc = canvas.engine;
    const reference = new SceneView(new BuiltInScenes().scene('island'));
    reference.layout(canvas.stage.width, canvas.stage.height, doc.width, doc.height);
    reference.environment(canvas.stage.environment);
    reference.update(canvas.navigation.time(drawnAt), false, []);
    let off = Infinity;
    if (last) {
      off = 0;
      reference.live.forEach((r, i) => (off = Math.max(off, Math.hypot(r.node.x - last![i]![0], r.node.y - last![i]![1]) * pixels)));
    }
    reference.destroy();
    return { renders, seconds, stillFor, step: fastest * stillFor, off, items: scene.live.length };
  },
  /** Counts the animation frames and renders from the next press on the canvas to its release, for `watched`. */
  watch(): void {
    const counts = { frames: 0, renders: 0, on: false };
    const surface = main.canvas.surface!;
    let from = 0;
    const count = () => {
      if (!counts.on) return;
      counts.frames += 1;
      requestAnimationFrame(count);
    };
    surface.addEventListener(
      'pointerdown',
      () => {
        counts.on = true;
        from = main.counter.renders;
        requestAnimationFrame(count);
      },
      { once: true },
    );
    surface.addEventListener(
      'pointerup',
      () => {
        counts.on = false;
        counts.renders = main.counter.renders - from;
      },
      { once: true },
    );
    watching = counts;
  },
  watched(): { frames: number; renders: number } {
    return { frames: watching!.frames, renders: watching!.renders };
  },
  /** The last committed stroke's points, and where the page positions given in client px fall in the world. */
  lastStroke(client: readonly (readonly [number, number])[]) {
    const strokes = main.canvas.engine.strokes;
    const points = strokes[strokes.length - 1]?.points.map((p) => [p.x, p.y] as const) ?? [];
    return { points, moves: client.map(([x, y]) => main.canvas.input.position({ clientX: x, clientY: y })) };
  },
  brush(material: MaterialId): void {
    main.canvas.setMaterial(material);
  },
  /** Paints a stroke of `material` into the document; answers its id. */
  strokeOf(material: MaterialId, y = 200): number {
    const id = paint(main.canvas, material, { x: 200, y }, performance.now());
    main.canvas.report();
    return id;
  },
  /** Gives the stroke a whole finish, as the palette's finish over a creation does. */
  finishStroke(id: number, finish: FinishId): boolean {
    const done = main.canvas.engine.finish(finish, [id], []);
    main.canvas.report();
    return done;
  },
  undo(): void {
    main.canvas.undo();
  },
  /** Renders made over the next `count` animation frames. */
  async rendersOver(count: number): Promise<number> {
    const before = main.counter.renders;
    for (let i = 0; i < count; i += 1) await nextFrame();
    return main.counter.renders - before;
  },
  /**
   * A scene part of many shapes, drawn from a texture, given a whole finish and
   * then the finish undone: answers whether it was textured before, drawn as
   * shapes while finished and textured again after, and the pixels it changed.
   */
  async scenePartFinish() {
    const canvas = main.canvas;
    canvas.newPainting('blank', true);
    const puff = (x: number) => ({ k: 'ell', x, y: 0, rx: 6, ry: 6, c: '#ffffff', a: 0.7 });
    const scene = readScene({
      seed: 5,
      sky: { base: '#335577' },
      items: [{ t: 'group', id: 'puffs', x: 0.5, y: 0.5, items: [0, 4, 8, 12, 16, 20].map(puff) }],
    });
    if (!scene) throw new Error('the scene was refused');
    canvas.engine.scene = scene;
    // opened from a file, the scene is where undo starts from
    if (!canvas.openPainting(await canvas.exportPainting())) throw new Error('the world did not open');
    const node = canvas.stage.activeScene().objects.find((o) => o.id === 'puffs')!.node;
    canvas.frame();
    const plain = pixelsOf(canvas);
    const texturedBefore = node.isCachedAsTexture;
    const finished = canvas.engine.finish('colour-ff2200', [], ['puffs']);
    canvas.report();
    canvas.frame();
    const shown = pixelsOf(canvas);
    const drawnAsShapes = !node.isCachedAsTexture;
    canvas.undo();
    canvas.frame();
    const undone = pixelsOf(canvas);
    return {
      finished,
      texturedBefore,
      drawnAsShapes,
      texturedAfter: node.isCachedAsTexture,
      changed: differing(plain, shown),
      left: differing(plain, undone),
    };
  },
  /**
   * A lake painted near the corner, on a canvas driven frame by frame: zoomed in
   * so the lake is out of sight, then back. Answers the view's updates while away,
   * whether it was hidden, and how its picture differs from a canvas that saw every frame.
   */
  async awayAndBack() {
    const spare = document.getElementById('spare')!;
    main.canvas.destroy();
    document.getElementById('host')!.replaceChildren();
    const away = await startCanvas(document.getElementById('host')!);
    main = away;
    const every = await startCanvas(spare);
    const t0 = performance.now();
    const step = 1000 / 60;
    for (const { canvas } of [away, every]) {
      canvas.app!.ticker.stop();
      canvas.newPainting('blank', true);
    }
    away.canvas.frame(t0);
    const blank = pixelsOf(away.canvas);
    for (const { canvas } of [away, every]) paint(canvas, 'lake', { x: 20, y: 40 }, t0);
    away.canvas.frame(t0);
    const id = away.canvas.engine.strokes[0]!.id;
    const view = away.canvas.stage.views.views.get(id)!;
    let updates = 0;
    const update = view.update.bind(view);
    view.update = (...args) => {
      updates += 1;
      update(...args);
    };
    for (let i = 0; i < 4; i += 1) away.canvas.zoomIn();
    let hiddenWhileAway = true;
    const end = t0 + 7000;
    for (let now = t0 + step; now < end; now += step) {
      away.canvas.frame(now);
      hiddenWhileAway &&= !view.container.visible;
    }
    const updatesWhileAway = updates;
    away.canvas.resetZoom();
    away.canvas.frame(end);
    const back = pixelsOf(away.canvas);
    for (let now = t0; now < end; now += step) every.canvas.frame(now);
    every.canvas.frame(end);
    const seen = pixelsOf(every.canvas);
    return {
      updatesWhileAway,
      updatesBack: updates - updatesWhileAway,
      hiddenWhileAway,
      shownBack: view.container.visible,
      differing: differing(back, seen),
      lakePixels: differing(back, blank),
    };
  },
  /**
   * A settled stroke of `material` on a canvas driven frame by frame, beside
   * one whose view is made to take every update: answers the first one's
   * updates once settled, how its picture moved over its last half second,
   * and how it differs from the one updated every frame.
   */
  async selfMoving(material: MaterialId) {
    main.canvas.destroy();
    document.getElementById('host')!.replaceChildren();
    document.getElementById('spare')!.replaceChildren();
    const alone = await startCanvas(document.getElementById('host')!);
    main = alone;
    const every = await startCanvas(document.getElementById('spare')!);
    const t0 = performance.now();
    const step = 1000 / 60;
    for (const { canvas } of [alone, every]) {
      canvas.app!.ticker.stop();
      canvas.newPainting('blank', true);
      canvas.frame(t0);
    }
    const blank = pixelsOf(alone.canvas);
    for (const { canvas } of [alone, every]) {
      paint(canvas, material, { x: 300, y: 300 }, t0);
      canvas.frame(t0);
    }
    const view = alone.canvas.stage.views.views.get(alone.canvas.engine.strokes[0]!.id)!;
    let updates = 0;
    const update = view.update.bind(view);
    view.update = (...args) => {
      updates += 1;
      update(...args);
    };
    const updated = every.canvas.stage.views.views.get(every.canvas.engine.strokes[0]!.id)!;
    updated.animates = () => false;
    const settled = t0 + 5000;
    const end = t0 + 7000;
    let updatesSettled = 0;
    let before: Uint8ClampedArray | undefined;
    for (let now = t0 + step; now < end; now += step) {
      if (now >= settled && updatesSettled === 0) updatesSettled = -updates;
      for (const { canvas } of [alone, every]) canvas.frame(now);
      if (!before && now >= end - 500) before = pixelsOf(alone.canvas);
    }
    updatesSettled += updates;
    for (const { canvas } of [alone, every]) canvas.frame(end);
    const last = pixelsOf(alone.canvas);
    return {
      updatesSettled,
      moving: alone.canvas.stage.views.moving,
      moved: differing(before!, last),
      differing: differing(last, pixelsOf(every.canvas)),
      shown: differing(last, blank),
    };
  },
};

startCanvas(document.getElementById('host')!)
  .then((started) => {
    main = started;
    (window as unknown as { rest: typeof page }).rest = page;
  })
  .catch((error: unknown) => {
    (window as unknown as { restError: string }).restError = String(error);
  });
