import type { Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import { easeOutCubic } from '../contract/easing';
import { RedrawnView, type RedrawFrame } from '../contract/RedrawnView';
import { breezeLayout, breezeTapPx, type BreezeLayout, type BreezePoint } from './breezeLayout';
import { tracePolyline, traceSpiral } from './windShapes';

const shownLagMs = 30;
const swellMs = 280;
const curlMs = 450;
const tapCurlMs = 500;

export class BreezeView extends RedrawnView<BreezeLayout> {
  private readonly air: Graphics;

  constructor(stroke: Stroke) {
    super(stroke, breezeLayout, 60);
    this.air = this.layer();
  }

  protected override holdsUnderReducedMotion({ layout, elapsed }: RedrawFrame<BreezeLayout>): boolean {
    const last = layout.points[layout.points.length - 1]!;
    return elapsed >= last.time + shownLagMs + tapCurlMs;
  }

  protected draw({ layout, elapsed, t }: RedrawFrame<BreezeLayout>): void {
    const g = this.air;
    const shown = layout.points.filter((p) => elapsed >= p.time + shownLagMs);
    const end = shown[shown.length - 1];
    if (!end) return;
    const visible = end.distance - shown[0]!.distance;
    if (visible < breezeTapPx) {
      const k = easeOutCubic(clamp((elapsed - shown[0]!.time - shownLagMs) / tapCurlMs));
      traceSpiral(g, end.x, end.y, layout.tapRadius * k, layout.phase + 0.5 * t, 2.6 * Math.PI, 32, 0.1, 0.7);
      g.stroke({ color: 0x94b3ad, width: 1.2, alpha: 0.65, cap: 'round' });
      return;
    }
    const swell = (p: BreezePoint) => easeOutCubic(clamp((elapsed - p.time - shownLagMs) / swellMs));
    for (const k of [-1, 1, 0]) {
      const line: number[] = [];
      for (const p of shown) {
        const off = (0.8 * k + 0.25 * Math.sin(0.035 * p.distance - 1.6 * t + layout.phase + k)) * p.width * swell(p);
        line.push(p.x + p.nx * off, p.y + p.ny * off);
      }
      tracePolyline(g, line);
      if (k === 0) g.stroke({ color: 0x85a7a1, width: 1.1, alpha: 0.6, cap: 'round', join: 'round' });
      else g.stroke({ color: 0xb4c9bd, width: 2.4, alpha: 0.25, cap: 'round', join: 'round' });
    }
    const curl = easeOutCubic(clamp((elapsed - end.time - shownLagMs) / curlMs));
    const radius = (7 + end.width) * Math.max(0.15, curl) * (1 + 0.06 * Math.sin(0.9 * t + layout.phase));
    const cx = end.x + end.nx * radius;
    const cy = end.y + end.ny * radius;
    traceSpiral(g, cx, cy, radius, Math.atan2(-end.ny, -end.nx), 2.2 * Math.PI, 24, 0.35, 1);
    g.stroke({ color: 0x94b3ad, width: 1.1, alpha: 0.55, cap: 'round' });
    for (const start of layout.motes) {
      const along = (((start * layout.length + layout.flow * t) % visible) + visible) % visible;
      const i = shown.findIndex((p) => p.distance - shown[0]!.distance >= along);
      const p = shown[Math.max(1, i)]!;
      const q = shown[Math.max(0, i - 1)]!;
      const dx = p.x - q.x;
      const dy = p.y - q.y;
      const len = Math.hypot(dx, dy) || 1;
      g.moveTo(p.x - (dx / len) * 3.5, p.y - (dy / len) * 3.5).lineTo(p.x + (dx / len) * 3.5, p.y + (dy / len) * 3.5);
      g.stroke({ color: 0xf7f6df, width: 1.5, alpha: 0.8, cap: 'round' });
      g.circle(p.x, p.y, 1).fill({ color: 0x8dab94, alpha: 0.8 });
    }
  }
}
