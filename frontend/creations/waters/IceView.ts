import { Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import { easeOutCubic } from '../drawing/easing';
import { mixColour } from '../drawing/mixColour';
import { traceBand } from './bandPath';
import { bodySampleInto, growth, scratchSample } from './bodySampleAt';
import { iceGrowMs, iceLagMs, iceLayout, type IceLayout, type IceMark, type IceSample } from './iceLayout';
import {
  iceGlintAlpha,
  iceGlintArmPx,
  iceGlintCutoff,
  iceGlintRate,
  iceGlintStill,
  iceGlintWidthPx,
  icePart,
  icePartKind,
  icePartsBox,
  iceSheenAlpha,
  iceSheenPxPerS,
  iceSheenRadius,
  iceSheenRunPx,
  iceSheenSteps,
} from './iceShader';
import { StrokeParts } from './pathPartBatch';
import { fadeShape, placeShape } from './placeShape';
import { WaterBodyView } from './WaterBodyView';

const iceEmpty = 'Ice needs at least one point';

/** Facets fade in over facetMs; cracks grow over crackMs and frost over frostMs. */
const facetMs = 450;
const crackMs = 650;
const frostMs = 1500;

const litEdge = { color: 0xffffff, width: 1.4, alpha: 0.55 } as const;
const unlitEdge = { color: 0x62b0cf, width: 1.4, alpha: 0.55 } as const;

/** Sheen discs are drawn at this radius and scaled to the ice, px. */
const sheenDrawPx = 64;

export class IceView extends WaterBodyView<IceLayout> {
  private readonly glintShapes: Graphics[] = [];
  private readonly sheen: Graphics[] = [];
  private builtFor: IceLayout | undefined;
  private readonly at = scratchSample();
  /** The settled ice's glints and sheen in the layer's batch, drawn by its shader from the path and the time; they reach as far as icePartsBox says. */
  private readonly pathParts = new StrokeParts(icePartKind, 0);
  private joined = false;

  constructor(stroke: Stroke) {
    super(stroke, iceLayout);
    this.detailsEachFrame = false;
  }

  override update(strokeTime: number, worldTime: number, reducedMotion: boolean): void {
    super.update(strokeTime, worldTime, reducedMotion);
    if (this.joined) this.pathParts.follow(this.layout, worldTime, strokeTime - this.stroke.startedAt, reducedMotion, () => this.writeParts());
  }

  /** Whether the layer's batch draws the glints and sheen. */
  override get batched(): boolean {
    return this.joined;
  }

  protected override detailsRunAlone(): boolean {
    return this.pathParts.runsAlone(this.container);
  }

  private visible(r: number, reduced: boolean): IceSample[] {
    return reduced ? [...this.layout.samples] : this.shownSamples(this.layout.samples, r, iceLagMs);
  }

  private markPath(mark: IceMark, k: number): void {
    const count = Math.max(1, Math.round((mark.points.length - 1) * k));
    mark.points.slice(0, count + 1).forEach((p, i) => (i === 0 ? this.body.moveTo(p.x, p.y) : this.body.lineTo(p.x, p.y)));
  }

  protected drawBody(r: number, reduced: boolean): void {
    const g = this.body;
    const { meanCold, pane } = this.layout;
    const grown = (bornAt: number, ms: number) => (reduced ? 1 : clamp((r - bornAt) / ms));
    if (pane) {
      const k = reduced ? 1 : easeOutCubic(clamp((r - iceLagMs) / iceGrowMs));
      if (k <= 0) return;
      const corner = (c: { x: number; y: number }) => ({ x: pane.x + (c.x - pane.x) * k, y: pane.y + (c.y - pane.y) * k });
      g.poly(pane.corners.flatMap((c) => [pane.x + (c.x - pane.x) * k * 1.12, pane.y + (c.y - pane.y) * k * 1.12]));
      g.fill({ color: 0xe2f6fb, alpha: 0.13 });
      pane.corners.forEach((c, i) => {
        const d = corner(pane.corners[(i + 1) % pane.corners.length]!);
        const a = corner(c);
        g.poly([pane.x, pane.y, a.x, a.y, d.x, d.y]);
        g.fill({ color: mixColour(0xe6f6fb, 0x93d2e8, pane.tones[i] ?? 0.5), alpha: 0.55 + 0.25 * meanCold });
      });
      g.poly(pane.corners.flatMap((c) => [corner(c).x, corner(c).y]));
      g.stroke({ color: 0x6dbad6, width: 1, alpha: 0.7 });
    } else {
      const visible = this.visible(r, reduced);
      if (visible.length === 0) return;
      const widths = visible.map((s) => s.radius * (reduced ? 1 : growth(r, s.time, iceLagMs, iceGrowMs)));
      const band = (factor: number, padding: number) =>
        traceBand(
          g,
          visible,
          widths.map((w) => w * factor + padding),
          widths[0]! * factor + padding,
        );
      band(1.28, 2.5);
      g.fill({ color: 0xe2f6fb, alpha: 0.13 });
      band(1, 0);
      g.fill({ color: mixColour(0xe6f6fb, 0x93d2e8, meanCold), alpha: 0.42 + 0.28 * meanCold });
      for (const facet of this.layout.facets) {
        const k = grown(facet.bornAt, facetMs);
        if (k <= 0 || facet.to >= visible.length) continue;
        const a = visible[facet.from]!;
        const b = visible[facet.to]!;
        const slanted = visible[Math.max(0, Math.min(visible.length - 1, facet.to + facet.slant))]!;
        const wa = widths[facet.from]!;
        const wb = widths[facet.to]!;
        g.poly([a.x + a.nx * wa, a.y + a.ny * wa, b.x + b.nx * wb, b.y + b.ny * wb, slanted.x - slanted.nx * wb, slanted.y - slanted.ny * wb, a.x - a.nx * wa, a.y - a.ny * wa]);
        g.fill({ color: facet.light ? 0xf6fdff : 0x6fbad6, alpha: (facet.light ? 0.3 : 0.16) * k });
      }
      band(0.55, 0);
      g.fill({ color: 0xe0f6fb, alpha: 0.58 });
      band(0.22, 0);
      g.fill({ color: 0xffffff, alpha: 0.26 });
      for (const side of [1, -1]) {
        // Edges facing the upper left catch the light. Each segment is a line of its own; a run of them in one colour is stroked at once.
        let runLit: boolean | undefined;
        visible.forEach((s, i) => {
          if (i === 0) return;
          const p = visible[i - 1]!;
          const lit = s.nx * side + s.ny * side < 0;
          if (runLit !== undefined && lit !== runLit) g.stroke(lit ? unlitEdge : litEdge);
          runLit = lit;
          g.moveTo(p.x + p.nx * widths[i - 1]! * side, p.y + p.ny * widths[i - 1]! * side).lineTo(s.x + s.nx * widths[i]! * side, s.y + s.ny * widths[i]! * side);
        });
        if (runLit !== undefined) g.stroke(runLit ? litEdge : unlitEdge);
      }
      band(1, 0);
      g.stroke({ color: 0x6dbad6, width: 0.8, alpha: 0.7 });
    }
    for (const crack of this.layout.cracks) {
      const k = grown(crack.bornAt, crackMs);
      if (k <= 0) continue;
      this.markPath(crack, k);
      g.stroke({ color: 0x5aa6c6, width: 0.7, alpha: 0.7 });
    }
    for (const frost of this.layout.feathers) {
      const k = grown(frost.bornAt, frostMs);
      if (k <= 0) continue;
      this.markPath(frost, k);
      g.stroke({ color: 0xffffff, width: 0.7, alpha: 0.75 });
    }
  }

  /** Glint crosses and sheen discs, built once and moved along the ice. */
  private buildDetails(): void {
    this.builtFor = this.layout;
    for (const g of [...this.glintShapes, ...this.sheen]) g.destroy();
    this.glintShapes.length = 0;
    this.sheen.length = 0;
    const arm = iceGlintArmPx;
    for (const _glint of this.layout.glints) {
      const g = new Graphics();
      g.moveTo(-arm, 0).lineTo(arm, 0).moveTo(0, -arm).lineTo(0, arm);
      g.stroke({ color: 0xffffff, width: iceGlintWidthPx, alpha: 1 });
      g.visible = false;
      this.glintShapes.push(g);
    }
    for (let k = 1; k < iceSheenSteps; k += 1) {
      const g = new Graphics();
      g.circle(0, 0, sheenDrawPx);
      g.fill({ color: 0xffffff, alpha: 1 });
      g.visible = false;
      this.sheen.push(g);
    }
    this.moving.addChild(...this.glintShapes, ...this.sheen);
  }

  /**
   * The batch's records: both bars of every glint, then every sheen disc, in
   * the order the view draws them. A tap's pane has no length, so the shader
   * draws none of them.
   */
  private writeParts(): void {
    const { samples, glints } = this.layout;
    this.pathParts.write(
      this.container,
      samples,
      glints.length * 2 + iceSheenSteps - 1,
      0,
      0,
      (part, records) => {
        for (const glint of glints) {
          for (let bar = 0; bar < 2; bar += 1) records.set([glint.at, glint.speed, glint.phase, glint.lane], part(icePart.glint, bar) + 10);
        }
        for (let k = 1; k < iceSheenSteps; k += 1) part(icePart.sheen, k);
      },
      icePartsBox(this.layout),
    );
  }

  /**
   * Settled, the glints and sheen are drawn by the layer's batch (unless the
   * view lies under a filter, a mask or a move); answers whether they are.
   */
  private followBatch(): boolean {
    const joined = this.isSettled && this.pathParts.attach(this.container);
    if (!joined) this.pathParts.detach();
    if (joined !== this.joined) {
      this.joined = joined;
      this.moving.visible = !joined;
    }
    return joined;
  }

  /** Glints slide along and twinkle, and the sheen slides along. */
  protected drawDetails(r: number, a: number, reduced: boolean): void {
    if (this.builtFor !== this.layout) this.buildDetails();
    if (this.followBatch()) return;
    const visible = this.visible(r, reduced);
    const first = visible[0];
    const length = first ? visible[visible.length - 1]!.distance - first.distance : 0;
    const shown = first !== undefined && !this.layout.pane && length > 0;
    const strength = reduced ? iceGlintStill : 1;
    const s = this.at;
    this.layout.glints.forEach((glint, i) => {
      const g = this.glintShapes[i]!;
      const bright = (reduced ? 1 : Math.max(0, Math.sin(iceGlintRate * a + glint.phase)) ** 2) * strength;
      if (!shown || bright < iceGlintCutoff) return fadeShape(g);
      bodySampleInto(visible, first.distance + ((glint.at + a * glint.speed) % length), iceEmpty, s);
      placeShape(g, s.x + s.nx * glint.lane * s.radius, s.y + s.ny * glint.lane * s.radius, iceGlintAlpha * bright);
    });
    const start = ((a * iceSheenPxPerS) % (length + iceSheenRunPx)) - iceSheenRunPx;
    for (let k = 1; k < iceSheenSteps; k += 1) {
      const g = this.sheen[k - 1]!;
      const d = start + (iceSheenRunPx * k) / iceSheenSteps;
      if (!shown || reduced || d < 0 || d > length) {
        fadeShape(g);
        continue;
      }
      bodySampleInto(visible, first.distance + d, iceEmpty, s);
      placeShape(g, s.x, s.y, iceSheenAlpha * Math.sin((k / iceSheenSteps) * Math.PI), (s.radius * iceSheenRadius) / sheenDrawPx);
    }
  }

  override destroy(): void {
    this.pathParts.detach();
    super.destroy();
  }
}
