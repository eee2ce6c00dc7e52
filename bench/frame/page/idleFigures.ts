import { closeCanvas, openCanvas } from './canvasFigures';
import type { FigureTable } from './FigureTable';
import { screenFill } from './screenFill';
import { countRenders, nextFrames, runFor } from './tickerCounts';

/** Tells the runner to start (or end) sampling the CPU of the browser's processes: one window per row. */
async function mark(what: 'start' | 'end'): Promise<void> {
  await fetch('/__mark', { method: 'POST', body: what });
}

const reducedMotionQuery = '(prefers-reduced-motion: reduce)';

/** Makes the page ask for reduced motion (or not) as the canvas reads it, every frame. */
function reduceMotion(on: boolean): () => void {
  const original = globalThis.matchMedia;
  globalThis.matchMedia = (query: string) => (query === reducedMotionQuery ? ({ matches: on, media: query } as MediaQueryList) : original.call(globalThis, query));
  return () => {
    globalThis.matchMedia = original;
  };
}

interface Idle {
  readonly world: string;
  readonly flat: boolean;
  readonly reduced: boolean;
}

const worlds: readonly Idle[] = [
  { world: 'flat sky', flat: true, reduced: false },
  { world: 'island', flat: false, reduced: false },
  { world: 'island, reduced motion', flat: false, reduced: true },
];

/**
 * A canvas with nothing painted left alone for `?seconds=`, over a flat sky,
 * over the island (whose scenery moves) and over the island under reduced
 * motion; the runner fills in the CPU of the process tree over each window.
 */
export async function figures(query: URLSearchParams): Promise<FigureTable> {
  const seconds = Number(query.get('seconds') ?? 5);
  const rows: (string | number)[][] = [];
  const notes: string[] = [];
  for (const idle of worlds) {
    const restore = reduceMotion(idle.reduced);
    const canvas = await openCanvas(idle.flat);
    const app = canvas.app!;
    canvas.frame();
    app.render();
    await nextFrames(2);
    const fill = screenFill(app);
    notes.push(`${idle.world}: the largest fills (windows): ${fill.largest.map(([part, w]) => `${part} ${w.toFixed(2)}`).join('; ')}`);
    const renders = countRenders(app);
    const step = canvas.frame.bind(canvas);
    let stepMs = 0;
    canvas.frame = (now?: number) => {
      const start = performance.now();
      step(now);
      stepMs += performance.now() - start;
    };
    await mark('start');
    const { ticks, ms } = await runFor(app, seconds);
    await mark('end');
    rows.push([
      idle.world,
      (ticks * 1000) / ms,
      (renders.count * 1000) / ms,
      ticks ? stepMs / ticks : 0,
      renders.count ? renders.ms / renders.count : 0,
      renders.count ? renders.draws / renders.count : 0,
      fill.windows,
      Number.NaN, // the runner's figure
    ]);
    closeCanvas(canvas);
    restore();
  }
  return {
    title: `idle: a canvas with nothing painted left alone for ${seconds} s`,
    notes: [
      'frame and render: ms per tick and per render; fill: the on-screen bounds of what one render draws, in windows',
      'cores: CPU of the whole process tree over the window',
      ...notes,
    ],
    columns: ['world', 'ticks/s', 'renders/s', 'frame', 'render', 'draws', 'fill', 'cores'],
    digits: [0, 1, 1, 3, 3, 0, 2, 3],
    rows,
  };
}
