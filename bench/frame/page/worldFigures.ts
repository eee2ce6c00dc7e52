import type { FigureTable } from './FigureTable';
import { composeCreations } from '../../../frontend/app/composeCreations';
import { PaintingCanvas } from '../../../frontend/canvas/PaintingCanvas';
import type { MaterialId } from '../../../frontend/model/materialIds';
import { worldIds } from '../../../frontend/model/worldIds';
import { BuiltInScenes } from '../../../frontend/scenery/worlds/BuiltInScenes';

const waters: readonly MaterialId[] = ['river', 'stream', 'spring', 'lake', 'pond', 'ice', 'moonwater'];
/** Virtual ms between measured frames: a 60 Hz display. */
const frameMs = 1000 / 60;
/** The scene-less backdrop every world had before the built-in scenes. */
const flatSky = 'flat sky';

export interface WorldFigure {
  world: string;
  strokes: number;
  /** frame step plus render, ms: mean, median and 95th percentile over the frames */
  mean: number;
  median: number;
  p95: number;
  /** one layout of the world's scene view at 1280 by 720, ms (0 for the flat sky) */
  layout: number;
  /** draw calls a frame */
  draws: number;
}

/** Counts the draw calls made on the renderer's context from now on. */
function countDraws(canvas: PaintingCanvas): { draws: number } {
  const counts = { draws: 0 };
  const gl = (canvas.app!.renderer as unknown as { gl: WebGL2RenderingContext }).gl;
  const drawElements = gl.drawElements.bind(gl);
  gl.drawElements = (...args: Parameters<typeof drawElements>) => {
    counts.draws += 1;
    drawElements(...args);
  };
  return counts;
}

/** Paints `count` settled water strokes of 24 points spread over the world. */
function paintSettled(canvas: PaintingCanvas, count: number, t0: number): void {
  for (let s = 0; s < count; s += 1) {
    const x = 40 + ((s * 97) % 1100);
    const y = 40 + ((s * 53) % 640);
    canvas.engine.begin({ material: waters[s % waters.length]!, x, y, pressure: 0.5, startedAt: t0, seed: s + 1 });
    for (let p = 1; p < 24; p += 1) canvas.engine.append(x + p * 6, y + Math.sin(p / 4) * 12, 0.5, t0 + p * 16);
    canvas.engine.end();
  }
}

/** Frame step plus render over `frames` frames after the strokes and the scene's eased parts settle. */
function measure(canvas: PaintingCanvas, counts: { draws: number }, world: string, strokes: number, frames: number): WorldFigure {
  const t0 = performance.now();
  canvas.frame(t0 - 10000);
  canvas.frame(t0);
  canvas.app!.render();
  counts.draws = 0;
  const totals: number[] = [];
  for (let f = 1; f <= frames; f += 1) {
    const start = performance.now();
    canvas.frame(t0 + f * frameMs);
    canvas.app!.render();
    totals.push(performance.now() - start);
  }
  const mean = totals.reduce((sum, t) => sum + t, 0) / totals.length;
  totals.sort((a, b) => a - b);
  return {
    world,
    strokes,
    layout: 0,
    draws: counts.draws / frames,
    mean,
    median: totals[Math.floor(totals.length / 2)]!,
    p95: totals[Math.min(totals.length - 1, Math.floor(0.95 * totals.length))]!,
  };
}

/** Each built-in world (or those in `only`) and the flat sky, with 0 and 200 settled water strokes, on one canvas. */
export async function worldFigures(frames: number, only: readonly string[] = []): Promise<WorldFigure[]> {
  const host = document.getElementById('host')!;
  const canvas = new PaintingCanvas(
    host,
    composeCreations(() => undefined),
    () => undefined,
  );
  await canvas.init();
  canvas.app!.ticker.stop();
  const counts = countDraws(canvas);
  const out: WorldFigure[] = [];
  const blank = canvas.stage.scenes.get('blank')!;
  const blankScene = new BuiltInScenes().scene('blank');
  for (const world of [flatSky, ...worldIds.filter((w) => only.length === 0 || only.includes(w))] as const) {
    canvas.startFresh(world === flatSky ? 'blank' : world);
    blank.setScene(world === flatSky ? undefined : blankScene);
    canvas.stage.resize();
    const view = world === flatSky ? undefined : canvas.stage.scenes.get(world)!;
    const start = performance.now();
    view?.layout(1280, 720, 1280, 720);
    const layout = performance.now() - start;
    canvas.stage.resize();
    out.push({ ...measure(canvas, counts, world, 0, frames), layout });
    paintSettled(canvas, 200, performance.now() - 20000);
    out.push({ ...measure(canvas, counts, world, 200, frames), layout });
    console.log(`measured ${world}`);
  }
  canvas.destroy();
  host.replaceChildren();
  return out;
}

/** The case table: each world against the flat sky with as many strokes (`?worlds=night,reef` for some). */
export async function figures(query: URLSearchParams): Promise<FigureTable> {
  const list = await worldFigures(Number(query.get('frames') ?? 40), query.get('worlds')?.split(',').filter(Boolean));
  const flat = new Map(list.filter((f) => f.world === 'flat sky').map((f) => [f.strokes, f.mean]));
  return {
    title: 'canvas frame step plus render (ms) of each built-in world, 1280 by 720, settled water strokes',
    columns: ['world', 'strokes', 'median', 'p95', 'mean', 'mean - flat sky', 'layout', 'draws'],
    digits: [0, 0, 2, 2, 2, 2, 2, 0],
    rows: list.map((f) => [f.world, f.strokes, f.median, f.p95, f.mean, f.mean - (flat.get(f.strokes) ?? f.mean), f.layout, f.draws]),
  };
}
