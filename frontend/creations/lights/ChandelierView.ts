import type { Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import { easeOutCubic } from '../drawing/easing';
import { mixColour } from '../drawing/mixColour';
import { LightView, type FixtureAnimator, type FixtureFrame } from './LightView';
import { flameShape, lightTable, type PolylinePoint, strokePasses } from './lightScheme';
import { chandelierLayout, type ArmPoint, type Candle, type ChandelierLayout, type Drop } from './chandelierLayout';

const dark = 0x8c6628;
const main = 0xd4a748;
const light = 0xfff0b8;
const sparkles = [0xff9fc0, 0xffd875, 0x9fd0ff];
const crystal = mixColour(0xe0f0ff, 0xfff1cc, 0.35);
/** (across, along) fractions of each crystal's right half, top to bottom. */
const crystalShapes = [
  [
    [0, 0],
    [0.55, 0.22],
    [1, 0.55],
    [0.7, 0.88],
    [0, 1],
  ],
  [
    [0, 0],
    [0.4, 0.3],
    [0.75, 0.62],
    [0.4, 0.94],
    [0, 1],
  ],
  [
    [0, 0],
    [0.7, 0.12],
    [1, 0.5],
    [0.7, 0.88],
    [0, 1],
  ],
] as const;
const dropTiming = { growMs: 420, delayMs: 0, lightMs: 0 };
/** The drops' damped swing has died away by then, ms. */
const dropSettledMs = 7000;

type Item = Candle | Drop;

const dropSwing = (d: Drop, c: number, reduced: boolean) => (reduced ? 0 : 0.35 * Math.exp(-c / 1.4) * Math.cos(6 * c) + 0.05 * Math.sin(0.9 * c + d.sway));
const candleFlicker = (k: Candle, c: number, reduced: boolean) => (reduced ? 1 : 1 + 0.09 * Math.sin(c * k.rate + k.phase) + 0.05 * Math.sin(2.4 * c * k.rate + 1.4 * k.phase));
const tipOffset = (k: Candle, c: number, reduced: boolean) => (reduced ? 0 : 1.4 * Math.sin(0.7 * c * k.rate + k.phase));

/** The crystal hanging from its hook in its own frame (the arm point at the origin, hanging along +y), a = growth. */
function drawCrystal(g: Graphics, d: Drop, a: number): void {
  g.moveTo(0, 0).lineTo(0, 2.5).stroke({ color: 0xb8a060, width: 0.8 });
  const len = d.length * a;
  const half = 0.75 * d.size;
  const right = crystalShapes[d.kind]!.map(([x, y]) => [x * half, 2.5 + y * len] as const);
  const left = [...right].reverse().map(([x, y]) => [-x, y] as const);
  g.poly([...right, ...left].flat())
    .fill({ color: crystal, alpha: 0.72 })
    .stroke({ color: 0x8fb2d4, width: 0.8 });
  g.moveTo(0, 2.5)
    .lineTo(0, 2.5 + len)
    .moveTo(-0.6 * half, 2.5 + 0.4 * len)
    .lineTo(0.6 * half, 2.5 + 0.6 * len)
    .stroke({ color: 0xffffff, width: 0.5, alpha: 0.7 });
  g.circle(-0.3 * half, 2.5 + 0.35 * len, Math.max(0.6, 0.15 * d.size)).fill({ color: 0xffffff, alpha: 0.9 });
}

/** Cup, candle and wick at growth a, standing on the arm point. */
function drawCandle(g: Graphics, k: Candle, a: number): void {
  const { x, y } = k;
  g.poly([x - 3.6, y - 2.4, x + 3.6, y - 2.4, x + 2.2, y + 1.2, x - 2.2, y + 1.2])
    .fill({ color: main })
    .stroke({ color: dark, width: 0.7 });
  g.ellipse(x, y - 2.4, 4, 1.1)
    .fill({ color: light, alpha: 0.9 })
    .stroke({ color: dark, width: 0.6 });
  const h = k.height * a;
  const top = y - 2.4 - h;
  g.rect(x - 2.3, top, 4.6, h).fill({ color: 0xf6ecd2 });
  g.rect(x + 0.6, top, 1.7, h).fill({ color: 0xd9ccaa });
  g.ellipse(x, top, 2.3, 0.7).fill({ color: 0xfff6dc });
  g.moveTo(x, top)
    .lineTo(x, top - 2)
    .stroke({ color: 0x3a2d22, width: 0.8 });
}

const candleTop = (k: Candle, a: number) => k.y - 2.4 - k.height * a;

/** Three nested teardrops with their base at the origin, height h, the tip `tip` px aside. */
function drawCandleFlame(g: Graphics, x: number, y: number, h: number, tip: number): void {
  for (const [e, k, colour, alpha] of [
    [1, 1, 0xf0922f, 0.88],
    [0.62, 0.72, 0xf8cc62, 0.94],
    [0.3, 0.36, 0xfff3cf, 1],
  ] as const) {
    flameShape(g, x, y, x + e * tip, k * h, e, 2.6, 1.6, 0.3 * e * tip);
    g.fill({ color: colour, alpha });
  }
}

export class ChandelierView extends LightView<Item, ChandelierLayout> {
  private chainShown = -1;

  constructor(stroke: Stroke) {
    super(stroke, 'chandelier', chandelierLayout);
  }

  private items: { of: ChandelierLayout | undefined; list: readonly Item[] } = { of: undefined, list: [] };

  protected fixtures(layout: ChandelierLayout): readonly Item[] {
    if (this.items.of !== layout) this.items = { of: layout, list: [...layout.drops, ...layout.candles] };
    return this.items.list;
  }

  protected override polyline(layout: ChandelierLayout): readonly PolylinePoint[] {
    return layout.arm;
  }

  /** `drawArm`: the revealed arm at its mean width, shadow, brass and light, a knob at each end. */
  protected override drawPolyline(g: Graphics, points: readonly PolylinePoint[], count: number): void {
    if (count < 2) return;
    const arm = points as readonly ArmPoint[];
    let w = 0;
    for (let i = 0; i < arm.length; i += 1) w += arm[i]!.width;
    w /= arm.length;
    strokePasses(g, arm, count, [
      [0.8, dark, w + 1.4, 0.6],
      [0, main, w, 1],
      [-0.22 * w, light, Math.max(0.7, 0.3 * w), 0.8],
    ]);
    for (const p of [arm[0]!, arm[count - 1]!])
      g.circle(p.x, p.y, 0.9 * w)
        .fill({ color: main })
        .stroke({ color: dark, width: 0.6 });
  }

  protected override timing(item: Item) {
    return item.type === 'drop' ? dropTiming : lightTable.chandelier;
  }

  protected override settlesAt(item: Item): number {
    return item.type === 'drop' ? dropSettledMs : 380 + 650 + 280;
  }

  /** `drawChain`: lowered once the arm is finished; redrawn only while it moves. */
  protected override beforeFixtures(f: FixtureFrame): void {
    const { arm, chain } = this.layout;
    const last = arm[arm.length - 1]!.time;
    const h = f.reduced ? 1 : easeOutCubic(clamp((f.age - last - 260) / 600));
    if (h === this.chainShown && this.polylineSeen >= 0) return;
    this.chainShown = h;
    const g = this.layer('chain').line;
    g.clear();
    if (h <= 0) return;
    const ex = chain.x + (chain.tx - chain.x) * h;
    const ey = chain.y + (chain.ty - chain.y) * h;
    const length = Math.hypot(ex - chain.x, ey - chain.y);
    const links = Math.max(2, Math.floor(length / 7));
    for (let i = 0; i < links; i += 1) {
      const k = (i + 0.5) / links;
      const x = chain.x + (ex - chain.x) * k;
      const y = chain.y + (ey - chain.y) * k;
      const rx = i % 2 === 0 ? 1.1 : 2.3;
      g.ellipse(x, y, rx, 3.6).stroke({ color: dark, width: 2, alpha: 0.6 });
      g.ellipse(x, y, rx, 3.6).stroke({ color: main, width: 1.2 });
    }
    g.ellipse(chain.tx, chain.ty, 8, 2.6).fill({ color: main }).stroke({ color: dark, width: 0.7 });
    g.ellipse(chain.tx, chain.ty - 0.5, 4, 1.8).fill({ color: light });
    g.circle(chain.x, chain.y, 3).fill({ color: main }).stroke({ color: dark, width: 0.7 });
  }

  protected override wholeViewStill(): boolean {
    return this.chainShown === 1;
  }

  private drawSparkle(d: Drop, f: FixtureFrame, a: number, w: number, cross?: Graphics): void {
    if (f.reduced || a <= 0.9) {
      if (cross) cross.visible = false;
      return;
    }
    const s = Math.sin(f.c * (0.55 + 0.35 * (((d.phase % 1) + 1) % 1)) + d.phase);
    const n = s > 0.82 ? (s - 0.82) / 0.18 : 0;
    const cx = d.x - Math.sin(w) * (2.5 + 0.55 * d.length * a);
    const cy = d.y + Math.cos(w) * (2.5 + 0.55 * d.length * a);
    if (cross) {
      cross.visible = n > 0;
      if (n > 0) {
        cross.position.set(cx, cy);
        cross.scale.set(d.size * (1.2 + 1.8 * n));
        cross.alpha = 0.8 * n;
      }
    } else if (n > 0) {
      const g = this.layer('glints').moving;
      const half = d.size * (1.2 + 1.8 * n);
      g.moveTo(cx - half, cy)
        .lineTo(cx + half, cy)
        .moveTo(cx, cy - half)
        .lineTo(cx, cy + half)
        .stroke({ color: 0xffffff, width: 0.8, alpha: 0.8 * n });
    }
    if (n > 0) this.layer('glints').glows.dot(cx, cy, d.size * (1.2 + n), sparkles[d.tint]!, 0.22 * n);
  }

  private drawCandleLight(k: Candle, top: number, h: number, l: number, F: number): void {
    this.layer('light').glows.stack(k.x, top - 2 - h / 2, 36 * l, 7, 0xffd27a, 0.016 * F);
  }

  /** `hangDrop` and `burn` while the item grows and lights. */
  protected drawFixture(item: Item, _i: number, f: FixtureFrame): void {
    if (item.type === 'drop') {
      const w = dropSwing(item, f.c, f.reduced);
      const g = this.layer('crystal').moving;
      g.save();
      g.translateTransform(item.x, item.y);
      g.rotateTransform(w);
      drawCrystal(g, item, f.a);
      g.restore();
      this.drawSparkle(item, f, f.a, w);
      return;
    }
    drawCandle(this.layer('metal').moving, item, f.a);
    if (f.l <= 0.05) return;
    const F = candleFlicker(item, f.c, f.reduced);
    const h = (8.5 + 0.22 * item.height) * f.l * F;
    const top = candleTop(item, f.a);
    drawCandleFlame(this.layer('flames').moving, item.x, top - 1.4, h, tipOffset(item, f.c, f.reduced));
    this.drawCandleLight(item, top, h, f.l, F);
  }

  /** Settled: a crystal in a frame turned by its sway and a cross for its sparkle; a candle once with its flame stretched and leaning. */
  protected settleFixture(item: Item): FixtureAnimator {
    if (item.type === 'drop') {
      const piece = this.layer('crystal').piece();
      drawCrystal(piece, item, 1);
      piece.position.set(item.x, item.y);
      const cross = this.layer('glints').piece(false);
      // a unit cross, its lines 0.8 px wide at a typical sparkle's scale
      cross
        .moveTo(-1, 0)
        .lineTo(1, 0)
        .moveTo(0, -1)
        .lineTo(0, 1)
        .stroke({ color: 0xffffff, width: 0.8 / (2.5 * item.size) });
      return (f) => {
        const w = dropSwing(item, f.c, f.reduced);
        piece.rotation = w;
        this.drawSparkle(item, f, 1, w, cross);
      };
    }
    drawCandle(this.layer('metal').still, item, 1);
    const top = candleTop(item, 1);
    const h0 = 8.5 + 0.22 * item.height;
    const flame = this.layer('flames').piece();
    drawCandleFlame(flame, 0, 0, h0, 0);
    flame.position.set(item.x, top - 1.4);
    const glow = this.layer('light').glowPiece(item.x, top - 2 - h0 / 2, 36, 36, 0xffd27a);
    return (f) => {
      const F = candleFlicker(item, f.c, f.reduced);
      flame.scale.y = F;
      flame.skew.x = -Math.atan2(tipOffset(item, f.c, f.reduced), h0 * F);
      glow.alpha = 7 * 0.016 * F;
    };
  }
}
