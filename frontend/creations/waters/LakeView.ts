import { Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { mixColour } from '../drawing/mixColour';
import type { MovingPart } from '../drawing/movingPart';
import { growth, type BodySample } from './bodySampleAt';
import { lakeGrowMs, lakeLagMs, lakeLayout, lakeSampleAt, type LakeLayout, type LakeSample } from './lakeLayout';
import { hideWhenEmpty } from './hideWhenEmpty';
import { placeShape } from './placeShape';
import { WaterBodyView } from './WaterBodyView';

type Ripple = LakeLayout['ripples'][number];
type Glint = LakeLayout['glints'][number];

/** Growth rings spread from every fifth sample for this long after it is reached, ms. */
const ringMs = 1300;

interface RippleSpot {
  readonly ripple: Ripple;
  readonly sample: BodySample;
}

/** A glint and where it lies, world px. */
interface GlintSpot {
  readonly glint: Glint;
  readonly x: number;
  readonly y: number;
}

/** A ripple's arc across the lake, drawn round its sample. */
function rippleShape({ ripple, sample: s }: RippleSpot): Graphics {
  const half = Math.min(ripple.span / 2, s.radius * 0.7);
  const tx = s.ny;
  const ty = -s.nx;
  const g = new Graphics();
  g.moveTo(-tx * half, -ty * half);
  g.quadraticCurveTo(s.nx * 4, s.ny * 4, tx * half, ty * half);
  g.stroke({ color: 0xeaf8f2, width: 1, alpha: 1 });
  return g;
}

function glintShape({ glint, x, y }: GlintSpot): Graphics {
  const g = new Graphics();
  g.moveTo(x - glint.length / 2, y).lineTo(x + glint.length / 2, y);
  if (glint.strength > 0.85) g.moveTo(x, y - glint.length / 4).lineTo(x, y + glint.length / 4);
  g.stroke({ color: 0xffffff, width: 1, alpha: 1, cap: 'round' });
  return g;
}

/** What a ripple's or glint's shape is drawn from: the same key, the same shape. */
const rippleKey = ({ ripple, sample: s }: RippleSpot) => [ripple.span, s.x, s.y, s.nx, s.ny, s.radius].join();
const glintKey = ({ glint, x, y }: GlintSpot) => [glint.length, glint.strength > 0.85, x, y].join();

/** Takes the shape kept under `key` out of `shapes`. */
function take(shapes: Map<string, Graphics>, key: string): Graphics | undefined {
  const g = shapes.get(key);
  shapes.delete(key);
  return g;
}

export class LakeView extends WaterBodyView<LakeLayout> {
  private readonly shore = new Graphics();
  private rippleShapes: Graphics[] = [];
  private rippleSpots: RippleSpot[] = [];
  private glintShapes: Graphics[] = [];
  private readonly glintKinds = new WeakMap<Graphics, Glint>();
  private readonly glintSpots = new WeakMap<Graphics, GlintSpot>();
  /** The layout the ripples and glints were placed for. */
  private stillFor: LakeLayout | undefined;
  private ringsShown = false;

  constructor(stroke: Stroke) {
    super(stroke, lakeLayout);
    this.detailsEachFrame = false;
    // The shore only breathes by alpha; batched with the ripples and glints above it, it costs no draw call of its own.
    this.shore.context.batchMode = 'batch';
    this.moving.addChild(this.shore, this.detailsLayer);
  }

  private visible(r: number): LakeSample[] {
    return this.shownSamples(this.layout.samples, r, lakeLagMs);
  }

  /** Traces the lake between its two banks with elliptic caps of 8 segments. */
  private trace(visible: readonly LakeSample[], grow: readonly number[], factor: number, padding: number): void {
    const g = this.body;
    const pts: number[] = [];
    const cap = (s: LakeSample, k: number, forward: number) => {
      const tx = s.ny * forward;
      const ty = -s.nx * forward;
      const l = s.left * k * factor + padding;
      const rr = s.right * k * factor + padding;
      const reach = ((l + rr) / 2) * 0.8;
      for (let j = 1; j < 8; j += 1) {
        const t = (j / 8) * Math.PI;
        const side = Math.cos(t) * forward;
        const across = side > 0 ? l : rr;
        pts.push(s.x + s.nx * across * side + tx * reach * Math.sin(t), s.y + s.ny * across * side + ty * reach * Math.sin(t));
      }
    };
    visible.forEach((s, i) => pts.push(s.x + s.nx * (s.left * grow[i]! * factor + padding), s.y + s.ny * (s.left * grow[i]! * factor + padding)));
    cap(visible[visible.length - 1]!, grow[visible.length - 1]!, 1);
    for (let i = visible.length - 1; i >= 0; i -= 1) {
      const s = visible[i]!;
      const o = s.right * grow[i]! * factor + padding;
      pts.push(s.x - s.nx * o, s.y - s.ny * o);
    }
    cap(visible[0]!, grow[0]!, -1);
    g.poly(pts);
  }

  protected drawBody(r: number, reduced: boolean): void {
    const visible = reduced ? [...this.layout.samples] : this.visible(r);
    if (visible.length === 0) return;
    const grow = visible.map((s) => (reduced ? 1 : growth(r, s.time, lakeLagMs, lakeGrowMs)));
    const g = this.body;
    this.trace(visible, grow, 1, 10);
    g.fill({ color: 0xd8f2e8, alpha: 0.16 });
    this.trace(visible, grow, 1, 4);
    g.fill({ color: 0xb6e6df, alpha: 0.2 });
    for (let k = 0; k < 9; k += 1) {
      this.trace(visible, grow, 1 - k * 0.1, 0);
      g.fill({ color: mixColour(0x8fd6d8, 0x3584b8, k / 8), alpha: 0.14 });
    }
  }

  /**
   * Builds the shore for the current body, and the ripples and glints that lie
   * on it; they then move by alpha and position. A ripple or glint keeps its
   * shape from frame to frame while the sample it sits on stays the same, so a
   * growing lake makes shapes only for the ones its new water reaches.
   */
  private buildStill(r: number, reduced: boolean): void {
    const visible = reduced ? this.layout.samples : this.visible(r);
    const first = visible[0];
    this.shore.clear();
    if (!first) {
      this.keepShapes([], []);
      return;
    }
    for (const side of [1, -1]) {
      visible.forEach((s, i) => {
        const o = (side > 0 ? s.left : s.right) * (reduced ? 1 : growth(r, s.time, lakeLagMs, lakeGrowMs)) * side;
        if (i === 0) this.shore.moveTo(s.x + s.nx * o, s.y + s.ny * o);
        else this.shore.lineTo(s.x + s.nx * o, s.y + s.ny * o);
      });
      this.shore.stroke({ color: 0xeaf8f2, width: 1.4, alpha: 1, join: 'round' });
    }
    const length = visible[visible.length - 1]!.distance - first.distance;
    const ripples = this.layout.ripples.filter((ripple) => ripple.at <= length);
    const glints = this.layout.glints.filter((glint) => glint.at <= length);
    if (ripples.length === this.rippleShapes.length && glints.length === this.glintShapes.length && this.stillFor === this.layout) return;
    this.keepShapes(
      ripples.map((ripple) => ({ ripple, sample: lakeSampleAt(visible, first.distance + ripple.at) })),
      glints.map((glint) => {
        const s = lakeSampleAt(visible, first.distance + glint.at);
        return { glint, x: s.x + s.nx * glint.lane * s.radius, y: s.y + s.ny * glint.lane * s.radius };
      }),
    );
  }

  /** The ripples and glints shown now: shapes drawn before for the same spot are kept, the others made or freed. */
  private keepShapes(ripples: readonly RippleSpot[], glints: readonly GlintSpot[]): void {
    this.stillFor = this.layout;
    const oldRipples = new Map(this.rippleShapes.map((g, i) => [rippleKey(this.rippleSpots[i]!), g]));
    const oldGlints = new Map(this.glintShapes.map((g) => [glintKey(this.glintSpots.get(g)!), g]));
    this.rippleShapes = ripples.map((spot) => take(oldRipples, rippleKey(spot)) ?? rippleShape(spot));
    this.rippleSpots = [...ripples];
    this.glintShapes = glints.map((spot) => {
      const g = take(oldGlints, glintKey(spot)) ?? glintShape(spot);
      this.glintKinds.set(g, spot.glint);
      this.glintSpots.set(g, spot);
      return g;
    });
    for (const g of [...oldRipples.values(), ...oldGlints.values()]) g.destroy();
    this.moving.addChild(this.shore, ...this.rippleShapes, this.detailsLayer, ...this.glintShapes);
  }

  /** The shore breathes, ripples sweep across and glints twinkle: all as parts, once the growth rings are gone. */
  protected override settledParts(r: number, reduced: boolean): readonly MovingPart[] | undefined {
    const samples = this.layout.samples;
    if (!reduced && samples.some((s, i) => i % 5 === 0 && r - s.time <= ringMs)) return undefined;
    const phase = this.layout.phase * 6.28;
    const parts: MovingPart[] = [];
    const shore = { kind: 'traced', context: this.shore.context } as const;
    if (reduced) parts.push({ shape: shore, x: 0, y: 0, alpha: 0.8 + 0.2 * Math.sin(phase) });
    else parts.push({ shape: shore, x: 0, y: 0, motion: { wave: { rate: 1 / 2.2, phase }, alphaBase: 0.8, alphaGain: 0.2 } });
    this.rippleShapes.forEach((g, i) => {
      const { ripple, sample: s } = this.rippleSpots[i]!;
      const reach = s.radius * 0.8;
      const shape = { kind: 'traced', context: g.context } as const;
      if (reduced) parts.push({ shape, x: s.x, y: s.y, alpha: 0.35 });
      else {
        const drift = { x: 2 * s.nx * reach, y: 2 * s.ny * reach };
        parts.push({ shape, x: s.x - s.nx * reach, y: s.y - s.ny * reach, alpha: 0.35, motion: { period: ripple.period, phase: ripple.phase, drift, fade: 'arch' } });
      }
    });
    for (const g of this.glintShapes) {
      const glint = this.glintKinds.get(g)!;
      const shape = { kind: 'traced', context: g.context } as const;
      const still = 0.5 * glint.strength;
      if (reduced) parts.push({ shape, x: 0, y: 0, alpha: still >= 0.02 ? 0.55 * still : 0 });
      else parts.push({ shape, x: 0, y: 0, alpha: 0.55, motion: { wave: { rate: glint.rate, phase: glint.phase, power: 2, cutoff: 0.02 }, alphaBase: 0, alphaGain: 1 } });
    }
    return parts;
  }

  protected drawDetails(r: number, a: number, reduced: boolean, bodyChanged: boolean): void {
    if (bodyChanged) {
      this.buildStill(r, reduced);
      hideWhenEmpty(this.shore);
    }
    // The shore line breathes; under reduced motion it holds its first breath.
    this.shore.alpha = 0.8 + 0.2 * Math.sin((reduced ? 0 : r / 2200) + this.layout.phase * 6.28);
    this.rippleShapes.forEach((g, i) => {
      const { ripple, sample: s } = this.rippleSpots[i]!;
      const t = reduced ? 0.5 : (((a / ripple.period + ripple.phase) % 1) + 1) % 1;
      const lane = (t * 2 - 1) * s.radius * 0.8;
      g.position.set(s.x + s.nx * lane, s.y + s.ny * lane);
      g.alpha = 0.35 * Math.sin(t * Math.PI);
    });
    for (const g of this.glintShapes) {
      const glint = this.glintKinds.get(g)!;
      const bright = reduced ? 0.5 * glint.strength : Math.max(0, Math.sin(a * glint.rate + glint.phase)) ** 2;
      placeShape(g, 0, 0, bright >= 0.02 ? 0.55 * bright : 0);
    }
    // Rings spread from the newest samples for a while; only they are redrawn.
    const rings = this.details;
    if (this.ringsShown) rings.clear();
    this.ringsShown = false;
    if (reduced) return;
    this.layout.samples.forEach((s, i) => {
      const since = r - s.time;
      if (i % 5 !== 0 || since < 0 || since > ringMs) return;
      const k = since / ringMs;
      rings.ellipse(s.x, s.y, 4 + s.radius * 0.6 * k, (4 + s.radius * 0.6 * k) * 0.6);
      rings.stroke({ color: 0xeaf8f2, width: 0.8, alpha: 0.5 * (1 - k) });
      this.ringsShown = true;
    });
  }
}
