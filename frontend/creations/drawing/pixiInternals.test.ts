// @vitest-environment jsdom
import { RenderGroupPipe, type RenderGroup } from 'pixi.js';
import { describe, expect, it } from 'vitest';
import { keepOuterTargetOnRedraw } from './pixiInternals';

/** Render targets as PixiJS 8.23 keeps them: `push` and `pop` a stack, `bind` only the current one, as a filter's pass does. */
function renderTargets() {
  const stack: string[] = [];
  const bound: string[] = [];
  const at = (target: string) => bound.push(target);
  return {
    bound,
    get renderSurface() {
      return bound[bound.length - 1];
    },
    push({ target }: { target: string }) {
      stack.push(target);
      at(target);
    },
    pop() {
      stack.pop();
      at(stack[stack.length - 1]!);
    },
    bind({ target }: { target: string }) {
      at(target);
    },
    getBindState() {
      return { target: bound[bound.length - 1] };
    },
    finishRenderPass() {},
  };
}

/** A render group cached as a texture, its texture to be drawn again or not. */
function cachedGroup(textureNeedsUpdate: boolean): RenderGroup {
  const batcher = { updateElement() {}, geometry: { buffers: [{ update() {} }] } };
  return {
    isRenderable: true,
    isCachedAsTexture: true,
    textureNeedsUpdate,
    texture: 'held texture',
    _textureBounds: { x: 0, y: 0 },
    instructionSet: { instructions: [], instructionSize: 0 },
    _batchableRenderGroup: { _batcher: batcher, attributeSize: 0, _attributeStart: 0 },
  } as unknown as RenderGroup;
}

describe('keepOuterTargetOnRedraw', () => {
  it.each([
    ['on the screen', undefined, true],
    ["in a filter's pass", 'filter input', true],
    ["in a filter's pass, its texture already drawn", 'filter input', false],
  ])('a held picture drawn %s leaves the target it found bound', (_, filter, redrawn) => {
    keepOuterTargetOnRedraw();
    const targets = renderTargets();
    const pipe = new RenderGroupPipe({ renderTarget: targets, globalUniforms: { push() {}, pop() {} }, renderPipes: {} } as never);
    targets.push({ target: 'screen' });
    if (filter) targets.bind({ target: filter });
    pipe.execute(cachedGroup(redrawn));
    expect(targets.renderSurface).toBe(filter ?? 'screen');
    expect(targets.bound.includes('held texture')).toBe(redrawn);
  });
});
