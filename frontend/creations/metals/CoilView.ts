import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { CreationLayout } from '../drawing/CreationLayout';
import { HeldPictures } from '../drawing/HeldPicture';
import type { CreationView } from '../contract/CreationView';
import { smoothstep } from '../drawing/easing';
import { mixColour } from '../drawing/mixColour';
import { axisStepPx, coilLayout, type CoilLayout, type CoilMark } from './coilLayout';
import { DrawnLine, strokeRuns, type Run } from './lineRuns';
import { GlintSprite } from './glintSprite';
import { dampedSpring, glintStar, metalReach, showIfDrawn } from './metalScheme';

export const coilRestMs = 4200;
const pointsPerTurn = 16;
const glintCycleS = 3.2;
const warm = 0xe6cfa6;
/** A settled body is held in stretches of about this many px, each ending with a back half turn. */
const stretchPx = 150;

/** A springy coil of round turns along the stroke with a hook at each end. */
export class CoilView implements CreationView {
  readonly container = new Container();
  readonly reach = metalReach;
  private readonly body = new Graphics();
  /** Once settled: the body in stretches of the stroke, each drawn once and kept as one texture. */
  private readonly stretches = new Container();
  private readonly pictures = new HeldPictures(1);
  private readonly shine = new Graphics();
  /** Once settled, each front turn's glow line: drawn once, shown by its alpha. */
  private readonly glows = new Container();
  /** A resting coil's glint, built once and placed on the turn it lights. */
  private readonly glint = new GlintSprite(1, 1, 1);
  private readonly layouts = new CreationLayout(coilLayout);
  private readonly line = new DrawnLine();
  private front: Run[] = [];
  private back: Run[] = [];
  /** The front half turns with their turn index, which glow. */
  private turnRuns: { readonly run: Run; readonly turn: number }[] = [];
  private settled = false;
  private shone = false;
  private reduced: boolean | undefined;

  constructor(private readonly stroke: Stroke) {
    this.container.addChild(this.body, this.stretches, this.glows, this.shine, this.glint.node);
  }

  update(strokeTime: number, _worldTime: number, reducedMotion: boolean): void {
    const { layout, changed } = this.layouts.current(this.stroke);
    if (changed || this.reduced !== reducedMotion) {
      this.settled = false;
      this.shone = false;
      this.reduced = reducedMotion;
      this.dropGlows();
    }
    const e = strokeTime - this.stroke.startedAt;
    const lastBorn = layout.marks[layout.marks.length - 1]!.bornAt;
    if (!this.settled) {
      this.gather(layout, reducedMotion ? Infinity : e, reducedMotion);
      this.settled = reducedMotion ? e >= lastBorn : e > lastBorn + coilRestMs;
      this.drawBody(layout, this.settled);
      this.shone = false;
      if (this.settled) this.buildGlows();
    }
    this.holdStretches();
    if (!(reducedMotion && this.settled && this.shone)) {
      this.drawShine(layout, reducedMotion ? 0 : e / 1000, reducedMotion);
      this.shone = true;
    }
    // A settled view with motion only moves shapes built once: nothing to measure.
    if (!this.settled || reducedMotion) showIfDrawn(this.body, this.shine);
  }

  resting(): boolean {
    return this.settled && this.shone && this.reduced === true;
  }

  private axisAt(layout: CoilLayout, d: number) {
    const axis = layout.axis;
    const f = Math.min(axis.length - 1, Math.max(0, d / axisStepPx));
    const i = Math.min(axis.length - 2, Math.floor(f));
    if (i < 0) return axis[0]!;
    const a = axis[i]!;
    const b = axis[i + 1]!;
    const k = f - i;
    return { x: a.x + (b.x - a.x) * k, y: a.y + (b.y - a.y) * k, tx: a.tx + (b.tx - a.tx) * k, ty: a.ty + (b.ty - a.ty) * k, time: a.time };
  }

  /** The turn position reached at elapsed e: marks born so far plus the fraction to the next. */
  private turnPosition(marks: readonly CoilMark[], e: number): number {
    let born = 0;
    while (born < marks.length && marks[born]!.bornAt <= e) born += 1;
    if (born === 0) return 0;
    if (born === marks.length) return marks.length - 1;
    const a = marks[born - 1]!;
    const b = marks[born]!;
    return born - 1 + (b.bornAt > a.bornAt ? clamp((e - a.bornAt) / (b.bornAt - a.bornAt)) : 1);
  }

  private gather(layout: CoilLayout, e: number, reduced: boolean): void {
    const { marks, lean, slant, wind, bounce } = layout;
    const line = this.line;
    line.reset();
    this.front = [];
    this.back = [];
    this.turnRuns = [];
    const total = marks.length - 1;
    const reach = this.turnPosition(marks, e);
    if (reach <= 0) return;
    const length = marks[total]!.distance;
    const lastBorn = marks[total]!.bornAt;
    const y = (e - lastBorn - 150) / 1000;
    const rippling = !reduced && y > 0;
    const tailTaper = e - lastBorn >= 300;
    const halfTurns: { front: boolean; from: number; turn: number; width: number }[] = [];
    const hookStart = this.hookPoints(layout, 0, marks[0]!, e, -1);
    for (const p of hookStart) line.push(p.x, p.y, p.w);
    const startCount = line.count;
    const steps = Math.ceil(reach * pointsPerTurn);
    let widthSum = 0;
    for (let k = 0; k <= steps; k += 1) {
      const u = Math.min(reach, k / pointsPerTurn);
      const m = Math.min(total - 1, Math.floor(u));
      const f = u - m;
      const a = marks[m]!;
      const b = marks[m + 1]!;
      let distance = a.distance + (b.distance - a.distance) * f;
      let radius = a.radius + (b.radius - a.radius) * f;
      const width = a.width + (b.width - a.width) * f;
      const pitch = a.pitch + (b.pitch - a.pitch) * f;
      const born = a.bornAt + (b.bornAt - a.bornAt) * f;
      const age = (e - born) / 1000;
      const spring = reduced || age >= 1.4 ? 1 : age <= 0 ? 0 : dampedSpring(age, 7, 11);
      distance -= 0.9 * pitch * (1 - spring);
      if (rippling) {
        const q = length - distance;
        const wave = Math.exp(-2.6 * y) * Math.exp(-q / 110) * Math.sin(9 * y - q / 38);
        distance += bounce * clamp(0.95 * pitch, 3.5, 12) * wave;
        radius *= 1 - 0.18 * wave;
      }
      radius *= 0.25 + 0.75 * smoothstep(u / 1.3);
      if (tailTaper) radius *= 0.25 + 0.75 * smoothstep((total - u) / 1.3);
      const angle = -Math.PI / 2 + 2 * Math.PI * u;
      const ax = this.axisAt(layout, distance);
      const along = radius * (lean * Math.cos(angle) + slant * Math.sin(angle));
      const across = wind * radius * Math.sin(angle);
      line.push(ax.x + ax.tx * along - ax.ty * across, ax.y + ax.ty * along + ax.tx * across, width);
      widthSum += width;
      if (k % (pointsPerTurn / 2) === 0 || k === steps) {
        const half = Math.floor(k / (pointsPerTurn / 2));
        if (k > 0) halfTurns[halfTurns.length - 1]!.width = widthSum / (pointsPerTurn / 2);
        if (k < steps) halfTurns.push({ front: half % 2 === 0, from: startCount + k, turn: Math.floor(half / 2), width: width });
        widthSum = 0;
      }
    }
    const bodyEnd = line.count - 1;
    if (reach >= total && e >= lastBorn + 100) {
      for (const p of this.hookPoints(layout, length, marks[total]!, e - 100, 1).slice(1)) line.push(p.x, p.y, p.w);
    }
    line.finish();
    const rounded = (w: number) => Math.max(0.8, Math.round(w / 0.4) * 0.4);
    if (startCount > 1) this.front.push({ from: 0, to: startCount - 1, width: rounded(marks[0]!.width) });
    halfTurns.forEach((h, i) => {
      const to = i + 1 < halfTurns.length ? halfTurns[i + 1]!.from : bodyEnd;
      if (to <= h.from) return;
      if (h.front) {
        const run = { from: h.from, to, width: rounded(h.width) };
        this.front.push(run);
        this.turnRuns.push({ run, turn: h.turn });
      } else this.back.push({ from: h.from, to, width: rounded(0.82 * h.width) });
    });
    if (line.count - 1 > bodyEnd) this.front.push({ from: bodyEnd, to: line.count - 1, width: rounded(marks[total]!.width) });
  }

  /** The hook leaving one end: `dir` -1 back from the start, +1 on from the end. */
  private hookPoints(layout: CoilLayout, d: number, mark: CoilMark, e: number, dir: number): { x: number; y: number; w: number }[] {
    const age = (e - mark.bornAt) / 1000;
    if (age <= 0 && !this.reduced) return [];
    const spring = this.reduced ? 1 : Math.min(1.15, dampedSpring(age, 7, 11));
    const size = (2.2 + 0.85 * mark.width) * layout.hookSize * spring;
    const ax = this.axisAt(layout, d);
    const points = layout.hook.map((h) => {
      const along = dir * h.along * size;
      const across = layout.hookSide * h.across * size;
      return { x: ax.x + ax.tx * along - ax.ty * across, y: ax.y + ax.ty * along + ax.tx * across, w: mark.width };
    });
    return dir < 0 ? points.reverse() : points;
  }

  /** The body drawn directly while it grows; once settled, in stretches held as textures. */
  private drawBody(layout: CoilLayout, settled: boolean): void {
    this.body.clear();
    this.dropStretches();
    if (this.line.count < 2) return;
    if (!settled) return this.drawRuns(this.body, layout, this.back, this.front);
    // A stretch closes after a back half turn, so the next stretch's front turn lies over it as in one drawing.
    const line = this.line;
    const back = this.back;
    const front = this.front;
    let b = 0;
    let f = 0;
    while (f < front.length || b < back.length) {
      const start = f < front.length ? front[f]!.from : back[b]!.from;
      const fromF = f;
      const fromB = b;
      while (f < front.length || b < back.length) {
        if (f < front.length && (b >= back.length || front[f]!.from <= back[b]!.from)) {
          f += 1;
          continue;
        }
        const end = back[b]!.to;
        b += 1;
        if (Math.hypot(line.xs[end]! - line.xs[start]!, line.ys[end]! - line.ys[start]!) >= stretchPx) break;
      }
      const g = new Graphics();
      this.drawRuns(g, layout, back.slice(fromB, b), front.slice(fromF, f));
      this.stretches.addChild(g);
    }
  }

  private drawRuns(g: Graphics, layout: CoilLayout, back: readonly Run[], front: readonly Run[]): void {
    const mid = (c: number) => mixColour(c, warm, 0.1 + 0.2 * layout.tint);
    const line = this.line;
    strokeRuns(g, line, back, -0.4, (w) => w + 1.3, 0x717c8b);
    strokeRuns(g, line, back, 0, (w) => 0.94 * w, mid(0x9fa9b8));
    strokeRuns(g, line, back, 0.22, (w) => 0.28 * w, 0xcdd4de);
    strokeRuns(g, line, front, -0.5, (w) => w + 1.5, 0x7c8693);
    strokeRuns(g, line, front, 0.12, (w) => w + 0.8, mid(0xf4efe6));
    strokeRuns(g, line, front, 0, (w) => 0.84 * w, mid(0xc8cdd5));
    strokeRuns(g, line, front, -0.26, (w) => 0.34 * w, 0x8d97a5);
    strokeRuns(g, line, front, 0.26, (w) => 0.28 * w, 0xfffaf0);
  }

  private holdStretches(): void {
    const list = this.stretches.children;
    for (let i = 0; i < list.length; i += 1) this.pictures.hold(list[i]!, true);
  }

  private dropStretches(): void {
    if (this.stretches.children.length > 0) for (const g of this.stretches.removeChildren()) g.destroy();
  }

  private drawShine(layout: CoilLayout, s: number, reduced: boolean): void {
    const g = this.shine;
    const moving = this.glows.children.length > 0 && !reduced;
    // A resting coil with motion draws nothing: its glows and glint are shapes built once.
    if (!moving) g.clear();
    const line = this.line;
    const turns = this.turnRuns;
    if (turns.length === 0) return;
    const built = this.glows.children;
    for (let i = 0; i < turns.length; i += 1) {
      const { run, turn } = turns[i]!;
      const glow = clamp((Math.sin(0.55 * turn - 1.4 * s + layout.phase) - 0.35) / 0.65);
      const alpha = glow <= 0 ? 0 : glow > 0.6 ? 0.85 : 0.4;
      const node = built[i];
      if (node) {
        node.visible = alpha > 0;
        node.alpha = alpha;
      } else if (alpha > 0) this.traceGlow(g, run, alpha);
    }
    const cycle = Math.floor((s + layout.phase) / glintCycleS);
    const within = ((s + layout.phase) % glintCycleS) / glintCycleS;
    const pick = reduced ? 0 : (cycle * 5 + Math.floor(7 * layout.phase)) % turns.length;
    const strength = reduced ? 0.6 : within < 0.5 ? Math.sin(within * 2 * Math.PI) ** 2 : 0;
    const run = turns[pick]?.run;
    if (moving) this.glint.hide();
    if (run && strength > 0) {
      const i = Math.floor((run.from + run.to) / 2);
      const w = run.width;
      if (moving) {
        this.glint.resize(1.3 * w + 1.6, Math.max(0.9, 0.55 * w), 2.6 + 1.5 * w);
        this.glint.show(line.xs[i]! + line.lx[i]! * 0.26 * w, line.ys[i]! + line.ly[i]! * 0.26 * w, strength);
      } else glintStar(g, line.xs[i]! + line.lx[i]! * 0.26 * w, line.ys[i]! + line.ly[i]! * 0.26 * w, 1.3 * w + 1.6, Math.max(0.9, 0.55 * w), 2.6 + 1.5 * w, strength);
    }
  }

  private traceGlow(g: Graphics, run: Run, alpha: number): void {
    this.line.trace(g, run.from, run.to, 0.26, run.width);
    g.stroke({ color: 0xffffff, width: 0.28 * run.width + 0.3, alpha, cap: 'round' });
  }

  /** A resting coil's glow moves only by the alpha of each turn's line. */
  private buildGlows(): void {
    this.dropGlows();
    this.shine.clear();
    showIfDrawn(this.body, this.shine);
    for (const { run } of this.turnRuns) {
      const g = new Graphics();
      this.traceGlow(g, run, 1);
      g.visible = false;
      this.glows.addChild(g);
    }
  }

  private dropGlows(): void {
    for (const glow of this.glows.removeChildren()) glow.destroy();
    this.glint.hide();
  }

  destroy(): void {
    this.container.destroy({ children: true });
  }
}
