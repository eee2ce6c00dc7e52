// The page side of a family's pictures: paints each kind of a family through the
// painting canvas from a scripted wavy stroke and answers the picture of its tile
// growing, settled, a second later or still, on a light or a dark sky, and a labelled
// contact sheet of the whole family on one world. familyPictures.mjs drives it.
import { composeCreations } from '../frontend/app/composeCreations';
import { interimViewFactory } from '../frontend/canvas/InterimView';
import { PaintingCanvas } from '../frontend/canvas/PaintingCanvas';
import type { ViewFactory } from '../frontend/creations/contract/CreationView';
import type { MaterialId } from '../frontend/model/materialIds';
import type { StrokePoint } from '../frontend/model/Stroke';
import { skyPresets } from '../frontend/scenery/skyPresets';
import { labelTiles } from './contactSheet';

export type PictureCase = 'growing' | 'settled' | 'later' | 'reduced' | 'interim';
export type SkyName = 'meadow' | 'night' | 'blank';
/** A sky, or `alone`: the creations by themselves on the page's white, without the sky, as the recorded pictures keep them. */
export type Backdrop = SkyName | 'alone';

export interface FamilyPictureOptions {
  readonly views: Readonly<Record<string, ViewFactory>>;
  /** One kind's tile in the top left of the world, px. */
  readonly tile: { readonly w: number; readonly h: number };
  /** Elapsed stroke time of each case's picture, ms; the stroke itself lasts 40 x 16 ms. */
  readonly caseMs: Readonly<Record<Exclude<PictureCase, 'interim'>, number>>;
  /** Where a kind's stroke runs in its tile, px from the top. */
  readonly baseline: (kind: MaterialId) => number;
  /** The contact sheet's columns and the stroke length in each of its cells. */
  readonly sheet: { readonly cols: number; readonly length: number; readonly inset: number };
}

export interface FamilyPictures {
  readonly canvas: PaintingCanvas;
  readonly kinds: readonly MaterialId[];
  useSky(sky: SkyName): void;
  /** A start time well after every earlier stroke. */
  nextStart(): number;
  drawUntil(from: number, until: number): void;
  capture(x?: number, y?: number, w?: number, h?: number, withSky?: boolean): HTMLCanvasElement;
  picture(kind: MaterialId, which: PictureCase, sky: Backdrop): string;
  sheet(sky: SkyName): string;
}

const steps = 40;
const at = (x: number, y: number, length: number, i: number) => ({ x: x + (length * i) / steps, y: y + Math.sin(i / 6) * 14 });

/** The wavy stroke's points, for a view made outside the canvas. */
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

export async function openFamilyPictures(options: FamilyPictureOptions): Promise<FamilyPictures> {
  const { tile, caseMs, baseline } = options;
  const kinds = Object.keys(options.views) as MaterialId[];
  const creations = composeCreations(() => undefined);
  const canvas = new PaintingCanvas(document.getElementById('host')!, creations, () => undefined);
  await canvas.init();
  canvas.app!.ticker.stop();
  let clock = 100_000;

  const useSky = (sky: SkyName) => {
    canvas.engine.scene = { seed: 4, sky: skyPresets[sky], items: [] };
    canvas.stage.resize();
  };
  const nextStart = () => (clock += 60_000);
  /** A wavy stroke from (x, y) `length` px to the right, its points 16 ms apart. */
  const paint = (material: MaterialId, x: number, y: number, length: number, startedAt: number, seed: number) => {
    const e = canvas.engine;
    e.begin({ material, x, y, pressure: 0.6, startedAt, seed });
    for (let i = 1; i <= steps; i += 1) {
      const p = at(x, y, length, i);
      e.append(p.x, p.y, 0.6, startedAt + i * 16);
    }
    e.end();
  };
  /** Frames every 16 ms of the page clock up to `until`. */
  const drawUntil = (from: number, until: number) => {
    for (let t = from; t < until; t += 16) canvas.frame(t);
    canvas.frame(until);
    canvas.app!.render();
  };
  /** The window's picture with its sky, which the page otherwise shows under the transparent surface, or on white without it. */
  const capture = (x = 0, y = 0, w = canvas.app!.canvas.width, h = canvas.app!.canvas.height, withSky = true) => {
    const copy = document.createElement('canvas');
    copy.width = w;
    copy.height = h;
    const g = copy.getContext('2d')!;
    const draw = () => {
      canvas.app!.render();
      g.drawImage(canvas.app!.canvas, x, y, w, h, 0, 0, w, h);
    };
    if (withSky) canvas.stage.withWholePicture(draw);
    else {
      g.fillStyle = '#fff';
      g.fillRect(0, 0, w, h);
      draw();
    }
    return copy;
  };

  const picture = (material: MaterialId, which: PictureCase, backdrop: Backdrop) => {
    canvas.engine.undoAll();
    const withSky = backdrop !== 'alone';
    useSky(withSky ? backdrop : 'blank');
    const startedAt = nextStart();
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
        points: strokePoints(40, baseline(material), 240),
      });
      (canvas.stage.content ?? canvas.app!.stage).addChild(view.container);
      view.update(startedAt + ms, ms / 1000, false);
      canvas.app!.render();
      const shot = capture(0, 0, tile.w, tile.h, withSky).toDataURL('image/png');
      view.destroy();
      return shot;
    }
    paint(material, 40, baseline(material), 240, startedAt, 5);
    drawUntil(startedAt, startedAt + ms);
    return capture(0, 0, tile.w, tile.h, withSky).toDataURL('image/png');
  };

  /** Every kind on one world, each labelled with its id. */
  const sheet = (sky: SkyName) => {
    canvas.engine.undoAll();
    useSky(sky);
    const startedAt = nextStart();
    const { cols, length, inset } = options.sheet;
    const cell = { w: canvas.app!.screen.width / cols, h: tile.h };
    kinds.forEach((kind, i) => paint(kind, (i % cols) * cell.w + inset, Math.floor(i / cols) * cell.h + baseline(kind), length, startedAt + i * 5, 17 + i));
    drawUntil(startedAt, startedAt + caseMs.settled);
    const shot = capture();
    labelTiles(shot, kinds, { cols, ...cell }, 'rgba(127,127,127,0.3)');
    return shot.toDataURL('image/png');
  };

  useSky('meadow');
  return { canvas, kinds, useSky, nextStart, drawUntil, capture, picture, sheet };
}

/** What familyPictures.mjs finds on the page once it is open. */
export interface PicturePageWindow {
  pictures?: { kinds: readonly string[]; picture: FamilyPictures['picture']; sheet: FamilyPictures['sheet'] } & Record<string, unknown>;
  picturesError?: string;
}

/** Opens the family's pictures and puts them, with the page's own `extra` readings, on the window. */
export function showFamilyPictures(options: FamilyPictureOptions, extra: (pictures: FamilyPictures) => Record<string, unknown> = () => ({})): void {
  const page = window as unknown as PicturePageWindow;
  openFamilyPictures(options)
    .then((p) => {
      page.pictures = { kinds: p.kinds, picture: p.picture, sheet: p.sheet, ...extra(p) };
    })
    .catch((error: unknown) => {
      page.picturesError = String(error);
    });
}

/** A family of resting kinds in 320 by 180 tiles, taken 9 s after painting, four to a row of the contact sheet. */
export function showRestingFamilyPictures(views: Readonly<Record<string, ViewFactory>>): void {
  showFamilyPictures({
    views,
    tile: { w: 320, h: 180 },
    caseMs: { growing: 420, settled: 9000, later: 10_250, reduced: 9000 },
    baseline: () => 90,
    sheet: { cols: 4, length: 240, inset: 40 },
  });
}
