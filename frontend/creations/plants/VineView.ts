import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import type { Environment } from '../contract/CreationView';
import { easeOutCubic } from '../drawing/easing';
import { easeWet, moistureAt, PlantView, revealedCount, windAt } from './plantScheme';
import { vineLayout, type VineLeaf } from './vineLayout';

const leafShades = [0x5b7950, 0x779357, 0x91a966, 0x456b49];
const leafGrowMs = 650;
const stemLagMs = 35;
/** Segments per run of the grown stem, each run one texture. */
const runSegments = 24;

/** One vine leaf in its own frame: stalk, blade, lit half, midrib and veins. */
export function vineLeafShape(leaf: VineLeaf): Graphics {
  const g = new Graphics();
  const S = leaf.stalk;
  const l = leaf.length;
  const w = leaf.width;
  const a = S + l;
  g.moveTo(0, 0)
    .quadraticCurveTo(0.65 * S, 2, S, 0)
    .stroke({ color: 0x789466, width: 1.1, alpha: 0.9 });
  g.moveTo(S, 0)
    .bezierCurveTo(S + 0.28 * l, -1.55 * w, a - 0.25 * l, -0.7 * w, a, 0)
    .bezierCurveTo(a - 0.3 * l, w, S + 0.22 * l, 1.25 * w, S, 0)
    .fill({ color: leafShades[Math.floor(leaf.shade * 4)] ?? leafShades[0]!, alpha: 0.94 });
  g.moveTo(S, 0)
    .bezierCurveTo(S + 0.28 * l, -1.55 * w, a - 0.25 * l, -0.7 * w, a, 0)
    .lineTo(S, 0)
    .fill({ color: 0xc2cf86, alpha: 0.24 });
  g.moveTo(S, 0)
    .quadraticCurveTo(S + 0.6 * l, -0.5, a - 2, 0)
    .stroke({ color: 0xd7dfac, width: 0.65, alpha: 0.65 });
  for (const f of [0.3, 0.5, 0.7]) g.moveTo(S + f * l - 3, 0).lineTo(S + f * l + 0.11 * l, -0.72 * w * Math.sin(Math.PI * f));
  g.stroke({ color: 0xd7dfac, width: 0.45, alpha: 0.25 });
  g.position.set(leaf.x, leaf.y);
  g.rotation = leaf.angle;
  return g;
}

interface LeafEntry {
  leaf: VineLeaf;
  readonly shape: Graphics;
  wet: number;
}

export class VineView extends PlantView<VineLeaf[]> {
  readonly reach = 80;
  private readonly stem = new Graphics();
  /** The grown stem in runs along the stroke, kept as textures. */
  private readonly stemRuns = new Container();
  private leaves: LeafEntry[] = [];
  private settled = false;
  private env: Environment | undefined;
  private tap: boolean;

  constructor(stroke: Stroke) {
    super(stroke, vineLayout);
    this.tap = stroke.points.length === 1;
    this.addLayers(this.stem);
    this.container.addChild(this.stemRuns);
    this.addLeaves();
  }

  environment(env: Environment): void {
    this.env = env;
  }

  private addLeaves(): void {
    for (let i = this.leaves.length; i < this.layout.length; i += 1) {
      const leaf = this.layout[i]!;
      const shape = vineLeafShape(leaf);
      shape.visible = false;
      this.container.addChild(shape);
      this.leaves.push({ leaf, shape, wet: 0 });
    }
  }

  protected override relaid(): void {
    if (this.tap) {
      for (const e of this.leaves) e.shape.destroy();
      this.leaves = [];
    }
    this.tap = this.stroke.points.length === 1;
    this.addLeaves();
    this.settled = false;
  }

  protected draw(worldTime: number, reduced: boolean): void {
    const points = this.stroke.points;
    if (!this.settled) {
      const n = revealedCount(points, this.age, stemLagMs);
      this.settled = n === points.length;
      for (const run of this.stemRuns.removeChildren()) run.destroy();
      this.stem.clear();
      if (!this.settled) this.trace(this.stem, n, 0, n);
      else for (let from = 0; from < n; from += runSegments) this.trace(this.stemRuns.addChild(new Graphics()), n, from, Math.min(n, from + runSegments));
    }
    for (const run of this.stemRuns.children) this.pictures.hold(run, true);
    let growing = false;
    for (const entry of this.leaves) {
      const { leaf, shape } = entry;
      const g = clamp((this.age - leaf.bornAt) / leafGrowMs);
      if (g < 1) growing = true;
      const e = easeOutCubic(g);
      const before = entry.wet;
      const target = moistureAt(this.env, leaf.x, leaf.y);
      entry.wet = easeWet(entry.wet, target, this.dt, reduced);
      if (Math.abs(entry.wet - before) > 1e-4) growing = true;
      const swell = 1 + 0.45 * entry.wet;
      shape.visible = g > 0;
      if (!shape.visible) continue;
      shape.scale.set(Math.max(0.001, e) * swell, Math.max(0.001, e * (0.3 + 0.7 * g)) * swell);
      shape.alpha = Math.min(1, 3 * g);
      let sway = 0;
      let bend = 0;
      if (!reduced) {
        sway = 0.035 * Math.sin(1.1 * worldTime + leaf.phase);
        const w = windAt(this.env, leaf.x, leaf.y, worldTime, reduced);
        bend = 0.5 * (w.y * Math.cos(leaf.angle) - w.x * Math.sin(leaf.angle));
      }
      shape.rotation = leaf.angle + 0.48 * (1 - e) + sway + bend;
      this.swells.hold(shape, g >= 1, swell, 1 + 0.45 * target);
    }
    this.still = reduced && this.settled && !growing;
  }

  /** The stem of the first n points, from segment `from` to `to` (the foot's dot with segment 0). */
  private trace(g: Graphics, n: number, from: number, to: number): void {
    const points = this.stroke.points;
    if (n < 1) return;
    if (from === 0) g.circle(points[0]!.x, points[0]!.y, 2).fill({ color: 0x66824c, alpha: 0.85 });
    const at = (i: number) => points[Math.min(n - 1, Math.max(0, i))]!;
    for (let k = Math.max(1, from); k < to; k += 1) {
      const p0 = at(k - 2);
      const p1 = at(k - 1);
      const p2 = at(k);
      const p3 = at(k + 1);
      g.moveTo(p1.x, p1.y)
        .bezierCurveTo(p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6, p2.x - (p3.x - p1.x) / 6, p2.y - (p3.y - p1.y) / 6, p2.x, p2.y)
        .stroke({ color: 0x6b8051, width: 1.4 + 1.5 * (1 - p2.speed) + p2.pressure, cap: 'round' });
    }
  }
}
