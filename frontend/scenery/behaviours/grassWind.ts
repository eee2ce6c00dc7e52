import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { StrokeCache } from './StrokeCache';
import { strokeGroups, type StrokeGroups } from './strokeGroups';
import { strokeTrace, type StrokeTrace, type TracePull } from './strokeTrace';

/** The meadow's travelling wind wave, pushed by painted wind and wetted by painted water. */
export class GrassWind {
  readonly kx: number;
  readonly ky = 0.0032;
  phase = 0;
  groups: StrokeGroups = { breeze: [], water: [], flowers: [] };
  gusts: readonly TracePull[] = [];
  wet: readonly TracePull[] = [];
  readonly traces = new StrokeCache<StrokeTrace>(strokeTrace);

  constructor(private readonly width: number) {
    this.kx = (2 * Math.PI) / Math.max(0.75 * width, 520);
  }

  update(dt: number, strokes: readonly Stroke[]): void {
    this.traces.prune(strokes);
    this.groups = strokeGroups(strokes);
    this.phase += dt * (0.9 + 0.12 * this.groups.breeze.length);
    this.gusts = this.groups.breeze.flatMap((s) => this.traces.get(s).pulls);
    this.wet = this.groups.water.flatMap((s) => this.traces.get(s).pulls);
  }

  lean(x: number, y: number): number {
    const n = x * this.kx + y * this.ky - this.phase;
    const r = 0.6 + 0.4 * Math.sin(0.17 * this.phase + 0.0023 * x);
    let lean = 0.16 + (Math.sin(n) + 0.35 * Math.sin(2.1 * n + 1.3)) * 0.3 * r + 0.04 * Math.sin(3.1 * this.phase + 0.05 * x);
    for (const g of this.gusts) {
      const o = clamp(1 - Math.hypot(g.x - x, (g.y - y) * 0.5) / (0.2 * this.width)) ** 2;
      if (o > 0) lean += o * (g.dir * 0.95 + 0.35 * Math.sin(1.6 * n + 2 * this.phase));
    }
    return lean;
  }

  wetness(x: number, y: number): number {
    let sum = 0;
    for (const w of this.wet) sum += clamp(1 - Math.hypot(w.x - x, (w.y - y) * 0.5) / (0.17 * this.width)) ** 2;
    return Math.min(1, 0.6 * sum);
  }
}
