import { Container, Graphics, GraphicsContext } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import { easeOutCubic, smoothstep } from '../drawing/easing';
import { galeLayout, type BandPoint, type GaleItem, type GaleLayout } from './galeLayout';
import { ShaderLines, type ShaderLine } from '../drawing/ShaderLines';
import { StillMovingView, type WindFrame } from './StillMovingView';
import { tracePolyline } from './windShapes';

const shownLagMs = 35;
const swellMs = 220;
const golden = 0.6180339887;
const plastic = 0.7548776662;
const streakColours = [0xaecbd5, 0x8fb9c7, 0x79adbe];
const streakAlphas = [0.38, 0.58, 0.78];
/** The least share of its length a fleck's line is drawn at, so that its transform never becomes singular. */
const fleckLeastScale = 0.05;

/** The looks of whips and streaks at full strength, each stroked at once for all of them: the whips' body and line, then the heavy streaks' halo and the light and heavy streaks' three segments. */
const fullLooks = [
  { color: 0xc3dce4, width: 3.2, alpha: 0.5, join: 'round' },
  { color: 0x8fb9c7, width: 0.9, alpha: 0.7, join: 'round' },
  { color: 0xeaf4f7, width: 5, alpha: 0.35, join: 'round' },
  ...[1.1, 1.9].flatMap((width) => [0, 1, 2].map((seg) => ({ color: streakColours[seg]!, width: width * (0.7 + 0.3 * seg), alpha: streakAlphas[seg]!, join: 'miter' as const }))),
] as const;
const whipBody = 0;
const whipLine = 1;
const heavyHalo = 2;
/** The first light streak segment's look; the heavy ones follow the three light ones. */
const streakSegment = 3;

/** Entries of the grown band's table, at most; each holds its place and normal, then its half-width. */
const bandTableMost = 2048;
/** The grown band's table spacing, px at the least. */
const bandTablePx = 2;

/**
 * A grown gale's whips and streaks as drawMoving places them, riding the
 * band's table (row 0: place, normal; row 1: half-width; entries evenly
 * spaced over the band's length). aP0: offset, rate, show, lane; aP1:
 * repeat, first point, length, wave; aP2: period, flow, lean, band length;
 * aP3: table entries, points of the item, 0, kind (0 whip, 1 streak, 2 fleck).
 */
const galePlacing = `
const float golden = ${golden};
const float plastic = ${plastic};
vec4 bandAt(float d, out float w) {
  float n = aP3.x;
  float f = clamp(d / aP2.w, 0.0, 1.0) * (n - 1.0);
  int i = int(floor(f));
  int k = min(i + 1, int(n) - 1);
  float m = f - float(i);
  w = mix(texelFetch(uTable, ivec2(i, 1), 0).x, texelFetch(uTable, ivec2(k, 1), 0).x, m);
  return mix(texelFetch(uTable, ivec2(i, 0), 0), texelFetch(uTable, ivec2(k, 0), 0), m);
}
vec2 itemAt(float j, float head, float lane, float t) {
  float along;
  float sway = 0.0;
  if (aP3.w < 0.5) {
    float u = j / 14.0;
    along = u * aP1.z;
    sway = aP1.w * sin(9.0 * aP0.y * t - 6.0 * u) * sin(PI * u);
  } else if (aP3.w < 1.5) {
    along = (6.0 - aP1.y - j) / 6.0 * aP1.z;
  } else {
    along = j * aP1.z;
  }
  float w;
  vec4 p = bandAt(head - along, w);
  return p.xy + p.zw * (lane * w + aP2.z * 0.12 * along + sway);
}
void placePoint(float t, out vec2 point, out vec2 along, out float alpha) {
  float j = aLine.w;
  float s = fract(aP0.x + t * aP2.y * aP0.y / aP2.x);
  float head = (aP1.x + s) * aP2.x;
  float lane = (fract((aP0.w + 1.0) / 2.0 + golden * aP1.x) * 2.0 - 1.0) * 0.85;
  float w;
  bandAt(head, w);
  float edge = clamp(head / (0.6 * aP1.z), 0.0, 1.0) * clamp((aP2.w - head) / (0.6 * aP1.z), 0.0, 1.0);
  alpha = min(smoothstep(0.0, 1.0, s / 0.2), smoothstep(0.0, 1.0, (1.0 - s) / 0.2)) * edge;
  if (head > aP2.w || fract(aP0.z + plastic * aP1.x) > clamp(w / 14.0, 0.0, 1.0) || alpha <= 0.01) alpha = 0.0;
  point = itemAt(j, head, lane, t);
  along = itemAt(min(j + 1.0, aP3.y - 1.0), head, lane, t) - itemAt(max(j - 1.0, 0.0), head, lane, t);
}`;

/** The band at a distance: place, normal and half-width (swollen). */
function bandAt(band: readonly BandPoint[], distance: number, swell: (p: BandPoint) => number): { x: number; y: number; nx: number; ny: number; w: number } {
  let lo = 0;
  let hi = band.length - 1;
  while (hi - lo > 1) {
    const mid = (lo + hi) >> 1;
    if (band[mid]!.distance <= distance) lo = mid;
    else hi = mid;
  }
  const a = band[lo]!;
  const b = band[hi]!;
  const f = b.distance > a.distance ? clamp((distance - a.distance) / (b.distance - a.distance)) : 0;
  const mix = (u: number, v: number) => u + (v - u) * f;
  return { x: mix(a.x, b.x), y: mix(a.y, b.y), nx: mix(a.nx, b.nx), ny: mix(a.ny, b.ny), w: mix(a.halfWidth * swell(a), b.halfWidth * swell(b)) };
}

/**
 * A gale: its band is drawn again only while it swells and then kept; its
 * flecks are short lines built once per layout that flow along the band by
 * position, rotation and length. Its whips wave along their length and its
 * streaks bend with the curved band as they flow, so both are traced again
 * every frame: those at full strength all in one stroke of each look, those
 * fading in or out, each at its own strength, in strokes of their own.
 */
export class GaleView extends StillMovingView<GaleLayout> {
  private readonly body: Graphics;
  private readonly air: Graphics;
  /** Every repeat of every fleck, repeat after repeat in the layout's fleck order. */
  private readonly flecks = new Container();
  private readonly fleckShapes: GraphicsContext[] = [];
  private flecksFor: GaleLayout | undefined;
  private fleckCount = 0;
  /**
   * The runs of this frame's whips and streaks that show at full strength,
   * by look (see `fullLooks`): all of one look go in one stroke.
   */
  private readonly fullRuns: number[][][] = fullLooks.map(() => []);
  /** The grown band's whips and streaks, moved by the shader. */
  private readonly lines = new ShaderLines('gale air', galePlacing);
  private linesFor: GaleLayout | undefined;

  constructor(stroke: Stroke) {
    super(stroke, galeLayout, 80);
    this.body = this.layer(false);
    this.air = this.layer(true);
    this.container.addChild(this.lines.mesh, this.flecks);
    this.lines.mesh.visible = false;
  }

  /** One fleck line per fleck of the layout, shared by its repeats; kept while the flecks keep their length and colour. */
  private buildFlecks(layout: GaleLayout): void {
    const items = layout.items.filter((item) => item.kind === 'fleck');
    const old = this.flecksFor?.items.filter((item) => item.kind === 'fleck');
    const same = old !== undefined && old.length === items.length && items.every((item, i) => item.length === old[i]!.length && item.bright === old[i]!.bright);
    if (!same) {
      for (const child of this.flecks.removeChildren()) child.destroy();
      for (const shape of this.fleckShapes) shape.destroy();
      this.fleckShapes.length = 0;
      for (const item of items) {
        this.fleckShapes.push(
          new GraphicsContext()
            .moveTo(0, 0)
            .lineTo(item.length, 0)
            .stroke({ color: item.bright ? 0xf6fcfd : 0x8fbac6, width: 1.2, alpha: 0.8, cap: 'round' }),
        );
      }
    }
    for (let n = this.flecks.children.length; n < items.length * layout.periods; n += 1) {
      this.flecks.addChild(new Graphics(this.fleckShapes[n % items.length]!));
    }
    this.fleckCount = items.length;
    this.flecksFor = layout;
  }

  protected stillUntil({ layout }: Pick<WindFrame<GaleLayout>, 'layout'>): number {
    let until = 0;
    for (const p of layout.band) until = Math.max(until, p.time + shownLagMs + swellMs);
    return until;
  }

  protected drawStill({ layout, elapsed, reduced }: WindFrame<GaleLayout>): void {
    const e = reduced ? Infinity : elapsed;
    const swell = (p: BandPoint) => easeOutCubic(clamp((e - p.time - shownLagMs) / swellMs));
    const shown = layout.band.filter((p) => e >= p.time + shownLagMs);
    if (shown.length < 2) return;
    for (const [share, alpha] of [
      [1.08, 0.07],
      [0.8, 0.09],
    ] as const) {
      const left: number[] = [];
      const right: number[] = [];
      for (const p of shown) {
        const w = p.halfWidth * swell(p) * share;
        left.push(p.x + p.nx * w, p.y + p.ny * w);
        right.unshift(p.x - p.nx * w, p.y - p.ny * w);
      }
      this.body.poly([...left, ...right], true).fill({ color: 0xc3dce4, alpha });
      if (share === 1.08) {
        for (const edge of [left, right]) {
          tracePolyline(this.body, edge);
          this.body.stroke({ color: 0xeaf4f7, width: 1, alpha: 0.45, join: 'round' });
        }
      }
    }
  }

  /**
   * Builds the grown band's table and its whips and streaks, grouped by look
   * as drawMoving strokes those at full strength, and its flecks over them.
   */
  private buildLines(layout: GaleLayout): void {
    const full = () => 1;
    const entries = Math.max(2, Math.min(bandTableMost, Math.ceil(layout.bandLength / bandTablePx) + 1));
    const table = new Float32Array(entries * 2 * 4);
    for (let i = 0; i < entries; i += 1) {
      const p = bandAt(layout.band, (i / (entries - 1)) * layout.bandLength, full);
      table.set([p.x, p.y, p.nx, p.ny], i * 4);
      table[(entries + i) * 4] = p.w;
    }
    this.lines.table(table, entries, 2);
    const groups: ShaderLine[][] = [...fullLooks, 'flecks'].map(() => []);
    const mid = layout.band[Math.floor(layout.band.length / 2)]!;
    const place = () => mid;
    for (let rep = 0; rep < layout.periods; rep += 1) {
      for (const item of layout.items) {
        const line = (look: number, first: number, points: number) => {
          const { color, width, alpha } = fullLooks[look] ?? { color: item.bright ? 0xf6fcfd : 0x8fbac6, width: 1.2, alpha: 0.8 };
          const kind = item.kind === 'whip' ? 0 : item.kind === 'streak' ? 1 : 2;
          const params = [
            item.offset,
            item.rate,
            item.show,
            item.lane,
            rep,
            first,
            item.length,
            item.wave,
            layout.period,
            layout.flow,
            layout.lean,
            layout.bandLength,
            entries,
            points,
            0,
            kind,
          ];
          groups[look]!.push({ points, colour: color, width, alpha, place, params: (_j, out) => out.set(params) });
        };
        if (item.kind === 'fleck') {
          line(fullLooks.length, 0, 2);
          continue;
        }
        if (item.kind === 'whip') {
          line(whipBody, 0, 15);
          line(whipLine, 0, 15);
          continue;
        }
        if (item.heavy) line(heavyHalo, 0, 7);
        for (let seg = 0; seg < 3; seg += 1) line(streakSegment + (item.heavy ? 3 : 0) + seg, seg * 2, 3);
      }
    }
    this.lines.set(groups.flat());
    this.linesFor = layout;
  }

  protected drawMoving({ layout, elapsed, t, reduced }: WindFrame<GaleLayout>): void {
    if (this.flecksFor !== layout) this.buildFlecks(layout);
    for (const fleck of this.flecks.children) fleck.visible = false;
    const grown = !reduced && elapsed >= this.stillUntil({ layout });
    this.lines.mesh.visible = grown;
    if (grown) {
      if (this.linesFor !== layout) this.buildLines(layout);
      this.lines.time = t;
      return;
    }
    const e = reduced ? Infinity : elapsed;
    const swell = (p: BandPoint) => easeOutCubic(clamp((e - p.time - shownLagMs) / swellMs));
    let shownCount = 0;
    while (shownCount < layout.band.length && e >= layout.band[shownCount]!.time + shownLagMs) shownCount += 1;
    if (shownCount < 2) return;
    const reach = layout.band[shownCount - 1]!.distance;
    for (const runs of this.fullRuns) runs.length = 0;
    for (let rep = 0; rep < layout.periods; rep += 1) {
      let fleck = rep * this.fleckCount;
      for (const item of layout.items) {
        this.drawItem(layout, item, rep, t, reach, swell, fleck);
        if (item.kind === 'fleck') fleck += 1;
      }
    }
    const g = this.air;
    this.fullRuns.forEach((runs, look) => {
      if (runs.length === 0) return;
      for (const run of runs) tracePolyline(g, run);
      const { color, width, alpha, join } = fullLooks[look]!;
      g.stroke({ color, width, alpha, cap: 'round', join });
    });
  }

  private drawItem(layout: GaleLayout, item: GaleItem, rep: number, t: number, reach: number, swell: (p: BandPoint) => number, fleck: number): void {
    const s = (((item.offset + (t * layout.flow * item.rate) / layout.period) % 1) + 1) % 1;
    const head = (rep + s) * layout.period;
    if (head > reach || head > layout.bandLength) return;
    const lane = ((((item.lane + 1) / 2 + golden * rep) % 1) * 2 - 1) * 0.85;
    const at = bandAt(layout.band, head, swell);
    if ((item.show + plastic * rep) % 1 > clamp(at.w / 14)) return;
    const edgeFade = clamp(head / (0.6 * item.length)) * clamp((layout.bandLength - head) / (0.6 * item.length));
    const fade = Math.min(smoothstep(s / 0.2), smoothstep((1 - s) / 0.2)) * edgeFade;
    if (fade <= 0.01) return;
    const point = (along: number, sway = 0) => {
      const p = bandAt(layout.band, head - along, swell);
      const off = lane * p.w + layout.lean * 0.12 * along + sway;
      return [p.x + p.nx * off, p.y + p.ny * off] as const;
    };
    const g = this.air;
    if (item.kind === 'fleck') {
      const [x1, y1] = point(0);
      const [x2, y2] = point(item.length);
      const shape = this.flecks.children[fleck]!;
      const chord = Math.hypot(x2 - x1, y2 - y1);
      shape.visible = true;
      shape.position.set(x1, y1);
      shape.rotation = chord > 0 ? Math.atan2(y2 - y1, x2 - x1) : 0;
      shape.scale.set(Math.max(fleckLeastScale, chord / item.length), 1);
      shape.alpha = fade;
      return;
    }
    if (item.kind === 'whip') {
      const spine: number[] = [];
      for (let j = 0; j < 15; j += 1) {
        const u = j / 14;
        const [x, y] = point(u * item.length, item.wave * Math.sin(9 * item.rate * t - 6 * u) * Math.sin(Math.PI * u));
        spine.push(x, y);
      }
      if (fade === 1) {
        this.fullRuns[whipBody]!.push(spine);
        this.fullRuns[whipLine]!.push(spine);
        return;
      }
      tracePolyline(g, spine);
      g.stroke({ color: 0xc3dce4, width: 3.2, alpha: 0.5 * fade, cap: 'round', join: 'round' });
      tracePolyline(g, spine);
      g.stroke({ color: 0x8fb9c7, width: 0.9, alpha: 0.7 * fade, cap: 'round', join: 'round' });
      return;
    }
    const pts: (readonly [number, number])[] = [];
    for (let j = 0; j < 7; j += 1) pts.push(point(((6 - j) / 6) * item.length));
    if (fade === 1) {
      if (item.heavy) this.fullRuns[heavyHalo]!.push(pts.flat());
      for (let seg = 0; seg < 3; seg += 1) this.fullRuns[streakSegment + (item.heavy ? 3 : 0) + seg]!.push(pts.slice(seg * 2, seg * 2 + 3).flat());
      return;
    }
    if (item.heavy) {
      tracePolyline(g, pts.flat());
      g.stroke({ color: 0xeaf4f7, width: 5, alpha: 0.35 * fade, cap: 'round', join: 'round' });
    }
    for (let seg = 0; seg < 3; seg += 1) {
      tracePolyline(g, pts.slice(seg * 2, seg * 2 + 3).flat());
      g.stroke({ color: streakColours[seg]!, width: (item.heavy ? 1.9 : 1.1) * (0.7 + 0.3 * seg), alpha: streakAlphas[seg]! * fade, cap: 'round' });
    }
  }

  override destroy(): void {
    super.destroy();
    for (const shape of this.fleckShapes) shape.destroy();
  }
}
