import { composeCreations } from '../../../frontend/app/composeCreations';
import { PaintingCanvas } from '../../../frontend/canvas/PaintingCanvas';
import type { MaterialId } from '../../../frontend/model/materialIds';

const onlyKind = new URLSearchParams(location.search).get('kind') as MaterialId | null;
const waters: readonly MaterialId[] = onlyKind ? [onlyKind] : ['river', 'stream', 'spring', 'lake', 'pond', 'ice', 'moonwater'];
const frames = 90;
// Script time only: drawing 800 water bodies each frame exhausts headless chromium's software GL.
const skipRender = !new URLSearchParams(location.search).has('draw');
/** Virtual ms between measured frames: a 60 Hz display. */
const frameMs = 1000 / 60;

interface Figure {
  strokes: number;
  state: 'growing' | 'settled';
  median: number;
  p95: number;
  /** over all frames, finer than the page clock's 0.1 ms steps */
  mean: number;
}

function quantile(sorted: number[], q: number): number {
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))] ?? 0;
}

/** Paints `count` water strokes of 24 points each, started at `t0`, spread over the world. */
function paint(canvas: PaintingCanvas, count: number, t0: number): void {
  const engine = canvas.engine;
  for (let s = 0; s < count; s += 1) {
    const x = 40 + ((s * 97) % 1100);
    const y = 40 + ((s * 53) % 640);
    engine.begin({ material: waters[s % waters.length]!, x, y, pressure: 0.5, startedAt: t0, seed: s + 1 });
    for (let p = 1; p < 24; p += 1) engine.append(x + p * 6, y + Math.sin(p / 4) * 12, 0.5, t0 + p * 16);
    engine.end();
  }
}

async function measure(count: number): Promise<Figure[]> {
  const host = document.getElementById('host')!;
  const canvas = new PaintingCanvas(host, composeCreations(() => undefined), () => undefined);
  await canvas.init();
  canvas.app!.ticker.stop();
  const t0 = performance.now();
  paint(canvas, count, t0);
  const out: Figure[] = [];
  const run = (state: Figure['state'], from: number) => {
    const times: number[] = [];
    for (let f = 0; f < frames; f += 1) {
      const now = from + f * frameMs;
      const start = performance.now();
      canvas.frame(now);
      times.push(performance.now() - start);
      if (!skipRender) canvas.app!.render();
    }
    // The first frame makes the views; it is a cost of painting, not of a frame.
    times.shift();
    const mean = times.reduce((sum, t) => sum + t, 0) / times.length;
    times.sort((a, b) => a - b);
    out.push({ strokes: count, state, median: quantile(times, 0.5), p95: quantile(times, 0.95), mean });
  };
  canvas.frame(t0);
  run('growing', t0 + frameMs);
  run('settled', t0 + 10000);
  canvas.destroy();
  host.replaceChildren();
  return out;
}

async function main(): Promise<void> {
  const figures: Figure[] = [];
  for (const count of [0, 50, 200, 800]) {
    figures.push(...(await measure(count)));
    console.log(`measured ${count}`);
  }
  (window as unknown as { figures: Figure[] }).figures = figures;
}

main().catch((error: unknown) => {
  (window as unknown as { benchError: string }).benchError = String(error);
});
