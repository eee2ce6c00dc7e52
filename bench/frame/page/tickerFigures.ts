import { closeCanvas, kindsOf, openCanvas, paint } from './canvasFigures';
import type { FigureTable } from './FigureTable';
import { countRenders, nextFrames, runFor } from './tickerCounts';

/** The app's own ticker, running on its own, over worlds of `?counts=` settled strokes for `?seconds=` each. */
export async function figures(query: URLSearchParams): Promise<FigureTable> {
  const kinds = kindsOf(query);
  const seconds = Number(query.get('seconds') ?? 3);
  const rows: (string | number)[][] = [];
  for (const count of (query.get('counts') ?? '0,200,800').split(',').map(Number)) {
    const canvas = await openCanvas();
    const app = canvas.app!;
    // painted long ago: every view is made and settled before the ticks are counted
    paint(canvas, kinds, count, performance.now() - 30000);
    canvas.frame();
    app.render();
    await nextFrames(2);
    const renders = countRenders(app);
    const { ticks, ms } = await runFor(app, seconds);
    rows.push([count, (ticks * 1000) / ms, (renders.count * 1000) / ms]);
    closeCanvas(canvas);
  }
  return {
    title: `the app's own ticker over ${seconds} s, 1280 by 720 world, settled ${kinds.join(' ')} strokes`,
    columns: ['strokes', 'ticks/s', 'renders/s'],
    digits: [0, 1, 1],
    rows,
  };
}
