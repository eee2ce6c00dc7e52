import { Container, Graphics, type FillStyle, type StrokeStyle } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { strokeSize } from '../../model/strokeSize';
import type { CreationView } from '../contract/CreationView';
import { traceBand, traceCoverage } from './bandPath';
import { bodySampleInto, growth, scratchSample } from './bodySampleAt';
import { riverEmpty, riverLayout, type RiverLayout, type RiverSample } from './riverLayout';
import { hideWhenEmpty } from './hideWhenEmpty';
import { movingLayer } from './movingLayer';
import { StillLayer } from './StillLayer';
import { ShapePool } from './ShapePool';
import { StrokeParts } from './pathPartBatch';
import type { PartBox } from '../drawing/partBox';
import { drawingSpreads } from '../drawing/partReach';
import { riverPart, riverPartKind } from './riverShader';

/** A sample shows this long after it is reached, ms; it swells over growMs. */
const lagMs = 35;
const growMs = 250;
/** The body is redrawn until this long after the last sample's time, ms. */
const settleMs = 350;
/** A river shorter than this is a tap and shows rings, px. */
const tapPx = 8;

interface Band {
  readonly factor: number;
  readonly padding: number;
  readonly fill: FillStyle;
}

const bands: readonly Band[] = [
  { factor: 1, padding: 2, fill: { color: 0x8dbfc6, alpha: 0.14 } },
  { factor: 1, padding: 0, fill: { color: 0x81b8c3, alpha: 0.68 } },
  { factor: 0.58, padding: 0, fill: { color: 0x68a9bb, alpha: 0.28 } },
];
const coverageFill: FillStyle = { color: 0xffffff, alpha: 1 };

/**
 * One band at a size other than 1: its coverage (the union of its shapes) is
 * the stencil of one rectangle in the band's colour and alpha, so overlaps
 * cover once and do not darken, without an off-screen pass.
 */
interface CoverageLayer {
  readonly coverage: Graphics;
  readonly wash: Graphics;
  readonly band: Band;
}

const dotStyle: FillStyle = { color: 0xf0faf1, alpha: 0.65 };
/**
 * How far the flow marks with their dots and the tap rings reach past the
 * water, px: they keep within the river's radius but for their line's half-width.
 */
const flowReachPx = 3;
/** Spray discs are drawn at this radius and scaled to each droplet, px. */
const sprayDrawPx = 1.5;

/** Where a droplet of spray may reach, px: it flies from its start by up to its push and falls up to 8 px (riverShader). */
function dropReach(drop: RiverLayout['spray'][number]): PartBox {
  const r = drop.size + 1;
  return {
    left: drop.x + Math.min(0, drop.vx) - r,
    top: drop.y + Math.min(0, drop.vy) - r,
    right: drop.x + Math.max(0, drop.vx) + r,
    bottom: drop.y + Math.max(0, drop.vy) + 8 + r,
  };
}

export class RiverView implements CreationView {
  readonly container = new Container();
  private readonly body = new Graphics();
  /** The body and its band coverage. */
  private readonly bodyLayer = new StillLayer();
  /** The flow marks with their dots, and the tap rings: the only shapes redrawn every frame. */
  private readonly surface = new Graphics();
  /** The flow and spray: they move, so they stay out of the layer's batches. */
  private readonly moving = movingLayer();
  private readonly spray = new ShapePool((g) => g.circle(0, 0, sprayDrawPx).fill({ color: 0x76b0c4, alpha: 0.65 }));
  private readonly coverage: CoverageLayer[] = [];
  private layout: RiverLayout = { samples: [], spray: [], phase: 0 };
  private pointCount = -1;
  /** The samples shown, a prefix of the layout's (their times never fall). */
  private readonly visible: RiverSample[] = [];
  /** Shown radius of each visible sample, and a band's offsets: rewritten in place each frame. */
  private readonly radii: number[] = [];
  private readonly offsets: number[] = [];
  /** The flow, tap rings and spray in the layer's batch, drawn by its shader from the path and the time. */
  private readonly pathParts = new StrokeParts(riverPartKind, flowReachPx);
  private partsFor: RiverLayout | undefined;
  /** Whether the surface and spray may hold this view's own drawing (an empty shape still measures as the origin). */
  private surfaceDrawn = true;
  private settled = false;
  private flowSpeed = 20;
  private stillMotion = false;
  private readonly size: number;
  private readonly u = scratchSample();
  private readonly s = scratchSample();
  /** Mark styles whose alpha each mark sets. */
  private readonly darkMark: StrokeStyle = { color: 0x438ca4, width: 0.7, alpha: 1, cap: 'round', join: 'round' };
  private readonly lightMark: StrokeStyle = { color: 0xe6f7f2, width: 1.1, alpha: 1, cap: 'round', join: 'round' };

  constructor(private readonly stroke: Stroke) {
    this.size = strokeSize(stroke);
    this.container.addChild(this.bodyLayer.node);
    // Packed with its render group's other shapes rather than given buffers of its own each time it is redrawn.
    this.body.context.batchMode = 'batch';
    this.bodyLayer.content.addChild(this.body);
    if (this.size !== 1) {
      for (const band of bands) {
        const coverage = new Graphics();
        const wash = new Graphics();
        wash.mask = coverage;
        this.bodyLayer.content.addChild(coverage, wash);
        this.coverage.push({ coverage, wash, band });
      }
    }
    this.moving.addChild(this.surface, this.spray.layer);
    this.container.addChild(this.moving);
    drawingSpreads(this.container, true);
  }

  update(strokeTime: number, worldTime: number, reducedMotion: boolean): void {
    const r = strokeTime - this.stroke.startedAt;
    const points = this.stroke.points;
    if (points.length !== this.pointCount) {
      this.pointCount = points.length;
      this.layout = riverLayout(this.stroke);
      const meanSpeed = points.reduce((sum, p) => sum + p.speed, 0) / Math.max(1, points.length);
      this.flowSpeed = 18 + 30 * meanSpeed;
      this.settled = false;
    }
    if (!this.settled) {
      this.bodyLayer.grow();
      this.showSamples(r);
      this.drawBody(r);
      hideWhenEmpty(this.body);
      for (const layer of this.coverage) layer.wash.visible = this.visible.length > 0;
      const last = this.layout.samples[this.layout.samples.length - 1];
      if (last && r > last.time + settleMs) this.settled = true;
    }
    if (this.settled) this.bodyLayer.settle();
    // Until settled the body grows: the layer's batches must not draw parts of earlier strokes after it.
    drawingSpreads(this.container, !this.settled);
    this.stillMotion = reducedMotion;
    if (this.pathParts.attach(this.container)) {
      this.pathParts.clock(worldTime, r, reducedMotion);
      if (this.partsFor !== this.layout || this.pathParts.unwritten) this.writeParts();
      if (this.surfaceDrawn) this.clearSurface();
    } else {
      this.partsFor = undefined;
      this.drawSurface(r, reducedMotion);
    }
  }

  /** The samples reached `lagMs` ago, in stroke order. */
  private showSamples(r: number): void {
    const samples = this.layout.samples;
    const visible = this.visible;
    visible.length = 0;
    for (const s of samples) {
      if (r < s.time + lagMs) break;
      visible.push(s);
    }
  }

  /** The batch's records: every flow mark the whole river can show, its tap rings and its spray. */
  private writeParts(): void {
    const layout = this.layout;
    this.partsFor = layout;
    const samples = layout.samples;
    const first = samples[0];
    if (!first) return;
    const length = samples[samples.length - 1]!.distance - first.distance;
    const marks = Math.min(256, Math.round(Math.min(36, Math.max(2, Math.floor(length / 28))) * Math.max(1, this.size)));
    const rings = Math.max(1, Math.ceil(this.size ** 2));
    const drops = layout.spray;
    this.pathParts.write(this.container, samples, marks + rings + drops.length, layout.phase, this.flowSpeed, (part, records) => {
      for (let k = 0; k < marks; k += 1) part(riverPart.mark, k, this.size);
      for (let k = 0; k < rings; k += 1) part(riverPart.ring, k, this.size);
      drops.forEach((drop, k) => {
        records.set([drop.x, drop.y, drop.vx, drop.vy, drop.time, drop.size], part(riverPart.drop, k, this.size, 0, dropReach(drop)) + 10);
      });
    });
  }

  private clearSurface(): void {
    this.surface.clear();
    this.spray.begin();
    this.spray.end();
    hideWhenEmpty(this.surface);
    this.surfaceDrawn = false;
  }

  /** Whether the body has stopped changing. */
  get isSettled(): boolean {
    return this.settled;
  }

  /** The body, its flow and its spray stay this close to the stroke, px; the picture is a function of time. */
  get reach(): number {
    return 40 + 30 * this.size;
  }

  /** A settled river under reduced motion holds one still picture. */
  resting(): boolean {
    return this.settled && this.stillMotion;
  }

  /** A settled river in motion whose flow and spray its layer's batch draws needs no update. */
  animates(): boolean {
    return this.settled && !this.stillMotion && this.pathParts.runsAlone(this.container);
  }

  private shown(sample: RiverSample, r: number): number {
    return sample.radius * growth(r, sample.time, lagMs, growMs);
  }

  private drawBody(r: number): void {
    this.body.clear();
    for (const layer of this.coverage) {
      layer.coverage.clear();
      layer.wash.clear();
    }
    const visible = this.visible;
    if (visible.length === 0) return;
    const radii = this.radii;
    const offsets = this.offsets;
    radii.length = visible.length;
    offsets.length = visible.length;
    for (let i = 0; i < visible.length; i += 1) radii[i] = this.shown(visible[i]!, r);
    for (let i = 0; i < bands.length; i += 1) {
      const band = bands[i]!;
      for (let j = 0; j < radii.length; j += 1) offsets[j] = radii[j]! * band.factor + band.padding;
      const layer = this.coverage[i];
      if (layer) {
        const g = layer.coverage;
        if (visible.length === 1) g.circle(visible[0]!.x, visible[0]!.y, 0.75 * radii[0]! * band.factor + band.padding);
        else traceCoverage(g, visible, offsets);
        g.fill(coverageFill);
        const box = g.bounds;
        layer.wash.rect(box.minX - 1, box.minY - 1, box.width + 2, box.height + 2).fill(band.fill);
      } else {
        traceBand(this.body, visible, offsets, 0.75 * radii[0]! * band.factor + band.padding);
        this.body.fill(band.fill);
      }
    }
  }

  private drawSurface(r: number, reducedMotion: boolean): void {
    const g = this.surface;
    g.clear();
    this.surfaceDrawn = true;
    this.spray.begin();
    this.drawFlow(r, reducedMotion);
    this.spray.end();
    hideWhenEmpty(g);
  }

  private drawFlow(r: number, reducedMotion: boolean): void {
    const g = this.surface;
    const visible = this.visible;
    const first = visible[0];
    if (!first) return;
    const a = reducedMotion ? 0 : r / 1000;
    const phase = this.layout.phase;
    const length = visible[visible.length - 1]!.distance - first.distance;
    if (length < tapPx) {
      const o = (((0.4 * a + phase) % 1) + 1) % 1;
      const n = Math.max(1, Math.ceil(this.size ** 2));
      const big = 0.75 * this.shown(first, r);
      const rr = Math.min(big, big / this.size);
      for (let k = 0; k < n; k += 1) {
        const reach = Math.sqrt(k / n) * Math.max(0, big - rr);
        const angle = 2.4 * k + phase;
        g.ellipse(first.x + Math.cos(angle) * reach, first.y + Math.sin(angle) * reach, Math.max(0.1, rr * o), Math.max(0.1, 0.7 * rr * o));
        g.stroke({ color: 0xe5f5ee, width: 0.8, alpha: 0.55 * (1 - o) });
      }
      return;
    }
    const base = Math.min(36, Math.max(2, Math.floor(length / 28)));
    const n = Math.min(256, Math.round(base * Math.max(1, this.size)));
    const u = this.u;
    const s = this.s;
    for (let k = 0; k < n; k += 1) {
      const p = ((((k / n + phase) * length + a * this.flowSpeed) % length) + length) % length;
      const c = 0.55 * Math.sin(2.39 * k + 8 * phase);
      const l = Math.min(10 + 3 * (k % 4), length - p);
      bodySampleInto(visible, first.distance + p, riverEmpty, u);
      const d = this.shown(u, r) * (c + 0.06 * Math.sin(p / 40 - a));
      for (let j = 0; j < 4; j += 1) {
        bodySampleInto(visible, first.distance + p + (l * j) / 3, riverEmpty, s);
        const x = s.x + u.nx * d;
        const y = s.y + u.ny * d;
        if (j === 0) g.moveTo(x, y);
        else g.lineTo(x, y);
      }
      const style = k % 3 === 0 ? this.darkMark : this.lightMark;
      style.alpha = 0.36 + 0.08 * Math.sin(1.4 * a + k);
      g.stroke(style);
      // The dots ride with their marks: drawn here, they cost no draw call of their own.
      if (k % 3 === 0) g.circle(u.x + u.nx * u.radius * c, u.y + u.ny * u.radius * c, 1.1).fill(dotStyle);
    }
    if (reducedMotion) return;
    for (const drop of this.layout.spray) {
      const k = (r - drop.time) / 650;
      if (k < 0 || k > 1) continue;
      const e = 1 - (1 - k) ** 2;
      this.spray.take(drop.x + drop.vx * e, drop.y + drop.vy * e + 8 * k * k, 1 - k, (drop.size * (1 - 0.5 * k)) / sprayDrawPx);
    }
  }

  destroy(): void {
    this.pathParts.detach();
    for (const layer of this.coverage) layer.wash.mask = null;
    this.spray.destroy();
    this.container.destroy({ children: true });
  }
}
