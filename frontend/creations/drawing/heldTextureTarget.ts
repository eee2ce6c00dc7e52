import { RenderGroupPipe, type BindOptions, type RenderGroup } from 'pixi.js';

/**
 * The one patch of PixiJS the held pictures need, written against PixiJS 8.23.
 *
 * A render group cached as a texture that needs redrawing is drawn into its
 * texture in the middle of its parent's pass (`RenderGroupPipe`'s
 * `_executeCacheAsTexture`), between a `renderTarget.push` and a `pop`. A
 * filter's pass binds its input texture with `bind`, not `push`, so that `pop`
 * went back to the target below it (the screen) and the rest of the filter's
 * content was drawn there, unfiltered. The patch binds the target that was
 * bound before the redraw again after it, so a held picture redraws inside a
 * filter (the moonlight, a mood) as anywhere else.
 *
 * On an upgrade check that `_executeCacheAsTexture(renderGroup)` still exists
 * and redraws only while `renderGroup.textureNeedsUpdate`, and that
 * `renderTarget.getBindState()` / `bind(state)` still restore a binding without
 * clearing it. Can go once the filter pass pushes its target (then the
 * redraw's own `pop` lands on the filter's input). heldTextureTarget.test.ts
 * and the browser check e2e/heldFilters fail when this stops working.
 */
interface CachePipe {
  readonly _renderer: { readonly renderTarget: TargetSystem };
  _executeCacheAsTexture(group: RenderGroup): void;
}

interface TargetSystem {
  readonly renderSurface: unknown;
  getBindState?(out?: BindOptions): BindOptions;
  bind(options: BindOptions): unknown;
}

/** Marks the redraw that keeps its outer target, so it is put in place once. */
const keeps = Symbol('keeps the outer target');

type Redraw = CachePipe['_executeCacheAsTexture'] & { [keeps]?: true };

/** Makes a held picture's redraw give back the render target it found bound, filter passes' included. */
export function keepOuterTargetOnRedraw(): void {
  const pipe = RenderGroupPipe.prototype as unknown as CachePipe;
  const original = pipe._executeCacheAsTexture as Redraw;
  if (original[keeps]) return;
  const redraw: Redraw = function (this: CachePipe, group: RenderGroup): void {
    const target = this._renderer.renderTarget;
    if (!group.textureNeedsUpdate || !target.getBindState) return original.call(this, group);
    const outer = target.getBindState();
    original.call(this, group);
    if (target.renderSurface !== outer.target) target.bind(outer);
  };
  redraw[keeps] = true;
  pipe._executeCacheAsTexture = redraw;
}
