import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { CreationLayout } from '../drawing/CreationLayout';
import { HeldPictures } from '../drawing/HeldPicture';
import type { CreationView } from '../contract/CreationView';
import { metalReach, showIfDrawn } from './metalScheme';
import { spiralLayout, type SpiralLayout } from './spiralLayout';

const fadeMs = 300;
/** A grown helix moves in stretches of this many segments (1 px of stroke each), each shifted and held as one. */
const chunkSegments = 48;

/** The bob of helix point i at s seconds, px. */
const bob = (s: number, i: number) => 0.5 * Math.sin(2.2 * s - 0.02 * i);

/** A copper helix wound round the stroke; its back turns behind, its front turns lit. */
/** Moves each of a grown helix's stretches to its bob at stroke second s; still under reduced motion. */
function bobChunks(chunks: Container, s: number, reduced: boolean): void {
  const list = chunks.children;
  for (let i = 0; i < list.length; i += 1) list[i]!.y = reduced ? 0 : bob(s, (list[i] as Graphics & { middle: number }).middle);
}

/** Keeps each stretch as one texture. */
function holdAll(pictures: HeldPictures, chunks: Container): void {
  const list = chunks.children;
  for (let i = 0; i < list.length; i += 1) pictures.hold(list[i]!, true);
}

export class SpiralView implements CreationView {
  readonly container = new Container();
  readonly reach = metalReach;
  private readonly back = new Graphics();
  private readonly front = new Graphics();
  /** Once grown: the helix in stretches, drawn once and bobbed by their place. */
  private readonly backChunks = new Container();
  private readonly frontChunks = new Container();
  private readonly layouts = new CreationLayout(spiralLayout);
  /** The stretches of a grown helix, each kept as one texture. */
  private readonly pictures = new HeldPictures(1);
  private still = false;

  constructor(private readonly stroke: Stroke) {
    this.container.addChild(this.back, this.backChunks, this.front, this.frontChunks);
  }

  update(strokeTime: number, _worldTime: number, reducedMotion: boolean): void {
    const { layout, changed } = this.layouts.current(this.stroke);
    if (changed) {
      this.still = false;
      this.dropChunks();
    }
    const e = strokeTime - this.stroke.startedAt;
    const s = e / 1000;
    const pts = layout.points;
    const done = pts.length > 0 && e >= pts[pts.length - 1]!.bornAt + fadeMs;
    if (reducedMotion && done && this.still) return this.holdChunks();
    this.still = reducedMotion && done;
    if (done) {
      if (this.frontChunks.children.length === 0 && this.backChunks.children.length === 0) {
        this.buildChunks(layout);
        this.back.clear();
        this.front.clear();
        showIfDrawn(this.back, this.front);
      }
      bobChunks(this.backChunks, s, reducedMotion);
      bobChunks(this.frontChunks, s, reducedMotion);
      return this.holdChunks();
    }
    this.dropChunks();
    this.back.clear();
    this.front.clear();
    this.drawSegments(layout, 1, pts.length, e, (i) => (reducedMotion ? 0 : bob(s, i)), this.back, this.front);
    showIfDrawn(this.back, this.front);
  }

  private holdChunks(): void {
    holdAll(this.pictures, this.backChunks);
    holdAll(this.pictures, this.frontChunks);
  }

  /** Segments from..to - 1 ending at points i, stopping at the first not yet born. */
  private drawSegments(layout: SpiralLayout, from: number, to: number, e: number, shift: (i: number) => number, back: Graphics, front: Graphics): void {
    const pts = layout.points;
    for (let i = from; i < to; i += 1) {
      const a = pts[i - 1]!;
      const b = pts[i]!;
      if (e < b.bornAt) break;
      const alpha = clamp((e - b.bornAt) / fadeMs);
      const ya = a.y + shift(i - 1);
      const yb = b.y + shift(i);
      if (b.front) {
        front.moveTo(a.x, ya).lineTo(b.x, yb).stroke({ color: 0xc47a45, width: b.width, alpha, cap: 'round' });
        front
          .moveTo(a.x - 0.4, ya - 0.6)
          .lineTo(b.x - 0.4, yb - 0.6)
          .stroke({ color: 0xedb88d, width: 0.35 * b.width, alpha, cap: 'round' });
      } else {
        back
          .moveTo(a.x, ya)
          .lineTo(b.x, yb)
          .stroke({ color: 0x8b5330, width: 0.8 * b.width, alpha, cap: 'round' });
      }
    }
  }

  private buildChunks(layout: SpiralLayout): void {
    const n = layout.points.length;
    for (let from = 1; from < n; from += chunkSegments) {
      const to = Math.min(n, from + chunkSegments);
      const back = Object.assign(new Graphics(), { middle: (from + to) / 2 });
      const front = Object.assign(new Graphics(), { middle: (from + to) / 2 });
      this.drawSegments(layout, from, to, Infinity, () => 0, back, front);
      // A stretch wholly in front or behind leaves the other side empty: nothing to hold.
      for (const [g, chunks] of [
        [back, this.backChunks],
        [front, this.frontChunks],
      ] as const) {
        if (g.context.instructions.length > 0) chunks.addChild(g);
        else g.destroy();
      }
    }
  }

  private dropChunks(): void {
    for (const chunks of [this.backChunks, this.frontChunks]) for (const chunk of chunks.removeChildren()) chunk.destroy();
  }

  resting(): boolean {
    return this.still;
  }

  destroy(): void {
    this.container.destroy({ children: true });
  }
}
