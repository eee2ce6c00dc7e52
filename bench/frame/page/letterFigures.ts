import type { PaintingCanvas } from '../../../frontend/canvas/PaintingCanvas';
import { letterGlyph } from '../../../frontend/creations/lettering/glyphTables';
import { letterWidth } from '../../../frontend/creations/lettering/letterStyles';
import type { LetterInscriptions } from '../../../frontend/creations/lettering/Inscriptions';
import { letterMaterials } from '../../../frontend/model/letterMaterials';
import type { MaterialId } from '../../../frontend/model/materialIds';
import type { Stroke } from '../../../frontend/model/Stroke';
import { closeCanvas, openCanvas } from './canvasFigures';
import { eachFrame, mean, quantile, type FigureTable } from './FigureTable';

/** Virtual ms between measured frames: a 60 Hz display. */
const frameMs = 1000 / 60;
const word = 'AHOSTWERMV';
const heightPx = 52;

/**
 * Writes `count` letters over the 1280 by 720 world, each of its own seed and
 * brush, its strokes from the letter's skeleton; the last point of the last
 * letter at `end`. Answers each letter's first stroke.
 */
function write(canvas: PaintingCanvas, kinds: readonly MaterialId[], count: number, end: number): Stroke[] {
  const e = canvas.engine;
  const firsts: Stroke[] = [];
  const cols = 20;
  const plan = Array.from({ length: count }, (_, n) => {
    const letter = word[n % word.length]!;
    const x = 14 + (n % cols) * 63;
    const y = 20 + Math.floor(n / cols) * 70;
    const width = letterWidth(letter) * heightPx;
    return (letterGlyph(letter) ?? []).map((line) => line.map((p) => ({ x: x + p.x * width, y: y + p.y * heightPx })));
  });
  // every letter's strokes last 16 ms a point; the letters are written one after another, the last ending at `end`
  const durations = plan.map((strokes) => strokes.reduce((sum, line) => sum + line.length * 6 * 16 + 120, 0));
  let t = end - durations.reduce((a, b) => a + b, 0);
  plan.forEach((strokes, n) => {
    let first: Stroke | undefined;
    for (const line of strokes) {
      const dense = line.flatMap((p, i) => {
        if (i === 0) return [p];
        const a = line[i - 1]!;
        return Array.from({ length: 6 }, (_, k) => ({ x: a.x + ((p.x - a.x) * (k + 1)) / 6, y: a.y + ((p.y - a.y) * (k + 1)) / 6 }));
      });
      const stroke = e.begin({ material: kinds[n % kinds.length]!, x: dense[0]!.x, y: dense[0]!.y, pressure: 0.5, startedAt: t, seed: n + 1 });
      first ??= stroke;
      dense.slice(1).forEach((p, k) => e.append(p.x, p.y, 0.5, t + (k + 1) * 16));
      e.end();
      t += dense.length * 16 + 120;
    }
    if (first) firsts.push(first);
  });
  return firsts;
}

interface Measured {
  readonly frame: number;
  readonly render: number;
  readonly p50: number;
  readonly p95: number;
  readonly frames: number;
}

function measure(canvas: PaintingCanvas, from: number, frames: number, budgetMs: number): Measured {
  const gl = (canvas.app!.renderer as unknown as { gl: WebGL2RenderingContext }).gl;
  const pixel = new Uint8Array(4);
  const frameTimes: number[] = [];
  const renderTimes: number[] = [];
  const done = eachFrame(frames, budgetMs, (f) => {
    const start = performance.now();
    canvas.frame(from + f * frameMs);
    const stepped = performance.now();
    canvas.app!.render();
    gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
    frameTimes.push(stepped - start);
    renderTimes.push(performance.now() - stepped);
  });
  const cpu = frameTimes.map((t, i) => t + renderTimes[i]!);
  return { frame: mean(frameTimes), render: mean(renderTimes), p50: quantile(cpu, 0.5), p95: quantile(cpu, 0.95), frames: done };
}

type State = 'settled' | 'recognising';

/** `count` letters settled long ago, or just written and being recognised, settling and traced over the measured frames. */
async function row(kinds: readonly MaterialId[], count: number, state: State, frames: number, budgetMs: number): Promise<(string | number)[]> {
  const canvas = await openCanvas(true);
  canvas.app!.ticker.stop();
  const end = performance.now();
  const firsts = write(canvas, kinds, count, end);
  let from = end + frameMs;
  if (state === 'settled') {
    // the recogniser reads two letters a frame; then every letter settles and is traced
    for (let f = 0; f < count / 2 + 4; f += 1) canvas.frame(from + f * frameMs);
    from = end + 20_000;
    canvas.frame(from);
    canvas.app!.render();
  } else {
    canvas.frame(end);
    canvas.app!.render();
  }
  const m = measure(canvas, from, state === 'recognising' ? Math.max(frames, 150) : frames, budgetMs);
  const letters = (canvas.inscriptions as LetterInscriptions).letters;
  const read = firsts.filter((s) => letters.letter(s) !== undefined).length;
  closeCanvas(canvas);
  return [count, state, m.frame, m.render, m.p50, m.p95, read, m.frames];
}

/**
 * Letters over a world of flat skies: 200 settled long ago, and 50 just
 * written (recognised two a frame, then settling, their sparkles flying and
 * their clean letters traced over the measured 2.5 s), beside the empty world.
 * `?kinds=` picks the brushes (all 26 by default), `?counts=` the numbers.
 */
export async function figures(query: URLSearchParams): Promise<FigureTable> {
  const kinds = (query.get('kinds')?.split(',') as MaterialId[] | undefined) ?? letterMaterials;
  const frames = Number(query.get('frames') ?? 40);
  const budgetMs = Number(query.get('budget') ?? 3000);
  const [recognising, settled] = (query.get('counts') ?? '50,200').split(',').map(Number);
  const rows = [
    await row(kinds, 0, 'settled', frames, budgetMs),
    await row(kinds, recognising ?? 50, 'recognising', frames, budgetMs),
    await row(kinds, settled ?? 200, 'settled', frames, budgetMs),
  ];
  return {
    title: `letters, 1280 by 720 world of flat skies; brushes ${kinds.length === letterMaterials.length ? 'text-a to text-z' : kinds.join(' ')} (means over the frames unless named)`,
    notes: ['frame: script of the frame step; render: CPU time of the renderer; p50/p95: of frame + render; ms per frame; read: letters the recogniser read'],
    columns: ['letters', 'state', 'frame', 'render', 'p50', 'p95', 'read', 'frames'],
    digits: [0, 0, 3, 3, 2, 2, 0, 0],
    rows,
  };
}
