// Draws small pictures through the painted screen effects and the mood grade and
// reads their pixels back, for effectPictures.mjs to check; also draws the contact
// sheets of every mood and every screen effect over one world.
import { Application, ColorMatrixFilter, Container, RenderTexture, Sprite, Texture } from 'pixi.js';
import { composeCreations } from '../../frontend/app/composeCreations';
import { PaintingCanvas } from '../../frontend/canvas/PaintingCanvas';
import { PaintedEffectFilter } from '../../frontend/finishes/PaintedEffectFilter';
import { PaintedEffects } from '../../frontend/finishes/PaintedEffects';
import { screenEffects, type EffectName } from '../../frontend/model/effectNames';
import type { MaterialId } from '../../frontend/model/materialIds';
import { allMoods, type MoodId } from '../../frontend/model/moodIds';
import type { Stroke } from '../../frontend/model/Stroke';
import { skyPresets } from '../../frontend/scenery/skyPresets';

/** The target the filter cases render into, px. */
const targetWidth = 96;
const targetHeight = 64;

type Picture = 'flat' | 'line' | 'edge' | 'gradient';

export interface FilterCase {
  effect: EffectName;
  picture: Picture;
  /** the flat picture's grey or colour, 0-255 */
  colour?: [number, number, number];
  /** the line's column, world px */
  lineX?: number;
  direction?: [number, number];
  time?: number;
  /** world size px, scale and place on the target */
  world?: { width: number; height: number; scale: number; x: number; y: number };
  /** where the effect was painted: everywhere, or only the world's left half */
  coverage?: 'all' | 'left';
}

export interface Pixels {
  width: number;
  height: number;
  /** RGBA rows, 0-255 */
  before: number[];
  after: number[];
}

let app: Application;

function pictureCanvas(c: FilterCase, width: number, height: number): HTMLCanvasElement {
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  const g = canvas.getContext('2d')!;
  const [r, gr, b] = c.colour ?? [200, 150, 100];
  if (c.picture === 'flat') {
    g.fillStyle = `rgb(${r},${gr},${b})`;
    g.fillRect(0, 0, width, height);
  } else if (c.picture === 'line') {
    g.fillStyle = '#000';
    g.fillRect(0, 0, width, height);
    g.fillStyle = '#fff';
    g.fillRect(c.lineX ?? 30, 0, 1, height);
  } else if (c.picture === 'edge') {
    g.fillStyle = '#000';
    g.fillRect(0, 0, width, height);
    g.fillStyle = '#fff';
    g.fillRect(width / 2, 0, width / 2, height);
  } else {
    const image = g.createImageData(width, height);
    for (let y = 0; y < height; y += 1) {
      for (let x = 0; x < width; x += 1) {
        const o = (y * width + x) * 4;
        image.data.set([(x * 255) / (width - 1), (y * 255) / (height - 1), 128, 255], o);
      }
    }
    g.putImageData(image, 0, 0);
  }
  return canvas;
}

function coverageCanvas(which: 'all' | 'left', width: number, height: number): HTMLCanvasElement {
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  const g = canvas.getContext('2d')!;
  g.fillStyle = '#fff';
  g.fillRect(0, 0, which === 'left' ? width / 2 : width, height);
  return canvas;
}

function readBack(stage: Container): number[] {
  const target = RenderTexture.create({ width: targetWidth, height: targetHeight, resolution: 1 });
  app.renderer.render({ container: stage, target, clear: true, clearColor: [0, 0, 0, 1] });
  const { pixels } = app.renderer.extract.pixels(target);
  target.destroy(true);
  return Array.from(pixels);
}

/** The picture before and after one effect filter over it. */
function filterCase(c: FilterCase): Pixels {
  const place = c.world ?? { width: targetWidth, height: targetHeight, scale: 1, x: 0, y: 0 };
  const stage = new Container();
  const world = new Container();
  const picture = Texture.from(pictureCanvas(c, place.width, place.height));
  picture.source.scaleMode = 'nearest';
  world.addChild(new Sprite(picture));
  world.scale.set(place.scale);
  world.position.set(place.x, place.y);
  stage.addChild(world);
  const before = readBack(stage);
  const coverage = Texture.from(coverageCanvas(c.coverage ?? 'all', 64, 64));
  const filter = new PaintedEffectFilter(c.effect, coverage, world, place.width, place.height);
  const [dx, dy] = c.direction ?? [1, 0];
  filter.update(place.width, place.height, c.time ?? 3, dx, dy);
  stage.filters = [filter];
  const after = readBack(stage);
  stage.filters = [];
  filter.destroy();
  coverage.destroy(true);
  stage.destroy({ children: true });
  picture.destroy(true);
  return { width: targetWidth, height: targetHeight, before, after };
}

const pointsOf = (xs: readonly number[], y: number, pressure: number) => xs.map((x, i) => ({ x, y, time: i * 16, pressure, speed: 0, distance: Math.abs(x - xs[0]!) }));

/** A flat world of 192 by 128 px shown at half size, shaded by a real coverage of one stroke along y = 30. */
function syncCase(): Pixels {
  const stage = new Container();
  const world = new Container();
  const picture = Texture.from(pictureCanvas({ effect: 'shadow', picture: 'flat' }, 192, 128));
  world.addChild(new Sprite(picture));
  world.scale.set(0.5);
  stage.addChild(world);
  const before = readBack(stage);
  const effects = new PaintedEffects(world);
  const stroke: Stroke = {
    id: 1,
    material: 'fx-shadow',
    author: 'local',
    serial: 1,
    recipe: 1,
    seed: 1,
    startedAt: 0,
    points: pointsOf([20, 40, 60], 30, 0),
  };
  stage.filters = effects.sync([stroke], 192, 128, 3);
  const after = readBack(stage);
  stage.filters = [];
  effects.destroy();
  stage.destroy({ children: true });
  picture.destroy(true);
  return { width: targetWidth, height: targetHeight, before, after };
}

// ---- the painting canvas

const creations = composeCreations(() => undefined);
let canvas: PaintingCanvas | undefined;
/** The page clock the canvas is drawn at: every picture shows the world at the same moment. */
let drawnAt = 0;

async function openCanvas(): Promise<PaintingCanvas> {
  if (canvas) return canvas;
  const host = document.getElementById('host')!;
  const made = new PaintingCanvas(host, creations, () => undefined);
  await made.init();
  made.app!.ticker.stop();
  // a world of its own, so the pictures do not change when the built-in worlds do
  made.engine.scene = { seed: 4, sky: skyPresets.meadow, items: [{ t: 'behaviour', name: 'wildflowers' }] };
  made.stage.resize();
  const t0 = performance.now() - 20000;
  const paint = (material: MaterialId, xs: readonly number[], y: number, seed: number, colour?: string) => {
    made.engine.begin({ material, x: xs[0]!, y, pressure: 0.6, startedAt: t0, seed, ...(colour ? { colour, size: 3 } : {}) });
    xs.slice(1).forEach((x, i) => made.engine.append(x, y + Math.sin(i) * 6, 0.6, t0 + (i + 1) * 16));
    made.engine.end();
  };
  const w = made.engine.width;
  const h = made.engine.height;
  const across = (from: number, to: number) => Array.from({ length: 24 }, (_, i) => w * (from + ((to - from) * i) / 23));
  paint('river', across(0.05, 0.95), h * 0.8, 3);
  paint('pond', across(0.6, 0.85), h * 0.45, 5);
  paint('colour', across(0.1, 0.4), h * 0.3, 7, '#e0402a');
  paint('colour', across(0.15, 0.45), h * 0.45, 9, '#f2c418');
  paint('colour', across(0.2, 0.5), h * 0.6, 11, '#2f9e44');
  drawnAt = performance.now();
  canvas = made;
  return made;
}

function drawCanvas(c: PaintingCanvas): HTMLCanvasElement {
  c.frame(drawnAt);
  c.app!.render();
  const copy = document.createElement('canvas');
  copy.width = c.app!.canvas.width;
  copy.height = c.app!.canvas.height;
  copy.getContext('2d')!.drawImage(c.app!.canvas, 0, 0);
  return copy;
}

function canvasPixels(picture: HTMLCanvasElement): number[] {
  return Array.from(picture.getContext('2d')!.getImageData(0, 0, picture.width, picture.height).data);
}

function stageFilters(c: PaintingCanvas): string[] {
  const root = c.stage.content ?? c.app!.stage;
  const list = root.filters ? (Array.isArray(root.filters) ? root.filters : [root.filters]) : [];
  return list.map((f) => (f instanceof PaintedEffectFilter ? f.effect : f instanceof ColorMatrixFilter ? 'grade' : 'other'));
}

const effectStroke = (c: PaintingCanvas, effect: EffectName): void => {
  const w = c.engine.width;
  const h = c.engine.height;
  c.engine.begin({ material: `fx-${effect}`, x: w * 0.1, y: h * 0.5, pressure: 1, startedAt: drawnAt - 5000, seed: 1 });
  for (let i = 1; i <= 30; i += 1) c.engine.append(w * (0.1 + (0.8 * i) / 30), h * (0.5 + 0.25 * Math.sin(i / 5)), 1, drawnAt - 5000 + i * 16);
  c.engine.end();
};

/** The canvas under a mood: its pixels and the stage's filter list. */
async function moodOnStage(mood: MoodId): Promise<{ pixels: number[]; width: number; height: number; filters: string[] }> {
  const c = await openCanvas();
  c.setMood(mood);
  // after a mood changes the water bodies take one frame to settle back into their cached pictures
  drawCanvas(c);
  const picture = drawCanvas(c);
  return { pixels: canvasPixels(picture), width: picture.width, height: picture.height, filters: stageFilters(c) };
}

/** Paints one stroke of a screen effect under a mood; answers the stage's filters and the effect's time. */
async function effectOnStage(effect: EffectName, mood: MoodId): Promise<{ filters: string[]; time: number; pixels: number[] }> {
  const c = await openCanvas();
  c.setMood(mood);
  effectStroke(c, effect);
  const picture = drawCanvas(c);
  const root = c.stage.content ?? c.app!.stage;
  const list = (Array.isArray(root.filters) ? root.filters : []) as PaintedEffectFilter[];
  const found = list.find((f) => f instanceof PaintedEffectFilter);
  const time = (found?.resources.effectUniforms.uniforms as { uTime: number } | undefined)?.uTime ?? NaN;
  const filters = stageFilters(c);
  c.undo();
  c.setMood('natural');
  return { filters, time, pixels: canvasPixels(picture) };
}

/**
 * The canvas before and after one stroke of a screen effect painted down through the red,
 * yellow and green crowns; answers the strip along the stroke's middle where it covers only
 * crowns, and how many canvas px one world px takes.
 */
async function effectOverCrowns(effect: EffectName): Promise<{
  before: number[];
  after: number[];
  width: number;
  height: number;
  strip: { x0: number; x1: number; y0: number; y1: number };
  pxPerWorld: number;
}> {
  const c = await openCanvas();
  const before = drawCanvas(c);
  const w = c.engine.width;
  const h = c.engine.height;
  const x = w * 0.3;
  c.engine.begin({ material: `fx-${effect}`, x, y: h * 0.2, pressure: 0.2, startedAt: drawnAt - 5000, seed: 1 });
  for (let i = 1; i <= 30; i += 1) c.engine.append(x, h * (0.2 + (0.5 * i) / 30), 0.2, drawnAt - 5000 + i * 16);
  c.engine.end();
  const after = drawCanvas(c);
  c.undo();
  const t = c.stage.world.worldTransform;
  const resolution = c.app!.renderer.resolution;
  const toCanvas = (wx: number, wy: number) => [(t.a * wx + t.tx) * resolution, (t.d * wy + t.ty) * resolution] as const;
  const [x0, y0] = toCanvas(x - 6, h * 0.3);
  const [x1, y1] = toCanvas(x + 6, h * 0.6);
  return {
    before: canvasPixels(before),
    after: canvasPixels(after),
    width: after.width,
    height: after.height,
    strip: { x0: Math.round(x0), x1: Math.round(x1), y0: Math.round(y0), y1: Math.round(y1) },
    pxPerWorld: t.a * resolution,
  };
}

function labelled(sheet: CanvasRenderingContext2D, tile: HTMLCanvasElement, x: number, y: number, w: number, h: number, label: string): void {
  sheet.drawImage(tile, x, y, w, h);
  sheet.fillStyle = 'rgba(0,0,0,0.6)';
  sheet.fillRect(x, y + h - 16, w, 16);
  sheet.fillStyle = '#fff';
  sheet.font = '12px sans-serif';
  sheet.fillText(label, x + 4, y + h - 4);
}

function sheetOf(tiles: readonly [string, HTMLCanvasElement][], columns: number): string {
  const w = 320;
  const h = 180;
  const sheet = document.createElement('canvas');
  sheet.width = columns * w;
  sheet.height = Math.ceil(tiles.length / columns) * h;
  const g = sheet.getContext('2d')!;
  g.fillStyle = '#fff';
  g.fillRect(0, 0, sheet.width, sheet.height);
  tiles.forEach(([label, tile], i) => labelled(g, tile, (i % columns) * w, Math.floor(i / columns) * h, w, h, label));
  return sheet.toDataURL('image/png');
}

/** Every mood, natural first, over one world. */
async function moodSheet(): Promise<string> {
  const c = await openCanvas();
  const tiles: [string, HTMLCanvasElement][] = [];
  for (const mood of allMoods) {
    c.setMood(mood);
    tiles.push([mood, drawCanvas(c)]);
  }
  c.setMood('natural');
  return sheetOf(tiles, 7);
}

/** One stroke of every screen effect over one world, the world without effects first. */
async function effectSheet(): Promise<string> {
  const c = await openCanvas();
  const tiles: [string, HTMLCanvasElement][] = [['none', drawCanvas(c)]];
  for (const effect of screenEffects) {
    effectStroke(c, effect);
    tiles.push([effect, drawCanvas(c)]);
    c.undo();
  }
  return sheetOf(tiles, 4);
}

const page = window as unknown as Record<string, unknown>;
app = new Application();
app
  .init({ width: targetWidth, height: targetHeight, preference: 'webgl', antialias: false, resolution: 1, autoStart: false })
  .then(() => {
    Object.assign(page, { filterCase, syncCase, moodOnStage, effectOnStage, effectOverCrowns, moodSheet, effectSheet, effectsReady: true });
  })
  .catch((error: unknown) => {
    page.effectsError = String(error);
  });
