import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { CreationLayout } from '../drawing/CreationLayout';
import { HeldPictures } from '../drawing/HeldPicture';
import type { CreationView } from '../contract/CreationView';
import { mixColour } from '../drawing/mixColour';
import { DrawnLine, strokeRuns, type Run } from './lineRuns';
import { GlintSprite } from './glintSprite';
import { dampedSpring, glintStar, metalReach, mixed, showIfDrawn } from './metalScheme';
import { wireLayout, type WireLayout } from './wireLayout';

/** A wire rests this long after its last point, ms (reduced motion: the shorter). */
export const wireRestMs = 3700;
export const wireReducedRestMs = 500;
/** A settled body is held in stretches of about this many px along the wire. */
const stretchPx = 150;

/** The wire's body: its shadowed rim, its bright edge, its face and its shaded line. */
function drawRuns(g: Graphics, line: DrawnLine, runs: readonly Run[]): void {
  strokeRuns(g, line, runs, -0.5, (w) => w + 0.6, 0x7a8591);
  strokeRuns(g, line, runs, 0, (w) => w + 0.5, 0xf3efe8);
  strokeRuns(g, line, runs, 0, (w) => 0.88 * w, 0xc2c7ce);
  strokeRuns(g, line, runs, -0.22, (w) => Math.max(0.5, 0.4 * w), 0x8b95a1);
}

/** A polished wire that follows the stroke, springs a hook at its end and shines. */
export class WireView implements CreationView {
  readonly container = new Container();
  readonly reach = metalReach;
  private readonly body = new Graphics();
  /** Once settled: the body in stretches along the wire, each drawn once and kept as one texture. */
  private readonly stretches = new Container();
  private readonly pictures = new HeldPictures(1);
  private readonly shine = new Graphics();
  /** Once settled, the sheen's chunks: drawn once in white and tinted each frame. */
  private readonly sheen = new Container();
  private sheenAlong: number[] = [];
  /** Once settled, the glints: built once and placed along the wire each frame. */
  private readonly glintNode = new Container();
  private glintSprites: GlintSprite[] = [];
  private readonly layouts = new CreationLayout(wireLayout);
  private layout: WireLayout;
  private readonly line = new DrawnLine();
  settled = false;
  shone = false;
  private reduced: boolean | undefined;

  constructor(private readonly stroke: Stroke) {
    this.layout = this.layouts.current(stroke).layout;
    this.container.addChild(this.body, this.stretches, this.sheen, this.shine, this.glintNode);
  }

  update(strokeTime: number, _worldTime: number, reducedMotion: boolean): void {
    const { layout, changed } = this.layouts.current(this.stroke);
    this.layout = layout;
    if (changed || this.reduced !== reducedMotion) {
      this.settled = false;
      this.shone = false;
      this.reduced = reducedMotion;
      this.dropSheen();
    }
    const e = strokeTime - this.stroke.startedAt;
    const T = layout.points[layout.points.length - 1]!.time;
    if (!this.settled) {
      this.gather(e, T, reducedMotion);
      this.settled = e > T + (reducedMotion ? wireReducedRestMs : wireRestMs);
      this.drawBody(this.settled);
      this.shone = false;
      if (this.settled) this.buildSheen();
    }
    const stretches = this.stretches.children;
    for (let i = 0; i < stretches.length; i += 1) this.pictures.hold(stretches[i]!, true);
    if (!(reducedMotion && this.settled && this.shone)) {
      this.drawShine(reducedMotion ? 0 : e / 1000, reducedMotion);
      this.shone = true;
    }
    // A settled view with motion only moves shapes built once: nothing to measure.
    if (!this.settled || reducedMotion) showIfDrawn(this.body, this.shine);
  }

  resting(): boolean {
    return this.settled && this.shone && this.reduced === true;
  }

  private gather(e: number, T: number, reduced: boolean): void {
    const { points, curl, length } = this.layout;
    const line = this.line;
    line.reset();
    let revealed = 0;
    while (revealed < points.length && points[revealed]!.time <= e) revealed += 1;
    const g = (e - T - 250) / 1000;
    const rippling = !reduced && g > 0 && g < 3.4;
    const shift = (distance: number) => {
      const q = length - distance;
      return Math.exp(-3 * g) * Math.exp(-q / 55) * Math.sin(8 * g - q / 26) * 2.4;
    };
    for (let i = 0; i < revealed; i += 1) {
      const p = points[i]!;
      const s = rippling ? shift(p.distance) : 0;
      const swell = 0.55 + 0.45 * (1 - (1 - clamp((e - p.time) / 320)) ** 3);
      line.push(p.x + p.nx * s, p.y + p.ny * s, p.width * swell);
    }
    if (revealed > 0 && revealed < points.length) {
      const a = points[revealed - 1]!;
      const b = points[revealed]!;
      const f = b.time > a.time ? clamp((e - a.time) / (b.time - a.time)) : 1;
      line.push(a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, line.widths[revealed - 1]! * 0.55);
    }
    if (revealed === points.length && curl.length > 0) {
      const s = (e - T - 300) / 1000;
      const spring = s <= 0 ? 0 : reduced ? 1 : dampedSpring(s, 6.5, 9);
      if (spring > 0.01) {
        const E = points[points.length - 1]!;
        const es = rippling ? shift(E.distance) : 0;
        for (let i = 1; i < curl.length; i += 1) {
          const c = curl[i]!;
          line.push(E.x + (c.x - E.x) * spring + E.nx * es, E.y + (c.y - E.y) * spring + E.ny * es, c.width);
        }
      }
    }
    line.finish();
  }

  /** The body drawn directly while it grows; once settled, in stretches held as textures. */
  private drawBody(settled: boolean): void {
    const g = this.body;
    const line = this.line;
    g.clear();
    if (this.stretches.children.length > 0) for (const stretch of this.stretches.removeChildren()) stretch.destroy();
    if (line.count === 0) return;
    if (line.count === 1) {
      const w = line.widths[0]!;
      g.circle(line.xs[0]!, line.ys[0]!, 0.5 * w + 0.5).fill(0xf6f2ea);
      g.circle(line.xs[0]!, line.ys[0]!, 0.4 * w).fill(0xb9bcc0);
      return;
    }
    if (!settled || line.count < 3) return drawRuns(g, line, line.runs);
    const along = line.along;
    const last = line.count - 1;
    for (let from = 0; from < last;) {
      let to = from + 1;
      while (to < last && along[to]! - along[from]! < stretchPx) to += 1;
      // The last few px join the stretch before rather than make one of their own.
      if (along[last]! - along[to]! < stretchPx / 3) to = last;
      const runs: Run[] = [];
      for (const run of line.runs) {
        const a = Math.max(run.from, from);
        const b = Math.min(run.to, to);
        if (b > a) runs.push({ from: a, to: b, width: run.width });
      }
      const stretch = new Graphics();
      drawRuns(stretch, line, runs);
      this.stretches.addChild(stretch);
      from = to;
    }
  }

  private drawShine(s: number, reduced: boolean): void {
    const g = this.shine;
    const line = this.line;
    const { phase, glints, length } = this.layout;
    if (this.sheen.children.length > 0 && !reduced) return this.moveShine(s);
    g.clear();
    if (line.count < 2) return;
    const band = (along: number) => mixColour(0xe4e7ea, 0xfffbf2, 0.82 + 0.18 * Math.sin(0.045 * along - 0.7 * s + phase));
    if (this.sheen.children.length > 0) {
      this.sheen.children.forEach((chunk, i) => ((chunk as Graphics).tint = band(this.sheenAlong[i]!)));
    } else {
      this.eachChunk((from, to, width, along) => {
        line.trace(g, from, to, 0.2, width);
        g.stroke({ color: band(along), width: Math.max(0.6, 0.28 * width), cap: 'round', join: 'round' });
      });
    }
    const drawn = line.along[line.count - 1]!;
    for (const glint of glints) {
      const a = reduced ? glint.offset % Math.max(1, length) : (s * glint.pace + glint.offset) % (length + glint.gap);
      if (a > drawn) continue;
      const base = reduced ? 0.55 : Math.min(1, a / 24, (length - a) / 24);
      const strength = base * (0.75 + 0.25 * Math.sin(2.3 * s + glint.offset));
      const i = this.indexAt(a);
      const w = line.widths[i]!;
      const x = line.xs[i]! + line.lx[i]! * 0.2 * w;
      const y = line.ys[i]! + line.ly[i]! * 0.2 * w;
      glintStar(g, x, y, 1.3 * w + 1.6, Math.max(0.9, 0.55 * w), 2.6 + 1.5 * w, strength);
    }
  }

  /** A settled wire's shine with motion: the sheen's chunks tinted, the glints placed; nothing is drawn or made. */
  private moveShine(s: number): void {
    const line = this.line;
    const { phase, glints, length } = this.layout;
    const chunks = this.sheen.children;
    for (let i = 0; i < chunks.length; i += 1) {
      (chunks[i] as Graphics).tint = mixed(0xe4e7ea, 0xfffbf2, 0.82 + 0.18 * Math.sin(0.045 * this.sheenAlong[i]! - 0.7 * s + phase));
    }
    const drawn = line.along[line.count - 1]!;
    for (let k = 0; k < glints.length; k += 1) {
      const glint = glints[k]!;
      const sprite = this.glintSprites[k]!;
      const a = (s * glint.pace + glint.offset) % (length + glint.gap);
      if (a > drawn) {
        sprite.hide();
        continue;
      }
      const base = Math.min(1, a / 24, (length - a) / 24);
      const strength = base * (0.75 + 0.25 * Math.sin(2.3 * s + glint.offset));
      const i = this.indexAt(a);
      const w = line.widths[i]!;
      sprite.resize(1.3 * w + 1.6, Math.max(0.9, 0.55 * w), 2.6 + 1.5 * w);
      sprite.show(line.xs[i]! + line.lx[i]! * 0.2 * w, line.ys[i]! + line.ly[i]! * 0.2 * w, strength);
    }
  }

  /** The sheen in chunks of 12 points: from, to, the run's width and the chunk's middle along the wire. */
  private eachChunk(each: (from: number, to: number, width: number, along: number) => void): void {
    const line = this.line;
    for (const run of line.runs) {
      for (let from = run.from; from < run.to; from += 11) {
        const to = Math.min(run.to, from + 11);
        each(from, to, run.width, line.along[Math.floor((from + to) / 2)]!);
      }
    }
  }

  /** A settled wire's sheen changes only its colours: each chunk is drawn once and tinted. */
  private buildSheen(): void {
    this.dropSheen();
    if (this.line.count < 2) return;
    this.shine.clear();
    showIfDrawn(this.body, this.shine);
    this.glintSprites = this.layout.glints.map(() => {
      const sprite = new GlintSprite(1, 1, 1);
      this.glintNode.addChild(sprite.node);
      return sprite;
    });
    this.eachChunk((from, to, width, along) => {
      const chunk = new Graphics();
      this.line.trace(chunk, from, to, 0.2, width);
      chunk.stroke({ color: 0xffffff, width: Math.max(0.6, 0.28 * width), cap: 'round', join: 'round' });
      this.sheen.addChild(chunk);
      this.sheenAlong.push(along);
    });
  }

  private dropSheen(): void {
    for (const chunk of this.sheen.removeChildren()) chunk.destroy();
    for (const node of this.glintNode.removeChildren()) node.destroy({ children: true });
    this.glintSprites = [];
    this.sheenAlong = [];
  }

  /** The drawn point nearest `a` px along the wire. */
  private indexAt(a: number): number {
    const along = this.line.along;
    let lo = 0;
    let hi = along.length - 1;
    while (hi - lo > 1) {
      const mid = (lo + hi) >> 1;
      if (along[mid]! <= a) lo = mid;
      else hi = mid;
    }
    return lo;
  }

  destroy(): void {
    this.container.destroy({ children: true });
  }
}
