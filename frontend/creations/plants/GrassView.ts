import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import type { Environment } from '../contract/CreationView';
import { easeOutCubic } from '../drawing/easing';
import { mixColour } from '../drawing/mixColour';
import { grassLayout, type GrassLayout } from './grassLayout';
import { easeWet, grow, moistureAt, PlantView, revealedCount, windAt } from './plantScheme';
import { shear, wetDrawnAgain } from './restingParts';

/** [base, tip] colours by floor(5 shade). */
const palette: readonly (readonly [number, number])[] = [
  [0x70ae68, 0xb8de84],
  [0x8cba5e, 0xd4e68f],
  [0x62a67a, 0xa6d6a2],
  [0x96b865, 0xdce89c],
  [0x78b987, 0xc0e4a8],
];
const straw = 0xd9c97c;
const strawTip = 0xf0e4a8;
const wetGreen = 0x58b078;
const trailColour = 0x9fc77a;
const bladeGrowMs = 520;

export class GrassView extends PlantView<GrassLayout> {
  readonly reach = 110;
  private readonly trail = new Graphics();
  private readonly mounds = new Graphics();
  private readonly blades = new Graphics();
  private readonly wet: number[] = [];
  private env: Environment | undefined;
  private trailPoints = -1;
  private moundCount = -1;
  private key = '';
  private readonly px = new Float64Array(5);
  private readonly py = new Float64Array(5);
  private readonly nx = new Float64Array(5);
  private readonly ny = new Float64Array(5);
  private readonly outline: number[] = new Array<number>(20).fill(0);
  private readonly tipOutline: number[] = new Array<number>(12).fill(0);
  /** The grown tufts, each drawn once in a Graphics sheared about its foot as it sways. */
  private readonly meadow = new Container();
  private tuftNodes: Graphics[] = [];
  /** The wetness each tuft's colours were drawn for. */
  private readonly drawnWet: number[] = [];
  /** Stroke ms by which every blade has grown. */
  private grownAt = 0;

  constructor(stroke: Stroke) {
    super(stroke, grassLayout);
    this.addLayers(this.trail, this.mounds, this.blades);
    this.container.addChild(this.meadow);
    this.relaid();
  }

  protected override relaid(): void {
    let grownAt = 0;
    for (const t of this.layout.tufts) for (const b of t.blades) grownAt = Math.max(grownAt, t.bornAt + b.delay + bladeGrowMs);
    this.grownAt = grownAt;
    this.dropMeadow();
  }

  private dropMeadow(): void {
    for (const g of this.tuftNodes) g.destroy();
    this.tuftNodes = [];
    this.drawnWet.length = 0;
  }

  override destroy(): void {
    this.dropMeadow();
    super.destroy();
  }

  environment(env: Environment): void {
    this.env = env;
  }

  protected draw(worldTime: number, reduced: boolean): void {
    const { tufts } = this.layout;
    const points = this.stroke.points;
    let shown = 0;
    while (shown < tufts.length && this.age >= tufts[shown]!.bornAt) shown += 1;
    for (let i = 0; i < shown; i += 1) {
      const t = tufts[i]!;
      const target = moistureAt(this.env, t.x, t.y);
      // A tuft that has just appeared starts as wet as its ground.
      if (i >= this.wet.length) grow(this.wet, i + 1, () => target);
      else this.wet[i] = easeWet(this.wet[i]!, target, this.dt, reduced);
    }
    const revealed = revealedCount(points, this.age, 35);
    const lastTime = points[points.length - 1]!.time;
    this.trail.alpha = reduced ? 0.25 : 1 - 0.75 * clamp((this.age - lastTime - 250) / 900);
    if (reduced) {
      const key = `${shown}:${points.length}:${revealed}:${this.wet
        .slice(0, shown)
        .map((w) => Math.round(50 * w))
        .join(',')}`;
      this.still = key === this.key && shown === tufts.length && revealed === points.length;
      if (key === this.key) return;
      this.key = key;
    } else {
      this.still = false;
      this.key = '';
    }
    if (revealed !== this.trailPoints) {
      this.trailPoints = revealed;
      const g = this.trail.clear();
      if (revealed === 1) g.circle(points[0]!.x, points[0]!.y, 2).fill({ color: trailColour, alpha: 0.7 });
      else if (revealed > 1) {
        g.moveTo(points[0]!.x, points[0]!.y);
        for (let i = 1; i < revealed; i += 1) g.lineTo(points[i]!.x, points[i]!.y);
        g.stroke({ color: trailColour, width: 1.6, alpha: 0.6 });
      }
    }
    if (shown !== this.moundCount) {
      this.moundCount = shown;
      const g = this.mounds.clear();
      for (let i = 0; i < shown; i += 1) {
        const t = tufts[i]!;
        g.ellipse(t.x, t.y + 1, 1.5 * t.spread + 4, 2.3).fill({ color: 0x86b56a, alpha: 0.28 });
      }
    }
    if (!reduced && this.age >= this.grownAt && revealed === points.length) {
      this.showMeadow(worldTime);
      return;
    }
    this.meadow.visible = false;
    const g = this.blades.clear();
    const T = reduced ? 0 : worldTime;
    for (let i = 0; i < shown; i += 1) {
      const t = tufts[i]!;
      const a = this.age - t.bornAt;
      // Young tufts sway more, and the wave travels along the stroke; none under reduced motion.
      const c = reduced ? 0 : (0.75 + 0.9 * Math.exp(-a / 1800)) * (0.55 + 0.45 * Math.sin(0.45 * T - 0.008 * t.along)) * Math.sin(1.3 * T - 0.022 * t.along + this.layout.phase);
      const w = windAt(this.env, t.x, t.y, worldTime, reduced);
      const u = 1.3 * Math.tanh(w.x);
      const wet = this.wet[i]!;
      for (const b of t.blades) {
        const k = reduced ? 1 : clamp((a - b.delay) / bladeGrowMs);
        if (k <= 0) continue;
        const e = easeOutCubic(k);
        const f = reduced ? 0 : 0.025 * Math.sin(2.1 * T + b.phase);
        const [base, tip] = palette[Math.floor(5 * b.shade)] ?? palette[0]!;
        const colour = b.seed ? mixColour(base, straw, 0.55) : mixColour(base, wetGreen, 0.35 * wet);
        const tipColour = b.seed ? strawTip : mixColour(tip, wetGreen, 0.2 * wet);
        this.blade(g, t.x + b.dx, t.y + b.dy, {
          base: b.lean + 0.05 * c + 0.3 * u,
          curl: b.curl * (1 + 1.2 * (1 - e)),
          bend: 0.26 * c + f + 0.8 * u,
          height: b.height * e * (1 + 0.4 * wet) * (1 - 0.2 * w.y),
          width: b.width * Math.min(1, 2 * e) * (1 + 0.15 * wet),
          colour,
          tipColour,
        });
        if (b.seed && e > 0.85) this.head(g);
      }
    }
  }

  /** Every blade grown: each tuft drawn once at rest and sheared by its sway and the wind. */
  private showMeadow(worldTime: number): void {
    const { tufts } = this.layout;
    this.still = false;
    if (this.blades.context.instructions.length > 0) this.blades.clear();
    this.meadow.visible = true;
    for (let i = 0; i < tufts.length; i += 1) {
      const t = tufts[i]!;
      let g = this.tuftNodes[i];
      if (!g) {
        g = new Graphics();
        g.pivot.set(t.x, t.y);
        g.position.set(t.x, t.y);
        this.meadow.addChild(g);
        this.tuftNodes[i] = g;
      }
      const target = moistureAt(this.env, t.x, t.y);
      if (wetDrawnAgain(this.drawnWet[i], target)) {
        this.drawnWet[i] = target;
        this.pictures.release(g);
        g.clear();
        for (const b of t.blades) {
          const [base, tip] = palette[Math.floor(5 * b.shade)] ?? palette[0]!;
          this.blade(g, t.x + b.dx, t.y + b.dy, {
            base: b.lean,
            curl: b.curl,
            bend: 0,
            height: b.height * (1 + 0.4 * target),
            width: b.width * (1 + 0.15 * target),
            colour: b.seed ? mixColour(base, straw, 0.55) : mixColour(base, wetGreen, 0.35 * target),
            tipColour: b.seed ? strawTip : mixColour(tip, wetGreen, 0.2 * target),
          });
          if (b.seed) this.head(g);
        }
      }
      const drawn = this.drawnWet[i]!;
      const wet = this.wet[i]!;
      const T = worldTime;
      const a = this.age - t.bornAt;
      const c = (0.75 + 0.9 * Math.exp(-a / 1800)) * (0.55 + 0.45 * Math.sin(0.45 * T - 0.008 * t.along)) * Math.sin(1.3 * T - 0.022 * t.along + this.layout.phase);
      const w = windAt(this.env, t.x, t.y, worldTime, false);
      const u = 1.3 * Math.tanh(w.x);
      // The base turns by 0.05 c + 0.3 u and the bend, which curves the upper blade most, adds about a third of its own.
      const turn = 0.05 * c + 0.3 * u + 0.33 * (0.26 * c + 0.8 * u);
      const up = ((1 + 0.4 * wet) / (1 + 0.4 * drawn)) * (1 - 0.2 * w.y);
      shear(g, (1 + 0.15 * wet) / (1 + 0.15 * drawn), Math.sin(turn) * up, Math.cos(turn) * up);
      this.pictures.hold(g, true);
    }
  }

  private blade(g: Graphics, x: number, y: number, s: { base: number; curl: number; bend: number; height: number; width: number; colour: number; tipColour: number }): void {
    const { px, py, nx, ny, outline, tipOutline } = this;
    const seg = s.height / 4;
    px[0] = x;
    py[0] = y;
    for (let i = 0; i < 4; i += 1) {
      const m = (i + 0.5) / 4;
      const A = s.base + s.curl * m ** 1.6 + s.bend * m * m;
      px[i + 1] = px[i]! + Math.sin(A) * seg;
      py[i + 1] = py[i]! - Math.cos(A) * seg;
      nx[i] = Math.cos(A);
      ny[i] = Math.sin(A);
    }
    nx[4] = nx[3]!;
    ny[4] = ny[3]!;
    for (let i = 0; i <= 4; i += 1) {
      const half = (s.width / 2) * (1 - i / 4) ** 0.85;
      outline[2 * i] = px[i]! - nx[i]! * half;
      outline[2 * i + 1] = py[i]! - ny[i]! * half;
      outline[18 - 2 * i] = px[i]! + nx[i]! * half;
      outline[19 - 2 * i] = py[i]! + ny[i]! * half;
    }
    g.poly(outline.slice(), true).fill(s.colour);
    // From point 2 up: left points 2..4, then the right side down to point 2.
    for (let j = 0; j < 6; j += 1) tipOutline[j] = outline[4 + j]!;
    for (let j = 0; j < 6; j += 1) tipOutline[6 + j] = outline[10 + j]!;
    g.poly(tipOutline.slice(), true).fill({ color: s.tipColour, alpha: 0.9 });
  }

  /** Six grains along the top of a seed blade drawn last by `blade`. */
  private head(g: Graphics): void {
    const { px, py, nx, ny } = this;
    for (let j = 0; j < 6; j += 1) {
      const at = (0.7 + 0.05 * j) * 4;
      const i = Math.min(3, Math.floor(at));
      const f = at - i;
      const side = j % 2 === 0 ? 1.1 : -1.1;
      const x = px[i]! + (px[i + 1]! - px[i]!) * f + nx[i]! * side;
      const y = py[i]! + (py[i + 1]! - py[i]!) * f + ny[i]! * side;
      g.circle(x, y, 1.7 - 0.12 * j).fill(j <= 3 ? straw : strawTip);
    }
  }
}
