import { Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import { easeOutCubic } from '../contract/easing';
import { mixColour } from '../contract/mixColour';
import type { MovingPart } from '../contract/movingPart';
import { alongPath } from './alongPath';
import { traceBand } from './bandPath';
import { bodySampleInto, growth, scratchSample, type BodySample } from './bodySampleAt';
import { iceGrowMs, iceLagMs, iceLayout, type IceLayout, type IceMark, type IceSample } from './iceLayout';
import { fadeShape, placeShape } from './placeShape';
import { WaterBodyView } from './WaterBodyView';

const iceEmpty = 'Ice needs at least one point';

/** Facets fade in over facetMs; cracks grow over crackMs and frost over frostMs. */
const facetMs = 450;
const crackMs = 650;
const frostMs = 1500;

const litEdge = { color: 0xffffff, width: 1.4, alpha: 0.55 } as const;
const unlitEdge = { color: 0x62b0cf, width: 1.4, alpha: 0.55 } as const;

/** The sheen is a row of this many and one discs. */
const sheenSteps = 8;
/** Sheen discs are drawn at this radius and scaled to the ice, px. */
const sheenDrawPx = 64;

/** A glint or a sheen disc at a sample, `lane` of the half-width across. */
const across = (s: BodySample, lane: number) => ({ x: s.x + s.nx * lane * s.radius, y: s.y + s.ny * lane * s.radius });

export class IceView extends WaterBodyView<IceLayout> {
  private readonly glintShapes: Graphics[] = [];
  private readonly sheen: Graphics[] = [];
  private builtFor: IceLayout | undefined;
  private readonly at = scratchSample();

  constructor(stroke: Stroke) {
    super(stroke, iceLayout);
    this.detailsEachFrame = false;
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
      const band = (factor: number, padding: number) => traceBand(g, visible, widths.map((w) => w * factor + padding), widths[0]! * factor + padding);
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
    for (const _glint of this.layout.glints) {
      const g = new Graphics();
      g.moveTo(-3, 0).lineTo(3, 0).moveTo(0, -3).lineTo(0, 3);
      g.stroke({ color: 0xffffff, width: 0.8, alpha: 1 });
      g.visible = false;
      this.glintShapes.push(g);
    }
    for (let k = 0; k <= sheenSteps; k += 1) {
      const g = new Graphics();
      g.circle(0, 0, sheenDrawPx);
      g.fill({ color: 0xffffff, alpha: 1 });
      g.visible = false;
      this.sheen.push(g);
    }
    this.moving.addChild(...this.glintShapes, ...this.sheen);
  }

  /** Glints slide along and twinkle, and the sheen slides along: each part drifts from sample to sample. */
  protected override settledParts(_r: number, reduced: boolean): readonly MovingPart[] | undefined {
    if (this.builtFor !== this.layout) return undefined;
    const visible = this.visible(0, true);
    const first = visible[0];
    const length = first ? visible[visible.length - 1]!.distance - first.distance : 0;
    if (!first || this.layout.pane || length <= 0) return [];
    const parts: MovingPart[] = [];
    this.layout.glints.forEach((glint, i) => {
      const shape = { kind: 'traced', context: this.glintShapes[i]!.context } as const;
      if (reduced) {
        const s = bodySampleInto(visible, first.distance + (glint.at % length), iceEmpty, this.at);
        parts.push({ shape, ...across(s, glint.lane), alpha: 0.8 * 0.75 });
        return;
      }
      const wave = { rate: 1.1, phase: glint.phase, power: 2, cutoff: 0.02 };
      for (const { from, to, start, end } of alongPath(visible, 0, length)) {
        const p = across(start, glint.lane);
        const q = across(end, glint.lane);
        const motion = { period: length / glint.speed, phase: glint.at / length, from, to, drift: { x: q.x - p.x, y: q.y - p.y }, wave, alphaBase: 0, alphaGain: 1 };
        parts.push({ shape, ...p, alpha: 0.8, motion });
      }
    });
    if (reduced) return parts;
    // The sheen: discs 60 px apart at most, running the length and 60 px more every (length + 60) / 9 s.
    const span = length + 60;
    for (let k = 0; k <= sheenSteps; k += 1) {
      const shape = { kind: 'traced', context: this.sheen[k]!.context } as const;
      for (const { from, to, start, end } of alongPath(visible, (60 * k) / sheenSteps - 60, span)) {
        const scale0 = (start.radius * 0.7) / sheenDrawPx;
        const motion = { period: span / 9, from, to, drift: { x: end.x - start.x, y: end.y - start.y }, scale0, scale1: (end.radius * 0.7) / sheenDrawPx - scale0 };
        parts.push({ shape, x: start.x, y: start.y, alpha: 0.05 * Math.sin((k / sheenSteps) * Math.PI), motion });
      }
    }
    return parts;
  }

  protected drawDetails(r: number, a: number, reduced: boolean): void {
    if (this.builtFor !== this.layout) this.buildDetails();
    const visible = this.visible(r, reduced);
    const first = visible[0];
    const length = first ? visible[visible.length - 1]!.distance - first.distance : 0;
    const shown = first !== undefined && !this.layout.pane && length > 0;
    const strength = reduced ? 0.75 : 1;
    const s = this.at;
    this.layout.glints.forEach((glint, i) => {
      const g = this.glintShapes[i]!;
      const bright = (reduced ? 1 : Math.max(0, Math.sin(1.1 * a + glint.phase)) ** 2) * strength;
      if (!shown || bright < 0.02) return fadeShape(g);
      bodySampleInto(visible, first.distance + ((glint.at + a * glint.speed) % length), iceEmpty, s);
      placeShape(g, s.x + s.nx * glint.lane * s.radius, s.y + s.ny * glint.lane * s.radius, 0.8 * bright);
    });
    const start = (a * 9) % (length + 60) - 60;
    for (let k = 0; k <= sheenSteps; k += 1) {
      const g = this.sheen[k]!;
      const d = start + (60 * k) / sheenSteps;
      if (!shown || reduced || d < 0 || d > length) {
        fadeShape(g);
        continue;
      }
      bodySampleInto(visible, first.distance + d, iceEmpty, s);
      placeShape(g, s.x, s.y, 0.05 * Math.sin((k / sheenSteps) * Math.PI), (s.radius * 0.7) / sheenDrawPx);
    }
  }
}
