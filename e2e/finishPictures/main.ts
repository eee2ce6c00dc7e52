// Paints finishes onto small shapes and reads their pixels back from render
// textures; draws every named finish on one creation for a contact sheet; and
// counts the live GL textures while a finished node zooms in and out.
import { Application, Container, Graphics, RenderTexture, Text, TexturePool } from 'pixi.js';
import { composeCreations } from '../../frontend/app/composeCreations';
import { FinishSync } from '../../frontend/canvas/FinishSync';
import { finishLook } from '../../frontend/finishes/finishLook';
import { createPaintedSurfaceFilter } from '../../frontend/finishes/PaintedSurfaceFilter';
import { animates, resolveRecipe } from '../../frontend/finishes/resolveRecipe';
import { materialFinishes, textureFinishes, type FinishId } from '../../frontend/model/finishIds';
import type { Stroke, StrokePoint } from '../../frontend/model/Stroke';
import type { PaintPoint, Surface } from '../../frontend/model/Surface';

const app = new Application();
let liveTextures = 0;

async function start(): Promise<void> {
  await app.init({ width: 1200, height: 1320, preference: 'webgl', antialias: true, resolution: 1, background: 0xffffff, autoStart: false });
  document.body.appendChild(app.canvas);
  const gl = (app.renderer as unknown as { gl: WebGL2RenderingContext }).gl;
  const create = gl.createTexture.bind(gl);
  const remove = gl.deleteTexture.bind(gl);
  gl.createTexture = () => {
    liveTextures += 1;
    return create();
  };
  gl.deleteTexture = (texture) => {
    if (texture) liveTextures -= 1;
    remove(texture);
  };
}

/** A shape with a light top band and a darker body, so ramps and shading show. */
function shape(width: number, height: number): Graphics {
  return new Graphics()
    .rect(0, 0, width, height)
    .fill(0xc06040)
    .rect(0, 0, width, height / 3)
    .fill(0xf0b090);
}

/** Dabs in a row across the box from x0 to x1 (fractions), tall enough to cover it. */
function row(x0: number, x1: number, r = 0.04): PaintPoint[] {
  const dabs: PaintPoint[] = [];
  const n = Math.max(2, Math.ceil((x1 - x0) / (r / 2)));
  for (let i = 0; i <= n; i += 1) dabs.push({ x: x0 + ((x1 - x0) * i) / n, y: 0.5, rx: r, ry: 0.9 });
  return dabs;
}

interface Sample {
  width: number;
  height: number;
  /** RGBA rows, as read back */
  pixels: number[];
}

/** Renders a shape of width by height px with `surface` into a render texture and reads it back. */
function paintSample(width: number, height: number, surface: Surface | undefined, frames = 1, time = 3): Sample {
  const holder = new Container();
  const node = shape(width, height);
  holder.addChild(node);
  const filter = surface ? createPaintedSurfaceFilter(node) : undefined;
  if (surface) filter?.setSurface(surface);
  const target = RenderTexture.create({ width, height, resolution: 1 });
  for (let f = 0; f < frames; f += 1) {
    filter?.setTime(time);
    filter?.setDensity(1);
    app.renderer.render({ container: holder, target, clear: true });
  }
  const read = app.renderer.extract.pixels(target);
  const sample = { width: read.width, height: read.height, pixels: Array.from(read.pixels) };
  filter?.destroy();
  holder.destroy({ children: true });
  target.destroy(true);
  return sample;
}

const samples: Record<string, () => Sample> = {
  plain: () => paintSample(120, 40, undefined),
  eraseWhole: () => paintSample(120, 40, { erasure: { base: 'erase' } }),
  eraseLeft: () => paintSample(120, 40, { erasure: { paint: [{ finish: 'erase', points: row(0, 0.4) }] } }),
  goldLeft: () => paintSample(120, 40, { material: { paint: [{ finish: 'gold', points: row(0, 0.4) }] } }),
  silverLeft: () => paintSample(120, 40, { material: { paint: [{ finish: 'silver', points: row(0, 0.4) }] } }),
  goldThenSilverLeft: () =>
    paintSample(120, 40, {
      material: {
        paint: [
          { finish: 'gold', points: row(0, 0.4) },
          { finish: 'silver', points: row(0, 0.4) },
        ],
      },
    }),
  greenLeft: () => paintSample(120, 40, { colour: { paint: [{ finish: 'colour-00ff00', points: row(0, 0.4) }] } }),
  redThenGreenLeft: () =>
    paintSample(120, 40, {
      colour: {
        paint: [
          { finish: 'colour-ff0000', points: row(0, 0.4) },
          { finish: 'colour-00ff00', points: row(0, 0.4) },
        ],
      },
    }),
  longPlain: () => paintSample(1200, 30, undefined),
  longGold: () => paintSample(1200, 30, { material: { paint: [{ finish: 'gold', points: row(0, 1, 0.01) }] } }, 4),
};

function strokeOf(points: StrokePoint[]): Stroke {
  return { id: 1, material: 'pond', author: 'local', serial: 1, recipe: 1, seed: 11, startedAt: 1000, points };
}

function pondStroke(): Stroke {
  const points: StrokePoint[] = [];
  let distance = 0;
  for (let i = 0; i < 42; i += 1) {
    const a = Math.PI + (i / 41) * 6.1;
    const x = 320 + Math.cos(a) * 120;
    const y = 160 + Math.sin(a) * 80;
    const last = points[i - 1];
    if (last) distance += Math.hypot(x - last.x, y - last.y);
    points.push({ x, y, time: i * 16, pressure: 0.5, speed: 0.5, distance });
  }
  return strokeOf(points);
}

const named: FinishId[] = [...textureFinishes, ...materialFinishes, 'erase'];

/** Every named finish on the same pond, ten to a row, each labelled. */
function contactSheet(): number {
  app.stage.removeChildren().forEach((c) => c.destroy({ children: true }));
  const creations = composeCreations(() => undefined);
  const tileW = 120;
  const tileH = 132;
  named.forEach((finish, i) => {
    const stroke = pondStroke();
    const view = creations.registry.pond.view(stroke);
    for (let r = 0; r <= 6000; r += 500) view.update(stroke.startedAt + r, r / 1000, true);
    const tile = new Container();
    const scale = 0.38;
    view.container.scale.set(scale);
    view.container.position.set(-200 * scale + 4, -80 * scale + 4);
    tile.addChild(view.container);
    const node = view.finishTarget ?? view.container;
    const filter = createPaintedSurfaceFilter(node, stroke);
    const layer = finish === 'erase' ? 'erasure' : (textureFinishes as readonly string[]).includes(finish) ? 'texture' : 'material';
    filter.setSurface({ [layer]: { base: finish } });
    filter.setTime(3);
    filter.setDensity(scale);
    const label = new Text({ text: finish, style: { fontSize: 12, fill: 0x202020, fontFamily: 'sans-serif' } });
    label.position.set(6, tileH - 22);
    tile.addChild(label);
    tile.position.set((i % 10) * tileW, Math.floor(i / 10) * tileH);
    app.stage.addChild(tile);
  });
  app.render();
  return named.length;
}

/** Which of the named finishes say they change with time, and which drew differently at two times. */
function finishTimes(): { finish: FinishId; animates: boolean; changed: number }[] {
  return named.map((finish) => {
    const layer = finish === 'erase' ? 'erasure' : (textureFinishes as readonly string[]).includes(finish) ? 'texture' : 'material';
    const surface: Surface = { [layer]: { base: finish } };
    const early = paintSample(160, 60, surface, 1, 1);
    const late = paintSample(160, 60, surface, 1, 8.7);
    let changed = 0;
    for (let i = 0; i < early.pixels.length; i += 1) if (early.pixels[i] !== late.pixels[i]) changed += 1;
    return { finish, animates: animates(resolveRecipe(finishLook(finish).look)), changed };
  });
}

/** Live GL textures after the pool lets go of its idle ones. */
function countTextures(): number {
  TexturePool.clear(true);
  return liveTextures;
}

/** Zooms a finished node in and out `times` times through the canvas's finish sync; answers the texture counts. */
function zoomCounts(times: number): { before: number; after: number; masks: number } {
  app.stage.removeChildren().forEach((c) => c.destroy({ children: true }));
  const world = new Container();
  app.stage.addChild(world);
  const node = shape(200, 80);
  world.addChild(node);
  const sync = new FinishSync();
  const surface: Surface = {
    material: { paint: [{ finish: 'gold', points: row(0, 0.5) }] },
    colour: { paint: [{ finish: 'colour-3060ff-metallic', points: row(0.3, 0.8) }] },
    erasure: { paint: [{ finish: 'erase', points: row(0.85, 1) }] },
  };
  const frame = () => {
    sync.sync([{ node, legacy: undefined, surface }], undefined, 3);
    app.render();
  };
  frame();
  frame();
  const before = countTextures();
  for (let i = 0; i < times; i += 1) {
    world.scale.set(6);
    frame();
    frame();
    world.scale.set(1);
    frame();
    frame();
  }
  const after = countTextures();
  sync.destroy();
  return { before, after, masks: sync.finishFilters.size };
}

/** An erase of some 200,000 stamps through the canvas's finish sync: answers what each frame left showing. */
function budgetedErase(): { frames: number; pendingFirst: boolean; alphas: number[] } {
  app.stage.removeChildren().forEach((c) => c.destroy({ children: true }));
  const node = shape(200, 80);
  app.stage.addChild(node);
  const sync = new FinishSync();
  const zigzag: PaintPoint[] = Array.from({ length: 400 }, (_, i) => ({ x: i % 2 ? 1.02 : -0.02, y: i / 399, rx: 0.002, ry: 0.05 }));
  const surface: Surface = { erasure: { paint: [{ finish: 'erase', points: zigzag }] } };
  const target = RenderTexture.create({ width: 200, height: 80, resolution: 1 });
  const alphas: number[] = [];
  let pendingFirst = false;
  let frames = 0;
  do {
    sync.sync([{ node, legacy: undefined, surface }], undefined, 3);
    app.renderer.render({ container: app.stage, target, clear: true });
    if (frames === 0) pendingFirst = sync.pending;
    const { pixels } = app.renderer.extract.pixels(target);
    let sum = 0;
    for (let i = 3; i < pixels.length; i += 4) sum += pixels[i]!;
    alphas.push(sum / (pixels.length / 4));
    frames += 1;
  } while (sync.pending && frames < 500);
  sync.destroy();
  target.destroy(true);
  return { frames, pendingFirst, alphas };
}

const page = window as unknown as {
  finishSample?: (name: string) => Sample;
  finishSheet?: typeof contactSheet;
  finishZoom?: typeof zoomCounts;
  finishBudget?: typeof budgetedErase;
  finishTimes?: typeof finishTimes;
  finishError?: string;
};
start()
  .then(() => {
    page.finishSample = (name) => samples[name]!();
    page.finishSheet = contactSheet;
    page.finishZoom = zoomCounts;
    page.finishBudget = budgetedErase;
    page.finishTimes = finishTimes;
  })
  .catch((error: unknown) => {
    page.finishError = String(error);
  });
