import { Container, type BLEND_MODES, type Renderer } from 'pixi.js';

/**
 * The blend of the light layers: colour is added (one, one) and the alpha
 * beneath grows by only an eighth of the light's own (constant alpha, one).
 * Plain "add" adds the light's whole alpha, which is right on the screen but
 * not inside a filter (the opacity wrapper, a finish, the moonlight of dark
 * skies): there the light lands on transparent black, picks up alpha, and
 * the filtered picture then covers what lies beneath instead of brightening
 * it. With its alpha kept this small the light stays light added on top,
 * yet keeps enough alpha for filters that divide by it to see its colour.
 */
export const lightBlend = 'light-add' as BLEND_MODES;

/** The share of a light's alpha that reaches the alpha beneath it. */
export const lightAlphaShare = 1 / 8;

interface BlendTable {
  blendModesMap?: Record<string, number[]>;
}

/** Teaches a WebGL renderer the light blend once (its blend table keeps it); other renderers keep their own table. */
export function registerLightBlend(renderer: Renderer): void {
  const gl = (renderer as { gl?: WebGL2RenderingContext }).gl;
  if (!gl) return;
  const map = (renderer as { state?: BlendTable }).state?.blendModesMap;
  if (!map || map[lightBlend]) return;
  map[lightBlend] = [gl.ONE, gl.ONE, gl.CONSTANT_ALPHA, gl.ONE];
  // Nothing else blends with the constant colour; only its alpha is read.
  gl.blendColor(0, 0, 0, lightAlphaShare);
}

/** A layer whose content is light added to what lies beneath. */
export function additiveLayer(): Container {
  const layer = new Container();
  layer.blendMode = lightBlend;
  layer.onRender = registerLightBlend;
  return layer;
}
