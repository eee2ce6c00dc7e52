import type { Graphics } from 'pixi.js';
import { lightX, lightY } from './metalScheme';

/** A stretch of drawn points of one rounded width. */
export interface Run {
  readonly from: number;
  readonly to: number;
  readonly width: number;
}

/** A drawn line: positions, widths, light offsets and the length along it; reused frame to frame. */
export class DrawnLine {
  xs: number[] = [];
  ys: number[] = [];
  widths: number[] = [];
  lx: number[] = [];
  ly: number[] = [];
  along: number[] = [];
  runs: Run[] = [];

  get count(): number {
    return this.xs.length;
  }

  reset(): void {
    this.xs.length = 0;
    this.ys.length = 0;
    this.widths.length = 0;
  }

  push(x: number, y: number, width: number): void {
    this.xs.push(x);
    this.ys.push(y);
    this.widths.push(width);
  }

  /** Light offsets, lengths along and runs of equal width rounded to `step` px (at least `least`). */
  finish(step = 0.4, least = 0): void {
    const n = this.count;
    const { xs, ys } = this;
    this.lx.length = n;
    this.ly.length = n;
    this.along.length = n;
    this.runs = [];
    for (let i = 0; i < n; i += 1) {
      const a = Math.max(0, i - 1);
      const b = Math.min(n - 1, i + 1);
      const tx0 = xs[b]! - xs[a]!;
      const ty0 = ys[b]! - ys[a]!;
      const len = Math.hypot(tx0, ty0) || 1;
      const tx = tx0 / len;
      const ty = ty0 / len;
      const c = lightX * tx + lightY * ty;
      this.lx[i] = lightX - c * tx;
      this.ly[i] = lightY - c * ty;
      this.along[i] = i === 0 ? 0 : this.along[i - 1]! + Math.hypot(xs[i]! - xs[i - 1]!, ys[i]! - ys[i - 1]!);
    }
    let from = 0;
    let width = -1;
    for (let i = 0; i < n; i += 1) {
      const w = Math.max(least, Math.round(this.widths[i]! / step) * step);
      if (w !== width) {
        if (width >= 0) this.runs.push({ from, to: i, width });
        from = Math.max(0, i - 1);
        width = w;
      }
    }
    if (n > 0) this.runs.push({ from, to: n - 1, width });
  }

  /** Adds the polyline of points from..to moved k x `shiftWidth` along the light offsets. */
  trace(g: Graphics, from: number, to: number, k: number, shiftWidth: number): void {
    for (let i = from; i <= to; i += 1) {
      const x = this.xs[i]! + this.lx[i]! * k * shiftWidth;
      const y = this.ys[i]! + this.ly[i]! * k * shiftWidth;
      if (i === from) g.moveTo(x, y);
      else g.lineTo(x, y);
    }
  }
}

/** One pass of polylines over runs: light shift k, width from the run's width, one colour. */
export function strokeRuns(g: Graphics, line: DrawnLine, runs: readonly Run[], k: number, width: (w: number) => number, color: number, alpha = 1): void {
  // Runs of one width share one stroke call.
  const byWidth = new Map<number, Run[]>();
  for (const run of runs) {
    const list = byWidth.get(run.width);
    if (list) list.push(run);
    else byWidth.set(run.width, [run]);
  }
  for (const [w, list] of byWidth) {
    for (const run of list) line.trace(g, run.from, run.to, k, w);
    g.stroke({ color, width: width(w), alpha, cap: 'round', join: 'round' });
  }
}
