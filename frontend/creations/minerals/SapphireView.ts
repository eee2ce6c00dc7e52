import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { easeOutBack } from '../drawing/easing';
import { DiscGroup } from './DiscGroup';
import { MineralItemsView } from './MineralItemsView';
import { ageAt, type MineralFrame } from './MineralView';
import { domeGrowMs, sapphireLayout, type SapphireDome } from './sapphireLayout';

const palettes = [
  { rim: 0x12297a, body: 0x2650c0, light: 0x5f8ef0 },
  { rim: 0x1a3a9a, body: 0x3a6ee0, light: 0x7aa6ff },
  { rim: 0x10337a, body: 0x1f5fb0, light: 0x58a0e0 },
];
/** The star shows from this share of a dome's growth. */
const starFrom = 0.8;

/** A dome's settled star. */
interface SettledStar {
  readonly dome: SapphireDome;
  readonly star: Container;
  readonly rays: Graphics[];
  readonly glow: DiscGroup;
}

/** Heaps of blue domed cabochons, each with a six-rayed star wandering over it. */
export class SapphireView extends MineralItemsView<SapphireDome> {
  private readonly stars = this.layer(true, true);

  /** The settled stars, one per dome, built once and moved by place, ray length and alpha. */
  private settled: { items: SettledStar[]; source: SapphireDome[] } | undefined;

  constructor(stroke: Stroke) {
    super(stroke, sapphireLayout, domeGrowMs, true);
  }

  private buildSettled(): SettledStar[] {
    const items: SettledStar[] = [];
    for (const dome of this.layout) {
      const c = palettes[dome.tone]!;
      const star = new Container();
      const rays: Graphics[] = [];
      for (let j = 0; j < 3; j += 1) {
        const a = dome.turn + (j * Math.PI) / 3;
        // Laid along x at full length, turned to its angle and shortened by its x scale.
        const half = (Math.cos(a) ** 2 / dome.rx ** 2 + Math.sin(a) ** 2 / dome.ry ** 2) ** -0.5 * 0.92;
        const mid = 0.55 * half;
        // Square ends half a width past the tips, as round ends of a line this thin show.
        const ray = new Graphics()
          .moveTo(-half - 0.55, 0)
          .lineTo(half + 0.55, 0)
          .stroke({ color: 0xdbe8ff, width: 1.1, alpha: 0.5, cap: 'butt' })
          .moveTo(-mid - 0.4, 0)
          .lineTo(mid + 0.4, 0)
          .stroke({ color: 0xffffff, width: 0.8, alpha: 0.55, cap: 'butt' });
        ray.rotation = a;
        star.addChild(ray);
        rays.push(ray);
      }
      this.showOver(this.stars, star);
      const glow = new DiscGroup();
      star.addChild(glow.node);
      for (let j = 0; j < 4; j += 1) {
        const r = dome.rx * (0.5 - 0.1 * j);
        glow.disc(0, 0, r, r, c.light, 0.045);
      }
      glow.disc(0, 0, 1.5, 1.5, 0xffffff, 0.9);
      items.push({ dome, star, rays, glow });
    }
    return items;
  }

  protected override moveSettled(elapsed: number): boolean {
    if (this.settled?.source !== this.layout) {
      this.hideSettled();
      this.settled = { items: this.buildSettled(), source: this.layout };
    }
    for (const { dome, star, rays } of this.settled.items) {
      const s = (elapsed - dome.bornAt) / 1000;
      const ox = 0.3 * Math.sin(s * dome.rate + dome.phase);
      const oy = -0.1 + 0.14 * Math.cos(0.7 * s * dome.rate + 1.3 * dome.phase);
      const e = Math.hypot(ox, oy);
      star.position.set(dome.x + ox * dome.rx, dome.y + oy * dome.ry);
      star.alpha = 0.35 + 0.65 * (1 - clamp(e / 0.45));
      for (const ray of rays) ray.scale.x = (0.92 - 0.7 * e) / 0.92;
    }
    return true;
  }

  protected override hideSettled(): void {
    if (!this.settled) return;
    for (const { star, glow } of this.settled.items) {
      glow.destroy();
      star.destroy({ children: true });
    }
    this.settled = undefined;
  }

  override destroy(): void {
    this.hideSettled();
    super.destroy();
  }

  protected drawItem(g: Graphics, dome: SapphireDome, age: number): void {
    const c = palettes[dome.tone]!;
    const k = clamp(age / domeGrowMs);
    const q = clamp(easeOutBack(k), 0, 1.1);
    const a = dome.rx * q;
    const b = dome.ry * q;
    const { x, y } = dome;
    g.ellipse(x + 0.12 * a, y + 0.55 * b, 1.05 * a, 0.55 * b).fill({ color: 0x0a1030, alpha: 0.16 * k });
    g.ellipse(x, y, a, b).fill({ color: c.rim }).stroke({ color: 0x0a1550, width: 0.8, alpha: 0.85 });
    g.ellipse(x - 0.06 * a, y - 0.1 * b, 0.9 * a, 0.88 * b).fill({ color: c.body });
    g.ellipse(x - 0.22 * a, y - 0.3 * b, 0.58 * a, 0.5 * b).fill({ color: c.light, alpha: 0.65 });
    g.ellipse(x, y + 0.08 * b, 0.72 * a, 0.66 * b).stroke({ color: c.light, width: 0.7, alpha: 0.22 });
    g.ellipse(x, y + 0.12 * b, 0.46 * a, 0.42 * b).stroke({ color: c.light, width: 0.6, alpha: 0.18 });
    g.ellipse(x - 0.4 * a, y - 0.5 * b, 0.2 * a, 0.11 * b).fill({ color: 0xffffff, alpha: 0.8 });
    g.circle(x + 0.38 * a, y + 0.42 * b, Math.max(0.7, 0.06 * a)).fill({ color: 0xffffff, alpha: 0.3 });
  }

  protected drawSparkle(frame: MineralFrame): void {
    const g = this.stars;
    for (const dome of this.layout) {
      const age = ageAt(frame, dome.bornAt);
      if (age === undefined || clamp(age / domeGrowMs) < starFrom) continue;
      const s = age / 1000;
      const ox = frame.reduced ? 0.1 : 0.3 * Math.sin(s * dome.rate + dome.phase);
      const oy = frame.reduced ? -0.1 : -0.1 + 0.14 * Math.cos(0.7 * s * dome.rate + 1.3 * dome.phase);
      const cx = dome.x + ox * dome.rx;
      const cy = dome.y + oy * dome.ry;
      const e = Math.hypot(ox, oy);
      const u = 0.35 + 0.65 * (1 - clamp(e / 0.45));
      const c = palettes[dome.tone]!;
      for (let j = 0; j < 3; j += 1) {
        const a = dome.turn + (j * Math.PI) / 3;
        const cos = Math.cos(a);
        const sin = Math.sin(a);
        const half = (cos ** 2 / dome.rx ** 2 + sin ** 2 / dome.ry ** 2) ** -0.5 * (0.92 - 0.7 * e);
        const out = half + 0.55;
        g.moveTo(cx - cos * out, cy - sin * out)
          .lineTo(cx + cos * out, cy + sin * out)
          .stroke({ color: 0xdbe8ff, width: 1.1, alpha: 0.5 * u, cap: 'butt' });
        const mid = 0.55 * half + 0.4;
        g.moveTo(cx - cos * mid, cy - sin * mid)
          .lineTo(cx + cos * mid, cy + sin * mid)
          .stroke({ color: 0xffffff, width: 0.8, alpha: 0.55 * u, cap: 'butt' });
      }
      for (let j = 0; j < 4; j += 1) g.circle(cx, cy, dome.rx * (0.5 - 0.1 * j)).fill({ color: c.light, alpha: 0.045 * u });
      g.circle(cx, cy, 1.5).fill({ color: 0xffffff, alpha: 0.9 * u });
    }
  }
}
