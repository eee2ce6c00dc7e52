import { Container, type BLEND_MODES, type Renderer } from 'pixi.js';

/**
 * The blend of the light layers: colour is added (one, one) while the alpha
 * beneath is kept (zero, one). Plain "add" also adds to the alpha, which is
 * right on the screen but not inside a filter: there the light lands on
 * transparent black, picks up alpha and the filtered picture then covers
 * what lies beneath instead of brightening it. Light with the alpha kept at
 * 0 stays light added on top, through the opacity wrapper's filter and a finish.
 */
export const lightBlend = 'light-add' as BLEND_MODES;

interface BlendTable {
  blendModesMap?: Record<string, number[]>;
}

/** Teaches a WebGL renderer the light blend; other renderers keep their own table. */
export function registerLightBlend(renderer: Renderer): void {
  const gl = (renderer as { gl?: WebGL2RenderingContext }).gl;
  const state = (renderer as { state?: BlendTable }).state;
  const map = state?.blendModesMap;
  if (!gl || !map || map[lightBlend]) return;
  map[lightBlend] = [gl.ONE, gl.ONE, gl.ZERO, gl.ONE];
}

/** A layer whose content is light added to what lies beneath. */
export function additiveLayer(): Container {
  const layer = new Container();
  layer.blendMode = lightBlend;
  layer.onRender = registerLightBlend;
  return layer;
}
