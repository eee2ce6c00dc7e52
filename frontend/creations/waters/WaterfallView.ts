import { Container, Graphics, GraphicsContext } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import { mixColour } from '../drawing/mixColour';
import { sidedOval } from '../drawing/sidedOval';
import { HeldShapesView, heldShape, placeHeld, type HeldFrame } from './HeldShapesView';
import { waterfallLayout, type WaterfallLayout } from './waterfallLayout';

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
/** Sides of a plunge pool's ovals, at most some 30 px across. */
const poolSides = 28;
const rainbowColours = [0xf4a8b6, 0xf6cb9c, 0xf3ecaa, 0xa9e5c4, 0xa8ccf4, 0xc8b6f0];

/** One streak of falling water: three segments, faint at the tail and bright at the head. */
interface StreakShapes {
  readonly parts: readonly Graphics[];
}

/** One plunge pool's shapes, in a container at the column's foot faded in as the water arrives. */
interface PoolShapes {
  readonly group: Container;
  readonly rings: readonly Graphics[];
  readonly puffs: readonly Graphics[];
  readonly splashes: readonly Graphics[];
  readonly bow: Graphics | undefined;
}

/** A vertical line from (0, 0) to (0, 1) in a streak segment's colour and width, stretched to each segment. */
function segmentContext(colour: number, width: number): GraphicsContext {
  return new GraphicsContext().moveTo(0, 0).lineTo(0, 1).stroke({ color: colour, width, alpha: 1 });
}

export class WaterfallView extends HeldShapesView<WaterfallLayout> {
  private readonly sheet: Graphics;
  /** The water over the sheet: streaks, then the pools. */
  private readonly water = new Container();
  /** Segment k of a white streak and of a blue one. */
  private readonly segments = [0, 1, 2].map((k) => [segmentContext(0xffffff, 0.6 + 0.5 * k), segmentContext(0x5ea6d0, 0.6 + 0.5 * k)] as const);
  // Puffs and splashes are a few px across: a dozen sides look as round as PixiJS's 40-point circle.
  private readonly disc = new GraphicsContext().poly(sidedOval(0, 0, 1, 1, 12), true).fill({ color: 0xffffff, alpha: 1 });
  private readonly splash = new GraphicsContext().poly(sidedOval(0, 0, 1.1, 1.1, 10), true).fill({ color: 0xffffff, alpha: 1 });
  private streaks: StreakShapes[] = [];
  private pools: PoolShapes[] = [];
  /** Each pool's ring, sized to it. */
  private ringContexts: GraphicsContext[] = [];
  private sheetFor: WaterfallLayout | undefined;
  private sheetDone = false;

  constructor(stroke: Stroke) {
    super(stroke, waterfallLayout, 80);
    this.sheet = this.layer();
    this.container.addChild(this.water);
  }

  protected override holdsUnderReducedMotion({ layout, elapsed }: HeldFrame<WaterfallLayout>): boolean {
    return elapsed >= layout.sheetDoneAt;
  }

  /** Whether the sheet is drawn and left alone. */
  get sheetSettled(): boolean {
    return this.sheetDone;
  }

  protected shape({ layout }: HeldFrame<WaterfallLayout>): void {
    for (const child of this.water.removeChildren()) child.destroy({ children: true });
    for (const context of this.ringContexts) context.destroy();
    this.ringContexts = [];
    this.streaks = layout.streaks.map((streak) => ({
      parts: this.segments.map((pair) => heldShape(this.water, pair[streak.white ? 0 : 1])),
    }));
    this.pools = layout.pools.map((pool) => {
      const col = layout.columns[pool.column]!;
      const r = pool.radius;
      const group = new Container();
      group.position.set(col.x + col.width / 2, col.top + col.height);
      group.alpha = 0;
      this.water.addChild(group);
      const still = new Graphics();
      still.poly(sidedOval(0, 0, r, r * 0.3, poolSides), true).fill({ color: 0xa9d8f0, alpha: 0.35 });
      still.poly(sidedOval(0, 0, r * 0.6, r * 0.18, poolSides), true).fill({ color: 0xf1fcff, alpha: 0.4 });
      group.addChild(still);
      const ring = new GraphicsContext().poly(sidedOval(0, 0, r, r * 0.3, poolSides), true).stroke({ color: 0xffffff, width: 1, alpha: 1 });
      const rings = [0, 1].map(() => heldShape(group, ring));
      this.ringContexts.push(ring);
      const puffs: Graphics[] = [];
      const splashes: Graphics[] = [];
      for (let k = 0; k < 3; k += 1) {
        puffs.push(heldShape(group, this.disc));
        splashes.push(heldShape(group, this.splash));
      }
      let bow: Graphics | undefined;
      if (pool.rainbow) {
        bow = new Graphics();
        bow.alpha = 0;
        bow.position.copyFrom(group.position);
        rainbowColours.forEach((colour, k) => {
          const radius = 22 + 0.3 * col.height - 2.2 * k;
          bow!.moveTo(Math.cos(1.1 * Math.PI) * radius, -8 + Math.sin(1.1 * Math.PI) * radius);
          bow!.arc(0, -8, radius, 1.1 * Math.PI, 1.9 * Math.PI).stroke({ color: colour, width: 2, alpha: 0.4 });
        });
        this.water.addChild(bow);
      }
      return { group, rings, puffs, splashes, bow };
    });
  }

  protected move({ layout, elapsed, t, reduced }: HeldFrame<WaterfallLayout>): void {
    if (this.sheetFor !== layout || !this.sheetDone) {
      this.sheetFor = layout;
      this.sheetDone = elapsed >= layout.sheetDoneAt;
      this.sheet.clear();
      this.drawSheet(layout, elapsed);
    }
    this.sheet.alpha = reduced ? 1 : 1 - (1 - layout.meanFlow) * 0.35 * (0.5 + 0.5 * Math.sin(0.8 * t + layout.phase));
    const streaks = layout.streaks;
    for (let i = 0; i < streaks.length; i += 1) {
      const streak = streaks[i]!;
      const parts = this.streaks[i]!.parts;
      const col = layout.columns[streak.column]!;
      const reach = col.height * clamp((elapsed - col.start) / (col.arrive - col.start)) ** 1.6;
      const f = ((((t * streak.speed + streak.phase) % 1) + 1) % 1) ** 1.6;
      const head = col.top + f * col.height;
      const shown = reach > 0 && head <= col.top + reach;
      const x = col.x + col.width / 2;
      for (let k = 0; k < 3; k += 1) {
        const y0 = Math.max(col.top, head - streak.length * (1 - k / 3));
        const y1 = Math.max(col.top, head - streak.length * (1 - (k + 1) / 3));
        placeHeld(parts[k]!, x, y0, shown && y1 > y0 ? (0.25 + 0.25 * k) * (1 - 0.5 * f) : 0, 1, Math.max(1e-3, y1 - y0));
      }
    }
    const pools = layout.pools;
    for (let i = 0; i < pools.length; i += 1) {
      const pool = pools[i]!;
      const shapes = this.pools[i]!;
      const col = layout.columns[pool.column]!;
      const fade = clamp((elapsed - col.arrive) / poolFadeMs);
      shapes.group.alpha = fade;
      if (shapes.bow) shapes.bow.alpha = clamp((elapsed - col.arrive - rainbowAfterMs) / rainbowFadeMs);
      if (fade <= 0) continue;
      const r = pool.radius;
      for (let k = 0; k < 2; k += 1) {
        const q = reduced ? 0.3 + 0.4 * k : (((t * 0.8 + pool.phase + k * 0.5) % 1) + 1) % 1;
        placeHeld(shapes.rings[k]!, 0, 0, 0.5 * (1 - q), 0.5 + 0.7 * q);
      }
      for (let k = 0; k < 3; k += 1) {
        if (reduced) {
          shapes.puffs[k]!.alpha = 0;
          shapes.splashes[k]!.alpha = 0;
          continue;
        }
        const q = (((t * 0.6 + pool.phase + k / 3) % 1) + 1) % 1;
        placeHeld(shapes.puffs[k]!, (k - 1) * r * 0.4, -4 - 16 * q, 0.22 * (1 - q), 2 + 5 * q);
        const s = (((t * 1.4 + pool.phase * 3 + k / 3) % 1) + 1) % 1;
        placeHeld(shapes.splashes[k]!, (k - 1) * r * 0.5 * (1 + s), -10 * Math.sin(Math.PI * s), 0.8 * (1 - s));
      }
    }
  }

  override destroy(): void {
    super.destroy();
    for (const pair of this.segments) for (const context of pair) context.destroy();
    this.disc.destroy();
    this.splash.destroy();
    for (const context of this.ringContexts) context.destroy();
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
