import { Container, Graphics, Sprite, Texture } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { smoothstep } from '../drawing/easing';
import { mixColour } from '../drawing/mixColour';
import { clayDryDelayMs, clayDryMs, clayGrowMs, clayLayout, type ClayLayout, type ClayPoint, type Crack } from './clayLayout';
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
/** The colour drying clay pales toward, and how far it goes once dry. */
const dryColour = 0xdcc0a4;
const dryMix = 0.22;
/** The two lines of a crack: offset px, colour, width px, alpha. */
const crackLines = [
  [0, 0, 0x8f5348, 0.9, 0.55],
  [0.8, 0.8, 0xf6e2cf, 0.7, 0.35],
] as const;

/** One segment of a crack's line, shown as a stretched sprite from `from` to `to` flat points, opened to its share of `reach`. */
interface CrackSegment {
  readonly sprite: Sprite;
  readonly length: number;
  /** Which segment of its line, from 0. */
  readonly index: number;
  readonly from: number;
  /** Ms from the start of drying until the line begins to open, before slowing by wetness. */
  readonly delay: number;
  readonly segments: number;
}

/**
 * Still parts are drawn once the roll has grown, in their wet colours; drying
 * fades in a pale wash over the body and the dimples and fades out the gloss,
 * by the alphas of shapes built once. The wash is the drying colour laid over
 * the body at `dryMix`: as the body colours mix linearly toward one colour, the
 * wash gives the same picture wherever the body covers the ground. Cracks open
 * as stretched sprites and the glint slides along the roll as one shape.
 */
export class ClayView extends GroundView<ClayLayout> {
  private readonly wash = new Graphics();
  private readonly underside = new Graphics();
  private readonly gloss = new Graphics();
  private readonly dimpled = new Graphics();
  private readonly dimpleWash = new Graphics();
  private readonly cracks = new Graphics();
  private readonly crackSprites = new Container();
  private segments: CrackSegment[] = [];
  private glint: Graphics | undefined;
  /** How much slower the clay dries, as measured when last drawn. */
  private slowNow = 1;

  constructor(stroke: Stroke) {
    super(stroke, clayLayout);
    for (const node of [this.wash, this.underside, this.gloss, this.dimpled, this.dimpleWash, this.cracks, this.crackSprites]) this.addStillTop(node);
  }

  /** How much slower wet clay dries: 1 to 2.5. */
  private slow(): number {
    const { outline } = this.layout;
    const mid = outline[Math.floor(outline.length / 2)]!;
    return 1 + 1.5 * this.wet(mid.x, mid.y);
  }

  /** How dry the clay is at elapsed `e`, 0 to 1. */
  private dryness(e: number): number {
    return smoothstep(clamp((e - this.layout.lastTime - clayDryDelayMs) / (clayDryMs * this.slowNow)));
  }

  /** Shows the drying at elapsed `e`: the pale wash in, the gloss out. */
  private showDrying(dry: number): void {
    const w = (this.slowNow - 1) / 1.5;
    this.wash.alpha = dry;
    this.dimpleWash.alpha = dry;
    this.gloss.alpha = 1 - dry * (0.82 - 0.35 * w);
  }

  /** The cracks wet clay shows at all. */
  private shownCracks(): Crack[] {
    const w = (this.slowNow - 1) / 1.5;
    return this.layout.cracks.filter((crack) => crack.chance > 0.85 * w);
  }

  private dropCrackSprites(): void {
    for (const child of this.crackSprites.removeChildren()) child.destroy();
    this.segments = [];
  }

  /** The cracks as stretched sprites, and the glint as one shape to slide along the roll. */
  protected override buildTouches(): boolean {
    this.dropCrackSprites();
    for (const crack of this.shownCracks()) {
      // The branch opens 350 ms after its crack.
      const lines: [readonly number[], number][] = [[crack.points, 0]];
      if (crack.branch) lines.push([crack.branch, 350]);
      for (const [points, later] of lines) {
        const segments = points.length / 2 - 1;
        for (const [dx, dy, colour, width, alpha] of crackLines) {
          for (let j = 0; j < segments; j += 1) {
            const [x0, y0, x1, y1] = [points[2 * j]!, points[2 * j + 1]!, points[2 * j + 2]!, points[2 * j + 3]!];
            const sprite = new Sprite({ texture: Texture.WHITE, anchor: { x: 0, y: 0.5 } });
            sprite.position.set(x0 + dx, y0 + dy);
            sprite.rotation = Math.atan2(y1 - y0, x1 - x0);
            // The white texture is 1 px square: its scale is the segment's size.
            sprite.scale.set(0, width);
            sprite.tint = colour;
            sprite.alpha = alpha;
            sprite.visible = false;
            this.crackSprites.addChild(sprite);
            this.segments.push({ sprite, length: Math.hypot(x1 - x0, y1 - y0), index: j, from: crack.delay, delay: later, segments });
          }
        }
      }
    }
    if (this.glint && !this.glint.destroyed) this.glint.destroy();
    this.glint = undefined;
    if (this.layout.outline.length >= 20) {
      this.glint = new Graphics();
      this.glint.poly(ellipsePolygon(0, 0, 1, 1, 0, 12), true).fill({ color: 0xffffff, alpha: 1 });
      this.touches.addChild(this.glint);
    }
    return true;
  }

  protected override moveTouches({ e }: GroundFrame): void {
    const dry = this.dryness(e);
    this.showDrying(dry);
    const slow = this.slowNow;
    const start = this.layout.lastTime + clayDryDelayMs;
    for (const { sprite, length, index, from, delay, segments } of this.segments) {
      const open = clamp((e - start - from * slow - delay) / (2400 * slow));
      const f = clamp(open * segments - index);
      sprite.visible = f > 0;
      if (f > 0) sprite.scale.x = f * length;
    }
    const glint = this.glint;
    if (!glint) return;
    glint.visible = dry < 1;
    if (dry >= 1) return;
    const { outline, phase } = this.layout;
    const count = outline.length;
    const p = outline[clamp(Math.round(count * (0.25 + (0.5 * phase) / (Math.PI * 2)) + Math.min(14, count / 4) * Math.sin((e / 1000) * 0.5 + phase)), 0, count - 1)]!;
    const r = p.radius;
    glint.position.set(p.x + light.x * 0.5 * r, p.y + light.y * 0.5 * r);
    glint.scale.set(0.9 * r, Math.max(0.7, 0.07 * r));
    glint.rotation = Math.atan2(-p.nx, p.ny);
    glint.alpha = 0.5 * (1 - dry);
  }

  protected drawStill({ e, reduced }: GroundFrame): void {
    const g = this.still;
    const { outline, dimples, tone } = this.layout;
    this.slowNow = this.slow();
    for (const layer of [this.wash, this.underside, this.gloss, this.dimpled, this.dimpleWash, this.cracks]) layer.clear();
    this.dropCrackSprites();
    const dry = reduced ? 1 : this.dryness(e);
    this.showDrying(dry);
    // The body in its wet colours; the wash pales it as it dries.
    const paint = (c: number) => (bodyColours.has(c) ? mixColour(c, 0xc8a05e, 0.45 * tone) : c);
    const shown = outline.filter((p) => e >= p.time);
    if (shown.length < 2) return;
    const radius = (p: ClayPoint) => p.radius * clamp((e - p.time) / clayGrowMs);
    const band = (target: Graphics, offset: number, f: number, dx = 0, dy = 0) => {
      const flat: number[] = [];
      const side = (p: ClayPoint, sign: number) => {
        const r = radius(p);
        const cx = p.cap ? p.cap.ex + p.cap.dx * f * clamp((e - p.time) / clayGrowMs) : p.x;
        const cy = p.cap ? p.cap.ey + p.cap.dy * f * clamp((e - p.time) / clayGrowMs) : p.y;
        flat.push(cx + sign * p.nx * f * r + light.x * offset * r + dx, cy + sign * p.ny * f * r + light.y * offset * r + dy);
      };
      for (const p of shown) side(p, 1);
      for (let i = shown.length - 1; i >= 0; i -= 1) side(shown[i]!, -1);
      target.poly(flat, true);
    };
    band(g, 0, 1.06, 1.5, 3);
    g.fill({ color: 0x7d5252, alpha: 0.11 });
    for (const [offset, f, c, alpha] of layers.slice(0, 5)) {
      band(g, offset, f);
      g.fill({ color: paint(c), alpha });
    }
    band(this.wash, 0, 1);
    this.wash.fill({ color: dryColour, alpha: dryMix });
    for (const [offset, f, c, alpha] of layers.slice(5)) {
      band(this.underside, offset, f);
      this.underside.fill({ color: c, alpha });
    }
    // At full gloss: the layer's alpha is the gloss.
    band(this.gloss, 0.52, 0.2);
    this.gloss.fill({ color: 0xf8e6d0, alpha: 0.22 });
    band(this.gloss, 0.6, 0.09);
    this.gloss.fill({ color: 0xfbeedc, alpha: 0.8 });
    for (const d of dimples) {
      const k = clamp((e - d.time - 80) / 280);
      if (k <= 0) continue;
      const nudge = 0.15 * d.across;
      const hollow = ellipsePolygon(d.x, d.y, 0.92 * d.along * k, 0.92 * d.across * k, d.angle, 10);
      this.dimpled.poly(ellipsePolygon(d.x + light.x * nudge, d.y + light.y * nudge, d.along * k, d.across * k, d.angle, 10), true);
      this.dimpled.fill({ color: 0xf0d4bd, alpha: 0.35 * d.depth });
      this.dimpled.poly(hollow, true);
      this.dimpled.fill({ color: paint(0x8f5148), alpha: 0.55 * d.depth });
      this.dimpleWash.poly(hollow, true);
      this.dimpleWash.fill({ color: dryColour, alpha: dryMix * 0.55 * d.depth });
    }
    // Under motion the cracks open as sprites once the roll has grown; still, they are drawn open.
    if (reduced) {
      for (const crack of this.shownCracks()) {
        this.crackLine(crack.points);
        if (crack.branch) this.crackLine(crack.branch);
      }
    }
    for (const layer of [this.wash, this.underside, this.gloss, this.dimpled, this.dimpleWash, this.cracks]) {
      const box = layer.context.bounds;
      layer.visible = box.width > 0 || box.height > 0;
    }
  }

  /** A crack's line drawn fully open. */
  private crackLine(points: readonly number[]): void {
    const g = this.cracks;
    for (const [dx, dy, c, width, alpha] of crackLines) {
      g.moveTo(points[0]! + dx, points[1]! + dy);
      for (let j = 2; j < points.length; j += 2) g.lineTo(points[j]! + dx, points[j + 1]! + dy);
      g.stroke({ color: c, width, alpha });
    }
  }

  protected override drawLive({ e, reduced }: GroundFrame): void {
    const { outline, phase, lastTime } = this.layout;
    if (reduced || outline.length < 20) return;
    const dry = smoothstep(clamp((e - lastTime - clayDryDelayMs) / (clayDryMs * this.slowNow)));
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
