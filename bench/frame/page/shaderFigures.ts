import { closeCanvas, kindsOf, openCanvas, paint } from './canvasFigures';
import type { FigureTable } from './FigureTable';

type Gl = WebGL2RenderingContext;
const drawCalls = ['drawElements', 'drawArrays', 'drawElementsInstanced', 'drawArraysInstanced'] as const;

/** The program's shader name (`#define SHADER_NAME`), else its number. */
function programNames(gl: Gl): (p: WebGLProgram) => string {
  const names = new Map<WebGLProgram, string>();
  return (p) => {
    let name = names.get(p);
    if (!name) {
      const source = (gl.getAttachedShaders(p) ?? []).map((s) => gl.getShaderSource(s) ?? '').join('\n');
      name = /SHADER_NAME\s+(\S+)/.exec(source)?.[1] ?? `program ${names.size}`;
      names.set(p, name);
    }
    return name;
  };
}

/**
 * Where the drawing of `?count=` settled strokes of `?kinds=` goes, by shader
 * (off-screen passes apart): draw calls and indices (or vertices) a frame,
 * the drawing time of its calls each finished alone, and how much sooner the
 * whole frame (read back) ends with that shader's calls left out. Software GL
 * spends most of a frame's drawing on vertices and fill, which a count of draw
 * calls does not show.
 */
export async function figures(query: URLSearchParams): Promise<FigureTable> {
  const count = Number(query.get('count') ?? 200);
  const frames = Number(query.get('frames') ?? 3);
  const canvas = await openCanvas();
  const app = canvas.app!;
  app.ticker.stop();
  const t0 = performance.now();
  paint(canvas, kindsOf(query), count, t0 - 20000);
  canvas.frame(t0 - 10000);
  app.render();
  canvas.frame(t0);
  app.render();
  const gl = (app.renderer as unknown as { gl: Gl }).gl;
  const nameOf = programNames(gl);
  let current = '?';
  let offscreen = false;
  const use = gl.useProgram.bind(gl);
  gl.useProgram = (p) => {
    current = p ? nameOf(p) : '?';
    use(p);
  };
  const bind = gl.bindFramebuffer.bind(gl);
  gl.bindFramebuffer = (target, framebuffer) => {
    offscreen = framebuffer !== null;
    bind(target, framebuffer);
  };
  const stats = new Map<string, { calls: number; ms: number; items: number }>();
  let timing = false;
  let skip = '';
  for (const name of drawCalls) {
    const original = (gl[name] as (...args: unknown[]) => void).bind(gl);
    (gl as unknown as Record<string, unknown>)[name] = (...args: unknown[]) => {
      const key = `${current}${offscreen ? ' (off-screen)' : ''}`;
      if (key === skip) return;
      if (!timing) return original(...args);
      gl.finish();
      const start = performance.now();
      original(...args);
      gl.finish();
      const s = stats.get(key) ?? { calls: 0, ms: 0, items: 0 };
      s.calls += 1;
      s.ms += performance.now() - start;
      s.items += Number(args[1]) || 0;
      stats.set(key, s);
    };
  }
  const pixel = new Uint8Array(4);
  let f = 1;
  /** ms of a whole frame, read back. */
  const whole = () => {
    const start = performance.now();
    for (let i = 0; i < frames; i += 1, f += 1) {
      canvas.frame(t0 + f * (1000 / 60));
      app.render();
      gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
    }
    return (performance.now() - start) / frames;
  };
  timing = true;
  whole();
  timing = false;
  const all = whole();
  const saved = new Map<string, number>();
  for (const key of stats.keys()) {
    skip = key;
    saved.set(key, all - whole());
  }
  closeCanvas(canvas);
  const rows: (string | number)[][] = [...stats]
    .sort((a, b) => b[1].items - a[1].items)
    .map(([key, s]) => [key, s.calls / frames, s.items / frames, s.ms / frames, saved.get(key) ?? 0]);
  rows.push(['whole frame', 0, 0, 0, all]);
  return {
    title: `drawing by shader, ${count} settled ${kindsOf(query).join(' ')} strokes, 1280 by 720 world`,
    notes: ['calls and indices a frame; alone: ms of its calls, each finished alone; saved: ms the whole frame, read back, ends sooner without them (noisy)'],
    columns: ['shader', 'calls', 'indices', 'alone', 'saved'],
    digits: [0, 1, 0, 2, 1],
    rows,
  };
}
