import { RenderGroupPipe, type BindOptions, type RenderGroup } from 'pixi.js';

/**
 * The parts of PixiJS below its public drawing API that the shared drawing
 * relies on, in one place (with the one patch, below). Written against PixiJS 8.23; on an upgrade check
 * that:
 * - `shapeBuilders[type].build(shape, points)` still fills flat x, y pairs and
 *   answers false for a shape it cannot build;
 * - `triangulateWithHoles(points, holes, vertices, 2, 0, indices, 0)` keeps its
 *   argument order;
 * - `getMaxMiterRatio(path, limit)` still gives the miter reach of a path;
 * - `buildContextBatches(context, { geometryData, batches })` still fills
 *   flat vertex, uv and index arrays and one batch per fill or stroke;
 * - `GraphicsContext.instructions` still lists each fill and stroke with its
 *   path and style in drawing order.
 * The tests of drawnBoxes and partVertices fail when one of these changes.
 */
export { buildContextBatches, getMaxMiterRatio, shapeBuilders, triangulateWithHoles } from 'pixi.js';

/**
 * The one patch of PixiJS: the held pictures need it. Written against PixiJS 8.23.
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
 * redraw's own `pop` lands on the filter's input). pixiInternals.test.ts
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
