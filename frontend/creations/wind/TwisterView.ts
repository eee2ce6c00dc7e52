import { Container, Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import { easeOutCubic } from '../drawing/easing';
import { twisterLayout, type TwisterCurl, type TwisterLayout, type TwisterPoint } from './twisterLayout';
import { ShaderLines } from '../drawing/ShaderLines';
import { bodyFills, layerFactors, streakHalos, streakLines, twisterLines, twisterPlacing, twists } from './twisterLines';
import { StillMovingView, type WindFrame } from './StillMovingView';
import { tracePolyline, traceSpiral } from './windShapes';

/** Under reduced motion the funnel is shown as it is 6 s in. */
const stillSeconds = 6;
const growMs = 1100;
const curlGrowMs = 600;
const curlSquash = 0.8;
/** The funnel's place at stroke time `time`: the point interpolated by arrival. */
function placeAt(points: readonly TwisterPoint[], time: number): TwisterPoint {
  const first = points[0]!;
  if (time <= first.arrive) return first;
  for (let i = 1; i < points.length; i += 1) {
    const b = points[i]!;
    if (time < b.arrive) {
      const a = points[i - 1]!;
      const f = b.arrive > a.arrive ? (time - a.arrive) / (b.arrive - a.arrive) : 1;
      const mix = (u: number, v: number) => u + (v - u) * f;
      return { ...a, x: mix(a.x, b.x), y: mix(a.y, b.y), distance: mix(a.distance, b.distance), height: mix(a.height, b.height), width: mix(a.width, b.width) };
    }
  }
  return points[points.length - 1]!;
}

/** The front (side +1) or back (-1) half of the funnel's flattened rim, left to right. */
function rimHalf(x: number, y: number, r: number, side: number): number[] {
  const out: number[] = [];
  for (let j = 0; j <= 12; j += 1) {
    const a = (Math.PI * j) / 12;
    out.push(x - Math.cos(a) * r, y + side * Math.sin(a) * r * 0.26);
  }
  return out;
}

interface Funnel {
  x: number;
  y: number;
  tall: number;
  wide: number;
  lean: number;
  bend: number;
  t: number;
  sway: number;
  phase: number;
}

function axisAt(funnel: Funnel, f: number): number {
  return funnel.x - funnel.lean * funnel.tall * 0.18 * f * f + funnel.bend * f * Math.sin(funnel.t * funnel.sway + funnel.phase - 2.4 * f);
}

function radiusAt(funnel: Funnel, f: number): number {
  return funnel.wide * (0.06 + 0.94 * f ** 1.7);
}

/** A point on the funnel's skin at height fraction f and angle a, for layer factor k. */
function skin(funnel: Funnel, f: number, a: number, k: number): [number, number] {
  const r = radiusAt(funnel, f) * k;
  return [axisAt(funnel, f) + Math.sin(a) * r, funnel.y - f * funnel.tall + Math.cos(a) * r * 0.26];
}

/** A wake curl's spiral, drawn round its own centre with no squash, at the size it has grown to. */
function drawCurl(g: Graphics, curl: TwisterCurl, grown: number): void {
  g.clear();
  traceSpiral(g, 0, 0, curl.size * grown, 0, 1.6 * Math.PI * curl.turn, 10, 0.3, 1);
  g.stroke({ color: curl.turn > 0 ? 0xffffff : 0x8aaec2, width: 1.3, cap: 'round' });
}

/**
 * A twister: its funnel's axis snakes in a wave that runs up it, its streaks
 * and wisps turn round and along that moving skin and its wake waves along
 * its length, so these are traced again every frame, each look in as few
 * strokes as it takes; the ground swirls run round a flattened ring, where a
 * turned shape would squash their lines. Its wake curls are spirals drawn
 * while they grow and then turned in a flattened holder; the motes and
 * flecks in the air round it are shapes built once per layout and moved by
 * position and alpha.
 */
export class TwisterView extends StillMovingView<TwisterLayout> {
  private readonly wake: Graphics;
  /** One flattened holder a curl, each holding its spiral, turned. */
  private readonly curls = new Container();
  /** How far each curl's spiral was grown when last drawn; -1 when it must be drawn again. */
  private readonly curlDrawn: number[] = [];
  private curlsFor: TwisterLayout | undefined;
  private readonly body: Graphics;
  /** The funnel's top opening and the back and front halves of its rim, round the top's centre, traced again only when the top's radius changes. */
  private readonly rimBack = new Graphics();
  private readonly rimFront = new Graphics();
  private rimRadius = -1;
  private readonly streaks: Graphics;
  private readonly motes = new Container();
  private readonly flecks: Graphics;
  private readonly airFlecks = new Container();
  private airFor: TwisterLayout | undefined;
  /** A grown twister's moving lines, moved by the shader: its wake, its body, its edges and streaks, its wisps and ground swirls. */
  private readonly wakeLines = new ShaderLines('twister wake', twisterPlacing);
  private readonly bodyLines = new ShaderLines('twister body', twisterPlacing);
  /** The body layers' flattened tops over the lines of the body, placed at the top. */
  private readonly bodyTops = new Graphics();
  private readonly streakLines = new ShaderLines('twister streaks', twisterPlacing);
  private readonly topLines = new ShaderLines('twister top', twisterPlacing);
  private readonly grownLines = [this.wakeLines, this.bodyLines, this.streakLines, this.topLines];
  /** What shows only while the twister stands grown. */
  private readonly grownNodes = [...this.grownLines.map((lines) => lines.mesh), this.bodyTops];
  private linesFor: TwisterLayout | undefined;
  /** The grown funnel, set again each frame. */
  private readonly grownFunnel: Funnel = { x: 0, y: 0, tall: 0, wide: 0, lean: 0, bend: 0, t: 0, sway: 0, phase: 0 };

  constructor(stroke: Stroke) {
    super(stroke, twisterLayout, 260);
    this.wake = this.layer(true);
    this.container.addChild(this.wakeLines.mesh, this.curls);
    this.body = this.layer(true);
    this.container.addChild(this.bodyLines.mesh, this.bodyTops, this.rimBack);
    this.streaks = this.layer(true);
    this.container.addChild(this.streakLines.mesh, this.rimFront, this.motes);
    this.flecks = this.layer(true);
    this.container.addChild(this.topLines.mesh, this.airFlecks);
    this.showGrown(false);
  }

  private showGrown(shown: boolean): void {
    for (const node of this.grownNodes) node.visible = shown;
  }

  /** The stroke time from which the funnel stands grown at the stroke's end, leaning no more, its wake and curls grown, ms. */
  private grownAt(layout: TwisterLayout): number {
    const first = layout.points[0]!;
    const last = layout.points[layout.points.length - 1]!;
    return Math.max(last.arrive + 140, first.arrive + growMs, last.time + curlGrowMs);
  }

  /** Builds a grown twister's lines and its body's tops. */
  private buildLines(layout: TwisterLayout): void {
    const lines = twisterLines(layout);
    this.wakeLines.set(lines.wake);
    this.bodyLines.set(lines.body);
    this.streakLines.set(lines.streaks);
    this.topLines.set(lines.top);
    const tops = this.bodyTops.clear();
    const topR = layout.points[layout.points.length - 1]!.width;
    layerFactors.forEach((k, i) => {
      const outline: number[] = [-topR * k, 0];
      for (let j = 1; j < 7; j += 1) {
        const a = (Math.PI * j) / 7;
        outline.push(-Math.cos(a) * topR * k, -Math.sin(a) * topR * k * 0.26);
      }
      outline.push(topR * k, 0);
      tops.poly(outline, true).fill({ color: bodyFills[i]![0], alpha: bodyFills[i]![1] });
    });
    this.linesFor = layout;
  }

  /** A grown twister: the shader moves its lines, and its tops, rims, curls, motes and flecks are placed, with nothing drawn. */
  private drawGrown(layout: TwisterLayout, elapsed: number): void {
    if (this.linesFor !== layout) this.buildLines(layout);
    const t = elapsed / 1000;
    for (const lines of this.grownLines) lines.time = t;
    this.showGrown(true);
    const end = layout.points[layout.points.length - 1]!;
    const funnel = this.grownFunnel;
    funnel.x = end.x;
    funnel.y = end.y;
    funnel.tall = end.height;
    funnel.wide = end.width;
    funnel.lean = 0;
    funnel.bend = 0.045 * end.height;
    funnel.t = t;
    funnel.sway = layout.sway;
    funnel.phase = layout.phase;
    this.placeCurls(layout, elapsed, t, end.distance, true);
    this.motes.visible = true;
    this.airFlecks.visible = true;
    this.bodyTops.position.set(axisAt(funnel, 1), funnel.y - funnel.tall);
    this.placeRims(funnel);
    this.placeAir(layout, funnel, 1);
  }

  protected stillUntil(): number {
    return 0;
  }

  protected drawStill(): void {}

  private buildAir(layout: TwisterLayout): void {
    for (const layer of [this.motes, this.airFlecks]) for (const child of layer.removeChildren()) child.destroy();
    for (const mote of layout.motes) this.motes.addChild(new Graphics().circle(0, 0, mote.size).fill({ color: 0xffffff }));
    layout.flecks.forEach((fleck, i) => this.airFlecks.addChild(new Graphics().circle(0, 0, fleck.size).fill({ color: i % 2 === 0 ? 0xffffff : 0x9cc8d2 })));
    this.airFor = layout;
  }

  protected drawMoving({ layout, elapsed, reduced }: WindFrame<TwisterLayout>): void {
    if (this.airFor !== layout) this.buildAir(layout);
    if (!reduced && elapsed >= this.grownAt(layout)) {
      this.drawGrown(layout, elapsed);
      return;
    }
    this.showGrown(false);
    const t = reduced ? stillSeconds : elapsed / 1000;
    const now = reduced ? Infinity : elapsed;
    const first = layout.points[0]!;
    const place = placeAt(layout.points, now);
    this.drawWake(layout, now, t, place.distance, reduced || now >= first.arrive);
    this.motes.visible = now >= first.arrive;
    this.airFlecks.visible = now >= first.arrive;
    this.rimBack.visible = false;
    this.rimFront.visible = false;
    if (now < first.arrive) return;
    const g = reduced ? 1 : easeOutCubic(clamp((elapsed - first.arrive) / growMs));
    const before = placeAt(layout.points, now - 140);
    const funnel: Funnel = {
      x: place.x,
      y: place.y,
      tall: place.height * g,
      wide: place.width * Math.sqrt(g),
      lean: reduced ? 0 : clamp((place.x - before.x) / 0.14 / 160, -1, 1),
      bend: reduced ? 0 : 0.045 * place.height * g,
      t,
      sway: layout.sway,
      phase: layout.phase,
    };
    if (funnel.tall >= 2) this.drawBody(funnel, g);
    this.placeRims(funnel);
    if (funnel.tall >= 2) this.drawEdges(funnel);
    this.drawStreaks(layout, funnel);
    this.drawTop(layout, funnel);
    this.drawAir(layout, funnel, g);
  }

  private drawWake(layout: TwisterLayout, now: number, t: number, funnelAt: number, started: boolean): void {
    const g = this.wake;
    const reached = layout.points.filter((p) => now >= p.time + 30);
    const line: number[] = [];
    for (const p of reached) {
      const shift = 2.2 * Math.sin(p.distance / 19 + 1.1 * t + layout.phase);
      line.push(p.x + p.nx * shift, p.y + p.ny * shift);
    }
    if (line.length >= 4) {
      tracePolyline(g, line);
      g.stroke({ color: 0x8aaec2, width: 2.6, alpha: 0.16, cap: 'round', join: 'round' });
      tracePolyline(g, line);
      g.stroke({ color: 0xffffff, width: 1.2, alpha: 0.4, cap: 'round', join: 'round' });
    }
    this.placeCurls(layout, now, t, funnelAt, started);
  }

  /** The wake curls, drawn again only while they grow, turned and brightened as the funnel passes. */
  private placeCurls(layout: TwisterLayout, now: number, t: number, funnelAt: number, started: boolean): void {
    if (this.curlsFor !== layout) this.buildCurls(layout);
    const holders = this.curls.children;
    for (let i = 0; i < layout.curls.length; i += 1) {
      const curl = layout.curls[i]!;
      const holder = holders[i]!;
      const grown = clamp((now - curl.time) / curlGrowMs);
      holder.visible = grown > 0;
      if (grown <= 0) continue;
      const spiral = holder.children[0]! as Graphics;
      if (this.curlDrawn[i] !== grown) {
        drawCurl(spiral, curl, grown);
        this.curlDrawn[i] = grown;
      }
      const behind = funnelAt - curl.distance;
      const alpha = 1.3 * (!started || behind < 0 ? 0.3 : 0.18 + 0.22 * Math.exp(-behind / 150));
      spiral.rotation = curl.phase + 0.7 * curl.turn * t;
      holder.alpha = Math.min(1, alpha * grown);
    }
  }

  /** A flattened holder for each curl of the layout, the ones made before kept; every spiral is drawn again at its next frame. */
  private buildCurls(layout: TwisterLayout): void {
    const holders = this.curls;
    while (holders.children.length > layout.curls.length) holders.removeChildAt(holders.children.length - 1).destroy({ children: true });
    layout.curls.forEach((curl, i) => {
      const holder = holders.children[i] ?? holders.addChild(new Container({ children: [new Graphics()] }));
      holder.position.set(curl.x, curl.y);
      holder.scale.set(1, curlSquash);
    });
    this.curlDrawn.length = 0;
    for (let i = 0; i < layout.curls.length; i += 1) this.curlDrawn.push(-1);
    this.curlsFor = layout;
  }

  private drawBody(funnel: Funnel, g: number): void {
    const b = this.body;
    layerFactors.forEach((k, i) => {
      const outline: number[] = [];
      for (let j = 0; j <= 15; j += 1) outline.push(...skin(funnel, j / 15, -Math.PI / 2, k));
      const topR = radiusAt(funnel, 1) * k;
      const topX = axisAt(funnel, 1);
      const topY = funnel.y - funnel.tall;
      for (let j = 1; j < 7; j += 1) {
        const a = (Math.PI * j) / 7;
        outline.push(topX - Math.cos(a) * topR, topY - Math.sin(a) * topR * 0.26);
      }
      for (let j = 15; j >= 0; j -= 1) outline.push(...skin(funnel, j / 15, Math.PI / 2, k));
      const [colour, alpha] = bodyFills[i]!;
      b.poly(outline, true).fill({ color: colour, alpha: alpha * (0.5 + 0.5 * g) });
    });
  }

  /** The top's opening and rim halves, placed at the top: the back over the body, the front over the streaks. */
  private placeRims(funnel: Funnel): void {
    const topR = radiusAt(funnel, 1);
    if (topR !== this.rimRadius) {
      this.rimRadius = topR;
      const back = this.rimBack.clear();
      back.ellipse(0, 0, 0.94 * topR, 0.94 * topR * 0.26).fill({ color: 0x7595ad, alpha: 0.2 });
      tracePolyline(back, rimHalf(0, 0, topR, -1));
      back.stroke({ color: 0xffffff, width: 1, alpha: 0.3 });
      tracePolyline(this.rimFront.clear(), rimHalf(0, 0, topR, 1));
      this.rimFront.stroke({ color: 0xffffff, width: 1.4, alpha: 0.55 });
    }
    const topX = axisAt(funnel, 1);
    const topY = funnel.y - funnel.tall;
    this.rimBack.position.set(topX, topY);
    this.rimFront.position.set(topX, topY);
    this.rimBack.visible = funnel.tall >= 2;
    this.rimFront.visible = true;
  }

  /** Both side edges of the funnel, under its streaks, in one stroke of each look. */
  private drawEdges(funnel: Funnel): void {
    const b = this.streaks;
    const edges = [-1, 1].map((side) => {
      const edge: number[] = [];
      for (let j = 0; j <= 15; j += 1) edge.push(...skin(funnel, j / 15, (side * Math.PI) / 2, 1));
      return edge;
    });
    for (const edge of edges) tracePolyline(b, edge);
    b.stroke({ color: 0x8aaec2, width: 3, alpha: 0.22, join: 'round' });
    for (const edge of edges) tracePolyline(b, edge);
    b.stroke({ color: 0xffffff, width: 1.6, alpha: 0.55, join: 'round' });
  }

  /** The streaks, back runs first: the runs of one layer and side share a look, so each goes in one stroke of its halo and one of its line. */
  private drawStreaks(layout: TwisterLayout, funnel: Funnel): void {
    const g = this.streaks;
    for (const pass of ['back', 'front'] as const) {
      const share = pass === 'back' ? 0.42 : 1;
      for (let layer = 0; layer < layerFactors.length; layer += 1) {
        const k = layerFactors[layer]!;
        const runs: number[][] = [];
        for (const streak of layout.streaks) {
          if (streak.layer !== layer) continue;
          let run: number[] = [];
          for (let j = 0; j < 13; j += 1) {
            const f = streak.from + ((streak.to - streak.from) * j) / 12;
            const a = streak.phase + layout.turn * layout.spins[layer]! * funnel.t + twists[layer]! * f;
            if (Math.cos(a) > 0 !== (pass === 'front')) {
              if (run.length >= 4) runs.push(run);
              run = [];
              continue;
            }
            run.push(...skin(funnel, f, a, k));
          }
          if (run.length >= 4) runs.push(run);
        }
        if (runs.length === 0) continue;
        const [halo, haloWidth] = streakHalos[layer]!;
        const [colour, width, alpha] = streakLines[layer]!;
        for (const run of runs) tracePolyline(g, run);
        g.stroke({ color: halo, width: haloWidth, alpha: 0.3 * share, cap: 'round', join: 'round' });
        for (const run of runs) tracePolyline(g, run);
        g.stroke({ color: colour, width, alpha: alpha * share, cap: 'round', join: 'round' });
      }
    }
  }

  /** The wisps thrown out of the top, over the front of the rim and the motes. */
  private drawTop(layout: TwisterLayout, funnel: Funnel): void {
    const g = this.flecks;
    const topR = radiusAt(funnel, 1);
    const topX = axisAt(funnel, 1);
    const topY = funnel.y - funnel.tall;
    const spin = 0.9 * layout.turn * funnel.t;
    // The wisps of one place in their groups share a look: one stroke for the three groups.
    for (let w = 0; w < 3; w += 1) {
      for (let group = 0; group < 3; group += 1) {
        const start = spin + (group * 2 * Math.PI) / 3 + w * 0.35;
        for (let j = 0; j < 7; j += 1) {
          const u = j / 6;
          const a = start + 1.3 * Math.PI * u * layout.turn;
          const r = topR * (1 + 0.75 * u);
          const x = topX + Math.cos(a) * r;
          const y = topY - 0.12 * funnel.tall * u + Math.sin(a) * r * 0.26;
          if (j === 0) g.moveTo(x, y);
          else g.lineTo(x, y);
        }
      }
      g.stroke({ color: 0xffffff, width: [1.5, 1.25, 1][w]!, alpha: [0.5, 0.35, 0.2][w]!, cap: 'round' });
    }
  }

  private drawAir(layout: TwisterLayout, funnel: Funnel, g: number): void {
    const air = this.flecks;
    const t = funnel.t;
    const around = funnel.wide / 2 + 9;
    for (let n = 0; n < 2; n += 1) {
      const r = around * (0.7 + 0.45 * n) * (0.4 + 0.6 * g);
      traceSpiral(air, funnel.x, funnel.y, r, (1.6 - 0.7 * n) * layout.turn * t, 1.4 * Math.PI * layout.turn, 13, 0.75, 0.26);
      air.stroke({ color: n === 0 ? 0xffffff : 0xcfe6ea, width: 1.2, alpha: 0.45, cap: 'round' });
    }
    this.placeAir(layout, funnel, g);
  }

  /** The motes climbing the skin and the flecks circling the base, placed. */
  private placeAir(layout: TwisterLayout, funnel: Funnel, g: number): void {
    const t = funnel.t;
    const motes = this.motes.children;
    for (let m = 0; m < layout.motes.length; m += 1) {
      const mote = layout.motes[m]!;
      const fraction = (((mote.phase + t * mote.rate) % 1) + 1) % 1;
      const a = mote.angle + layout.turn * layout.spins[1]! * 1.15 * t + 3 * fraction;
      const r = radiusAt(funnel, fraction) * mote.reach;
      motes[m]!.position.set(axisAt(funnel, fraction) + Math.sin(a) * r, funnel.y - fraction * funnel.tall + Math.cos(a) * r * 0.26);
      motes[m]!.alpha = Math.sin(Math.PI * fraction) * (Math.cos(a) > 0 ? 0.9 : 0.4);
    }
    const around = funnel.wide / 2 + 9;
    const flecks = this.airFlecks.children;
    for (let i = 0; i < layout.flecks.length; i += 1) {
      const fleck = layout.flecks[i]!;
      const c = (((fleck.offset + 0.17 * t) % 1) + 1) % 1;
      const a = fleck.angle + layout.turn * fleck.rate * t;
      const r = around * fleck.radius * (0.55 + 0.9 * c);
      const front = Math.sin(a) > 0;
      flecks[i]!.position.set(funnel.x + Math.cos(a) * r, funnel.y + Math.sin(a) * r * 0.26 - 7 * c);
      flecks[i]!.alpha = Math.sin(Math.PI * c) ** 0.7 * (front ? 0.85 : 0.45) * clamp(2 * g);
    }
  }

  override destroy(): void {
    for (const lines of this.grownLines) lines.destroy();
    super.destroy();
  }
}
