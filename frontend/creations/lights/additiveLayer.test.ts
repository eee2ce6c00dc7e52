// @vitest-environment jsdom
import type { Renderer } from 'pixi.js';
import { describe, expect, it, vi } from 'vitest';
import { lightAlphaShare, lightBlend, registerLightBlend } from './additiveLayer';

/** A WebGL renderer as far as the light blend reads it: its context and its blend table. */
function renderer(map: Record<string, number[]> = {}) {
  const gl = { ONE: 1, CONSTANT_ALPHA: 0x8003, blendColor: vi.fn() };
  return { gl, map, renderer: { gl, state: { blendModesMap: map } } as unknown as Renderer };
}

describe('the light blend', () => {
  it("is taught once to each renderer's blend table, and again to a table made anew", () => {
    const one = renderer();
    const other = renderer();
    registerLightBlend(one.renderer);
    registerLightBlend(one.renderer);
    expect(one.map[lightBlend]).toEqual([1, 1, 0x8003, 1]);
    expect(one.gl.blendColor).toHaveBeenCalledTimes(1);
    expect(one.gl.blendColor).toHaveBeenCalledWith(0, 0, 0, lightAlphaShare);
    registerLightBlend(other.renderer);
    expect(other.gl.blendColor).toHaveBeenCalledTimes(1);
    // a restored context rebuilds the renderer's table
    (one.renderer as unknown as { state: { blendModesMap: Record<string, number[]> } }).state.blendModesMap = {};
    registerLightBlend(one.renderer);
    expect(one.gl.blendColor).toHaveBeenCalledTimes(2);
  });

  it('leaves a renderer without WebGL alone', () => {
    expect(() => registerLightBlend({} as Renderer)).not.toThrow();
  });
});
