import { Container, DefaultBatcher, GraphicsContext } from 'pixi.js';
import type { PaintingCanvas } from '../../../frontend/canvas/PaintingCanvas';
import { creationKinds, type MaterialId } from '../../../frontend/model/materialIds';
import { isMoodId, type MoodId } from '../../../frontend/model/moodIds';
import { worldIds, type WorldId } from '../../../frontend/model/worldIds';
import { closeCanvas, frames, glOf, openCanvas, paint, waterKinds, type Options } from './canvasFigures';
import type { FigureTable } from './FigureTable';
import { countFragments } from './fragmentCount';
import { nextFrames, runFor } from './tickerCounts';

/** Virtual ms between measured frames: a 60 Hz display. */
const frameMs = 1000 / 60;
/** Settled frames drawn before a settled world is measured: they cache pictures and pack batches. */
const warmFrames = 3;

/** Counts the calls of the Graphics drawing API (clear, fill, stroke) from now on. */
function countGraphics(): { counts: { clear: number; fill: number; stroke: number }; restore: () => void } {
  const counts = { clear: 0, fill: 0, stroke: 0 };
  const proto = GraphicsContext.prototype as unknown as Record<'clear' | 'fill' | 'stroke', (...args: unknown[]) => unknown>;
  const originals = { clear: proto.clear, fill: proto.fill, stroke: proto.stroke };
  for (const name of ['clear', 'fill', 'stroke'] as const) {
    const original = originals[name];
    proto[name] = function (this: unknown, ...args: unknown[]) {
      counts[name] += 1;
      return original.apply(this, args);
    };
  }
  return { counts, restore: () => Object.assign(proto, originals) };
}

/**
 * Counts the vertices whose attributes the default batcher packs on the CPU
 * from now on (a batch's shapes packed anew), and hands `packed` each packed
 * shape's node and vertex count.
 */
function countPacked(packed?: (node: Container | undefined, vertices: number) => void): { counts: { vertices: number }; restore: () => void } {
  const counts = { vertices: 0 };
  type Pack = (element: { attributeSize: number; renderable?: Container }, ...rest: unknown[]) => void;
  const proto = DefaultBatcher.prototype as unknown as { packAttributes: Pack; packQuadAttributes: Pack };
  const { packAttributes, packQuadAttributes } = proto;
  proto.packAttributes = function (this: unknown, element, ...rest) {
    counts.vertices += element.attributeSize;
    packed?.(element.renderable, element.attributeSize);
    packAttributes.call(this, element, ...rest);
  };
  proto.packQuadAttributes = function (this: unknown, element, ...rest) {
    counts.vertices += 4;
    packed?.(element.renderable, 4);
    packQuadAttributes.call(this, element, ...rest);
  };
  return { counts, restore: () => Object.assign(proto, { packAttributes, packQuadAttributes }) };
}

type Row = (string | number)[];

interface WatchedGroup {
  structureDidChange: boolean;
}

/**
 * Calls `marked` whenever a render group under `root` is marked to collect its
 * drawing anew (a child shown, hidden, added or removed, a blend mode changed),
 * which packs every shape of that group again at the next render; answers the
 * undoing function.
 */
function watchRegrouping(root: Container, marked: (changed: boolean) => void): () => void {
  const groups: WatchedGroup[] = [];
  const walk = (node: Container) => {
    if (node.renderGroup) groups.push(node.renderGroup as unknown as WatchedGroup);
    for (const child of node.children) walk(child);
  };
  walk(root);
  for (const group of groups) {
    let value = group.structureDidChange;
    Object.defineProperty(group, 'structureDidChange', {
      configurable: true,
      get: () => value,
      set: (next: boolean) => {
        if (next && !value) marked(true);
        value = next;
      },
    });
  }
  return () => {
    for (const group of groups) {
      const value = group.structureDidChange;
      delete (group as Partial<WatchedGroup>).structureDidChange;
      group.structureDidChange = value;
    }
  };
}

/** The world the strokes are painted on (the default one unless named) and the mood over it (none unless named). */
interface Backdrop {
  readonly world?: WorldId;
  readonly mood?: MoodId;
}

/**
 * One world of `count` strokes cycling through `kinds`, growing (the frames
 * right after painting) or settled (ten seconds on): the frame step's and the
 * renderer's CPU, draw calls, Graphics calls per frame, and, in one extra
 * frame, the fragments written into the window.
 */
async function world(label: string, kinds: readonly MaterialId[], count: number, state: 'growing' | 'settled', o: Options, on: Backdrop): Promise<Row> {
  const canvas = await openCanvas();
  if (on.world) canvas.newPainting(on.world, true);
  if (on.mood) canvas.setMood(on.mood);
  canvas.app!.ticker.stop();
  const t0 = performance.now();
  paint(canvas, kinds, count, t0);
  canvas.frame(t0);
  canvas.app!.render();
  const from = state === 'growing' ? t0 + frameMs : t0 + 10000;
  if (state === 'settled') {
    canvas.frame(t0 + 9000);
    canvas.app!.render();
  }
  const graphics = countGraphics();
  let packed;
  let m;
  try {
    const warm = state === 'settled' ? warmFrames : 0;
    for (let f = 0; f < warm; f += 1) {
      canvas.frame(from + f * frameMs);
      canvas.app!.render();
    }
    packed = countPacked();
    try {
      m = frames(canvas, from + warm * frameMs, o);
    } finally {
      packed.restore();
    }
    graphics.counts.clear = graphics.counts.fill = graphics.counts.stroke = 0;
    // one more frame, counted alone: the Graphics calls of a frame as it stands
    canvas.frame(from + (m.frames + warm + 1) * frameMs);
  } finally {
    graphics.restore();
  }
  const { clear, fill, stroke } = graphics.counts;
  const fragments = countFragments(glOf(canvas), () => canvas.app!.render());
  closeCanvas(canvas);
  return [
    label,
    count,
    state,
    m.frame,
    m.render,
    m.frame + m.render,
    m.draws,
    m.vertices,
    packed.counts.vertices / m.frames / 1000,
    m.offscreen,
    clear,
    fill,
    stroke,
    fragments,
    m.frames,
  ];
}

/** The painting ratio: one stroke growing over 200 settled ones against the same stroke alone, by frame + render CPU. */
async function paintingRatio(kinds: readonly MaterialId[], o: Options): Promise<number> {
  const cpu = async (under: number) => {
    const canvas = await openCanvas();
    canvas.app!.ticker.stop();
    const t0 = performance.now();
    if (under) paint(canvas, kinds, under, t0 - 20000);
    canvas.frame(t0 - 10000);
    canvas.app!.render();
    // the very stroke painted over the 200: number 200 of the painting order
    paint(canvas, kinds, 1, t0, 200);
    canvas.frame(t0);
    canvas.app!.render();
    const m = frames(canvas, t0 + frameMs, o);
    closeCanvas(canvas);
    return m.frame + m.render;
  };
  const alone = await cpu(0);
  return (await cpu(200)) / alone;
}

/** The app's own ticker over `seconds` with `count` settled strokes: ticks a second. */
async function tickerRate(kinds: readonly MaterialId[], count: number, seconds: number): Promise<number> {
  const canvas = await openCanvas();
  paint(canvas, kinds, count, performance.now() - 30000);
  canvas.frame();
  canvas.app!.render();
  await nextFrames(2);
  const { ticks, ms } = await runFor(canvas.app!, seconds);
  closeCanvas(canvas);
  return (ticks * 1000) / ms;
}

/**
 * The kinds whose settled view still calls the Graphics API in a frame, those
 * that hold a texture anew (drawing it again off screen), and those that make a
 * render group collect its drawing anew: one stroke of every kind, each view's
 * update counted.
 */
function redrawingKinds(canvas: PaintingCanvas, at: number): { graphics: string[]; held: string[]; regrouped: string[]; packed: string[] } {
  const graphics = countGraphics();
  const proto = Container.prototype as unknown as { cacheAsTexture: (...args: unknown[]) => unknown };
  const cache = proto.cacheAsTexture;
  let holds = 0;
  proto.cacheAsTexture = function (this: unknown, ...args: unknown[]) {
    if (args[0] !== false) holds += 1;
    return cache.apply(this, args);
  };
  const calls = new Map<string, number>();
  const held = new Map<string, number>();
  const regrouped = new Map<string, number>();
  let updating: string | undefined;
  const unwatch = watchRegrouping(canvas.app!.stage, (changed) => {
    const kind = updating ?? 'the renderer or the stage';
    if (changed) regrouped.set(kind, (regrouped.get(kind) ?? 0) + 1);
  });
  const byId = new Map(canvas.engine.strokes.map((s) => [s.id, s.material]));
  const kindOf = new Map<Container, string>();
  for (const [id, view] of canvas.stage.views.views) kindOf.set(view.container, byId.get(id) ?? String(id));
  const packedBy = new Map<string, number>();
  const packing = countPacked((node, vertices) => {
    let n: Container | null | undefined = node;
    while (n && !kindOf.has(n)) n = n.parent;
    if (!n) return;
    const kind = kindOf.get(n)!;
    packedBy.set(kind, (packedBy.get(kind) ?? 0) + vertices);
  });
  try {
    for (const [id, view] of canvas.stage.views.views) {
      const update = view.update.bind(view);
      view.update = (...args: Parameters<typeof update>) => {
        const before = graphics.counts.clear + graphics.counts.fill + graphics.counts.stroke;
        const heldBefore = holds;
        const kind = byId.get(id) ?? String(id);
        updating = kind;
        update(...args);
        updating = undefined;
        const made = graphics.counts.clear + graphics.counts.fill + graphics.counts.stroke - before;
        if (made > 0) calls.set(kind, (calls.get(kind) ?? 0) + made);
        if (holds > heldBefore) held.set(kind, (held.get(kind) ?? 0) + holds - heldBefore);
      };
    }
    for (let f = 0; f < 10; f += 1) {
      canvas.frame(at + f * frameMs);
      canvas.app!.render();
    }
  } finally {
    packing.restore();
    unwatch();
    graphics.restore();
    proto.cacheAsTexture = cache;
  }
  const listed = (m: Map<string, number>) => [...m].sort((a, b) => b[1] - a[1]).map(([kind, n]) => `${kind} ${n}`);
  const thousands = new Map([...packedBy].filter(([, n]) => n >= 1000).map(([kind, n]) => [kind, Math.round(n / 1000)]));
  return { graphics: listed(calls), held: listed(held), regrouped: listed(regrouped), packed: listed(thousands) };
}

async function redrawing(): Promise<{ graphics: string[]; held: string[]; regrouped: string[]; packed: string[] }> {
  const canvas = await openCanvas();
  canvas.app!.ticker.stop();
  const t0 = performance.now();
  paint(canvas, creationKinds, creationKinds.length, t0);
  canvas.frame(t0);
  canvas.frame(t0 + 9000);
  canvas.frame(t0 + 10000);
  canvas.app!.render();
  const kinds = redrawingKinds(canvas, t0 + 10000 + frameMs);
  closeCanvas(canvas);
  return kinds;
}

/**
 * Worlds of `?counts=` strokes cycling through all 166 creation kinds, growing
 * and settled, beside the water-only world of the same counts in the same run;
 * then the painting ratio over 200, the ticker with 200 settled, and the kinds
 * that still redraw Graphics when settled. `?worlds=mixed&states=settled&rest=0`
 * measures only those worlds and states, without the figures after them;
 * `?world=night` paints them on that world and `?mood=dusk` sets that mood over them.
 */
export async function figures(query: URLSearchParams): Promise<FigureTable> {
  const o: Options = { kinds: creationKinds, frames: Number(query.get('frames') ?? 20), budgetMs: Number(query.get('budget') ?? 1000) };
  const counts = (query.get('counts') ?? '0,50,200,800').split(',').map(Number);
  const only = query.get('worlds')?.split(',');
  const onWorld = query.get('world') as WorldId | null;
  const mood = query.get('mood') as MoodId | null;
  if (onWorld && !(worldIds as readonly string[]).includes(onWorld)) throw new Error(`no world ${onWorld}; the worlds: ${worldIds.join(', ')}`);
  if (mood && !isMoodId(mood)) throw new Error(`no mood ${mood}`);
  const worlds = (
    [
      ['mixed', creationKinds],
      ['water', waterKinds],
    ] as [string, readonly MaterialId[]][]
  ).filter(([label]) => !only || only.includes(label));
  const on: Backdrop = { ...(onWorld ? { world: onWorld } : {}), ...(mood ? { mood } : {}) };
  const states = (query.get('states')?.split(',') ?? ['growing', 'settled']) as ('growing' | 'settled')[];
  const rows: Row[] = [];
  for (const count of counts) {
    for (const [label, kinds] of worlds) {
      if (count === 0 && label === 'water') continue;
      for (const state of states) {
        if (count === 0 && state === 'growing') continue;
        rows.push(await world(count === 0 ? 'empty' : label, kinds, count, state, { ...o, kinds }, on));
      }
    }
  }
  const rest = query.get('rest') !== '0';
  const ratios: (readonly [string, number])[] = [];
  if (rest) for (const [label, kinds] of worlds) ratios.push([label, await paintingRatio(kinds, { ...o, kinds })]);
  const seconds = Number(query.get('seconds') ?? 3);
  const ticks: (readonly [string, number])[] = [];
  if (rest) for (const [label, kinds] of worlds) ticks.push([label, await tickerRate(kinds, 200, seconds)]);
  const redraw = rest ? await redrawing() : { graphics: [], held: [], regrouped: [], packed: [] };
  const settled = (label: string, count: number) => rows.find((r) => r[0] === label && r[1] === count && r[2] === 'settled');
  const cpu = (r: Row | undefined) => (r ? (r[5] as number) : NaN);
  const against = counts
    .filter((c) => c > 0)
    .map((c) => `${c}: ${(cpu(settled('mixed', c)) / cpu(settled('water', c))).toFixed(1)}x`)
    .join(', ');
  return {
    title: `mixed worlds: strokes cycling through all ${creationKinds.length} creation kinds, beside water-only worlds (${waterKinds.join(' ')}), 1280 by 720, on ${onWorld ?? 'the default world'}${mood ? ` under the ${mood} mood` : ''}`,
    notes: [
      'frame: script time of the frame step; render: CPU time of the renderer; cpu: the two; ms per frame, means over the frames;',
      'draws: draw calls; kverts: thousands of vertices they draw; kpacked: thousands of vertices the batcher packs on the CPU;',
      'offscreen: framebuffer binds of filter passes; clear/fill/stroke: Graphics API calls in a frame;',
      'fragments: what one render writes into the window, in windows, counted in the stencil buffer (off-screen passes not included)',
    ],
    columns: ['world', 'strokes', 'state', 'frame', 'render', 'cpu', 'draws', 'kverts', 'kpacked', 'offscreen', 'clear', 'fill', 'stroke', 'fragments', 'frames'],
    digits: [0, 0, 0, 2, 2, 2, 0, 1, 1, 1, 0, 0, 0, 2, 0],
    rows,
    summary: [
      `settled CPU, mixed against water: ${against}`,
      `draw calls per stroke, settled: ${counts
        .filter((c) => c > 0)
        .map((c) => `${c} mixed ${((settled('mixed', c)?.[6] as number) / c).toFixed(2)}, water ${((settled('water', c)?.[6] as number) / c).toFixed(2)}`)
        .join('; ')}`,
      `one stroke growing over 200 settled, against the stroke alone: ${ratios.map(([l, r]) => `${l} ${r.toFixed(1)}x`).join(', ')}`,
      `the app's ticker with 200 settled strokes: ${ticks.map(([l, t]) => `${l} ${t.toFixed(1)}`).join(', ')} ticks/s`,
      `settled kinds that still call the Graphics API (calls of one stroke in ten frames): ${redraw.graphics.length ? redraw.graphics.join(', ') : 'none'}`,
      `settled kinds that hold a texture anew (holds of one stroke in ten frames): ${redraw.held.length ? redraw.held.join(', ') : 'none'}`,
      `settled kinds that make a render group collect its drawing anew (times in ten frames): ${redraw.regrouped.length ? redraw.regrouped.join(', ') : 'none'}`,
      `settled kinds whose shapes the batcher packs anew (thousands of vertices of one stroke in ten frames): ${redraw.packed.length ? redraw.packed.join(', ') : 'none'}`,
    ],
  };
}
