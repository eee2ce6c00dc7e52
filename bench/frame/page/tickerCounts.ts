import type { Application } from 'pixi.js';

/** Resolves after `n` more animation frames of the page, whether or not the app's ticker runs. */
export async function nextFrames(n: number): Promise<void> {
  for (let i = 0; i < n; i += 1) await new Promise((resolve) => requestAnimationFrame(resolve));
}

/** Counts the renderer's passes from now on, with their CPU time (ms) and draw calls. */
export function countRenders(app: Application): { count: number; ms: number; draws: number } {
  const counts = { count: 0, ms: 0, draws: 0 };
  const renderer = app.renderer;
  const render = renderer.render.bind(renderer);
  const gl = (renderer as unknown as { gl?: WebGL2RenderingContext }).gl;
  const drawElements = gl?.drawElements.bind(gl);
  if (gl && drawElements) {
    gl.drawElements = (...args: Parameters<typeof drawElements>) => {
      counts.draws += 1;
      drawElements(...args);
    };
  }
  renderer.render = ((...args: Parameters<typeof render>) => {
    counts.count += 1;
    const start = performance.now();
    const result = render(...args);
    counts.ms += performance.now() - start;
    return result;
  }) as typeof render;
  return counts;
}

/** Counts the ticks of the running app over a window of `seconds`. */
export function runFor(app: Application, seconds: number): Promise<{ ticks: number; ms: number }> {
  return new Promise((resolve) => {
    let ticks = 0;
    const tick = () => {
      ticks += 1;
    };
    const start = performance.now();
    app.ticker.add(tick);
    // the window of the measurement: figures per second of wall time
    setTimeout(() => {
      app.ticker.remove(tick);
      resolve({ ticks, ms: performance.now() - start });
    }, seconds * 1000);
  });
}
