// Paints each metal through the painting canvas from a scripted stroke and
// answers the canvas's picture growing, settled or still, for metalPictures.mjs;
// on a light and a dark sky; also paints the whole family on one world for its contact sheet.
import { composeCreations } from '../../frontend/app/composeCreations';
import { metalViews } from '../../frontend/creations/metals/metalViews';
import { PaintingCanvas } from '../../frontend/canvas/PaintingCanvas';
import { interimViewFactory } from '../../frontend/canvas/InterimView';
import type { StrokePoint } from '../../frontend/model/Stroke';
import type { MaterialId } from '../../frontend/model/materialIds';
import { skyPresets } from '../../frontend/scenery/skyPresets';

export type PictureCase = 'growing' | 'settled' | 'later' | 'reduced' | 'interim';
export type SkyName = 'meadow' | 'night';

/** Elapsed stroke time of each case's picture, ms; the stroke itself lasts 40 x 16 ms. */
const caseMs: Record<Exclude<PictureCase, 'interim'>, number> = { growing: 420, settled: 9000, later: 10_000, reduced: 9000 };
const kinds = Object.keys(metalViews) as MaterialId[];
const tile = { w: 320, h: 180 };

const creations = composeCreations(() => undefined);
let canvas: PaintingCanvas;
let clock = 100_000;

async function open(): Promise<void> {
  const host = document.getElementById('host')!;
  canvas = new PaintingCanvas(host, creations, () => undefined);
  await canvas.init();
  canvas.app!.ticker.stop();
  useSky('meadow');
}

function useSky(sky: SkyName): void {
  canvas.engine.scene = { seed: 4, sky: skyPresets[sky], items: [] };
  canvas.stage.resize();
}

const steps = 40;
const at = (x: number, y: number, length: number, i: number) => ({ x: x + (length * i) / steps, y: y + Math.sin(i / 6) * 14 });

/** A wavy stroke from (x, y) `length` px to the right, its points 16 ms apart. */
function paint(material: MaterialId, x: number, y: number, length: number, startedAt: number, seed: number): void {
  const e = canvas.engine;
  e.begin({ material, x, y, pressure: 0.6, startedAt, seed });
  for (let i = 1; i <= steps; i += 1) {
    const p = at(x, y, length, i);
    e.append(p.x, p.y, 0.6, startedAt + i * 16);
  }
  e.end();
}

/** The same stroke's points, for a view made outside the canvas. */
function strokePoints(x: number, y: number, length: number): StrokePoint[] {
  let distance = 0;
  return Array.from({ length: steps + 1 }, (_, i) => {
    const p = at(x, y, length, i);
    if (i > 0) {
      const q = at(x, y, length, i - 1);
      distance += Math.hypot(p.x - q.x, p.y - q.y);
    }
    return { ...p, time: i * 16, pressure: 0.6, speed: 0.4, distance };
  });
}

function capture(x = 0, y = 0, w = canvas.app!.canvas.width, h = canvas.app!.canvas.height): HTMLCanvasElement {
  const copy = document.createElement('canvas');
  copy.width = w;
  copy.height = h;
  // The sky lies under the transparent surface; the whole picture draws it in.
  canvas.stage.withWholePicture(() => {
    canvas.app!.render();
    copy.getContext('2d')!.drawImage(canvas.app!.canvas, x, y, w, h, 0, 0, w, h);
  });
  return copy;
}

/** Draws frames every 16 ms of the page clock up to `until`. */
function drawUntil(from: number, until: number): void {
  for (let t = from; t < until; t += 16) canvas.frame(t);
  canvas.frame(until);
  canvas.app!.render();
}

/** One kind on its own, at the case's moment: the tile round the stroke as a PNG data URL. */
function picture(material: MaterialId, which: PictureCase, sky: SkyName): string {
  canvas.engine.undoAll();
  useSky(sky);
  const startedAt = (clock += 60_000);
  const ms = which === 'interim' ? caseMs.settled : caseMs[which];
  if (which === 'interim') {
    // The plain line the canvas painted this kind with before it had its own view.
    drawUntil(startedAt, startedAt + ms);
    const view = interimViewFactory(creations.registry[material].colour)({
      id: 1,
      material,
      author: 'local',
      serial: 1,
      recipe: 1,
      seed: 5,
      startedAt,
      points: strokePoints(40, 90, 240),
    });
    (canvas.stage.content ?? canvas.app!.stage).addChild(view.container);
    view.update(startedAt + ms, ms / 1000, false);
    canvas.app!.render();
    const shot = capture(0, 0, tile.w, tile.h).toDataURL('image/png');
    view.destroy();
    return shot;
  }
  paint(material, 40, 90, 240, startedAt, 5);
  drawUntil(startedAt, startedAt + ms);
  return capture(0, 0, tile.w, tile.h).toDataURL('image/png');
}

/** Every kind on one world, each labelled with its id. */
function sheet(sky: SkyName): string {
  canvas.engine.undoAll();
  useSky(sky);
  const startedAt = (clock += 60_000);
  const cols = 4;
  kinds.forEach((kind, i) => paint(kind, (i % cols) * tile.w + 40, Math.floor(i / cols) * tile.h + 90, 240, startedAt + i * 5, 17 + i));
  drawUntil(startedAt, startedAt + caseMs.settled);
  const shot = capture();
  const g = shot.getContext('2d')!;
  g.font = '14px sans-serif';
  kinds.forEach((kind, i) => {
    const x = (i % cols) * tile.w;
    const y = Math.floor(i / cols) * tile.h;
    g.fillStyle = 'rgba(0,0,0,0.6)';
    g.fillRect(x, y, 90, 20);
    g.fillStyle = '#fff';
    g.fillText(kind, x + 6, y + 15);
    g.strokeStyle = 'rgba(0,0,0,0.15)';
    g.strokeRect(x + 0.5, y + 0.5, tile.w - 1, tile.h - 1);
  });
  return shot.toDataURL('image/png');
}

const page = window as unknown as { metalPicture?: typeof picture; metalSheet?: typeof sheet; metalKinds?: string[]; metalError?: string };
open()
  .then(() => {
    page.metalKinds = kinds;
    page.metalPicture = picture;
    page.metalSheet = sheet;
  })
  .catch((error: unknown) => {
    page.metalError = String(error);
  });
