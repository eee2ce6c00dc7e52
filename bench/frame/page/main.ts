import { composeCreations } from '../../../frontend/app/composeCreations';
import { PaintingCanvas } from '../../../frontend/canvas/PaintingCanvas';
import type { MaterialId } from '../../../frontend/model/materialIds';

const query = new URLSearchParams(location.search);
const onlyKind = query.get('kind') as MaterialId | null;
const waters: readonly MaterialId[] = onlyKind ? [onlyKind] : ['river', 'stream', 'spring', 'lake', 'pond', 'ice', 'moonwater'];
const frames = Number(query.get('frames') ?? 40);
/** Virtual ms between measured frames: a 60 Hz display. */
const frameMs = 1000 / 60;

type State = 'growing' | 'settled' | 'one growing' | 'painting';

interface Figure {
  strokes: number;
  state: State;
  /** script time of the canvas's frame step, ms; mean over the frames */
  frame: number;
  /** CPU time of the renderer's pass (triangles, batches, GL calls), ms; mean */
  render: number;
  /** median of frame plus render, ms */
  median: number;
  p95: number;
  drawCalls: number;
  /** passes into an off-screen framebuffer per frame (filters, cached textures) */
  offscreen: number;
}

function quantile(sorted: number[], q: number): number {
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))] ?? 0;
}

/** Paints `count` water strokes of 24 points each, started at `t0`, spread over the world. */
function paint(canvas: PaintingCanvas, count: number, t0: number, from = 0): void {
  const engine = canvas.engine;
  for (let s = from; s < from + count; s += 1) {
    const x = 40 + ((s * 97) % 1100);
    const y = 40 + ((s * 53) % 640);
    engine.begin({ material: waters[s % waters.length]!, x, y, pressure: 0.5, startedAt: t0, seed: s + 1 });
    for (let p = 1; p < 24; p += 1) engine.append(x + p * 6, y + Math.sin(p / 4) * 12, 0.5, t0 + p * 16);
    engine.end();
  }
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

async function measure(count: number, states: readonly State[]): Promise<Figure[]> {
  const host = document.getElementById('host')!;
  const canvas = new PaintingCanvas(host, composeCreations(() => undefined), () => undefined);
  await canvas.init();
  canvas.app!.ticker.stop();
  const counts = countCalls((canvas.app!.renderer as unknown as { gl: WebGL2RenderingContext }).gl);
  const out: Figure[] = [];
  const run = (state: State, from: number, strokes: number) => {
    const frameTimes: number[] = [];
    const renderTimes: number[] = [];
    const totals: number[] = [];
    counts.draws = 0;
    counts.offscreen = 0;
    for (let f = 0; f < frames; f += 1) {
      const now = from + f * frameMs;
      const start = performance.now();
      canvas.frame(now);
      const stepped = performance.now();
      canvas.app!.render();
      const end = performance.now();
      frameTimes.push(stepped - start);
      renderTimes.push(end - stepped);
      totals.push(end - start);
    }
    const mean = (list: number[]) => list.reduce((sum, t) => sum + t, 0) / list.length;
    totals.sort((a, b) => a - b);
    out.push({
      strokes,
      state,
      frame: mean(frameTimes),
      render: mean(renderTimes),
      median: quantile(totals, 0.5),
      p95: quantile(totals, 0.95),
      drawCalls: counts.draws / frames,
      offscreen: counts.offscreen / frames,
    });
  };
  const t0 = performance.now();
  if (states.includes('painting') || states.includes('one growing')) {
    const painting = states.includes('painting');
    if (painting) paint(canvas, count, t0 - 20000);
    canvas.frame(t0 - 10000);
    canvas.app!.render();
    paint(canvas, 1, t0, count);
    canvas.frame(t0);
    canvas.app!.render();
    run(painting ? 'painting' : 'one growing', t0 + frameMs, painting ? count + 1 : 1);
  } else {
    paint(canvas, count, t0);
    // The first frame makes the views; it is a cost of painting, not of a frame.
    canvas.frame(t0);
    canvas.app!.render();
    run('growing', t0 + frameMs, count);
    canvas.frame(t0 + 9000);
    canvas.app!.render();
    run('settled', t0 + 10000, count);
  }
  canvas.destroy();
  host.replaceChildren();
  return out;
}

async function main(): Promise<void> {
  const figures: Figure[] = [];
  const counts = (query.get('counts') ?? '0,50,200,800').split(',').map(Number);
  for (const count of counts) {
    figures.push(...(await measure(count, ['growing', 'settled'])));
    console.log(`measured ${count}`);
  }
  figures.push(...(await measure(0, ['one growing'])));
  figures.push(...(await measure(200, ['painting'])));
  (window as unknown as { figures: Figure[] }).figures = figures;
}

const scenes = new URLSearchParams(location.search).has('scenes');
(scenes
  ? import('./sceneFigures').then(async (m) => {
      (window as unknown as { figures: unknown }).figures = await m.sceneFigures(query.has('draw'));
    })
  : main()
).catch((error: unknown) => {
  (window as unknown as { benchError: string }).benchError = String(error);
});
