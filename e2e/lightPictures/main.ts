// Paints each light through the painting canvas from a scripted stroke and
// answers the canvas's picture growing, settled or still, on a dark and a
// light sky, for lightPictures.mjs; paints the whole family on one world for
// its contact sheet; and reads back the pixels a torch's glow lands on.
import { composeCreations } from '../../frontend/app/composeCreations';
import { lightViews } from '../../frontend/creations/lights/lightViews';
import { torchLayout } from '../../frontend/creations/lights/torchLayout';
import { PaintingCanvas } from '../../frontend/canvas/PaintingCanvas';
import { interimViewFactory } from '../../frontend/canvas/InterimView';
import type { StrokePoint } from '../../frontend/model/Stroke';
import type { MaterialId } from '../../frontend/model/materialIds';
import { skyPresets } from '../../frontend/scenery/skyPresets';

export type PictureCase = 'growing' | 'settled' | 'later' | 'reduced' | 'interim';
export type SkyName = 'night' | 'meadow';

/** Elapsed stroke time of each case's picture, ms; the stroke itself lasts 40 x 16 ms. */
const caseMs: Record<Exclude<PictureCase, 'interim'>, number> = { growing: 520, settled: 9000, later: 10_000, reduced: 9000 };
const kinds = Object.keys(lightViews) as MaterialId[];
const tile = { w: 320, h: 240 };
/** Where each kind's stroke runs in its tile, px from the top: hanging kinds higher, standing ones lower. */
const baselines: Partial<Record<MaterialId, number>> = { spot: 50, bulb: 80, chandelier: 150 };
const baseline = (kind: MaterialId) => baselines[kind] ?? 170;

const creations = composeCreations(() => undefined);
let canvas: PaintingCanvas;
let clock = 100_000;

async function open(): Promise<void> {
  const host = document.getElementById('host')!;
  canvas = new PaintingCanvas(host, creations, () => undefined);
  await canvas.init();
  canvas.app!.ticker.stop();
  useSky('night');
}

function useSky(sky: SkyName | 'blank'): void {
  canvas.engine.scene = { seed: 4, sky: skyPresets[sky], items: [] };
  canvas.stage.resize();
}

const steps = 40;
const at = (x: number, y: number, length: number, i: number) => ({ x: x + (length * i) / steps, y: y + Math.sin(i / 6) * 14 });

/** A wavy stroke from (x, y) `length` px to the right, its points 16 ms apart. */
function paint(material: MaterialId, x: number, y: number, length: number, startedAt: number, seed: number, opacity = 1): void {
  const e = canvas.engine;
  e.begin({ material, x, y, pressure: 0.6, startedAt, seed, opacity });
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

/** The window's picture with its sky, which the page otherwise shows under the transparent surface. */
function capture(x = 0, y = 0, w = canvas.app!.canvas.width, h = canvas.app!.canvas.height): HTMLCanvasElement {
  const copy = document.createElement('canvas');
  copy.width = w;
  copy.height = h;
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

/** One kind on its own at the case's moment on a sky: the tile round the stroke as a PNG data URL. */
function picture(material: MaterialId, which: PictureCase, sky: SkyName): string {
  canvas.engine.undoAll();
  useSky(sky);
  const startedAt = (clock += 60_000);
  const ms = which === 'interim' ? caseMs.settled : caseMs[which];
  if (which === 'interim') {
    drawUntil(startedAt, startedAt + ms);
    const view = interimViewFactory(creations.registry[material].colour)({
      id: 1,
      material,
      author: 'local',
      serial: 1,
      recipe: 1,
      seed: 5,
      startedAt,
      points: strokePoints(40, baseline(material), 240),
    });
    (canvas.stage.content ?? canvas.app!.stage).addChild(view.container);
    view.update(startedAt + ms, ms / 1000, false);
    canvas.app!.render();
    const shot = capture(0, 0, tile.w, tile.h).toDataURL('image/png');
    view.destroy();
    return shot;
  }
  paint(material, 40, baseline(material), 240, startedAt, 5);
  drawUntil(startedAt, startedAt + ms);
  return capture(0, 0, tile.w, tile.h).toDataURL('image/png');
}

/** Every kind on one world, each labelled with its id. */
function sheet(sky: SkyName): string {
  canvas.engine.undoAll();
  useSky(sky);
  const startedAt = (clock += 60_000);
  // Five narrower columns, so all fifteen kinds fit the 1280 by 720 world.
  const cols = 5;
  const cell = { w: 256, h: tile.h };
  kinds.forEach((kind, i) => paint(kind, (i % cols) * cell.w + 28, Math.floor(i / cols) * cell.h + baseline(kind), 200, startedAt + i * 5, 17 + i));
  drawUntil(startedAt, startedAt + caseMs.settled);
  const shot = capture();
  const g = shot.getContext('2d')!;
  g.font = '14px sans-serif';
  kinds.forEach((kind, i) => {
    const x = (i % cols) * cell.w;
    const y = Math.floor(i / cols) * cell.h;
    g.fillStyle = 'rgba(0,0,0,0.6)';
    g.fillRect(x, y, 90, 20);
    g.fillStyle = '#fff';
    g.fillText(kind, x + 6, y + 15);
    g.strokeStyle = 'rgba(127,127,127,0.3)';
    g.strokeRect(x + 0.5, y + 0.5, cell.w - 1, cell.h - 1);
  });
  return shot.toDataURL('image/png');
}

type Rgb = [number, number, number];

function pixelAt(shot: HTMLCanvasElement, x: number, y: number): Rgb {
  const d = shot.getContext('2d')!.getImageData(Math.round(x), Math.round(y), 1, 1).data;
  return [d[0]!, d[1]!, d[2]!];
}

/**
 * A torch tapped at opacity `opacity` over the pale blank sky or the night sky
 * (whose creations are filtered by moonlight): the backdrop's
 * pixels before, and after, at a point inside its glow clear of the flame and
 * the stick, and at a point beside the glow.
 */
function glowReadback(opacity: number, sky: 'blank' | 'night'): { under: [Rgb, Rgb]; beside: [Rgb, Rgb] } {
  canvas.engine.undoAll();
  useSky(sky);
  const startedAt = (clock += 60_000);
  const x = 400;
  const y = 420;
  drawUntil(startedAt, startedAt + 200);
  const before = capture();
  const e = canvas.engine;
  e.begin({ material: 'torch', x, y, pressure: 0.6, startedAt, seed: 11, opacity });
  e.end();
  drawUntil(startedAt + 200, startedAt + 6000);
  const after = capture();
  const torch = torchLayout({ seed: 11, points: [{ x, y, time: 0, pressure: 0.6, speed: 0, distance: 0 }] })[0]!;
  // The glow's centre stands about a stick and a flame above the foot; its radius 2.5 h + 14 px.
  const cy = y - torch.height - 0.45 * torch.flame;
  const under = { x: x - 0.45 * (2.5 * torch.flame + 14), y: cy };
  const beside = { x: x + 330, y: cy };
  return {
    under: [pixelAt(before, under.x, under.y), pixelAt(after, under.x, under.y)],
    beside: [pixelAt(before, beside.x, beside.y), pixelAt(after, beside.x, beside.y)],
  };
}

const page = window as unknown as {
  lightPicture?: typeof picture;
  lightSheet?: typeof sheet;
  lightGlow?: typeof glowReadback;
  lightKinds?: string[];
  lightError?: string;
};
open()
  .then(() => {
    page.lightKinds = kinds;
    page.lightPicture = picture;
    page.lightSheet = sheet;
    page.lightGlow = glowReadback;
  })
  .catch((error: unknown) => {
    page.lightError = String(error);
  });
