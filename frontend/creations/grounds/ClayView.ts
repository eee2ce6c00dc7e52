import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { smoothstep } from '../drawing/easing';
import { mixColour } from '../drawing/mixColour';
import { clayDryDelayMs, clayDryMs, clayGrowMs, clayLayout, type ClayLayout, type ClayPoint } from './clayLayout';
import { ellipsePolygon } from './groundScheme';
import { GroundView, type GroundFrame } from './GroundView';

/** Light falls from here, up and to the left. */
const light = { x: -0.45, y: -0.89 };
/** Offset toward the light, width factor, colour, alpha; -1 colours are the mixed body colours. */
const layers: readonly (readonly [number, number, number, number])[] = [
  [0, 1.16, 0xf0d4bd, 0.3],
  [0, 1, 0xb87266, 0.92],
  [0.16, 0.84, 0xc58168, 0.9],
  [0.34, 0.6, 0xd1936d, 0.9],
  [0.5, 0.32, 0xdda57b, 0.9],
  [-0.78, 0.08, 0xe0a590, 0.3],
];
const bodyColours = new Set([0xb87266, 0xc58168, 0xd1936d, 0xdda57b, 0x8f5148]);

export class ClayView extends GroundView<ClayLayout> {
  constructor(stroke: Stroke) {
    super(stroke, clayLayout);
  }

  /** How much slower wet clay dries: 1 to 2.5. */
  private slow(): number {
    const { outline } = this.layout;
    const mid = outline[Math.floor(outline.length / 2)]!;
    return 1 + 1.5 * this.wet(mid.x, mid.y);
  }

  /** Once dry and every crack open, ms: nothing changes after it. */
  protected override settlesAt(): number {
    const { lastTime, cracks } = this.layout;
    const slow = this.slow();
    const w = (slow - 1) / 1.5;
    let done = lastTime + clayDryDelayMs + clayDryMs * slow;
    for (const crack of cracks) {
      if (crack.chance <= 0.85 * w) continue;
      done = Math.max(done, lastTime + clayDryDelayMs + (crack.delay + 2400) * slow + (crack.branch ? 350 : 0));
    }
    return done;
  }

  /** Settled clay is dry: its glint is gone, and nothing moves. */
  protected override buildTouches(): boolean {
    return true;
  }

  protected override stillStep(e: number): number {
    // The roll grows frame by frame; drying and cracking advance in 90 ms steps.
    return e < this.layout.lastTime + 700 ? e : Math.floor(e / 90);
  }

  protected drawStill({ e, reduced }: GroundFrame): void {
    const g = this.still;
    const { outline, dimples, cracks, tone, lastTime } = this.layout;
    const slow = this.slow();
    const w = (slow - 1) / 1.5;
    const dry = reduced ? 1 : smoothstep(clamp((e - lastTime - clayDryDelayMs) / (clayDryMs * slow)));
    const gloss = 1 - dry * (0.82 - 0.35 * w);
    const paint = (c: number) => (bodyColours.has(c) ? mixColour(mixColour(c, 0xc8a05e, 0.45 * tone), 0xdcc0a4, 0.22 * dry) : c);
    const shown = outline.filter((p) => e >= p.time);
    if (shown.length < 2) return;
    const radius = (p: ClayPoint) => p.radius * clamp((e - p.time) / clayGrowMs);
    const band = (offset: number, f: number, dx = 0, dy = 0) => {
      const flat: number[] = [];
      const side = (p: ClayPoint, sign: number) => {
        const r = radius(p);
        const cx = p.cap ? p.cap.ex + p.cap.dx * f * clamp((e - p.time) / clayGrowMs) : p.x;
        const cy = p.cap ? p.cap.ey + p.cap.dy * f * clamp((e - p.time) / clayGrowMs) : p.y;
        flat.push(cx + sign * p.nx * f * r + light.x * offset * r + dx, cy + sign * p.ny * f * r + light.y * offset * r + dy);
      };
      for (const p of shown) side(p, 1);
      for (let i = shown.length - 1; i >= 0; i -= 1) side(shown[i]!, -1);
      g.poly(flat, true);
    };
    band(0, 1.06, 1.5, 3);
    g.fill({ color: 0x7d5252, alpha: 0.11 });
    for (const [offset, f, c, alpha] of layers) {
      band(offset, f);
      g.fill({ color: paint(c), alpha });
    }
    band(0.52, 0.2);
    g.fill({ color: 0xf8e6d0, alpha: 0.22 * gloss });
    band(0.6, 0.09);
    g.fill({ color: 0xfbeedc, alpha: 0.8 * gloss });
    for (const d of dimples) {
      const k = clamp((e - d.time - 80) / 280);
      if (k <= 0) continue;
      const nudge = 0.15 * d.across;
      g.poly(ellipsePolygon(d.x + light.x * nudge, d.y + light.y * nudge, d.along * k, d.across * k, d.angle, 10), true);
      g.fill({ color: 0xf0d4bd, alpha: 0.35 * d.depth });
      g.poly(ellipsePolygon(d.x, d.y, 0.92 * d.along * k, 0.92 * d.across * k, d.angle, 10), true);
      g.fill({ color: paint(0x8f5148), alpha: 0.55 * d.depth });
    }
    for (const crack of cracks) {
      if (crack.chance <= 0.85 * w) continue;
      const from = reduced ? -Infinity : lastTime + clayDryDelayMs + crack.delay * slow;
      const open = reduced ? 1 : clamp((e - from) / (2400 * slow));
      if (open <= 0) continue;
      this.crackLine(crack.points, open);
      if (crack.branch) this.crackLine(crack.branch, reduced ? 1 : clamp((e - from - 350) / (2400 * slow)));
    }
  }

  private crackLine(points: readonly number[], open: number): void {
    const g = this.still;
    const segments = points.length / 2 - 1;
    const reach = open * segments;
    for (const [dx, dy, c, width, alpha] of [
      [0, 0, 0x8f5348, 0.9, 0.55],
      [0.8, 0.8, 0xf6e2cf, 0.7, 0.35],
    ] as const) {
      g.moveTo(points[0]! + dx, points[1]! + dy);
      for (let j = 1; j <= Math.ceil(reach); j += 1) {
        const f = Math.min(1, reach - (j - 1));
        g.lineTo(points[2 * j - 2]! + (points[2 * j]! - points[2 * j - 2]!) * f + dx, points[2 * j - 1]! + (points[2 * j + 1]! - points[2 * j - 1]!) * f + dy);
      }
      g.stroke({ color: c, width, alpha });
    }
  }

  protected override drawLive({ e, reduced }: GroundFrame): void {
    const { outline, phase, lastTime } = this.layout;
    if (reduced || outline.length < 20) return;
    const dry = smoothstep(clamp((e - lastTime - clayDryDelayMs) / (clayDryMs * this.slow())));
    if (dry >= 1) return;
    const count = outline.length;
    const at = Math.round(count * (0.25 + (0.5 * phase) / (Math.PI * 2)) + Math.min(14, count / 4) * Math.sin((e / 1000) * 0.5 + phase));
    const p = outline[clamp(at, 0, count - 1)]!;
    if (e < p.time + clayGrowMs) return;
    const r = p.radius;
    const x = p.x + light.x * 0.5 * r;
    const y = p.y + light.y * 0.5 * r;
    this.live.poly(ellipsePolygon(x, y, 0.9 * r, Math.max(0.7, 0.07 * r), Math.atan2(-p.nx, p.ny), 12), true);
    this.live.fill({ color: 0xffffff, alpha: 0.5 * (1 - dry) });
  }
}
