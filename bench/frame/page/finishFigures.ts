import { composeCreations } from '../../../frontend/app/composeCreations';
import { PaintingCanvas } from '../../../frontend/canvas/PaintingCanvas';
import type { FinishId } from '../../../frontend/model/finishIds';
import type { MaterialId } from '../../../frontend/model/materialIds';
import type { PaintPoint } from '../../../frontend/model/Surface';
import { drawFrame } from './canvasFigures';
import { eachFrame, mean, quantile, type FigureTable } from './FigureTable';

const kinds: readonly MaterialId[] = ['river', 'lake', 'pond', 'stream', 'ice'];
/** One finish of each channel, and a material with a soft, warped look. */
const finishes: readonly FinishId[] = ['gold', 'colour-3080ff-metallic', 'striped', 'erase', 'water'];
const frameMs = 1000 / 60;
/** Frames before measuring: these worlds' masks take one frame's stamp budget or less. */
const warmFrames = 3;

export interface FinishFigure {
  strokes: number;
  finished: boolean;
  /** the frame step, the render and its drawing, ms */
  median: number;
  p95: number;
  mean: number;
  /** frames measured: fewer than asked once the time budget ran out */
  frames: number;
}

/** Dabs across a band of the target, in fractions of its box. */
function band(x0: number, x1: number): PaintPoint[] {
  return Array.from({ length: 13 }, (_, i) => ({ x: x0 + ((x1 - x0) * i) / 12, y: 0.5, rx: 0.12, ry: 0.6 }));
}

async function measure(count: number, finished: boolean, frames: number, budgetMs: number): Promise<FinishFigure> {
  const host = document.getElementById('host')!;
  const canvas = new PaintingCanvas(
    host,
    composeCreations(() => undefined),
    () => undefined,
  );
  await canvas.init();
  canvas.app!.ticker.stop();
  const engine = canvas.engine;
  const t0 = performance.now() - 20000;
  for (let s = 0; s < count; s += 1) {
    const x = 40 + ((s * 97) % 1100);
    const y = 40 + ((s * 53) % 640);
    engine.begin({ material: kinds[s % kinds.length]!, x, y, pressure: 0.5, startedAt: t0, seed: s + 1 });
    for (let p = 1; p < 24; p += 1) engine.append(x + p * 6, y + Math.sin(p / 4) * 12, 0.5, t0 + p * 16);
    engine.end();
  }
  if (finished) {
    engine.strokes.forEach((stroke, i) => {
      engine.paintFinish(finishes[i % finishes.length]!, [{ id: stroke.id, points: band(0.1, 0.7) }], []);
    });
  }
  const start = performance.now();
  for (let f = 0; f < warmFrames; f += 1) drawFrame(canvas, start + f * frameMs);
  const totals: number[] = [];
  const measured = eachFrame(frames, budgetMs, (f) => totals.push(drawFrame(canvas, start + (warmFrames + f) * frameMs)));
  canvas.destroy();
  host.replaceChildren();
  return { strokes: count, finished, median: quantile(totals, 0.5), p95: quantile(totals, 0.95), mean: mean(totals), frames: measured };
}

/** The frame of worlds of 50 and 200 settled creations with and without finishes. */
export async function finishFigures(frames: number, budgetMs: number): Promise<FinishFigure[]> {
  const out: FinishFigure[] = [];
  for (const count of [50, 200]) for (const finished of [false, true]) out.push(await measure(count, finished, frames, budgetMs));
  return out;
}

/** The case table: each world's frame against the same world unfinished. */
export async function figures(query: URLSearchParams): Promise<FigureTable> {
  const list = await finishFigures(Number(query.get('frames') ?? 40), Number(query.get('budget') ?? 2000));
  return {
    title: 'canvas frame with finished creations: frame step, render and drawing (ms), 1280 by 720 world, settled water strokes',
    columns: ['strokes', 'finishes', 'median', 'p95', 'mean', 'mean / unfinished', 'frames'],
    digits: [0, 0, 2, 2, 2, 2, 0],
    rows: list.map((f) => {
      const plain = list.find((g) => g.strokes === f.strokes && !g.finished) ?? f;
      return [f.strokes, f.finished ? 'yes' : 'no', f.median, f.p95, f.mean, f.mean / plain.mean, f.frames];
    }),
  };
}
