import { type Bounds, Filter, GlProgram, Matrix, Texture, UniformGroup, type Container, type FilterSystem, type RenderSurface } from 'pixi.js';
import type { LookRecipe } from './LookRecipe';
import { NodePlacement } from './NodePlacement';
import { packPath, pathSize, type PathPoint } from './packPath';
import { animates, clampDensity, filterPadding, resolveRecipe, type ResolvedRecipe } from './resolveRecipe';
import fragment from './finish.frag?raw';
import vertex from './finish.vert?raw';

type F32 = { value: number; type: 'f32' };
type Vec2 = { value: Float32Array; type: 'vec2<f32>' };
type Vec3 = { value: Float32Array; type: 'vec3<f32>' };

type FinishUniforms = {
  uTime: F32;
  uDensity: F32;
  uMasked: F32;
  uSurfaceMatrix: { value: Matrix; type: 'mat3x3<f32>' };
  uMapped: F32;
  uBounds: { value: Float32Array; type: 'vec4<f32>' };
  uColourSurface: F32;
  uPath: { value: Float32Array; type: 'vec4<f32>'; size: number };
  uPathCount: F32;
  uDirectional: F32;
  uGlass: F32;
  uDeep: Vec3;
  uMid: Vec3;
  uBright: Vec3;
  uShine: Vec3;
  uRecolour: F32;
  uBevel: F32;
  uGlint: F32;
  uIridescence: F32;
  uRainbow: F32;
  uOpacity: F32;
  uKind: F32;
  uScale: F32;
  uStretch: Vec2;
  uAngle: F32;
  uRelief: F32;
  uTone: F32;
  uInk: Vec3;
  uInkAmount: F32;
  uFlow: Vec2;
  uBend: F32;
  uCut: F32;
  uSparkle: F32;
  uSoft: F32;
  uWarp: F32;
  uFringe: F32;
  uRim: F32;
  uGlow: F32;
  uFlicker: F32;
  uVeil: F32;
  uSaturation: F32;
  uGain: F32;
  uShade: F32;
};

const f32 = (value: number): F32 => ({ value, type: 'f32' });
const vec2 = (v: readonly [number, number]): Vec2 => ({ value: new Float32Array(v), type: 'vec2<f32>' });
/** A 24-bit colour as r, g, b in 0 to 1. */
const rgb = (colour: number): Vec3 => ({
  value: new Float32Array([((colour >> 16) & 255) / 255, ((colour >> 8) & 255) / 255, (colour & 255) / 255]),
  type: 'vec3<f32>',
});

function recipeUniforms(r: ResolvedRecipe): FinishUniforms {
  return {
    uTime: f32(0),
    uDensity: f32(1),
    uMasked: f32(0),
    uSurfaceMatrix: { value: new Matrix(), type: 'mat3x3<f32>' },
    uMapped: f32(0),
    uBounds: { value: new Float32Array([0, 0, 1, 1]), type: 'vec4<f32>' },
    uColourSurface: f32(0),
    uPath: { value: new Float32Array(pathSize * 4), type: 'vec4<f32>', size: pathSize },
    uPathCount: f32(0),
    uDirectional: f32(r.directional),
    uGlass: f32(r.glass),
    uDeep: rgb(r.deep),
    uMid: rgb(r.mid),
    uBright: rgb(r.bright),
    uShine: rgb(r.shine),
    uRecolour: f32(r.recolour),
    uBevel: f32(r.bevel),
    uGlint: f32(r.glint),
    uIridescence: f32(r.iridescence),
    uRainbow: f32(r.rainbow),
    uOpacity: f32(r.opacity),
    uKind: f32(r.kind),
    uScale: f32(r.scale),
    uStretch: vec2(r.stretch),
    uAngle: f32(r.angle),
    uRelief: f32(r.relief),
    uTone: f32(r.tone),
    uInk: rgb(r.ink),
    uInkAmount: f32(r.inkAmount),
    uFlow: vec2(r.flow),
    uBend: f32(r.bend),
    uCut: f32(r.cut),
    uSparkle: f32(r.sparkle),
    uSoft: f32(r.soft),
    uWarp: f32(r.warp),
    uFringe: f32(r.fringe),
    uRim: f32(r.rim),
    uGlow: f32(r.glow),
    uFlicker: f32(r.flicker),
    uVeil: f32(r.veil),
    uSaturation: f32(r.saturation),
    uGain: f32(r.gain),
    uShade: f32(r.shade),
  };
}

/** One finish look drawn by the "finish" program, optionally mapped to a node and following a stroke. */
export class FinishFilter extends Filter {
  private readonly group: UniformGroup<FinishUniforms>;
  private readonly recipe: ResolvedRecipe;
  private readonly placement = new NodePlacement();
  private packedCount = -1;
  private paintedSource: Texture | undefined;
  /** the node's local bounds when a chain measured them for this pass */
  private measured: Bounds | undefined;

  constructor(
    recipe: LookRecipe,
    private readonly node?: Container,
    private readonly pathPoints?: readonly PathPoint[],
  ) {
    const resolved = resolveRecipe(recipe);
    const group = new UniformGroup(recipeUniforms(resolved));
    super({
      // pattern and surface maths need full float precision
      glProgram: GlProgram.from({ vertex, fragment, name: 'finish', preferredFragmentPrecision: 'highp' }),
      resources: {
        finishUniforms: group,
        uFinishSource: Texture.WHITE.source,
        uPaintMask: Texture.WHITE.source,
        uColourStyle: Texture.WHITE.source,
      },
      resolution: 'inherit',
      padding: filterPadding(resolved, 1),
    });
    this.group = group;
    this.recipe = resolved;
    group.uniforms.uMapped = node ? 1 : 0;
  }

  /** Whether the look changes with time, so its node needs drawing every frame. */
  get animated(): boolean {
    return animates(this.recipe);
  }

  setTime(seconds: number): void {
    this.group.uniforms.uTime = Number.isFinite(seconds) ? seconds : 0;
  }

  setColourSurface(on: boolean): void {
    this.group.uniforms.uColourSurface = on ? 1 : 0;
  }

  setColourStyle(texture: Texture): void {
    this.resources.uColourStyle = texture.source;
  }

  /** Limits the look to a mask and computes it from `source`; a whole finish covers the node. */
  setPaintMask(mask: Texture, source: Texture, whole = false): void {
    this.resources.uPaintMask = mask.source;
    this.paintedSource = source;
    this.group.uniforms.uMasked = whole ? 2 : 1;
  }

  /** Lets go of the mask, source and style, so they can be freed while this look lives on. */
  releaseTextures(): void {
    this.resources.uPaintMask = Texture.WHITE.source;
    this.resources.uColourStyle = Texture.WHITE.source;
    this.resources.uFinishSource = Texture.WHITE.source;
    this.paintedSource = undefined;
  }

  setDensity(density: number): void {
    const d = clampDensity(density);
    this.group.uniforms.uDensity = d;
    this.padding = filterPadding(this.recipe, d);
  }

  /** Takes the node's local bounds for the next pass instead of measuring them again. */
  useBounds(box: Bounds): void {
    this.measured = box;
  }

  /** Maps the pass to the node's local frame and bounds, and refills the path when the stroke grew. */
  private mapNode(filterManager: FilterSystem): void {
    const node = this.node;
    if (!node) return;
    const uniforms = this.group.uniforms;
    this.placement.toLocal(filterManager, node, uniforms.uSurfaceMatrix);
    const box = this.measured ?? node.getLocalBounds();
    this.measured = undefined;
    uniforms.uBounds.set([box.minX, box.minY, box.width, box.height]);
    const points = this.pathPoints;
    if (points && points.length !== this.packedCount) {
      this.packedCount = points.length;
      uniforms.uPathCount = packPath(points, uniforms.uPath);
    }
  }

  override apply(filterManager: FilterSystem, input: Texture, output: RenderSurface, clearMode: boolean): void {
    this.mapNode(filterManager);
    this.resources.uFinishSource = (this.paintedSource ?? input).source;
    filterManager.applyFilter(this, input, output, clearMode);
  }

  override destroy(): void {
    this.releaseTextures();
    super.destroy();
  }
}
