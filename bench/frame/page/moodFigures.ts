import { composeCreations } from '../../../frontend/app/composeCreations';
import { PaintingCanvas } from '../../../frontend/canvas/PaintingCanvas';
import { screenEffects, type EffectName } from '../../../frontend/model/effectNames';
import type { MaterialId } from '../../../frontend/model/materialIds';
import { allMoods } from '../../../frontend/model/moodIds';
import { drawFrame } from './canvasFigures';
import { eachFrame, mean, quantile, type FigureTable } from './FigureTable';

/** Virtual ms between measured frames: a 60 Hz display. */
const frameMs = 1000 / 60;
const waters: readonly MaterialId[] = ['river', 'lake', 'pond', 'stream'];

function paint(canvas: PaintingCanvas, material: MaterialId, s: number, t0: number): void {
  const x = 40 + ((s * 97) % 1000);
  const y = 60 + ((s * 53) % 600);
  canvas.engine.begin({ material, x, y, pressure: 0.5, startedAt: t0, seed: s + 1 });
  for (let p = 1; p < 24; p += 1) canvas.engine.append(x + p * 8, y + Math.sin(p / 4) * 30, 0.5, t0 + p * 16);
  canvas.engine.end();
}

/** The frame of a settled world of 50 water strokes under each mood against natural, then with screen-effect strokes. */
export async function figures(query: URLSearchParams): Promise<FigureTable> {
  const frames = Number(query.get('frames') ?? 40);
  const budgetMs = Number(query.get('budget') ?? 2000);
  const host = document.getElementById('host')!;
  const canvas = new PaintingCanvas(
    host,
    composeCreations(() => undefined),
    () => undefined,
  );
  await canvas.init();
  canvas.app!.ticker.stop();
  const t0 = performance.now() - 20000;
  for (let s = 0; s < 50; s += 1) paint(canvas, waters[s % waters.length]!, s, t0);
  let now = performance.now();
  drawFrame(canvas, now);
  const rows: (string | number)[][] = [];
  let natural = 0;
  const measure = (look: string) => {
    const times: number[] = [];
    const done = eachFrame(frames, budgetMs, () => {
      now += frameMs;
      times.push(drawFrame(canvas, now));
    });
    const average = mean(times);
    if (rows.length === 0) natural = average;
    rows.push([look, quantile(times, 0.5), quantile(times, 0.95), average, average - natural, done]);
  };
  for (const mood of allMoods) {
    canvas.setMood(mood);
    measure(mood);
  }
  canvas.setMood('natural');
  const effect = (name: EffectName, s: number) => paint(canvas, `fx-${name}`, s, now - 5000);
  for (const [i, name] of screenEffects.entries()) {
    effect(name, 100 + i);
    measure(`fx-${name}`);
    canvas.undo();
  }
  screenEffects.forEach((name, i) => effect(name, 100 + i));
  measure('all ten effects');
  canvas.setMood('noir');
  measure('all ten + noir');
  canvas.destroy();
  host.replaceChildren();
  return {
    title: 'canvas frame under each mood and screen effect: frame step, render and drawing (ms), 1280 by 720 world, 50 settled water strokes',
    columns: ['look', 'median', 'p95', 'mean', 'mean - natural', 'frames'],
    digits: [0, 3, 3, 3, 3, 0],
    rows,
  };
}
