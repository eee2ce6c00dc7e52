import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { LetterMaterialId } from '../../model/letterMaterials';
import type { Stroke } from '../../model/Stroke';
import type { CreationView } from '../contract/CreationView';
import { smoothstep } from '../drawing/easing';
import type { RecognisedLetter } from '../contract/Lettering';
import type { InkContext, InkStyle, LetterBounds, LetterCell, Trace, TraceDot } from './InkStyle';
import { inkHash, path } from './inkDrawing';
import { inkTable } from './inks/inkTable';
import { letterLayout, type LetterLayout } from './letterLayout';
import { HeldInk } from './HeldInk';
import { cutTrace, traceAt, traceEach } from './letterTrace';
import { GlyphPlacement, glyphTraceMs, type PlacedGlyph } from './placeGlyph';
import type { RecognisedLetters } from './recognisedLetters';
import { SpritePool } from './SpritePool';
import type { SpriteTextures } from './spriteTextures';
import { TraceMemo } from './TraceMemo';

/** The hand ink fades out over this long once the letter settles, ms. */
export const handFadeMs = 450;
/** The transfer sparkles fly for this long after settling, ms. */
export const sparkleMs = 750;
/** A stroke is live while its last point is younger than this, ms. */
export const liveMs = 260;
/** The glows before settling build up over this long, ms. */
const buildUpMs = 700;
/** The ring round a new letter starts this long after settling and grows for the next, ms. */
const ringDelayMs = 480;
const ringMs = 1500;
/**
 * A letter's strokes may still be joined by another, and so recognised again,
 * until this long after the letter's last release; only then may a still
 * picture be held without updates, ms.
 */
const regroupMs = 4500;
/** Ages of the dots under reduced motion, ms: all long since drawn. */
const reducedAgeMs = 1e9;

/** The ink of a brush whose own ink is not there yet: a plain path in a neutral colour. */
export const plainInk: InkStyle = {
  colour: 0x8a8f98,
  moving: false,
  ink: (c) => path(c.ink, c.trace, c.w, 0x5c6270),
  fx: () => undefined,
};

/** What one paint of an ink is given besides the view's own state. */
interface Paint {
  readonly ink: Graphics;
  readonly trace: Trace;
  readonly cells: readonly LetterCell[] | undefined;
  readonly pitch: number;
  readonly w: number;
  readonly live: boolean;
  readonly letter: LetterBounds;
  readonly lettered: boolean;
}

/** What the composition makes once for every letter view: the recogniser's letters and the sprites' textures. */
export interface LetterShared {
  readonly letters: RecognisedLetters;
  readonly textures: SpriteTextures;
}

/**
 * A lettering stroke: the hand-written stroke in its brush's ink; once the
 * recogniser settles on a letter, the hand ink fades, sparkles fly to the
 * clean letter and the letter's first stroke traces it in the same ink.
 */
export class LetterView implements CreationView {
  readonly container = new Container({ isRenderGroup: true });
  private readonly hand = new HeldInk();
  private readonly glyph = new HeldInk();
  private readonly handInk = this.hand.g;
  private readonly glyphInk = this.glyph.g;
  private readonly lines = new Graphics();
  private readonly pool: SpritePool;
  private readonly memo = new TraceMemo();
  private readonly placement = new GlyphPlacement();
  private readonly style: InkStyle;
  private readonly material: LetterMaterialId;
  private pointCount = -1;
  private layout: LetterLayout = { trace: { dots: [], length: 0 }, bounds: { cx: 0, cy: 0, w: 0, h: 0, r: 0 }, sparks: [] };
  private handMarked = true;
  private paintedGlyph: PlacedGlyph | undefined;
  private paintedProgress = -1;
  private reduced: boolean | undefined;
  private still = false;

  constructor(
    private readonly stroke: Stroke,
    private readonly shared: LetterShared,
  ) {
    this.pool = new SpritePool(shared.textures);
    this.material = stroke.material as LetterMaterialId;
    this.style = inkTable[this.material] ?? plainInk;
    this.container.addChild(this.handInk, this.glyphInk, this.lines, this.pool.normal, this.pool.light);
  }

  /** How far the picture reaches past the stroke's points, px: its letter's box and the effects round it. */
  get reach(): number {
    const letter = this.shared.letters.letter(this.stroke);
    if (!letter) return 240;
    const { width, height } = letter.bounds;
    return 240 + 3 * Math.hypot(width, Math.max(height, 30));
  }

  update(strokeTime: number, worldTime: number, reduced: boolean): void {
    const stroke = this.stroke;
    const points = stroke.points;
    this.still = false;
    if (points.length === 0) {
      this.container.visible = false;
      return;
    }
    this.container.visible = true;
    if (points.length !== this.pointCount) {
      this.pointCount = points.length;
      this.layout = letterLayout(stroke);
      this.handMarked = true;
    }
    if (this.reduced !== reduced) {
      this.reduced = reduced;
      this.handMarked = true;
      this.paintedProgress = -1;
    }
    const found = this.shared.letters.letter(stroke);
    const placed = found ? this.placement.place(this.material, found, found.settles) : undefined;
    const L = placed ? found : undefined;
    // Under reduced motion a recognised letter shows at once, without the settle delay.
    const d = L ? (reduced ? Infinity : strokeTime - L.settles) : -1;
    const settled = L !== undefined && d >= 0;
    const lead = !L || L.index === 0;
    const handAlpha = !settled ? 1 : reduced ? 0 : 1 - smoothstep(d / handFadeMs);
    const progress = lead && settled ? (reduced ? 1 : smoothstep(d / glyphTraceMs)) : 0;
    const since = settled ? (reduced ? Infinity : (d - glyphTraceMs) / 1000) : -1;
    const power = L?.confidence ?? 0;
    const burst = since >= 0 && Number.isFinite(since) ? Math.exp(-1.5 * since) * (0.35 + 0.65 * power) : 0;
    const lastPointAt = stroke.startedAt + points[points.length - 1]!.time;
    const handLive = !reduced && strokeTime - lastPointAt < liveMs;
    const base = { now: strokeTime, time: reduced ? 0 : worldTime, reduced, lead, power, since, burst };

    // An empty Graphics is left alone: clearing it would still have it rebuilt for the renderer.
    if (this.lines.context.instructions.length > 0) this.lines.clear();
    this.pool.begin();

    if (handAlpha > 0.01) {
      const c = this.context(base, {
        ink: this.handInk,
        trace: this.layout.trace,
        cells: undefined,
        pitch: 0,
        w: 7 * this.size,
        live: handLive,
        letter: this.layout.bounds,
        lettered: false,
      });
      this.handInk.visible = true;
      this.handInk.alpha = handAlpha;
      const still = !this.style.moving || reduced;
      if (!still || this.handMarked) {
        this.hand.release();
        this.handInk.clear();
        this.style.ink(c);
        this.handMarked = false;
      }
      // Still ink of a stroke no longer drawn is kept as a picture.
      if (still && !handLive) this.hand.hold();
      if (!settled) this.style.fx(c);
      if (L && !reduced && d < 0 && d > -buildUpMs) this.buildUp(c, 1 + d / buildUpMs);
    } else {
      this.handInk.visible = false;
    }

    if (L && placed && lead && settled) {
      if (placed !== this.paintedGlyph) {
        this.paintedGlyph = placed;
        this.paintedProgress = -1;
      }
      const cut = progress >= 1 ? placed.trace : cutTrace(placed.trace, progress * placed.trace.length);
      const cells = placed.cells.length > 0 ? placed.cells.slice(0, Math.round(progress * placed.cells.length)) : undefined;
      const tracing = progress < 1;
      const c = this.context(base, {
        ink: this.glyphInk,
        trace: cut,
        cells,
        pitch: placed.pitch,
        w: placed.width * this.size,
        live: tracing,
        letter: placed.letter,
        lettered: true,
      });
      this.glyphInk.visible = true;
      const repaint =
        (this.style.moving && !reduced) || this.paintedProgress < 0 || Math.abs(progress - this.paintedProgress) >= 0.01 || (progress >= 1 && this.paintedProgress < 1);
      if (repaint) {
        this.glyph.release();
        this.glyphInk.clear();
        this.style.ink(c);
        this.paintedProgress = progress;
      }
      if (!tracing && (!this.style.moving || reduced)) this.glyph.hold();
      this.style.fx(c);
      if (tracing && c.head) {
        this.pool.put('star', c.head.x, c.head.y, 5 * c.w, 5 * c.w, 1, 0xffffff, 0, true);
        this.pool.put('glow', c.head.x, c.head.y, 7 * c.w, 7 * c.w, 0.6, this.style.colour, 0, true);
      }
    } else {
      this.glyphInk.visible = false;
      if (this.paintedGlyph) {
        this.glyph.release();
        this.glyphInk.clear();
        this.paintedGlyph = undefined;
        this.paintedProgress = -1;
      }
    }

    if (L && placed && settled && !reduced) this.transfer(L, placed, d, lead);

    this.pool.end();
    // Inks that change every frame are a render group of their own, so their redrawing leaves the layer's other letters
    // alone; held pictures join the layer, where they batch with the other letters.
    const held = (!this.handInk.visible || this.hand.held) && (!this.glyphInk.visible || this.glyph.held) && this.lines.context.instructions.length === 0;
    if (this.container.isRenderGroup === held) this.container.isRenderGroup = !held;
    this.still = reduced && (!L || settled) && strokeTime >= (L ? L.settles : lastPointAt) + regroupMs;
  }

  /** Whether the picture holds still until the stroke or the motion setting changes. */
  resting(): boolean {
    return this.still;
  }

  destroy(): void {
    this.container.destroy({ children: true });
  }

  /** The brush size the pen width is scaled by; lettering strokes are never copied for size. */
  private get size(): number {
    return this.stroke.size ?? 1;
  }

  private context(base: { now: number; time: number; reduced: boolean; lead: boolean; power: number; since: number; burst: number }, paint: Paint): InkContext {
    const { trace } = paint;
    const seed = this.stroke.seed;
    const { now, reduced } = base;
    return {
      ...base,
      ...paint,
      g: this.lines,
      fx: this.pool,
      memo: this.memo,
      seed,
      head: paint.live ? trace.dots[trace.dots.length - 1] : undefined,
      age: (dot: TraceDot) => (reduced ? reducedAgeMs : now - dot.at),
      rand: (i: number, k = 0) => inkHash(seed, i, k),
      each: (spacing: number, fn: (dot: TraceDot, index: number) => void) => traceEach(trace, spacing, fn),
      at: (s: number) => traceAt(trace, s),
    };
  }

  /** Glows along the hand stroke that pulse brighter as the letter is about to settle. */
  private buildUp(c: InkContext, build: number): void {
    traceEach(this.layout.trace, 14, (dot, i) => {
      const pulse = 0.5 + 0.5 * Math.sin(c.now / 70 + i * 0.7);
      const size = c.w * (3 + 3 * build * pulse);
      this.pool.put('glow', dot.x, dot.y, size, size, 0.4 * build, this.style.colour, 0, true);
    });
  }

  /** Sparkles flying from the hand stroke to the clean letter, and the lead stroke's ring round it. */
  private transfer(L: RecognisedLetter, placed: PlacedGlyph, d: number, lead: boolean): void {
    const colour = this.style.colour;
    if (d <= sparkleMs) {
      const c = smoothstep(d / sparkleMs);
      const hand = this.layout.trace;
      const glyph = placed.trace;
      for (const spark of this.layout.sparks) {
        const fraction = hand.length > 0 ? spark.s / hand.length : 0;
        const f = clamp(1.25 * c - 0.25 * (1 - fraction));
        if (f <= 0 || f >= 1) continue;
        const to = traceAt(glyph, fraction * glyph.length);
        const dx = to.x - spark.x;
        const dy = to.y - spark.y;
        const length = Math.hypot(dx, dy) || 1;
        const swerve = spark.swerve * Math.sin(Math.PI * f);
        const x = spark.x + dx * f - (dy / length) * swerve;
        const y = spark.y + dy * f + (dx / length) * swerve;
        const size = 4 + 6 * Math.sin(Math.PI * f);
        this.pool.put('glow', x, y, size, size, 0.9, colour, 0, true);
        this.pool.put('dot', x, y, size, size, 0.9, 0xffffff, 0, true);
      }
    }
    const t = (d - ringDelayMs) / ringMs;
    if (lead && t >= 0 && t <= 1) {
      const diameter = 2 * placed.letter.r * (1.1 + 1.5 * t);
      this.pool.put('ring', placed.letter.cx, placed.letter.cy, diameter, diameter, (1 - t) ** 2 * (0.25 + 0.5 * L.confidence), colour, 0, true);
    }
  }
}
