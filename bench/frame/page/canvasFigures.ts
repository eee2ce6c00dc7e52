import { composeCreations } from '../../../frontend/app/composeCreations';
import { PaintingCanvas } from '../../../frontend/canvas/PaintingCanvas';
import type { MaterialId } from '../../../frontend/model/materialIds';
import type { WorldId } from '../../../frontend/model/worldIds';
import { eachFrame, mean, quantile, type FigureTable } from './FigureTable';

export const waterKinds: readonly MaterialId[] = ['river', 'stream', 'spring', 'lake', 'pond', 'ice', 'moonwater'];
/** Virtual ms between measured frames: a 60 Hz display. */
const frameMs = 1000 / 60;

export type State = 'growing' | 'settled' | 'one growing' | 'painting';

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

/** Where each draw call takes its vertex count, and its instance count, among its arguments. */
const drawCounts = {
  drawElements: [1, -1],
  drawArrays: [2, -1],
  drawElementsInstanced: [1, 4],
  drawArraysInstanced: [2, 3],
} as const;

/** Counts draw calls, the vertices they draw and off-screen framebuffer binds on the renderer's context. */
function countCalls(gl: WebGL2RenderingContext) {
  const counts = { draws: 0, vertices: 0, offscreen: 0 };
  for (const [name, [count, instances]] of Object.entries(drawCounts)) {
    const original = (gl[name as keyof typeof drawCounts] as (...args: unknown[]) => void).bind(gl);
    (gl as unknown as Record<string, unknown>)[name] = (...args: unknown[]) => {
      counts.draws += 1;
      counts.vertices += Number(args[count]) * (instances < 0 ? 1 : Number(args[instances]));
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

/** Opens a canvas over the default world, its scenery moving, or over flat skies (`flat`). */
export async function openCanvas(flat = false): Promise<PaintingCanvas> {
  const host = document.getElementById('host')!;
  const creations = composeCreations(() => undefined);
  const canvas = new PaintingCanvas(host, flat ? { ...creations, scenes: {} } : creations, () => undefined);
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

export interface Options {
  kinds: readonly MaterialId[];
  frames: number;
  budgetMs: number;
}

/** Replaces each view's and the active scene's update with nothing, to time the frame step without them. */
function stubUpdates(canvas: PaintingCanvas, scene: boolean): () => void {
  const undo: (() => void)[] = [];
  const stub = (target: { update: (...args: never[]) => void }) => {
    const own = Object.prototype.hasOwnProperty.call(target, 'update') ? target.update : undefined;
    target.update = () => undefined;
    undo.push(() => {
      if (own) target.update = own;
      else delete (target as { update?: unknown }).update;
    });
  };
  for (const view of canvas.stage.views.views.values()) stub(view);
  if (scene) stub(canvas.stage.activeScene());
  return () => undo.forEach((u) => u());
}

type Row = (string | number)[];

interface Measured {
  frame: number;
  render: number;
  cpu: number[];
  whole: number;
  draws: number;
  /** vertices drawn, thousands */
  vertices: number;
  offscreen: number;
  frames: number;
}

/** Frames drawn before a settled world is measured: its first frames cache pictures and pack batches. */
const settledWarmFrames = 3;
/** Frames every row measures at the least, however slow the drawing: fewer leave one slow frame as the figure. */
const leastFrames = 8;

/**
 * The per-frame figures of the canvas from `from` (virtual ms) on: the frame
 * step's script, the renderer's CPU time and the whole frame read back, with
 * the draw calls and off-screen framebuffer binds. `warm` frames are drawn
 * first and not counted, so that a settled world is measured as it stays
 * rather than in the frames that cache its pictures.
 */
export function frames(canvas: PaintingCanvas, from: number, o: Options, render = true, warm = 0): Measured {
  const gl = glOf(canvas);
  const counts = counted.get(gl) ?? countCalls(gl);
  counted.set(gl, counts);
  const pixel = new Uint8Array(4);
  const frameTimes: number[] = [];
  const renderTimes: number[] = [];
  const wholeTimes: number[] = [];
  const step = (f: number, measured: boolean) => {
    const start = performance.now();
    canvas.frame(from + f * frameMs);
    const stepped = performance.now();
    if (measured) frameTimes.push(stepped - start);
    if (!render) return;
    canvas.app!.render();
    const rendered = performance.now();
    // reading a pixel back waits for the drawing itself
    gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
    if (!measured) return;
    renderTimes.push(rendered - stepped);
    wholeTimes.push(performance.now() - start);
  };
  for (let f = 0; f < warm; f += 1) step(f, false);
  counts.draws = 0;
  counts.vertices = 0;
  counts.offscreen = 0;
  const done = eachFrame(o.frames, o.budgetMs, (f) => step(warm + f, true), leastFrames);
  return {
    frame: mean(frameTimes),
    render: mean(renderTimes),
    cpu: frameTimes.map((t, i) => t + (renderTimes[i] ?? 0)),
    whole: mean(wholeTimes),
    draws: counts.draws / done,
    vertices: counts.vertices / done / 1000,
    offscreen: counts.offscreen / done,
    frames: done,
  };
}

const counted = new WeakMap<WebGL2RenderingContext, ReturnType<typeof countCalls>>();

export function glOf(canvas: PaintingCanvas): WebGL2RenderingContext {
  return (canvas.app!.renderer as unknown as { gl: WebGL2RenderingContext }).gl;
}

/**
 * One table row: the frame measured as it is, then twice more with the
 * views' updates and then the scene's stubbed out, so that the frame step
 * splits into the views' updates, the scene's and the canvas's own script.
 */
function row(canvas: PaintingCanvas, strokes: number, state: string, from: number, o: Options, warm = 0): Row {
  const m = frames(canvas, from, o, true, warm);
  const restoreViews = stubUpdates(canvas, false);
  const withoutViews = frames(canvas, from, o, false, warm).frame;
  restoreViews();
  const restoreBoth = stubUpdates(canvas, true);
  const own = frames(canvas, from, o, false, warm).frame;
  restoreBoth();
  return [
    strokes,
    state,
    Math.max(0, m.frame - withoutViews),
    Math.max(0, withoutViews - own),
    own,
    m.frame,
    m.render,
    quantile(m.cpu, 0.5),
    quantile(m.cpu, 0.95),
    m.whole,
    m.draws,
    m.offscreen,
    m.frames,
    m.vertices,
  ];
}

/**
 * Paints and settles or grows `count` strokes over the world `world` (none:
 * the default island) and measures the states; the one stroke painted last
 * is stroke number `last` of the painting order (the count by default).
 */
export async function measure(count: number, states: readonly State[], o: Options, world?: WorldId, last = count): Promise<Row[]> {
  const canvas = await openCanvas();
  canvas.app!.ticker.stop();
  if (world) canvas.newPainting(world, true);
  const rows: Row[] = [];
  const t0 = performance.now();
  if (states.includes('painting') || states.includes('one growing')) {
    const painting = states.includes('painting');
    if (painting) paint(canvas, o.kinds, count, t0 - 20000);
    canvas.frame(t0 - 10000);
    canvas.app!.render();
    paint(canvas, o.kinds, 1, t0, last);
    canvas.frame(t0);
    canvas.app!.render();
    rows.push(row(canvas, painting ? count + 1 : 1, painting ? 'painting' : 'one growing', t0 + frameMs, o));
  } else {
    paint(canvas, o.kinds, count, t0);
    // The first frame makes the views; it is a cost of painting, not of a frame.
    canvas.frame(t0);
    canvas.app!.render();
    if (states.includes('growing')) rows.push(row(canvas, count, 'growing', t0 + frameMs, o));
    canvas.frame(t0 + 9000);
    canvas.app!.render();
    rows.push(row(canvas, count, world ? `settled, ${world}` : 'settled', t0 + 10000, o, settledWarmFrames));
  }
  closeCanvas(canvas);
  return rows;
}

/** The canvas's frame for worlds of `?counts=` strokes of `?kinds=`, growing and settled, then one stroke painted alone and over 200. */
export async function figures(query: URLSearchParams): Promise<FigureTable> {
  const o: Options = { kinds: kindsOf(query), frames: Number(query.get('frames') ?? 40), budgetMs: Number(query.get('budget') ?? 1500) };
  const rows: Row[] = [];
  for (const count of (query.get('counts') ?? '0,50,200,800').split(',').map(Number)) rows.push(...(await measure(count, ['growing', 'settled'], o)));
  // the stroke alone is the very stroke painted over the 200
  const one = (await measure(0, ['one growing'], o, undefined, 200))[0]!;
  const over = (await measure(200, ['painting'], o))[0]!;
  rows.push(one, over);
  // the night world's moonlight filters both creation layers: two off-screen passes a frame
  rows.push(...(await measure(50, ['settled'], o, 'night')));
  const cpu = (r: Row) => (r[5] as number) + (r[6] as number);
  return {
    title: `canvas frame, 1280 by 720 world, ${o.kinds.join(' ')} strokes (means over the frames unless named)`,
    notes: [
      'frame: script time of the frame step, split into views (their updates), scene (its update) and own (the rest);',
      'render: CPU time of the renderer (triangles, batches, GL calls); p50/p95: of frame + render;',
      'whole: frame, render and the drawing, read back; ms per frame; offscreen: framebuffer binds of filter passes',
    ],
    columns: ['strokes', 'state', 'views', 'scene', 'own', 'frame', 'render', 'p50', 'p95', 'whole', 'draws', 'offscreen', 'frames', 'kverts'],
    digits: [0, 0, 3, 3, 3, 3, 3, 2, 2, 2, 0, 1, 0, 1],
    rows,
    summary: [
      `one stroke growing over 200 settled: ${(cpu(over) / cpu(one)).toFixed(1)}x the frame of the stroke alone` +
        ` (p50: ${((over[7] as number) / (one[7] as number)).toFixed(1)}x)`,
    ],
  };
}
