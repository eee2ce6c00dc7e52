import { closeCanvas, openCanvas } from './canvasFigures';
import type { FigureTable } from './FigureTable';
import { countRenders, nextFrames, runFor } from './tickerCounts';

/** Tells the runner to start sampling the CPU of the browser's processes. */
async function markStart(): Promise<void> {
  await fetch('/__mark', { method: 'POST' });
}

/** An empty canvas left alone for `?seconds=`; the runner reports the CPU of the process tree over the window. */
export async function figures(query: URLSearchParams): Promise<FigureTable> {
  const seconds = Number(query.get('seconds') ?? 5);
  const canvas = await openCanvas();
  const app = canvas.app!;
  canvas.frame();
  app.render();
  await nextFrames(2);
  const renders = countRenders(app);
  await markStart();
  const { ticks, ms } = await runFor(app, seconds);
  const row = [0, (ticks * 1000) / ms, (renders.count * 1000) / ms];
  closeCanvas(canvas);
  return {
    title: `idle: an empty canvas left alone for ${seconds} s`,
    columns: ['strokes', 'ticks/s', 'renders/s'],
    digits: [0, 1, 1],
    rows: [row],
  };
}
