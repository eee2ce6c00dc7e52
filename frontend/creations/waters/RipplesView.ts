import { Container, Graphics, GraphicsContext } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import { HeldShapesView, heldShape, placeHeld, type HeldFrame } from './HeldShapesView';
import { rippleEchoes } from './rippleEchoes';
import { ripplesLayout, type RipplesLayout } from './ripplesLayout';
import type { StrandMesh } from './strandMesh';

/** Under reduced motion the clock stands this far on, so that only the rest rings show. */
const afterEverythingMs = 1e9;
const ringLagMs = 35;
const plinkMs = 260;
const restGrowMs = 2500;
/** Touches and echoes are drawn until this long after the layout says they are over, ms. */
const liveSlackMs = 200;
export const crossingBeadCap = 120;

interface Ring {
  /** 0 to 1 through its life; radius px; alpha. */
  readonly t: number;
  readonly r: number;
  readonly a: number;
}

function ringAt(reach: number, life: number, k: number, since: number): Ring | undefined {
  const t = since / life;
  if (!(t > 0 && t < 1)) return undefined;
  return { t, r: Math.max(1, reach * (1 - 0.07 * k) * (1 - (1 - t) ** 2)), a: Math.min(1, t / 0.08) * (1 - t) ** 1.5 };
}

export class RipplesView extends HeldShapesView<RipplesLayout> {
  private readonly sheen: Graphics;
  private readonly rings: Graphics;
  private readonly light: Graphics;
  /** The rest rings and their glints: shapes built once, breathing by scale and alpha. */
  private readonly restRings = new Container();
  private readonly restLight = new Container();
  private readonly across = new GraphicsContext().moveTo(-1, 0).lineTo(1, 0).stroke({ color: 0xffffff, width: 0.8, alpha: 1 });
  private readonly upright = new GraphicsContext().moveTo(0, -1).lineTo(0, 1).stroke({ color: 0xffffff, width: 0.8, alpha: 1 });
  private rests: Graphics[] = [];
  /** The echoes' rings, placed by their shader from the clock; their twinkles, one cross an echo. */
  private readonly echoLayer = new Container();
  private echoes: StrandMesh | undefined;
  private readonly echoLight = new Container();
  private echoCrosses: (readonly [Graphics, Graphics])[] = [];
  /** When the last touch's last ring has ended, ms. */
  private touchesEnd = 0;
  private glints: (readonly [Graphics, Graphics])[] = [];
  /** Whether the spreading rings of touches and echoes were drawn in the last frame. */
  private liveDrawn = false;
  /** Crossing beads drawn in the last frame. */
  beads = 0;

  constructor(stroke: Stroke) {
    super(stroke, ripplesLayout, 70);
    this.sheen = this.layer();
    this.rings = this.layer();
    this.container.addChild(this.echoLayer, this.restRings);
    this.light = this.layer();
    this.container.addChild(this.echoLight, this.restLight);
  }

  protected shape({ layout }: HeldFrame<RipplesLayout>): void {
    for (const child of this.restRings.removeChildren()) child.destroy();
    for (const child of this.restLight.removeChildren()) child.destroy();
    const { squash } = layout;
    this.rests = layout.rest.map((rest) => {
      const g = new Graphics();
      g.alpha = 0;
      g.position.set(rest.x, rest.y);
      g.ellipse(0, 0, rest.reach, rest.reach * squash).stroke({ color: 0xf4fcff, width: 0.9, alpha: 0.26 });
      const inner = Math.max(0.5, rest.reach - 1.6);
      g.ellipse(0, 0, inner, inner * squash).stroke({ color: 0x4f9fc6, width: 1.3, alpha: 0.15 });
      this.restRings.addChild(g);
      return g;
    });
    this.glints = layout.rest.map(() => [heldShape(this.restLight, this.across), heldShape(this.restLight, this.upright)] as const);
    this.echoes?.destroy();
    this.echoes = rippleEchoes(layout.echoes, squash);
    if (this.echoes) this.echoLayer.addChild(this.echoes.mesh);
    for (const child of this.echoLight.removeChildren()) child.destroy();
    this.echoCrosses = layout.echoes.map(() => [heldShape(this.echoLight, this.across), heldShape(this.echoLight, this.upright)] as const);
    this.touchesEnd = layout.touches.reduce((end, touch) => Math.max(end, touch.time + ringLagMs + touch.gap * touch.rings + touch.life), 0);
  }

  /**
   * Touches spread with a line that thins as it grows, which no transform of
   * one ring shows: while they last they are drawn again each frame. The
   * echoes that follow are placed by their shader, their twinkles moved; the
   * rest rings only breathe and glint.
   */
  protected move(frame: HeldFrame<RipplesLayout>): void {
    const { layout, elapsed, t: a, reduced } = frame;
    const r = reduced ? afterEverythingMs : elapsed;
    const live = r <= this.touchesEnd + liveSlackMs;
    this.echoes?.time(r, a);
    this.twinkleEchoes(layout, r, a);
    if (live || this.liveDrawn) {
      this.sheen.clear();
      this.rings.clear();
      this.light.clear();
      this.beads = 0;
      if (live) this.draw(frame);
      this.liveDrawn = live;
    }
    const { squash } = layout;
    for (let i = 0; i < layout.rest.length; i += 1) {
      const rest = layout.rest[i]!;
      const shape = this.rests[i]!;
      const glint = this.glints[i]!;
      const across = glint[0];
      const upright = glint[1];
      across.alpha = 0;
      upright.alpha = 0;
      if (r < rest.bornAt) {
        shape.alpha = 0;
        continue;
      }
      const g = 1 - (1 - clamp((r - rest.bornAt) / restGrowMs)) ** 3;
      const b = reduced ? 0 : Math.sin(0.7 * a + rest.phase);
      const scale = (1 + 0.05 * b) * (0.85 + 0.15 * g);
      const radius = rest.reach * scale;
      placeHeld(shape, rest.x, rest.y, g * (0.9 + 0.1 * b), scale);
      if (reduced) continue;
      const f = (((a / (rest.period / 1000) + rest.phase / (2 * Math.PI)) % 1) + 1) % 1;
      if (f < 0.1) {
        const w = Math.sin(10 * Math.PI * f) * g;
        const x = rest.x + Math.cos(rest.glint) * radius;
        const y = rest.y + Math.sin(rest.glint) * radius * squash;
        const half = 1.2 + 1.6 * w;
        placeHeld(across, x, y, 0.8 * w, half, 1);
        placeHeld(upright, x, y, 0.8 * w, 1, half);
      }
    }
  }

  override destroy(): void {
    this.echoes?.destroy();
    super.destroy();
    this.across.destroy();
    this.upright.destroy();
  }

  /** The touches and echoes of one frame. */
  private draw({ layout, elapsed, t: a, reduced }: HeldFrame<RipplesLayout>): void {
    const r = reduced ? afterEverythingMs : elapsed;
    const { squash } = layout;
    const live = layout.touches.map((touch) => (r > touch.time + ringLagMs + touch.gap * touch.rings + touch.life ? undefined : touch));
    const ringOf = (i: number, k: number) => {
      const touch = live[i];
      if (!touch || k >= touch.rings) return undefined;
      return ringAt(touch.reach, touch.life, k, r - (touch.time + ringLagMs + k * touch.gap));
    };
    live.forEach((touch, i) => {
      if (!touch) return;
      const since = r - touch.time - ringLagMs;
      if (since >= 0 && since < plinkMs) {
        const q = since / plinkMs;
        this.light.circle(touch.x, touch.y, 1.9 * (1 - q) + 0.4).fill({ color: 0xffffff, alpha: 0.85 * (1 - q) });
      }
      for (let k = 0; k < touch.rings; k += 1) {
        const ring = ringOf(i, k);
        if (!ring) continue;
        this.drawRing(touch.x, touch.y, ring, k, squash, touch.glint, touch.phase, a, 1);
        if (k === 0 && touch.shimmer && ring.r >= 10) this.drawSheen(touch.x, touch.y, ring, squash, touch.phase, a);
        for (const back of [1, 2]) {
          const other = live[i - back];
          const otherRing = other ? ringOf(i - back, k) : undefined;
          if (other && otherRing) this.drawCrossing(touch.x, touch.y, ring, other.x, other.y, otherRing, squash);
        }
      }
    });
  }

  /** Each echo's first ring twinkles at its glint point, as a touch's first ring does. */
  private twinkleEchoes(layout: RipplesLayout, r: number, a: number): void {
    const { squash } = layout;
    for (let i = 0; i < layout.echoes.length; i += 1) {
      const echo = layout.echoes[i]!;
      const cross = this.echoCrosses[i]!;
      const t = (r - echo.bornAt) / echo.life;
      const strength = t > 0 && t < 1 ? Math.min(1, t / 0.08) * (1 - t) ** 1.5 * 0.7 : 0;
      const bright = Math.sin(Math.PI * t);
      const alpha = strength >= 0.012 ? 0.9 * bright * strength : 0;
      if (alpha <= 0) {
        cross[0].alpha = 0;
        cross[1].alpha = 0;
        continue;
      }
      const radius = Math.max(1, echo.reach * (1 - (1 - t) ** 2));
      const g = a === 0 ? 1 : 0.55 + 0.45 * Math.sin(5 * a + echo.glint);
      const half = (1.6 + 1.8 * bright) * g;
      const x = echo.x + Math.cos(echo.glint) * radius;
      const y = echo.y + Math.sin(echo.glint) * radius * squash;
      placeHeld(cross[0], x, y, alpha, half, 1);
      placeHeld(cross[1], x, y, alpha, 1, half);
    }
  }

  protected override holds({ layout, elapsed }: HeldFrame<RipplesLayout>): boolean {
    return layout.rest.length === 0 && elapsed > layout.settleAt;
  }

  private cross(x: number, y: number, half: number, width: number, alpha: number): void {
    if (alpha <= 0) return;
    this.light
      .moveTo(x - half, y)
      .lineTo(x + half, y)
      .moveTo(x, y - half)
      .lineTo(x, y + half);
    this.light.stroke({ color: 0xffffff, width, alpha });
  }

  private drawRing(x: number, y: number, ring: Ring, k: number, squash: number, glint: number, phase: number, a: number, share: number): void {
    const s = ring.a * (k > 0 ? 0.8 : 1) * share;
    if (s < 0.012) return;
    const { r, t } = ring;
    this.rings.ellipse(x, y, r, r * squash).stroke({ color: 0xf4fcff, width: (1.25 - 0.5 * t) * (k > 0 ? 0.85 : 1), alpha: 0.62 * s });
    const inner = Math.max(0.5, r - 1.7 - 0.05 * r);
    this.rings.ellipse(x, y, inner, inner * squash).stroke({ color: 0x4f9fc6, width: 1.5, alpha: 0.26 * s });
    const bright = Math.sin(Math.PI * t);
    if (k <= 1 && r >= 6) {
      const span = k === 0 ? 0.45 : 0.3;
      for (let j = 0; j < 6; j += 1) {
        const angle = glint - span + (2 * span * j) / 5;
        const px = x + Math.cos(angle) * r;
        const py = y + Math.sin(angle) * r * squash;
        if (j === 0) this.light.moveTo(px, py);
        else this.light.lineTo(px, py);
      }
      this.light.stroke({ color: 0xffffff, width: 1.5, alpha: 0.8 * bright * s, cap: 'round' });
    }
    if (k === 0) {
      const g = a === 0 ? 1 : 0.55 + 0.45 * Math.sin(5 * a + phase);
      this.cross(x + Math.cos(glint) * r, y + Math.sin(glint) * r * squash, (1.6 + 1.8 * bright) * g, 0.8, 0.9 * bright * s);
    }
  }

  private drawSheen(x: number, y: number, ring: Ring, squash: number, phase: number, a: number): void {
    const { r } = ring;
    this.sheen.ellipse(x, y, 0.94 * r, 0.94 * r * squash).fill({ color: 0xa8dcee, alpha: 0.075 * ring.a });
    this.sheen.ellipse(x, y, 0.58 * r, 0.58 * r * squash).fill({ color: 0xf4fcff, alpha: 0.06 * ring.a });
    for (let c = 0; c < 2; c += 1) {
      const angle = phase * (c + 2) + 2.4 * c;
      const brightness = a === 0 ? 0.5 : Math.max(0, Math.sin(2.1 * a + phase * (c + 1.7))) ** 3;
      if (brightness < 0.05) continue;
      this.light.ellipse(x + Math.cos(angle) * r * 0.5, y + Math.sin(angle) * r * 0.5 * squash, 2.6, 0.7).fill({ color: 0xffffff, alpha: brightness * ring.a });
    }
  }

  /** Two rings crossing, in the space where y is divided by the squash: a bead at each crossing point. */
  private drawCrossing(x1: number, y1: number, a: Ring, x2: number, y2: number, b: Ring, squash: number): void {
    const u = Math.min(a.a, b.a);
    if (u < 0.12 || this.beads >= crossingBeadCap) return;
    const dx = x2 - x1;
    const dy = (y2 - y1) / squash;
    const d = Math.hypot(dx, dy);
    if (d === 0 || d > a.r + b.r || d < Math.abs(a.r - b.r)) return;
    const along = (a.r * a.r - b.r * b.r + d * d) / (2 * d);
    const h = Math.sqrt(Math.max(0, a.r * a.r - along * along));
    const mx = x1 + (dx * along) / d;
    const my = y1 / squash + (dy * along) / d;
    for (const side of [-1, 1]) {
      if (this.beads >= crossingBeadCap) return;
      const px = mx + (side * h * -dy) / d;
      const py = (my + (side * h * dx) / d) * squash;
      this.light.circle(px, py, 0.9 + 0.5 * u).fill({ color: 0xffffff, alpha: 0.6 * u });
      this.beads += 1;
    }
  }
}
