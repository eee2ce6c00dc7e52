// Draws every animal from a fixed stroke at fixed times, through the
// material registry's wrapped views, and reports how each picture differs.
import { Application, Container } from 'pixi.js';
import { composeCreations } from '../../frontend/app/composeCreations';
import { animalViews } from '../../frontend/creations/animals/animalViews';
import type { CreationView } from '../../frontend/creations/contract/CreationView';
import type { MaterialId } from '../../frontend/model/materialIds';
import type { Stroke, StrokePoint } from '../../frontend/model/Stroke';
import { contactSheet } from '../contactSheet';

export type PictureCase = 'growing' | 'settled' | 'later' | 'reduced' | 'reducedLater';

/** Stroke time of the picture, ms after the stroke began; frames lead up to it 16 ms apart. */
const caseTimeMs: Record<PictureCase, number> = { growing: 700, settled: 9000, later: 10500, reduced: 9000, reducedLater: 10500 };
const width = 640;
const height = 320;
const pointCount = 70;

function strokePoints(): StrokePoint[] {
  const points: StrokePoint[] = [];
  let distance = 0;
  for (let i = 0; i < pointCount; i += 1) {
    const x = 90 + i * 6.5;
    const y = 150 + Math.sin(i / 11) * 18;
    const last = points[i - 1];
    if (last) distance += Math.hypot(x - last.x, y - last.y);
    points.push({ x, y, time: i * 16, pressure: 0.5, speed: 0.3 + 0.4 * (i / pointCount), distance });
  }
  return points;
}

const creations = composeCreations(() => undefined);
const app = new Application();
const wetness = { moisture: (x: number) => (x > 400 ? 0.5 : 0), wind: () => ({ x: 0, y: 0 }) };
let shown: CreationView | undefined;

async function start(): Promise<void> {
  await app.init({ width, height, preference: 'webgl', antialias: true, resolution: 1, background: 0xf3efe4, autoStart: false });
  document.body.appendChild(app.canvas);
}

/** Draws `material` as it looks at the case's time, the stroke painted as it would be by the pen. */
function draw(material: MaterialId, which: PictureCase, stage: Container): CreationView {
  const all = strokePoints();
  const points: StrokePoint[] = [all[0]!];
  const stroke: Stroke = { id: 1, material, author: 'local', serial: 1, recipe: 1, seed: 11, startedAt: 1000, points };
  const view = creations.registry[material].view(stroke);
  view.environment?.(wetness);
  stage.addChild(view.container);
  const end = caseTimeMs[which];
  const reduced = which.startsWith('reduced');
  for (let r = 0; r <= end; r += 16) {
    while (points.length < all.length && all[points.length]!.time <= r) points.push(all[points.length]!);
    // The pen lifts with the last point.
    view.strokeLive?.(points.length < all.length);
    view.update(stroke.startedAt + r, r / 1000, reduced);
  }
  return view;
}

/** Non-background pixels of the canvas, and a small digest of where they are. */
function inkOf(canvas: HTMLCanvasElement): { ink: number; digest: number[] } {
  const c = document.createElement('canvas');
  c.width = canvas.width;
  c.height = canvas.height;
  const s = c.getContext('2d')!;
  s.drawImage(canvas, 0, 0);
  const data = s.getImageData(0, 0, c.width, c.height).data;
  let ink = 0;
  // One weighted sum per row: any pixel that changes changes its row's sum.
  const digest = new Array<number>(c.height).fill(0);
  for (let i = 0; i < data.length; i += 4) {
    const off = Math.abs(data[i]! - 0xf3) + Math.abs(data[i + 1]! - 0xef) + Math.abs(data[i + 2]! - 0xe4);
    if (off > 40) ink += 1;
    const x = (i / 4) % c.width;
    digest[Math.floor(i / 4 / c.width)]! += (data[i]! + 3 * data[i + 1]! + 7 * data[i + 2]!) * (x + 1);
  }
  return { ink, digest };
}

function show(material: MaterialId, which: PictureCase): { ink: number; digest: number[] } {
  shown?.destroy();
  shown = draw(material, which, app.stage);
  app.render();
  return inkOf(app.canvas);
}

/** Every kind settled on one sheet, labelled with its id; a PNG data URL. */
function sheet(): string {
  const kinds = Object.keys(animalViews) as MaterialId[];
  const pictures = kinds.map((kind) => {
    shown?.destroy();
    shown = draw(kind, 'settled', app.stage);
    app.render();
    const copy = document.createElement('canvas');
    copy.width = width;
    copy.height = height;
    copy.getContext('2d')!.drawImage(app.canvas, 0, 0);
    return copy;
  });
  return contactSheet(pictures, kinds, 3, { w: width, h: height, label: 22 }, '16px sans-serif');
}

const page = window as unknown as { showAnimal?: typeof show; animalSheet?: typeof sheet; animalKinds?: string[]; animalError?: string };
start()
  .then(() => {
    page.animalKinds = Object.keys(animalViews);
    page.animalSheet = sheet;
    page.showAnimal = show;
  })
  .catch((error: unknown) => {
    page.animalError = String(error);
  });
