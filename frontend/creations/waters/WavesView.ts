import { Container, type Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import { easeOutCubic, smoothstep } from '../drawing/easing';
import { mixColour } from '../drawing/mixColour';
import { HeldShapesView, type HeldFrame } from './HeldShapesView';
import type { StrandMesh } from './strandMesh';
import { waveCrests } from './waveCrests';
import { wavesLayout, type StripPoint, type WavesLayout } from './wavesLayout';

const reachLagMs = 30;
const stripGrowMs = 320;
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
 * break and spill, placed by their shader from the clock.
 */
export class WavesView extends HeldShapesView<WavesLayout> {
  private readonly strip: Graphics;
  private readonly crestLayer = new Container();
  private crests: StrandMesh | undefined;
  /** The strip was drawn fully grown for this layout and motion setting. */
  private stripFor: WavesLayout | undefined;
  private stripReduced = false;

  constructor(stroke: Stroke) {
    super(stroke, wavesLayout, 120);
    this.strip = this.layer();
    this.container.addChild(this.crestLayer);
  }

  protected shape({ layout }: HeldFrame<WavesLayout>): void {
    this.stripFor = undefined;
    this.crests?.destroy();
    this.crests = waveCrests(layout);
    if (this.crests) this.crestLayer.addChild(this.crests.mesh);
  }

  override destroy(): void {
    this.crests?.destroy();
    super.destroy();
  }

  protected move({ layout, elapsed, reduced }: HeldFrame<WavesLayout>): void {
    const t = reduced ? stillSeconds : elapsed / 1000;
    const now = reduced ? Infinity : elapsed;
    const strip = layout.strip;
    let shown = 0;
    while (shown < strip.length && now >= strip[shown]!.time + reachLagMs) shown += 1;
    this.crests?.time(elapsed, t);
    this.crests?.knobs(layout.period, reduced ? 1 : 0, 0, 0);
    if (shown < 2) {
      this.strip.clear();
      return;
    }
    if (this.stripFor !== layout || this.stripReduced !== reduced) this.drawStrip(layout, shown, now, reduced);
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
}
