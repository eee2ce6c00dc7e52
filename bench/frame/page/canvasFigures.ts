import { composeCreations } from '../../../frontend/app/composeCreations';
import { PaintingCanvas } from '../../../frontend/canvas/PaintingCanvas';
import type { MaterialId } from '../../../frontend/model/materialIds';
import { eachFrame, mean, quantile, type FigureTable } from './FigureTable';

const waterKinds: readonly MaterialId[] = ['river', 'stream', 'spring', 'lake', 'pond', 'ice', 'moonwater'];
/** Virtual ms between measured frames: a 60 Hz display. */
const frameMs = 1000 / 60;

type State = 'growing' | 'settled' | 'one growing' | 'painting';

/** Paints `count` strokes of 24 points each, started at `t0`, spread over the world. */
export function paint(canvas: PaintingCanvas, kinds: readonly MaterialId[], count: number, t0: number, from = 0): void {
  const engine = canvas.engine;
  for (let s = from; s < from + count; s += 1) {
    const x = 40 + ((s * 97) % 1100);
    const y = 40 + ((s * 53) % 640);
    engine.begin({ material: kinds[s % kinds.length]!, x, y, pressure: 0.5, startedAt: t0, seed: s + 1 });
    for (let p = 1; p < 24; p += 1) engine.append(x + p * 6, y + Math.sin(p / 4) * 12, 0.5, t0 + p * 16);
    engine.end();
  }
}

export function kindsOf(query: URLSearchParams): readonly MaterialId[] {
  const named = query.get('kinds') ?? query.get('kind');
  return named ? (named.split(',') as MaterialId[]) : waterKinds;
}

/** Counts draw calls and off-screen framebuffer binds on the renderer's context. */
function countCalls(gl: WebGL2RenderingContext) {
  const counts = { draws: 0, offscreen: 0 };
  for (const name of ['drawElements', 'drawArrays', 'drawElementsInstanced', 'drawArraysInstanced'] as const) {
    const original = (gl[name] as (...args: unknown[]) => void).bind(gl);
    (gl as unknown as Record<string, unknown>)[name] = (...args: unknown[]) => {
      counts.draws += 1;
      original(...args);
    };
  }
  const bind = gl.bindFramebuffer.bind(gl);
  gl.bindFramebuffer = (target, framebuffer) => {
    if (framebuffer) counts.offscreen += 1;
    bind(target, framebuffer);
  };
  return counts;
}

export async function openCanvas(): Promise<PaintingCanvas> {
  const host = document.getElementById('host')!;
  const canvas = new PaintingCanvas(host, composeCreations(() => undefined), () => undefined);
  await canvas.init();
  return canvas;
}

const onePixel = new Uint8Array(4);

/**
 * Steps and renders one frame, then reads a pixel back so that the time
 * includes the drawing itself and no frame pays for a backlog of earlier
 * ones; answers the ms it took.
 */
export function drawFrame(canvas: PaintingCanvas, now: number): number {
  const start = performance.now();
  canvas.frame(now);
  canvas.app!.render();
  const gl = (canvas.app!.renderer as unknown as { gl: WebGL2RenderingContext }).gl;
  gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, onePixel);
  return performance.now() - start;
}

export function closeCanvas(canvas: PaintingCanvas): void {
  canvas.destroy();
  document.getElementById('host')!.replaceChildren();
}

interface Options {
  kinds: readonly MaterialId[];
  frames: number;
  budgetMs: number;
}

async function measure(count: number, states: readonly State[], o: Options): Promise<(string | number)[][]> {
  const canvas = await openCanvas();
  canvas.app!.ticker.stop();
  const gl = (canvas.app!.renderer as unknown as { gl: WebGL2RenderingContext }).gl;
  const counts = countCalls(gl);
  const pixel = new Uint8Array(4);
  const rows: (string | number)[][] = [];
  const run = (state: State, from: number, strokes: number) => {
    const frameTimes: number[] = [];
    const renderTimes: number[] = [];
    const wholeTimes: number[] = [];
    counts.draws = 0;
    counts.offscreen = 0;
    const done = eachFrame(o.frames, o.budgetMs, (f) => {
      const start = performance.now();
      canvas.frame(from + f * frameMs);
      const stepped = performance.now();
      canvas.app!.render();
      const rendered = performance.now();
      // reading a pixel back waits for the drawing itself
      gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
      const drawn = performance.now();
      frameTimes.push(stepped - start);
      renderTimes.push(rendered - stepped);
      wholeTimes.push(drawn - start);
    });
    const cpu = frameTimes.map((t, i) => t + renderTimes[i]!);
    rows.push([
      strokes,
      state,
      mean(frameTimes),
      mean(renderTimes),
      quantile(cpu, 0.5),
      quantile(cpu, 0.95),
      mean(wholeTimes),
      counts.draws / done,
      counts.offscreen / done,
      done,
    ]);
  };
  const t0 = performance.now();
  if (states.includes('painting') || states.includes('one growing')) {
    const painting = states.includes('painting');
    if (painting) paint(canvas, o.kinds, count, t0 - 20000);
    canvas.frame(t0 - 10000);
    canvas.app!.render();
    paint(canvas, o.kinds, 1, t0, count);
    canvas.frame(t0);
    canvas.app!.render();
    run(painting ? 'painting' : 'one growing', t0 + frameMs, painting ? count + 1 : 1);
  } else {
    paint(canvas, o.kinds, count, t0);
    // The first frame makes the views; it is a cost of painting, not of a frame.
    canvas.frame(t0);
    canvas.app!.render();
    run('growing', t0 + frameMs, count);
    canvas.frame(t0 + 9000);
    canvas.app!.render();
    run('settled', t0 + 10000, count);
  }
  closeCanvas(canvas);
  return rows;
}

/** The canvas's frame for worlds of `?counts=` strokes of `?kinds=`, growing and settled, then one stroke painted alone and over 200. */
export async function figures(query: URLSearchParams): Promise<FigureTable> {
  const o: Options = { kinds: kindsOf(query), frames: Number(query.get('frames') ?? 40), budgetMs: Number(query.get('budget') ?? 1500) };
  const rows: (string | number)[][] = [];
  for (const count of (query.get('counts') ?? '0,50,200,800').split(',').map(Number)) rows.push(...(await measure(count, ['growing', 'settled'], o)));
  const one = (await measure(0, ['one growing'], o))[0]!;
  const over = (await measure(200, ['painting'], o))[0]!;
  rows.push(one, over);
  const cpu = (row: (string | number)[]) => (row[2] as number) + (row[3] as number);
  return {
    title: `canvas frame, 1280 by 720 world, ${o.kinds.join(' ')} strokes (means over the frames unless named)`,
    notes: [
      'frame: script time of the frame step; render: CPU time of the renderer (triangles, batches, GL calls);',
      'p50/p95: of frame + render; whole: frame, render and the drawing, read back; ms per frame',
    ],
    columns: ['strokes', 'state', 'frame', 'render', 'p50', 'p95', 'whole', 'draws', 'offscreen', 'frames'],
    digits: [0, 0, 3, 3, 2, 2, 2, 0, 0, 0],
    rows,
    summary: [`one stroke growing over 200 settled: ${(cpu(over) / cpu(one)).toFixed(1)}x the frame of the stroke alone`],
  };
}
