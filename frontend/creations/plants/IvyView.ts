import { Container, Graphics, type GraphicsContext } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import type { Environment } from '../contract/CreationView';
import { easeOutBack } from '../drawing/easing';
import { mixColour } from '../drawing/mixColour';
import { ivyLayout, type IvyLayout, type IvyLeaf } from './ivyLayout';
import { ivyLeafContext } from './ivyLeafShape';
import { easeWet, moistureAt, PlantView, revealedCount } from './plantScheme';
import type { Knot } from './woodLayout';

const leafGrowMs = 650;
const strandLagMs = 20;
const sampleEveryMs = 250;
const dryTint = 0xf2f0d6;
/** Hairs per Graphics of the grown strands. */
const hairBatch = 40;

interface LeafEntry {
  leaf: IvyLeaf;
  readonly shape: Graphics;
  wet: number;
  target: number;
  tinted: number;
}

export class IvyView extends PlantView<IvyLayout> {
  readonly reach = 60;
  private readonly stems = new Graphics();
  /** The grown strands in runs along the stroke, kept as textures. */
  private readonly strandRuns = new Container();
  private readonly leafLayer = new Container();
  private readonly shapes = new Map<number, GraphicsContext>();
  private leaves: LeafEntry[] = [];
  private env: Environment | undefined;
  private stemCount = -1;
  private hairCount = -1;
  /** Stroke time at which the leaves' moisture was last sampled; undefined to sample on the next frame. */
  private wetAt: number | undefined;

  constructor(stroke: Stroke) {
    super(stroke, ivyLayout);
    this.addLayers(this.stems);
    this.container.addChild(this.strandRuns, this.leafLayer);
    this.takeLeaves(false);
  }

  environment(env: Environment): void {
    this.env = env;
    this.wetAt = undefined;
  }

  private shapeFor(leaf: IvyLeaf): GraphicsContext {
    const key = leaf.lobes * 10 + leaf.shade;
    let shape = this.shapes.get(key);
    if (!shape) {
      shape = ivyLeafContext(leaf.lobes, leaf.shade);
      this.shapes.set(key, shape);
    }
    return shape;
  }

  /** Gives existing entries their new records and makes the new leaves; a change of layout kind makes every leaf again. */
  private takeLeaves(sprayChanged: boolean): void {
    if (sprayChanged) {
      for (const e of this.leaves) e.shape.destroy();
      this.leaves = [];
    }
    const records = this.layout.leaves;
    records.forEach((leaf, i) => {
      const entry = this.leaves[i];
      if (entry) {
        if (entry.leaf.lobes !== leaf.lobes || entry.leaf.shade !== leaf.shade) entry.shape.context = this.shapeFor(leaf);
        entry.leaf = leaf;
        return;
      }
      const shape = new Graphics(this.shapeFor(leaf));
      shape.visible = false;
      shape.tint = dryTint;
      this.leafLayer.addChild(shape);
      this.leaves.push({ leaf, shape, wet: 0, target: 0, tinted: 0 });
    });
    this.stemCount = -1;
    this.wetAt = undefined;
  }

  protected override relaid(before: IvyLayout): void {
    this.takeLeaves(before.spray !== this.layout.spray);
  }

  protected draw(worldTime: number, reduced: boolean): void {
    const { stem, hairs } = this.layout;
    const c = reduced ? stem.length : revealedCount(stem, this.age, strandLagMs);
    const h = reduced ? hairs.length : revealedCount(hairs, this.age, strandLagMs);
    let growing = c < stem.length || h < hairs.length;
    if (c !== this.stemCount || h !== this.hairCount) {
      this.stemCount = c;
      this.hairCount = h;
      this.drawStrands(c, h);
    }
    for (const run of this.strandRuns.children) this.pictures.hold(run, true);
    const sample = this.wetAt === undefined || this.age - this.wetAt >= sampleEveryMs;
    if (sample) this.wetAt = this.age;
    for (const entry of this.leaves) {
      const { leaf, shape } = entry;
      if (sample) entry.target = moistureAt(this.env, leaf.x, leaf.y);
      const before = entry.wet;
      entry.wet = easeWet(entry.wet, entry.target, this.dt, reduced);
      if (Math.abs(entry.wet - before) > 1e-4) growing = true;
      if (Math.abs(entry.wet - entry.tinted) > 0.01 || (entry.wet === entry.target && entry.tinted !== entry.wet)) {
        entry.tinted = entry.wet;
        shape.tint = mixColour(dryTint, 0xffffff, entry.wet);
      }
      const s = this.age - leaf.bornAt;
      const g = reduced ? 1 : clamp(s / leafGrowMs);
      if (g < 1) growing = true;
      shape.visible = reduced || s >= 0;
      if (!shape.visible) continue;
      const u = leaf.size * easeOutBack(g, 2.1, 1.1) * (1 + 0.35 * entry.wet);
      shape.position.set(leaf.x, leaf.y);
      shape.scale.set(u, u * leaf.wide * leaf.side * (0.55 + 0.45 * g));
      const m = reduced
        ? 0
        : 0.045 * Math.sin(0.8 * worldTime + leaf.phase) + 0.03 * Math.sin(0.5 * worldTime - 0.012 * leaf.distance) + 0.09 * Math.exp(-s / 800) * Math.sin(s / 110);
      shape.rotation = leaf.angle + 1.1 * leaf.side * (1 - g) ** 2 + m;
    }
    this.still = reduced && !growing;
  }

  private drawStrands(c: number, h: number): void {
    const { stem, twine, hairs, phase } = this.layout;
    const grown = c === stem.length && h === hairs.length;
    for (const run of this.strandRuns.removeChildren()) run.destroy();
    let g = this.stems.clear();
    // Grown, each run of knots and each batch of hairs is a Graphics of its own, kept as a texture.
    const next = () => (grown ? this.strandRuns.addChild(new Graphics()) : this.stems);
    if (c === 1) g.circle(stem[0]!.x, stem[0]!.y, stem[0]!.w).fill(0x80845a);
    for (let run = 0; run < c; run += 20) {
      if (run > 0 || grown) g = next();
      const stemFirst = Math.sin(run / 4.2 + phase) > 0;
      const order = stemFirst ? [stem, twine] : [twine, stem];
      for (const strand of order) this.strandRun(g, strand, run, c, strand === stem ? 0x80845a : 0x9a9c70);
      for (let j = run; j < Math.min(run + 20, c - 1); j += 1) {
        if (j % 3 !== 0) continue;
        const a = stem[j]!;
        const b = stem[j + 1]!;
        g.moveTo(a.x, a.y)
          .lineTo(b.x, b.y)
          .stroke({ color: 0xc4c590, width: Math.max(0.4, 0.3 * a.w), alpha: 0.45 });
      }
    }
    for (let from = 0; from < h; from += hairBatch) {
      g = next();
      for (let i = from; i < Math.min(h, from + hairBatch); i += 1) {
        const hair = hairs[i]!;
        g.moveTo(hair.x, hair.y).quadraticCurveTo(hair.x + 0.4 * hair.dx + 0.3 * hair.dy, hair.y + 0.4 * hair.dy - 0.3 * hair.dx, hair.x + hair.dx, hair.y + hair.dy);
      }
      g.stroke({ color: 0xb4a77c, width: 0.6, alpha: 0.85 });
    }
  }

  /** A run of 20 knots in chunks: from every 4th knot a polyline through up to 5 knots. */
  private strandRun(g: Graphics, strand: readonly Knot[], run: number, shown: number, colour: number): void {
    for (let start = run; start < Math.min(run + 20, shown); start += 4) {
      const end = Math.min(start + 4, shown - 1);
      if (end - start < 1) continue;
      let width = 0;
      g.moveTo(strand[start]!.x, strand[start]!.y);
      for (let j = start + 1; j <= end; j += 1) {
        g.lineTo(strand[j]!.x, strand[j]!.y);
        width += strand[j]!.w;
      }
      g.stroke({ color: colour, width: width / (end - start), cap: 'round', join: 'round' });
    }
  }

  override destroy(): void {
    super.destroy();
    for (const shape of this.shapes.values()) shape.destroy();
    this.shapes.clear();
  }
}
