import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { easeOutBack, easeOutCubic } from '../drawing/easing';
import { HeldPictures } from '../drawing/HeldPicture';
import { ironGateLayout, type GatePanel, type IronGateLayout } from './ironGateLayout';
import { glintStar, lightX } from './metalScheme';
import { GlintSprite } from './glintSprite';
import { PosedMetalView } from './PosedMetalView';

const irons = [0x93a4ba, 0x9fadbf, 0x8ea1bd];
const darks = [0x697c97, 0x73839a, 0x677c9a];
/** After this age a panel is redrawn only when its rounded sway or glint changes, ms. */
const cacheAfterMs = 2000;

/** Top displacement of a panel at age t, px. */
function sway(p: GatePanel, t: number, s: number, reduced: boolean): number {
  if (reduced || t < 700) return 0;
  const g = (t - 700) / 1000;
  return p.height * (p.dir * 0.05 * Math.exp(-3.2 * g) * Math.sin(11 * g) + 0.013 * clamp(2 * g) * Math.sin(0.9 * s + p.phase));
}

function glintOf(p: GatePanel, t: number, s: number, reduced: boolean): number {
  if (reduced || p.glintBar < 0 || t < 1600) return 0;
  const q = ((s + p.phase) % p.glintPeriod) / p.glintPeriod;
  return q < 0.1 ? Math.sin((q / 0.1) * Math.PI) : 0;
}

/** The key of a panel drawn once upright, to be sheared by its sway. */
const upright = -1;

/** A grown bar's height as a share of its panel's. */
function finialHeight(p: GatePanel, k: number): number {
  const bars = p.bays + 1;
  if (k === 0 || k === bars - 1) return 1;
  return p.level === 2 ? (k % 2 === 0 ? 0.9 : 0.95) : 0.93;
}

/** Draws a panel at age t with top displacement `top` and glint strength. */
function drawPanel(g: Graphics, p: GatePanel, t: number, top: number, glint: number): void {
  g.clear();
  const alpha = clamp(t / 140);
  if (alpha <= 0) return;
  const width = p.bays * p.gap;
  const th = p.thickness;
  // Panel space: u across from the left end, v up from the foot; the sway shears in proportion to height.
  const at = (u: number, v: number) => [p.x - width / 2 + u + (top * v) / p.height, p.y - v] as const;
  const bars = p.bays + 1;
  const order = (k: number) => (p.dir > 0 ? k : bars - 1 - k);
  const rise = (k: number) => clamp(easeOutBack(clamp((t - 42 * order(k)) / 420), 2.4, 1.4), 0, 1.2);
  const barTop = (k: number) => p.height * finialHeight(p, k) * rise(k);
  const barWidth = (k: number) => (k === 0 || k === bars - 1 ? 1.55 * th + 0.3 : th);
  g.ellipse(p.x + 2, p.y + 1.5, width / 2 + 4, 3).fill({ color: 0x56677d, alpha: 0.17 * alpha });
  const tone = irons[p.tone]!;
  const dark = darks[p.tone]!;
  const railAt = [0.17, 0.78].map((f) => f * p.height);
  const passes = [
    { color: 0xeef4fa, alpha: 0.55, extra: 1.2, shift: 0 },
    { color: tone, alpha: 1, extra: 0, shift: 0 },
    { color: dark, alpha: 0.8, extra: -0.5 * th, shift: 0.25 * th },
    { color: 0xf8fbff, alpha: 0.7, extra: -0.7 * th, shift: -0.3 * th },
  ];
  for (const pass of passes) {
    const w = (base: number) => Math.max(0.4, base + pass.extra);
    const st = (base: number) => ({ color: pass.color, width: w(base), alpha: pass.alpha * alpha, cap: 'butt' as const });
    // The darker half lies away from the light, the highlight towards it.
    const sx = pass.shift * Math.sign(-lightX);
    for (let k = 0; k < bars; k += 1) {
      const h = barTop(k);
      if (h <= 0) continue;
      const [x0, y0] = at(k * p.gap + sx, 0);
      const [x1, y1] = at(k * p.gap + sx, h);
      g.moveTo(x0, y0)
        .lineTo(x1, y1)
        .stroke(st(barWidth(k)));
    }
    for (const rail of railAt) {
      // A rail stretch grows across a bay once both its bars are past it.
      for (let k = 0; k < p.bays; k += 1) {
        if (barTop(k) < rail || barTop(k + 1) < rail) continue;
        const [x0, y0] = at(k * p.gap, rail + sx * 0.3);
        const [x1, y1] = at((k + 1) * p.gap, rail + sx * 0.3);
        g.moveTo(x0, y0)
          .lineTo(x1, y1)
          .stroke(st(th * 0.9));
      }
    }
    if (pass.extra < 0 && pass.shift < 0) continue;
    // C-scrolls in every bay, drawing themselves in once both bars are 85 % up.
    const bands = p.level;
    for (let b = 0; b < bands; b += 1) {
      const v = bands === 1 ? (railAt[0]! + railAt[1]!) / 2 : railAt[0]! + (railAt[1]! - railAt[0]!) * (b === 0 ? 0.3 : 0.7);
      for (let k = 0; k < p.bays; k += 1) {
        if (rise(k) < 0.85 || rise(k + 1) < 0.85) continue;
        const start = 336 + 33.6 * order(k) + 90 * b;
        const kk = easeOutCubic(clamp((t - start) / 520));
        if (kk <= 0) continue;
        const r = 0.46 * (p.gap - th);
        const wind = p.windings[b * p.bays + k] ?? 1;
        for (const side of [-1, 1]) {
          const cx = k * p.gap + p.gap / 2;
          const steps = Math.max(2, Math.round(14 * kk));
          for (let i = 0; i < steps; i += 1) {
            const f = i / 13;
            const a = (b % 2 === 0 ? 1 : -1) * side * f * wind * 2 * Math.PI + (side < 0 ? Math.PI : 0);
            const rr = r * (1 - 0.62 * f) * 0.5;
            const [x, y] = at(cx + side * r * 0.5 + Math.cos(a) * rr, v + Math.sin(a) * rr);
            if (i === 0) g.moveTo(x, y);
            else g.lineTo(x, y);
          }
        }
        g.stroke({ color: pass.color, width: w(th * 0.6), alpha: pass.alpha * alpha * kk, cap: 'round' });
      }
    }
  }
  // Finials, rivets and hinges.
  for (let k = 0; k < bars; k += 1) {
    const start = 42 * order(k) + 273;
    const kk = clamp((t - start) / 240);
    if (kk <= 0) continue;
    const end = k === 0 || k === bars - 1;
    const [x, y] = at(k * p.gap, barTop(k));
    g.circle(x, y - 0.5, (end ? 1.35 * th + 1.5 : 0.95 * th + 0.9) * kk)
      .fill({ color: tone, alpha })
      .stroke({ color: dark, width: 0.6, alpha });
    if (k === p.glintBar && glint > 0) glintStar(g, x, y - 0.5, 4, 1, 4 + th, glint);
    const rk = clamp((t - 620 - 30 * k) / 240);
    if (rk > 0)
      for (const rail of railAt) {
        const [rx, ry] = at(k * p.gap, rail);
        g.circle(rx, ry, 0.55 * th * rk).fill({ color: dark, alpha });
      }
  }
  const hk = clamp((t - 600) / 240);
  if (hk > 0) {
    const hu = p.hingeSide > 0 ? width : 0;
    for (const f of [0.3, 0.66]) {
      const [x, y] = at(hu, f * p.height);
      g.rect(x - 1.6 * th * hk, y - 0.8 * th, 3.2 * th * hk, 1.6 * th).fill({ color: dark, alpha });
    }
  }
}

/** Wrought-iron gate panels standing on the stroke, swaying a little. */
export class IronGateView extends PosedMetalView<GatePanel, IronGateLayout> {
  private readonly panels = new Container();
  private keys: number[] = [];
  /** Each grown panel's glint on its finial. */
  private readonly glintNode = new Container();
  private glints: GlintSprite[] = [];
  /** Grown panels, each kept as one texture that the sway shears. */
  private readonly pictures = new HeldPictures(1);

  constructor(stroke: Stroke) {
    super(stroke, ironGateLayout);
    this.container.addChild(this.panels, this.glintNode);
  }

  protected pose(e: number, _worldTime: number, reducedMotion: boolean): void {
    const layout = this.layout;
    const items = layout.items;
    const s = e / 1000;
    for (let i = 0; i < items.length; i += 1) {
      const p = items[i]!;
      const g = this.panels.children[i] as Graphics;
      const t = reducedMotion ? (e >= p.bornAt ? 1e6 : -1) : e - p.bornAt;
      g.visible = t >= 0;
      if (t < 0) continue;
      const top = sway(p, t, s, reducedMotion);
      const glint = glintOf(p, t, s, reducedMotion);
      const sprite = this.glints[i]!;
      if (!reducedMotion && t >= cacheAfterMs) {
        // Grown: drawn once upright, its sway a shear about its foot, its glint a shape built once.
        if (this.keys[i] !== upright) {
          this.pictures.release(g);
          drawPanel(g, p, t, 0, 0);
        }
        this.keys[i] = upright;
        this.pictures.hold(g, true);
        g.skew.x = Math.atan(-top / p.height);
        g.scale.y = 1 / Math.cos(g.skew.x);
        if (glint > 0 && p.glintBar >= 0) {
          const h = p.height * finialHeight(p, p.glintBar);
          sprite.show(p.x - (p.bays * p.gap) / 2 + p.glintBar * p.gap + top * (h / p.height), p.y - h - 0.5, glint);
        } else sprite.hide();
        continue;
      }
      sprite.hide();
      g.skew.x = 0;
      g.scale.y = 1;
      const key = t < cacheAfterMs ? NaN : Math.round(6 * top) * 100 + Math.round(10 * glint);
      if (key !== this.keys[i]) {
        this.keys[i] = key;
        this.pictures.release(g);
        drawPanel(g, p, t, top, glint);
      }
      // Under reduced motion a grown panel is drawn once, still.
      this.pictures.hold(g, reducedMotion && t >= cacheAfterMs);
    }
  }

  protected override holdStill(): void {
    const panels = this.panels.children;
    for (let i = 0; i < panels.length; i += 1) if (panels[i]!.visible) this.pictures.hold(panels[i]!, true);
  }

  protected rebuild(): void {
    const items = this.layout.items;
    for (const panel of this.panels.children) this.pictures.release(panel);
    while (this.panels.children.length < items.length) this.panels.addChild(new Graphics());
    for (const node of this.glintNode.removeChildren()) node.destroy({ children: true });
    this.glints = items.map((p) => {
      const sprite = new GlintSprite(4, 1, 4 + p.thickness);
      this.glintNode.addChild(sprite.node);
      return sprite;
    });
    items.forEach((p, i) => {
      const g = this.panels.children[i]!;
      g.pivot.set(p.x, p.y);
      g.position.set(p.x, p.y);
    });
    while (this.panels.children.length > items.length) this.panels.removeChildAt(this.panels.children.length - 1).destroy();
    this.keys = items.map(() => NaN);
  }
}
