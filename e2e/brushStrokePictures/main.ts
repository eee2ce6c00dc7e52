// Paints the colour brush in every colour and paint style, every effect and every
// sound brush through the painting canvas from a scripted pointer stroke, and answers
// the canvas's picture growing, settled or under reduced motion for
// brushStrokePictures.mjs; also paints them all, page by page, for the contact sheet.
import { composeCreations } from '../../frontend/app/composeCreations';
import { PaintingCanvas } from '../../frontend/canvas/PaintingCanvas';
import { colourSwatches } from '../../frontend/model/colourSwatches';
import { effectMaterials } from '../../frontend/model/effectNames';
import type { MaterialId } from '../../frontend/model/materialIds';
import { paintStyles, type PaintStyle } from '../../frontend/model/paintStyles';
import { soundMaterials } from '../../frontend/model/soundMaterials';
import { skyPresets } from '../../frontend/scenery/skyPresets';
import { unmarkedEffects } from '../../frontend/creations/brushes/effectMarks';
import { labelTiles } from '../contactSheet';

export type SkyName = 'blank' | 'night';
/** `ground`: only the colour stroke that an effect laying no marks is painted over. */
export type PictureCase = 'blank' | 'ground' | 'growing' | 'settled' | 'reduced' | 'reducedLater';

interface BrushCase {
  /** the picture's name: the material id, for colours with the colour and style */
  readonly id: string;
  readonly material: MaterialId;
  readonly colour?: string;
  readonly paintStyle?: PaintStyle;
}

const cases: BrushCase[] = [
  ...colourSwatches.flatMap((swatch) =>
    paintStyles.map((paintStyle) => ({
      id: `colour-${swatch.value.slice(1)}${paintStyle === 'matte' ? '' : `-${paintStyle}`}`,
      material: 'colour' as const,
      colour: swatch.value,
      paintStyle,
    })),
  ),
  ...effectMaterials.map((material) => ({ id: material, material })),
  ...soundMaterials.map((material) => ({ id: material, material })),
];

/** Blur and pixelate show only in what lies under them: they are painted over this colour stroke. */
const ground: BrushCase = { id: 'ground', material: 'colour', colour: colourSwatches[0]!.value, paintStyle: 'matte' };
const unmarked: ReadonlySet<string> = new Set(unmarkedEffects.map((effect) => `fx-${effect}`));

/** The stroke: 40 points 16 ms apart, so it is painted over 640 ms. */
const steps = 40;
const stepMs = 16;
/** Elapsed time of each case's picture, ms: mid-stroke, long after, and two still moments. */
const caseMs: Record<Exclude<PictureCase, 'blank'>, number> = { ground: 2600, growing: 420, settled: 2600, reduced: 2600, reducedLater: 3900 };
/** A frame this often, ms: every view's picture is a function of its clock. */
const frameMs = 20;
const shot = { w: 400, h: 280 };
const sheetTile = { w: 256, h: 144 };
const sheetCols = 5;
const sheetRows = 5;

const creations = composeCreations(() => undefined);
let canvas: PaintingCanvas;
let clock = 100_000;

async function open(): Promise<void> {
  const host = document.getElementById('host')!;
  canvas = new PaintingCanvas(host, creations, () => undefined);
  await canvas.init();
  canvas.app!.ticker.stop();
  useSky('blank');
}

/** The world's sky: the cream paper or a dark night, without scenery. */
function useSky(sky: SkyName): void {
  canvas.engine.scene = { seed: 4, sky: skyPresets[sky], items: [] };
  canvas.stage.resize();
}

/** A gently waving stroke from (x, y), `length` px to the right. */
const at = (x: number, y: number, length: number, i: number) => ({ x: x + (length * i) / steps, y: y + Math.sin(i / 6) * 14 });

interface Painting {
  readonly brush: BrushCase;
  readonly x: number;
  readonly y: number;
  readonly length: number;
  readonly startedAt: number;
  readonly seed: number;
  added: number;
}

/** Starts the strokes and then draws frames up to `until`, each stroke's points arriving on time as a pointer paints them. */
function paintUntil(paintings: Painting[], until: number): void {
  const e = canvas.engine;
  const from = Math.min(...paintings.map((p) => p.startedAt));
  for (let t = from; ; t = Math.min(until, t + frameMs)) {
    for (const p of paintings) {
      if (t < p.startedAt || p.added > steps) continue;
      if (p.added === 0) {
        const { material, colour, paintStyle } = p.brush;
        e.begin({ material, x: p.x, y: p.y, pressure: 0.6, startedAt: p.startedAt, seed: p.seed, colour, paintStyle });
        p.added = 1;
      }
      // the canvas holds one live stroke at a time; the sheet paints its strokes whole
      while (p.added <= steps && (paintings.length > 1 || p.startedAt + p.added * stepMs <= t)) {
        const q = at(p.x, p.y, p.length, p.added);
        e.append(q.x, q.y, 0.6, p.startedAt + p.added * stepMs);
        p.added += 1;
      }
      if (p.added > steps) e.end();
    }
    canvas.frame(t);
    if (t >= until) break;
  }
  canvas.app!.render();
}

/** A stroke painted whole along the pictures' path at once. */
function paintWhole(brush: BrushCase, startedAt: number): void {
  const e = canvas.engine;
  const { material, colour, paintStyle } = brush;
  e.begin({ material, x: 80, y: 160, pressure: 0.6, startedAt, seed: 3, colour, paintStyle });
  for (let i = 1; i <= steps; i += 1) {
    const q = at(80, 160, 240, i);
    e.append(q.x, q.y, 0.6, startedAt + i * stepMs);
  }
  e.end();
}

/** The window's picture with its sky, which the page otherwise shows under the transparent surface. */
function capture(x: number, y: number, w: number, h: number): HTMLCanvasElement {
  const copy = document.createElement('canvas');
  copy.width = w;
  copy.height = h;
  canvas.stage.withWholePicture(() => {
    canvas.app!.render();
    copy.getContext('2d')!.drawImage(canvas.app!.canvas, x, y, w, h, 0, 0, w, h);
  });
  return copy;
}

function clear(): void {
  canvas.engine.end();
  canvas.engine.undoAll();
}

/**
 * A start time well after every earlier picture, where the world clock starts too: what moves
 * on it (the glitch's jumping bands) is the same for every picture on every run.
 */
function startWorld(): number {
  clock += 60_000;
  canvas.navigation.startedAt = clock;
  return clock;
}

/** One brush on its own at the case's moment on the sky, as a PNG data URL. */
function picture(index: number, which: PictureCase, sky: SkyName = 'blank'): string {
  clear();
  useSky(sky);
  const startedAt = startWorld();
  const brush = cases[index]!;
  if (which === 'blank') {
    paintUntil([], startedAt);
    canvas.frame(startedAt);
    canvas.app!.render();
    return capture(0, 0, shot.w, shot.h).toDataURL('image/png');
  }
  if (which === 'ground' || unmarked.has(brush.id)) paintWhole(ground, startedAt - 1000);
  if (which === 'ground') {
    canvas.frame(startedAt + caseMs.ground);
    canvas.app!.render();
  } else {
    paintUntil([{ brush, x: 80, y: 160, length: 240, startedAt, seed: 5, added: 0 }], startedAt + caseMs[which]);
  }
  return capture(0, 0, shot.w, shot.h).toDataURL('image/png');
}

/** How many pages the contact sheet takes. */
const sheetPages = Math.ceil(cases.length / (sheetCols * sheetRows));

/** One page of the contact sheet: its brushes on one world, each labelled with its id. */
function sheet(pageIndex: number, sky: SkyName): string {
  clear();
  useSky(sky);
  const startedAt = startWorld();
  const perPage = sheetCols * sheetRows;
  const shown = cases.slice(pageIndex * perPage, (pageIndex + 1) * perPage);
  const paintings = shown.map((brush, i) => ({
    brush,
    x: (i % sheetCols) * sheetTile.w + 40,
    y: Math.floor(i / sheetCols) * sheetTile.h + 80,
    length: 176,
    startedAt: startedAt + i * 5,
    seed: 17 + pageIndex * perPage + i,
    added: 0,
  }));
  if (paintings.length > 0) paintUntil(paintings, startedAt + caseMs.settled);
  const copy = capture(0, 0, sheetCols * sheetTile.w, sheetRows * sheetTile.h);
  labelTiles(
    copy,
    shown.map((brush) => brush.id),
    { cols: sheetCols, ...sheetTile },
    'rgba(127,127,127,0.3)',
    '12px sans-serif',
  );
  return copy.toDataURL('image/png');
}

const page = window as unknown as {
  brushCases?: string[];
  brushPicture?: typeof picture;
  brushSheet?: typeof sheet;
  brushSheetPages?: number;
  brushError?: string;
};
open()
  .then(() => {
    page.brushCases = cases.map((c) => c.id);
    page.brushSheetPages = sheetPages;
    page.brushPicture = picture;
    page.brushSheet = sheet;
  })
  .catch((error: unknown) => {
    page.brushError = String(error);
  });
