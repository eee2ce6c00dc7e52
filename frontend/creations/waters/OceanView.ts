import type { Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import { easeOutCubic } from '../contract/easing';
import { hashRandom } from '../contract/strokeHash';
import { RedrawnView, type RedrawFrame } from '../contract/RedrawnView';
import { oceanLayout, type OceanLayout, type SeaPoint } from './oceanLayout';

const reachLagMs = 30;
const widenMs = 280;
/** Under reduced motion the sea is shown as it is 7 s in. */
const stillSeconds = 7;
const beadCap = 260;
const bands = [
  [1, 7, 0xc2ecec, 0.13],
  [1, 2, 0x92d8d8, 0.2],
  [1, 0, 0x52b4c2, 0.32],
  [0.72, 0, 0x3f90bf, 0.14],
  [0.4, 0, 0x3578b4, 0.08],
] as const;

export class OceanView extends RedrawnView<OceanLayout> {
  private readonly sea: Graphics;
  private readonly foam: Graphics;

  constructor(stroke: Stroke) {
    super(stroke, oceanLayout, 90);
    this.sea = this.layer();
    this.foam = this.layer();
  }

  protected draw({ layout, elapsed, reduced }: RedrawFrame<OceanLayout>): void {
    const t = reduced ? stillSeconds : elapsed / 1000;
    const now = reduced ? Infinity : elapsed;
    const calm = reduced ? 0.85 : 0.85 + 0.35 * Math.exp(-Math.max(0, elapsed - layout.endTime) / 2500);
    const travel = (2 * Math.PI * t) / layout.period;
    const shown = layout.points.filter((p) => now >= p.time + reachLagMs);
    if (shown.length < 2) return;
    const widen = (p: SeaPoint) => easeOutCubic(clamp((now - p.time - reachLagMs) / widenMs));
    const heave = (p: SeaPoint) => 1 + 0.12 * calm * p.amplitude * Math.sin(p.wave - travel);
    for (const [share, padding, colour, alpha] of bands) {
      const left: number[] = [];
      const right: number[] = [];
      for (const p of shown) {
        const w = (p.half * share * heave(p) + padding) * widen(p);
        left.push(p.x + p.nx * w, p.y + p.ny * w);
        right.unshift(p.x - p.nx * w, p.y - p.ny * w);
      }
      this.sea.poly([...left, ...right], true).fill({ color: colour, alpha });
      if (padding === 2) {
        for (const edge of [left, right]) {
          this.sea.moveTo(edge[0]!, edge[1]!);
          for (let i = 2; i < edge.length; i += 2) this.sea.lineTo(edge[i]!, edge[i + 1]!);
          this.sea.stroke({ color: 0xe2f6f6, width: 1.2, alpha: 0.6, join: 'round' });
        }
      }
    }
    let beads = 0;
    for (let i = 1; i < shown.length; i += 1) {
      const a = shown[i - 1]!;
      const b = shown[i]!;
      const wa = (a.wave - travel) / (2 * Math.PI);
      const wb = (b.wave - travel) / (2 * Math.PI);
      if (Math.floor(wa) === Math.floor(wb)) continue;
      const crest = Math.floor(wb);
      const w = b.half * widen(b) * 0.85;
      const bow = 0.25 * w * b.amplitude * calm;
      const line = (shift: number) => {
        this.foam.moveTo(b.x + b.nx * w - b.ny * shift, b.y + b.ny * w + b.nx * shift);
        this.foam.quadraticCurveTo(b.x - b.ny * (shift + bow), b.y + b.nx * (shift + bow), b.x - b.nx * w - b.ny * shift, b.y - b.ny * w + b.nx * shift);
      };
      line(3);
      this.foam.stroke({ color: 0x2f7fb0, width: 2.4, alpha: 0.3 * b.amplitude });
      line(1.5);
      this.foam.stroke({ color: 0xb4eeee, width: 1.6, alpha: 0.5 * b.amplitude });
      for (let k = 0; k < 7; k += 1) {
        if (hashRandom(layout.seed, crest, k) < 0.3) continue;
        const u = (k / 6) * 2 - 1;
        const x = b.x + b.nx * w * u - b.ny * bow * (1 - u * u);
        const y = b.y + b.ny * w * u + b.nx * bow * (1 - u * u);
        this.foam.circle(x, y, 1 + 0.8 * hashRandom(layout.seed, crest, k + 7)).fill({ color: 0xf7fdfb, alpha: 0.85 });
        if (beads < beadCap) {
          beads += 1;
          this.foam.circle(x + 2 * hashRandom(layout.seed, crest, k + 14), y + 2, 0.6).fill({ color: 0xf7fdfb, alpha: 0.6 });
        }
      }
      if (hashRandom(layout.seed, crest, 30) < 0.5) {
        const g = Math.sin(Math.PI * clamp((wb - Math.floor(wb)) * 6));
        this.foam.circle(b.x - b.ny * 4, b.y + b.nx * 4, 1.6).fill({ color: 0xffffff, alpha: 0.8 * g });
      }
    }
  }
}
