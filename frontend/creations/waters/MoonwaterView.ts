import { Container, Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { layerClock } from '../drawing/layerClock';
import { layerOf } from '../drawing/layerPath';
import { traceBand } from './bandPath';
import { bodySampleInto, growth, scratchSample, type BodySample } from './bodySampleAt';
import { moonwaterGrowMs, moonwaterLagMs, moonwaterEmpty, moonwaterLayout, type MoonLight, type MoonwaterLayout } from './moonwaterLayout';
import { fadeShape, placeShape } from './placeShape';
import { ShapePool } from './ShapePool';
import { pathStretch, StrokeParts } from './pathPartBatch';
import { grownRound, movedGrownBox, unionBox, type PartBox } from '../drawing/partBox';
import { moonwaterCut, moonwaterGlintDriftPx, moonwaterMostPulses, moonwaterPart, moonwaterPartKind, moonwaterPulseDiscs } from './moonwaterShader';
import { WaterBodyView } from './WaterBodyView';

const glowPads = [21, 17.4, 13.8, 10.2, 6.6, 3];
/** Pulse discs are drawn at this radius and scaled to the water, px. */
const pulseDrawPx = 6;
/**
 * How far the parts that ride the whole water reach past its samples, px:
 * the glow pulses keep within half its width. The ring, glints, stars and
 * motes each say where they reach (see `writeParts`).
 */
const pulseReachPx = 0;
/** A star's bars are this wide, px, and a mote is a disc of this radius (moonwaterShader). */
const starBarPx = 0.6;
const moteRadiusPx = 0.9;
/** The tap ring's line is this wide, px (moonwaterShader). */
const ringLinePx = 0.8;
/** Where a moon glint's two circles meet, in its size from its centre: its horns, above and below. */
const crescentHornX = (1 - moonwaterCut.radius ** 2 + moonwaterCut.offset ** 2) / (2 * moonwaterCut.offset);

/** A box grown by `dx` across and `dy` up and down. */
function grownBy(box: PartBox, dx: number, dy: number): PartBox {
  return { left: box.left - dx, top: box.top - dy, right: box.right + dx, bottom: box.bottom + dy };
}

/**
 * Where a moon glint, star or mote of the water reaches over all time, as
 * moonwaterShader places it: on the stretch of the water its place is on, off
 * it along the normal by its lane of the radius there, and a glint as far as
 * its drift takes it (while the water still grows, held back at its head,
 * anywhere from the start), its disc of its size round it; a star its bars,
 * its size from its centre; a mote its disc, rising from the water up to its
 * size straight up.
 */
export function lightReach(samples: readonly BodySample[], kind: number, m: MoonLight, settled: boolean): PartBox {
  const start = samples[0]!.distance;
  const glint = kind === moonwaterPart.glint;
  const from = glint && !settled ? start : start + m.at;
  const { box, radius } = pathStretch(samples, from, start + m.at + (glint ? moonwaterGlintDriftPx : 0));
  const off = Math.abs(m.lane) * radius;
  if (glint) return grownRound(box, off + m.size);
  if (kind === moonwaterPart.star) return grownRound(box, off + m.size + starBarPx / 2);
  const risen = { ...box };
  unionBox(risen, movedGrownBox(box, 0, -m.size, 0));
  return grownRound(risen, off + moteRadiusPx);
}

export class MoonwaterView extends WaterBodyView<MoonwaterLayout> {
  private crescents: Graphics[] = [];
  private stars: Graphics[] = [];
  private motes: Graphics[] = [];
  private builtFor: MoonwaterLayout | undefined;
  private ripplesDrawn = false;
  private readonly at = scratchSample();
  /** Glow pulses: discs that travel along the water. */
  private readonly pulses = new ShapePool((g) => g.circle(0, 0, pulseDrawPx).fill({ color: 0xcdd5fb, alpha: 1 }));
  /** The lights in the layer's batch, drawn by its shader from the path and the time. */
  private readonly pathParts = new StrokeParts(moonwaterPartKind, pulseReachPx);
  private joined = false;
  /** Whether the view's own light shapes may hold a drawing. */
  private lightsDrawn = true;
  /**
   * Everything the view draws, breathing by its alpha: as a render group that
   * is one colour for the group, not its shapes packed again.
   */
  private readonly breathing = new Container({ isRenderGroup: true });
  /** The layer whose clock the breathing follows between updates, the stroke's start on it (s) and whether it moves. */
  private clockLayer: Container | undefined;
  private clockBase = 0;
  private clockMotion = false;

  constructor(stroke: Stroke) {
    // The body breathes with the whole water, shape by shape, so it is not kept as one texture.
    super(stroke, moonwaterLayout, false);
    this.detailsEachFrame = false;
    this.breathing.addChild(...this.container.children);
    this.container.addChild(this.breathing);
    // Run by the layer's render group before it places its children, so the
    // alpha set here shows this frame; the view's own group would take it a frame late.
    this.container.onRender = () => this.breatheOnClock();
  }

  override update(strokeTime: number, worldTime: number, reducedMotion: boolean): void {
    const r = strokeTime - this.stroke.startedAt;
    this.clockLayer = layerOf(this.container);
    this.clockBase = worldTime - r / 1000;
    this.clockMotion = !reducedMotion;
    this.joined = this.pathParts.attach(this.container);
    super.update(strokeTime, worldTime, reducedMotion);
    // The records are written for the layout while the water grows and again once it has settled: till then a glint
    // may wait at the head of the water, short of its own stretch, and reaches further.
    if (this.joined) {
      const settled = this.isSettled;
      this.pathParts.follow(settled ? this.layout : this.layout.samples, worldTime, r, reducedMotion, () => this.writeParts(settled));
    }
  }

  /** Joined, every light is drawn by the batch and the breathing follows the layer's clock. */
  protected override detailsRunAlone(): boolean {
    return this.pathParts.runsAlone(this.container);
  }

  /** Where the canvas runs the layer's clock, the water breathes with it, updated or not. */
  private breatheOnClock(): void {
    const layer = this.clockLayer;
    if (!layer || !this.container.visible) return;
    const clock = layerClock(layer);
    if (clock === undefined) return;
    this.breathe(this.clockMotion ? clock - this.clockBase : 0, !this.clockMotion);
  }

  /**
   * The batch's records: the ring, pulses, moon glints, stars and motes the
   * whole water can show, in the order the view draws them, each light with
   * where it reaches (`lightReach`); `settled`: the water shows all its samples.
   */
  private writeParts(settled: boolean): void {
    const layout = this.layout;
    const { samples, tap, glints, stars, motes, phase } = layout;
    const first = samples[0];
    if (!first) return;
    const count = (tap ? 1 : moonwaterMostPulses * moonwaterPulseDiscs) + glints.length + stars.length + motes.length;
    const half = (moonwaterPulseDiscs - 1) / 2;
    this.pathParts.write(this.container, samples, count, phase, 0, (part, records) => {
      // The ring spreads round the first sample to 1.3 and 1 times its radius, and a pixel or so more.
      const ring = { left: first.x, top: first.y, right: first.x, bottom: first.y };
      if (tap) part(moonwaterPart.ring, 0, 0, 0, grownBy(ring, first.radius * 1.3 + 1 + ringLinePx / 2, first.radius + 0.7 + ringLinePx / 2));
      else for (let k = 0; k < moonwaterMostPulses; k += 1) for (let j = -half; j <= half; j += 1) part(moonwaterPart.pulse, k, j);
      const light = (kind: number, m: MoonLight, cool = false) => {
        records.set([m.at, m.lane, m.period, m.phase, m.size, cool ? 1 : 0], part(kind, 0, 0, 0, lightReach(samples, kind, m, settled)) + 10);
      };
      for (const m of glints) light(moonwaterPart.glint, m);
      for (const m of stars) light(moonwaterPart.star, m);
      for (const m of motes) light(moonwaterPart.mote, m, m.cool);
    });
  }

  private visible(r: number): BodySample[] {
    return this.shownSamples(this.layout.samples, r, moonwaterLagMs);
  }

  private widths(visible: readonly BodySample[], r: number, reduced: boolean): number[] {
    return visible.map((s) => s.radius * (reduced ? 1 : growth(r, s.time, moonwaterLagMs, moonwaterGrowMs)));
  }

  protected drawBody(r: number, reduced: boolean): void {
    const g = this.body;
    const visible = this.visible(r);
    if (visible.length === 0) return;
    const widths = this.widths(visible, r, reduced);
    const { glow, tap } = this.layout;
    const trace = (factor: number, padding: number) => {
      if (tap) g.ellipse(visible[0]!.x, visible[0]!.y, widths[0]! * factor * 1.3 + padding, widths[0]! * factor + padding);
      else
        traceBand(
          g,
          visible,
          widths.map((w) => w * factor + padding),
        );
    };
    const band = (factor: number, padding: number, colour: number, alpha: number) => {
      trace(factor, padding);
      g.fill({ color: colour, alpha });
    };
    // The glow's pads overlap as separate fills; traced into one fill they are still filled one over another.
    for (const pad of glowPads) trace(1, pad);
    g.fill({ color: 0xa9b4ee, alpha: 0.034 });
    band(1, 0, 0x8498e0, 0.62);
    band(0.5 + 0.15 * glow, 0, 0x9fb2f0, 0.34);
    band(0.1 + 0.22 * glow, 0, 0xcdd5fb, 0.4);
    if (!tap && visible.length > 1) {
      for (const side of [1, -1]) {
        visible.forEach((s, i) => {
          const x = s.x + s.nx * widths[i]! * side;
          const y = s.y + s.ny * widths[i]! * side;
          if (i === 0) g.moveTo(x, y);
          else g.lineTo(x, y);
        });
        g.stroke({ color: 0xd2d9fb, width: 1.2, alpha: 0.4 });
      }
    }
  }

  /** Crescents, stars and motes, built once per layout and moved by position and alpha. */
  private buildDetails(): void {
    this.builtFor = this.layout;
    for (const g of [...this.crescents, ...this.stars, ...this.motes]) g.destroy();
    this.crescents = this.layout.glints.map((m) => {
      // A crescent: the disc less a slightly smaller disc beside it, traced
      // by their arcs; a cut reaching past the disc's edge is not filled as one.
      const g = new Graphics();
      const { offset, radius } = moonwaterCut;
      const outer = Math.acos(crescentHornX);
      const inner = Math.atan2(Math.sqrt(1 - crescentHornX ** 2), crescentHornX - offset);
      g.arc(0, 0, m.size, outer, 2 * Math.PI - outer);
      g.arc(m.size * offset, 0, m.size * radius, 2 * Math.PI - inner, inner, true);
      g.closePath();
      g.fill({ color: 0xf4f2ff, alpha: 1 });
      return g;
    });
    this.stars = this.layout.stars.map((star) => {
      const g = new Graphics();
      g.moveTo(-star.size, 0).lineTo(star.size, 0).moveTo(0, -star.size).lineTo(0, star.size);
      g.stroke({ color: 0xfffdf0, width: 0.6, alpha: 0.8 });
      g.circle(0, 0, 0.7);
      g.fill({ color: 0xfffdf0, alpha: 1 });
      return g;
    });
    this.motes = this.layout.motes.map((mote) => {
      const g = new Graphics();
      g.circle(0, 0, 0.9);
      g.fill({ color: mote.cool ? 0xd8e8ff : 0xf4f2ff, alpha: 1 });
      return g;
    });
    for (const shape of [...this.crescents, ...this.stars, ...this.motes]) shape.visible = false;
    this.moving.addChild(this.detailsLayer, this.pulses.layer, ...this.crescents, ...this.stars, ...this.motes);
  }

  protected drawDetails(r: number, a: number, reduced: boolean): void {
    if (this.joined) {
      // The batch draws the lights; the body breathes here.
      if (this.builtFor !== this.layout) this.buildDetails();
      if (this.lightsDrawn) this.hideLights();
      if (this.visible(r).length > 0) this.breathe(a, reduced);
      return;
    }
    this.lightsDrawn = true;
    if (this.builtFor !== this.layout) this.buildDetails();
    this.pulses.begin();
    this.drawLights(r, a, reduced);
    this.pulses.end();
  }

  private drawLights(r: number, a: number, reduced: boolean): void {
    const g = this.details;
    if (this.ripplesDrawn) g.clear();
    this.ripplesDrawn = false;
    const visible = this.visible(r);
    const first = visible[0];
    if (!first) {
      for (const shapes of [this.crescents, this.stars, this.motes]) shapes.forEach(fadeShape);
      return;
    }
    this.breathe(a, reduced);
    const length = visible[visible.length - 1]!.distance - first.distance;
    if (this.layout.tap) {
      if (length < 8) {
        const o = (((0.4 * a + this.layout.phase) % 1) + 1) % 1;
        g.ellipse(first.x, first.y, first.radius * 1.3 * o + 1, first.radius * o + 0.7);
        g.stroke({ color: 0xd2d9fb, width: 0.8, alpha: 0.5 * (1 - o) });
        this.ripplesDrawn = true;
      }
    } else if (!reduced) {
      const pulses = Math.min(4, 1 + Math.floor(length / 260));
      for (let k = 0; k < pulses; k += 1) {
        const p = (((k / pulses) * length + a * 26) % (length + 70)) - 35;
        for (let j = -35; j <= 35; j += 7) {
          const d = p + j;
          if (d < 0 || d > length) continue;
          const s = bodySampleInto(visible, first.distance + d, moonwaterEmpty, this.at);
          this.pulses.take(s.x, s.y, 0.05 * (1 - Math.abs(j) / 35), (s.radius * 0.5) / pulseDrawPx);
        }
      }
    }
    const at = this.at;
    const end = first.distance + length;
    this.placeGlints(visible, a, reduced);
    this.layout.stars.forEach((star, i) => {
      if (star.at > length) return fadeShape(this.stars[i]!);
      const s = bodySampleInto(visible, Math.min(end, first.distance + star.at), moonwaterEmpty, at);
      const alpha = reduced ? 0.6 : 0.3 + 0.7 * Math.max(0, Math.sin(a * (6.28 / star.period) + star.phase * 6.28)) ** 2;
      placeShape(this.stars[i]!, s.x + s.nx * star.lane * s.radius, s.y + s.ny * star.lane * s.radius, alpha);
    });
    this.layout.motes.forEach((mote, i) => {
      if (reduced || mote.at > length) return fadeShape(this.motes[i]!);
      const t = (((a / mote.period + mote.phase) % 1) + 1) % 1;
      const s = bodySampleInto(visible, Math.min(end, first.distance + mote.at), moonwaterEmpty, at);
      placeShape(this.motes[i]!, s.x + s.nx * mote.lane * s.radius, s.y + s.ny * mote.lane * s.radius - t * mote.size, 0.7 * Math.sin(t * Math.PI));
    });
  }

  /** The moon glints drift along the water and fade in and out. */
  private placeGlints(visible: readonly BodySample[], a: number, reduced: boolean): void {
    const first = visible[0]!;
    const end = visible[visible.length - 1]!.distance;
    this.layout.glints.forEach((m, i) => {
      const t = reduced ? 0.5 : (((a / m.period + m.phase) % 1) + 1) % 1;
      const s = bodySampleInto(visible, Math.min(end, first.distance + m.at + (reduced ? 0 : t * moonwaterGlintDriftPx)), moonwaterEmpty, this.at);
      placeShape(this.crescents[i]!, s.x + s.nx * m.lane * s.radius, s.y + s.ny * m.lane * s.radius, 0.6 * Math.sin(t * Math.PI));
    });
  }

  /** The whole water breathes. */
  private breathe(a: number, reduced: boolean): void {
    this.breathing.alpha = reduced ? 1 : 0.85 + 0.15 * Math.sin(1.1 * a + this.layout.phase * 6.28);
  }

  /** Leaves the view's own light shapes empty, once, while the batch draws the lights. */
  private hideLights(): void {
    this.lightsDrawn = false;
    this.details.clear();
    this.ripplesDrawn = false;
    this.pulses.begin();
    this.pulses.end();
    for (const shapes of [this.crescents, this.stars, this.motes]) shapes.forEach(fadeShape);
  }

  override destroy(): void {
    this.container.onRender = null;
    this.pathParts.detach();
    this.pulses.destroy();
    super.destroy();
  }
}
