import { Application, DOMAdapter, getMaxFragmentPrecision, WebGLRenderer, type ApplicationOptions } from 'pixi.js';

// Workarounds for PixiJS 8.23's start-up, which makes two WebGL contexts only to
// throw them away: one to ask whether WebGL works, one to ask the fragment
// shaders' best precision. Each costs tens to hundreds of ms in the web view
// before the first picture. They can go when PixiJS takes these answers from
// the renderer's own context.

/**
 * Answers PixiJS's precision question without a context of its own: WebGL 2's
 * fragment shaders always have high precision. Without WebGL 2 PixiJS asks
 * as before. Call before the first shader or filter is made; PixiJS keeps the
 * first answer, so a later call changes nothing.
 */
export function answerPrecisionProbe(): void {
  if (typeof WebGL2RenderingContext === 'undefined') return;
  const probe = {
    FRAGMENT_SHADER: 0x8b30,
    HIGH_FLOAT: 0x8df2,
    getShaderPrecisionFormat: () => ({ precision: 23, rangeMin: 127, rangeMax: 127 }),
    // reads as lost, so a later question that needs a real context makes one
    isContextLost: () => true,
  };
  const adapter = DOMAdapter.get();
  DOMAdapter.set({ ...adapter, createCanvas: () => ({ getContext: () => probe }) as unknown as HTMLCanvasElement });
  try {
    getMaxFragmentPrecision();
  } finally {
    DOMAdapter.set(adapter);
  }
}

/**
 * Textures one batch may draw from. PixiJS's batch shader picks its texture
 * through a chain of branches, one per texture; under software GL every pixel
 * pays for the whole chain, so an idle island frame costs about a third less
 * CPU with 8 than with the 16 or more the driver allows, for a draw call or
 * two more.
 */
const batchTextures = 8;

type Plugged = { init(this: Application, options: Partial<ApplicationOptions>): void };

/**
 * Starts an application on a WebGL renderer directly, without the support
 * check's context: the renderer's own start answers whether WebGL works.
 * When it cannot start, PixiJS's own start chooses another renderer.
 * Batches draw from at most `batchTextures` textures.
 */
export async function startApplication(options: Partial<ApplicationOptions>): Promise<Application> {
  answerPrecisionProbe();
  const app = new Application();
  const renderer = new WebGLRenderer();
  try {
    await renderer.init(options);
  } catch {
    try {
      renderer.destroy();
    } catch {
      // a renderer that never started has little to free
    }
    await app.init(options);
    return app;
  }
  renderer.limits.maxBatchableTextures = Math.min(batchTextures, renderer.limits.maxBatchableTextures);
  app.renderer = renderer;
  for (const plugin of (Application as unknown as { _plugins: readonly Plugged[] })._plugins) plugin.init.call(app, options);
  return app;
}
