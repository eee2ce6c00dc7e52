import type { Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import { easeOutCubic, smoothstep } from '../drawing/easing';
import { mixColour } from '../drawing/mixColour';
import { HeldShapesView, type HeldFrame } from './HeldShapesView';
import { wavesLayout, type StripPoint, type WavesLayout } from './wavesLayout';

const reachLagMs = 30;
const stripGrowMs = 320;
const crestFadeMs = 550;
const stillSeconds = 7;

/** How high a crest stands (lift) and how far it curls at cycle fraction c, and whether it spills. */
export function crestShape(c: number): { lift: number; curl: number; spill: number } {
  const mix = (a: number, b: number, k: number) => a + (b - a) * smoothstep(k);
  if (c < 0.3) return { lift: mix(0.35, 1, c / 0.3), curl: mix(0.12, 0.5, c / 0.3), spill: 0 };
  if (c < 0.62) return { lift: 1, curl: mix(0.5, 1, (c - 0.3) / 0.32), spill: 0 };
  if (c < 0.76) return { lift: 1, curl: 1, spill: 0 };
  if (c < 0.92) return { lift: mix(1, 0.75, (c - 0.76) / 0.16), curl: mix(1, 0.22, (c - 0.76) / 0.16), spill: (c - 0.76) / 0.16 };
  return { lift: mix(0.75, 0.35, (c - 0.92) / 0.08), curl: mix(0.22, 0.12, (c - 0.92) / 0.08), spill: 1 - (c - 0.92) / 0.08 };
}

const fills = [
  [1, 0xcdf0f0, 0.5],
  [0.7, mixColour(0x5cbfc6, 0x5aa6d6, 0.5), 0.55],
  [0.35, 0x3f86bd, 0.45],
] as const;

/**
 * The strip is drawn as it grows and then left alone; the crests curl,
 * break and spill, a shape no transform of one shape shows, and so only
 * they are drawn again each frame.
 */
export class WavesView extends HeldShapesView<WavesLayout> {
  private readonly strip: Graphics;
  private readonly crests: Graphics;
  /** The strip was drawn fully grown for this layout and motion setting. */
  private stripFor: WavesLayout | undefined;
  private stripReduced = false;

  constructor(stroke: Stroke) {
    super(stroke, wavesLayout, 120);
    this.strip = this.layer();
    this.crests = this.layer();
  }

  protected shape(): void {
    this.stripFor = undefined;
  }

  protected move({ layout, elapsed, reduced }: HeldFrame<WavesLayout>): void {
    const t = reduced ? stillSeconds : elapsed / 1000;
    const now = reduced ? Infinity : elapsed;
    const strip = layout.strip;
    let shown = 0;
    while (shown < strip.length && now >= strip[shown]!.time + reachLagMs) shown += 1;
    this.crests.clear();
    if (shown < 2) {
      this.strip.clear();
      return;
    }
    if (this.stripFor !== layout || this.stripReduced !== reduced) this.drawStrip(layout, shown, now, reduced);
    for (const crest of layout.crests) {
      const p = strip[crest.at]!;
      const fade = reduced ? 1 : clamp((elapsed - crest.time) / crestFadeMs);
      if (fade <= 0) continue;
      const c = reduced ? (0.55 + crest.lag) % 1 : (((t / layout.period - crest.lag) % 1) + 1) % 1;
      this.drawCrest(p, crest.height, crest.facing, crest.tone, crestShape(c), fade, t);
    }
  }

  private drawStrip(layout: WavesLayout, shown: number, now: number, reduced: boolean): void {
    const g = this.strip;
    g.clear();
    const grow = (p: StripPoint) => easeOutCubic(clamp((now - p.time - reachLagMs) / stripGrowMs));
    const points = layout.strip.slice(0, shown);
    for (const [share, colour, alpha] of fills) {
      const top: number[] = [];
      const bottom: number[] = [];
      for (const p of points) {
        const d = p.depth * grow(p);
        top.push(p.x - p.nx * d * share, p.y - p.ny * d * share);
        bottom.unshift(p.x + p.nx * d, p.y + p.ny * d);
      }
      g.poly([...top, ...bottom], true).fill({ color: colour, alpha });
      if (share === 1) {
        g.moveTo(top[0]!, top[1]!);
        for (let i = 2; i < top.length; i += 2) g.lineTo(top[i]!, top[i + 1]!);
        g.stroke({ color: 0xe6f8f6, width: 1.2, alpha: 0.8 });
      }
    }
    // Grown in full: drawn no more until the layout or the motion setting changes.
    const last = layout.strip[layout.strip.length - 1]!;
    const grown = shown === layout.strip.length && now >= last.time + reachLagMs + stripGrowMs;
    this.stripFor = grown ? layout : undefined;
    this.stripReduced = reduced;
  }

  /** A side view of a curling wave standing on the strip at p. */
  private drawCrest(p: StripPoint, height: number, facing: number, tone: number, shape: { lift: number; curl: number; spill: number }, fade: number, t: number): void {
    const g = this.crests;
    const h = height * shape.lift;
    const w = height * 0.9;
    const f = facing;
    const base = p.y - p.depth * 0.3;
    // The crest's feet stand on the strip where it slopes.
    const slope = clamp(-p.nx / Math.max(0.2, p.ny), -1, 1);
    const feet = (dx: number) => base + dx * slope;
    const tipX = p.x + f * w * 0.35 * shape.curl;
    const tipY = base - h;
    const lipX = tipX + f * w * 0.3 * shape.curl;
    const lipY = tipY + h * 0.35 * shape.curl;
    g.moveTo(p.x - f * w, feet(-f * w));
    g.bezierCurveTo(p.x - f * w * 0.4, feet(-f * w * 0.4) - 0.2 * h, tipX - f * w * 0.35, tipY, tipX, tipY);
    g.quadraticCurveTo(lipX + f * 4, tipY + 2, lipX, lipY);
    g.quadraticCurveTo(tipX + f * w * 0.05, tipY + h * 0.4, p.x + f * w * 0.45, feet(f * w * 0.45));
    g.closePath().fill({ color: mixColour(0x5cbfc6, 0x5aa6d6, tone), alpha: 0.85 * fade });
    for (let k = 1; k <= 3; k += 1) {
      const u = k / 4;
      g.moveTo(p.x - f * w * (1 - u) * 0.7, feet(-f * w * (1 - u) * 0.7) - 0.1 * h * u).quadraticCurveTo(
        tipX - f * w * 0.2 * (1 - u),
        tipY + h * (0.25 + 0.15 * k),
        tipX - f * 3 * k,
        tipY + h * 0.3 * u,
      );
    }
    g.stroke({ color: 0x3f86bd, width: 0.8, alpha: 0.35 * fade });
    g.moveTo(tipX - f * w * 0.3, tipY + 2)
      .quadraticCurveTo(tipX, tipY - 1, lipX, lipY)
      .stroke({ color: 0xf7fdfb, width: 3, alpha: 0.95 * fade, cap: 'round' });
    g.moveTo(tipX - f * w * 0.3, tipY + 3.5)
      .quadraticCurveTo(tipX, tipY + 0.5, lipX, lipY + 1.5)
      .stroke({ color: 0x86c9d6, width: 0.8, alpha: 0.8 * fade });
    g.moveTo(tipX - f * w * 0.15, tipY + h * 0.15)
      .quadraticCurveTo(tipX + f * w * 0.05, tipY + h * 0.3, tipX - f * 2, tipY + h * 0.5)
      .stroke({ color: 0xe6f8f6, width: 1.4, alpha: 0.6 * shape.curl * fade });
    if (shape.spill > 0) {
      for (let k = 0; k < 6; k += 1) {
        const reach = (0.3 + 0.12 * k) * w * shape.spill;
        const ax = lipX + f * reach;
        const ay = lipY + h * 0.5 * shape.spill * (0.4 + 0.1 * k);
        const r = 2 + k * 0.8;
        g.moveTo(ax - r, ay)
          .arc(ax, ay, r, Math.PI, 2 * Math.PI)
          .stroke({ color: 0xf7fdfb, width: 1, alpha: 0.7 * fade * (1 - 0.1 * k) });
        g.circle(ax + f * 3 * Math.sin(t * 3 + k), ay - 4 - 2 * k * shape.spill, 0.9).fill({ color: 0xffffff, alpha: 0.8 * fade });
      }
    }
  }
}
