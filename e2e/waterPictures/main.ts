// Draws one water body at a time from a fixed stroke and fixed times, so that
// its picture can be compared with the one recorded before a change.
import { Application, Container } from 'pixi.js';
import { composeCreations } from '../../frontend/app/composeCreations';
import type { CreationView } from '../../frontend/creations/contract/CreationView';
import { viewAnimates } from '../../frontend/creations/contract/frameHints';
import { DrawingLayer } from '../../frontend/creations/drawing/DrawingLayer';
import type { MaterialId } from '../../frontend/model/materialIds';
import type { Stroke, StrokePoint } from '../../frontend/model/Stroke';

export type PictureCase = 'growing' | 'settled' | 'reduced';

/** Stroke time of the picture, ms after the stroke began; frames lead up to it 16 ms apart. */
const caseTimeMs: Record<PictureCase, number> = { growing: 420, settled: 6000, reduced: 6000 };
const width = 640;
const height = 320;

function strokePoints(material: MaterialId): StrokePoint[] {
  const points: StrokePoint[] = [];
  let distance = 0;
  for (let i = 0; i < 42; i += 1) {
    const pond = material === 'pond';
    const a = Math.PI + (i / 41) * 6.1;
    const x = pond ? 320 + Math.cos(a) * 120 : 120 + i * 10;
    const y = pond ? 160 + Math.sin(a) * 80 : 160 + Math.sin(i / 5) * 34;
    const last = points[i - 1];
    if (last) distance += Math.hypot(x - last.x, y - last.y);
    points.push({ x, y, time: i * 16, pressure: 0.5, speed: 0.5, distance });
  }
  return points;
}

const creations = composeCreations(() => undefined);
const app = new Application();
let shown: CreationView | undefined;
let holder: Container | undefined;

async function start(): Promise<void> {
  await app.init({ width, height, preference: 'webgl', antialias: true, resolution: 1, background: 0xffffff, autoStart: false });
  document.body.appendChild(app.canvas);
  // The stage is a layer whose clock nobody runs: its views' parts move as their views tick.
  new DrawingLayer(app.stage);
}

/** Draws `material` as it looks at the case's time; resolves once drawn. */
function show(material: MaterialId, which: PictureCase, size = 1, opacity = 1): void {
  const view = shownView(material, size, opacity);
  app.stage.addChild(view.container);
  const end = caseTimeMs[which];
  const reduced = which === 'reduced';
  for (let r = 0; r <= end; r += 16) view.update(1000 + r, r / 1000, reduced);
  view.update(1000 + end, end / 1000, reduced);
  app.render();
}

/** Time after which a settled view is left to move by itself, ms. */
const settledMs = 6000;
/** How far right the view drawn by itself is shown, px. */
const ownShiftPx = 40;

/**
 * Draws settled `material` at `at` ms into its stroke, on a layer whose clock
 * runs as the canvas runs its layers'. Left alone, it is updated up to 6000 ms and
 * then drawn with no update, if it says it moves by itself; else it is drawn
 * by the view itself, `ownShiftPx` to the right (a move its layer's batch does
 * not follow), updated up to `at`. Answers whether it said it moves by itself.
 */
function showAt(material: MaterialId, at: number, alone: boolean): boolean {
  const view = shownView(material);
  const layer = new Container({ isRenderGroup: true });
  const drawing = new DrawingLayer(layer);
  const mover = layer.addChild(new Container());
  if (!alone) mover.x = ownShiftPx;
  mover.addChild(view.container);
  holder = app.stage.addChild(layer);
  for (let r = 0; r <= settledMs; r += 16) {
    drawing.run(r / 1000);
    view.update(1000 + r, r / 1000, false);
  }
  const animates = viewAnimates(view);
  drawing.run(at / 1000);
  if (!alone || !animates) view.update(1000 + at, at / 1000, false);
  app.render();
  return animates;
}

function shownView(material: MaterialId, size = 1, opacity = 1): CreationView {
  shown?.destroy();
  holder?.destroy({ children: true });
  holder = undefined;
  const stroke: Stroke = {
    id: 1,
    material,
    author: 'local',
    serial: 1,
    recipe: 1,
    seed: 11,
    startedAt: 1000,
    points: strokePoints(material),
    ...(size !== 1 ? { size } : {}),
    ...(opacity !== 1 ? { opacity } : {}),
  };
  shown = creations.registry[material].view(stroke);
  return shown;
}

const page = window as unknown as { showWater?: typeof show; showWaterAt?: typeof showAt; waterError?: string };
start()
  .then(() => {
    page.showWaterAt = showAt;
    page.showWater = show;
  })
  .catch((error: unknown) => {
    page.waterError = String(error);
  });
