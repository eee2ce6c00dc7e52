import type { Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import { mixColour } from '../contract/mixColour';
import { RedrawnView, type RedrawFrame } from '../contract/RedrawnView';
import { waterfallLayout, type FallColumn, type WaterfallLayout } from './waterfallLayout';

const lipLagMs = 20;
const poolFadeMs = 500;
const rainbowAfterMs = 400;
const rainbowFadeMs = 800;
/** The sheet's bands: where each ends down the fall, how much it fades and whitens. */
const bands = [
  [0.3, 0, 0],
  [0.6, 0.2, 0.35],
  [0.85, 0.45, 0.7],
  [1, 0.75, 1],
] as const;
const rainbowColours = [0xf4a8b6, 0xf6cb9c, 0xf3ecaa, 0xa9e5c4, 0xa8ccf4, 0xc8b6f0];

export class WaterfallView extends RedrawnView<WaterfallLayout> {
  private readonly sheet: Graphics;
  private readonly water: Graphics;
  private sheetFor: WaterfallLayout | undefined;
  private sheetDone = false;

  constructor(stroke: Stroke) {
    super(stroke, waterfallLayout, 80);
    this.sheet = this.layer(true);
    this.water = this.layer();
  }

  protected override holdsUnderReducedMotion({ layout, elapsed }: RedrawFrame<WaterfallLayout>): boolean {
    return elapsed >= layout.sheetDoneAt;
  }

  /** Whether the sheet is drawn and left alone. */
  get sheetSettled(): boolean {
    return this.sheetDone;
  }

  protected draw({ layout, elapsed, t, reduced }: RedrawFrame<WaterfallLayout>): void {
    if (this.sheetFor !== layout || !this.sheetDone) {
      this.sheetFor = layout;
      this.sheetDone = elapsed >= layout.sheetDoneAt;
      this.sheet.clear();
      this.drawSheet(layout, elapsed);
    }
    this.sheet.alpha = reduced ? 1 : 1 - (1 - layout.meanFlow) * 0.35 * (0.5 + 0.5 * Math.sin(0.8 * t + layout.phase));
    const front = (c: FallColumn) => clamp((elapsed - c.start) / (c.arrive - c.start));
    const g = this.water;
    for (const streak of layout.streaks) {
      const col = layout.columns[streak.column]!;
      const reach = col.height * front(col) ** 1.6;
      if (reach <= 0) continue;
      const f = ((((t * streak.speed + streak.phase) % 1) + 1) % 1) ** 1.6;
      const head = col.top + f * col.height;
      if (head > col.top + reach) continue;
      const x = col.x + col.width / 2;
      for (let k = 0; k < 3; k += 1) {
        const y0 = head - streak.length * (1 - k / 3);
        const y1 = head - streak.length * (1 - (k + 1) / 3);
        g.moveTo(x, Math.max(col.top, y0)).lineTo(x, Math.max(col.top, y1));
        g.stroke({ color: streak.white ? 0xffffff : 0x5ea6d0, width: 0.6 + 0.5 * k, alpha: (0.25 + 0.25 * k) * (1 - 0.5 * f) });
      }
    }
    for (const pool of layout.pools) {
      const col = layout.columns[pool.column]!;
      const fade = clamp((elapsed - col.arrive) / poolFadeMs);
      if (fade <= 0) continue;
      const x = col.x + col.width / 2;
      const y = col.top + col.height;
      const r = pool.radius;
      g.ellipse(x, y, r, r * 0.3).fill({ color: 0xa9d8f0, alpha: 0.35 * fade });
      g.ellipse(x, y, r * 0.6, r * 0.18).fill({ color: 0xf1fcff, alpha: 0.4 * fade });
      for (let k = 0; k < 2; k += 1) {
        const q = reduced ? 0.3 + 0.4 * k : (((t * 0.8 + pool.phase + k * 0.5) % 1) + 1) % 1;
        g.ellipse(x, y, r * (0.5 + 0.7 * q), r * 0.3 * (0.5 + 0.7 * q)).stroke({ color: 0xffffff, width: 1, alpha: 0.5 * (1 - q) * fade });
      }
      if (!reduced) {
        for (let k = 0; k < 3; k += 1) {
          const q = (((t * 0.6 + pool.phase + k / 3) % 1) + 1) % 1;
          g.circle(x + (k - 1) * r * 0.4, y - 4 - 16 * q, 2 + 5 * q).fill({ color: 0xffffff, alpha: 0.22 * (1 - q) * fade });
          const s = (((t * 1.4 + pool.phase * 3 + k / 3) % 1) + 1) % 1;
          g.circle(x + (k - 1) * r * 0.5 * (1 + s), y - 10 * Math.sin(Math.PI * s), 1.1).fill({ color: 0xffffff, alpha: 0.8 * (1 - s) * fade });
        }
      }
      if (pool.rainbow) {
        const bow = clamp((elapsed - col.arrive - rainbowAfterMs) / rainbowFadeMs);
        if (bow <= 0) continue;
        rainbowColours.forEach((colour, k) => {
          const radius = 22 + 0.3 * col.height - 2.2 * k;
          g.moveTo(x + Math.cos(1.1 * Math.PI) * radius, y - 8 + Math.sin(1.1 * Math.PI) * radius);
          g.arc(x, y - 8, radius, 1.1 * Math.PI, 1.9 * Math.PI).stroke({ color: colour, width: 2, alpha: 0.4 * bow });
        });
      }
    }
  }

  private drawSheet(layout: WaterfallLayout, elapsed: number): void {
    const g = this.sheet;
    for (const col of layout.columns) {
      const front = clamp((elapsed - col.start) / (col.arrive - col.start));
      if (front <= 0) continue;
      const reach = col.height * front ** 1.6;
      const edge = col.edgeLeft || col.edgeRight ? 0.55 : 1;
      let from = 0;
      for (const [to, fade, white] of bands) {
        const y0 = col.top + from * col.height;
        const y1 = Math.min(col.top + to * col.height, col.top + reach);
        from = to;
        if (y1 <= y0) break;
        const colour = mixColour(mixColour(0xa9d8f0, 0x5ea6d0, 1 - col.rib), 0xffffff, white * 0.6);
        g.rect(col.x, y0, col.width + 0.4, y1 - y0).fill({ color: colour, alpha: (0.85 - 0.6 * fade) * edge });
      }
    }
    const lip = layout.lip.filter((s) => elapsed >= s.time + lipLagMs);
    if (lip.length === 0) return;
    for (const [colour, width, alpha] of [
      [0xf1fcff, 9, 0.22],
      [0xffffff, 3, 0.8],
    ] as const) {
      g.moveTo(lip[0]!.x, lip[0]!.y);
      for (const s of lip) g.lineTo(s.x, s.y);
      if (lip.length === 1) g.lineTo(lip[0]!.x + 0.5, lip[0]!.y);
      g.stroke({ color: colour, width, alpha, cap: 'round', join: 'round' });
    }
  }
}
