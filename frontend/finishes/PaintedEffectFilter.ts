import { Filter, GlProgram, Matrix, UniformGroup, type Container, type FilterSystem, type RenderSurface, type Texture } from 'pixi.js';
import { screenEffects, type EffectName } from '../model/effectNames';
import { NodePlacement } from './NodePlacement';
import fragment from './paintedEffect.frag?raw';
import vertex from './paintedEffect.vert?raw';

type EffectUniforms = {
  uMap: { value: Matrix; type: 'mat3x3<f32>' };
  uUnmap: { value: Matrix; type: 'mat3x3<f32>' };
  uWorldSize: { value: Float32Array; type: 'vec2<f32>' };
  uDirection: { value: Float32Array; type: 'vec2<f32>' };
  uDensity: { value: number; type: 'f32' };
  uMode: { value: number; type: 'f32' };
  uTime: { value: number; type: 'f32' };
};

/**
 * One screen effect over the whole picture, inside the coverage where its
 * strokes were painted. It maps the picture back onto the world container at
 * every application, so the coverage follows the world as it zooms and pans.
 */
export class PaintedEffectFilter extends Filter {
  readonly effect: EffectName;
  private readonly uniformGroup: UniformGroup<EffectUniforms>;
  /** the world's own px, for the filter system's sprite matrix */
  private readonly placement = new NodePlacement();

  constructor(
    effect: EffectName,
    coverage: Texture,
    private readonly world: Container,
    width: number,
    height: number,
  ) {
    const uniformGroup = new UniformGroup<EffectUniforms>({
      uMap: { value: new Matrix(), type: 'mat3x3<f32>' },
      uUnmap: { value: new Matrix(), type: 'mat3x3<f32>' },
      uWorldSize: { value: new Float32Array([width, height]), type: 'vec2<f32>' },
      uDirection: { value: new Float32Array([1, 0]), type: 'vec2<f32>' },
      uDensity: { value: 1, type: 'f32' },
      uMode: { value: Math.max(0, screenEffects.indexOf(effect)), type: 'f32' },
      uTime: { value: 0, type: 'f32' },
    });
    super({
      glProgram: GlProgram.from({ vertex, fragment, name: 'painted-effect' }),
      resources: { effectUniforms: uniformGroup, uMask: coverage.source },
      resolution: 'inherit',
    });
    this.effect = effect;
    this.uniformGroup = uniformGroup;
  }

  /** Whether the effect changes with time: glitch's bands jump. */
  get animated(): boolean {
    return this.effect === 'glitch';
  }

  /** World size px, world time s, and the unit direction the effect runs in. */
  update(width: number, height: number, time: number, dx: number, dy: number): void {
    const u = this.uniformGroup.uniforms;
    u.uWorldSize[0] = width;
    u.uWorldSize[1] = height;
    u.uTime = Number.isFinite(time) ? time : 0;
    u.uDirection[0] = dx;
    u.uDirection[1] = dy;
  }

  override apply(filterManager: FilterSystem, input: Texture, output: RenderSurface, clearMode: boolean): void {
    const world = this.world;
    const u = this.uniformGroup.uniforms;
    this.placement.toLocal(filterManager, world, u.uMap);
    u.uUnmap.copyFrom(u.uMap).invert();
    const t = world.worldTransform;
    u.uDensity = Math.max(1e-3, Math.hypot(t.a, t.b));
    filterManager.applyFilter(this, input, output, clearMode);
  }
}
