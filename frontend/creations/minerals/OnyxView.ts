import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { easeOutBack } from '../drawing/easing';
import { tau } from './mineralScheme';
import { MineralItemsView } from './MineralItemsView';
import { ageAt, type MineralFrame } from './MineralView';
import { onyxLayout, slabGrowMs, type OnyxSlab } from './onyxLayout';

const bandColours = [0xf4f4f8, 0xc2c2d0, 0xe8cfd2];
/** Where the gleam stands under reduced motion, and how strong it is there. */
const stillGleam = 0.35;
const stillGleamAlpha = 0.15;

/** A point of a slab's turned frame, scaled by q, on the screen. */
const at = (slab: OnyxSlab, q: number, u: number, v: number) => {
  const c = Math.cos(slab.turn);
  const s = Math.sin(slab.turn);
  return [slab.x + (u * c - v * s) * q, slab.y + (u * s + v * c) * q] as const;
};

/** Polished black slabs crossed by pale bands, a gleam sweeping across each. */
export class OnyxView extends MineralItemsView<OnyxSlab> {
  private readonly streaks = this.layer(true, true);

  /** The settled gleams, one per slab in its turned frame, built once and moved along it. */
  private settled: { items: { slab: OnyxSlab; frame: Container; gleam: Graphics }[]; source: OnyxSlab[] } | undefined;

  constructor(stroke: Stroke) {
    super(stroke, onyxLayout, slabGrowMs);
  }

  protected override moveSettled(elapsed: number): boolean {
    if (this.settled?.source !== this.layout) {
      this.hideSettled();
      const items = this.layout.map((slab) => {
        const frame = new Container();
        frame.position.set(slab.x, slab.y);
        frame.rotation = slab.turn;
        // A gleam of unit height at u = 0, stretched to its height by its y scale.
        const w = 0.05 * slab.rx;
        const slant = 0.2 * slab.ry;
        const gleam = new Graphics().poly([-w, -1, w, -1, w + slant, 1, -w + slant, 1], true).fill({ color: 0xffffff });
        frame.addChild(gleam);
        this.showOver(this.streaks, frame);
        return { slab, frame, gleam };
      });
      this.settled = { items, source: this.layout };
    }
    for (const { slab, gleam } of this.settled.items) {
      const a = ((((elapsed - slab.bornAt) / 1000) * slab.rate + slab.phase) % 1.8) - 0.3;
      const u = (2 * a - 1) * slab.rx;
      gleam.visible = elapsed - slab.bornAt >= slabGrowMs && Math.abs(u) <= 0.92 * slab.rx;
      if (!gleam.visible) continue;
      gleam.x = u;
      gleam.scale.y = 0.82 * slab.ry * Math.sqrt(1 - (u / slab.rx) ** 2);
      gleam.alpha = 0.3 * Math.sin(Math.PI * clamp(a)) ** 0.7;
    }
    return true;
  }

  protected override hideSettled(): void {
    if (!this.settled) return;
    for (const { frame } of this.settled.items) frame.destroy({ children: true });
    this.settled = undefined;
  }

  override destroy(): void {
    this.hideSettled();
    super.destroy();
  }

  protected drawItem(g: Graphics, slab: OnyxSlab, age: number): void {
    const k = clamp(age / slabGrowMs);
    const q = clamp(easeOutBack(k), 0, 1.1);
    const { rx, ry } = slab;
    g.ellipse(slab.x + 0.15 * ry, slab.y + 0.9 * ry, 0.95 * rx, 0.3 * ry).fill({ color: 0x08080c, alpha: 0.22 * k });
    const ellipse = (ax: number, ay: number, dy: number) => {
      const pts: number[] = [];
      for (let j = 0; j < 28; j += 1) pts.push(...at(slab, q, Math.cos((tau * j) / 28) * ax, dy + Math.sin((tau * j) / 28) * ay));
      return pts;
    };
    g.poly(ellipse(rx, ry, 0), true)
      .fill({ color: 0x13131a })
      .stroke({ color: 0x3a3a4c, width: 0.9, alpha: 0.9 });
    g.poly(ellipse(0.9 * rx, 0.9 * ry, -0.06 * ry), true).fill({ color: 0x1c1c28, alpha: 0.85 });
    for (const band of slab.bands) {
      const half = 0.94 * rx * Math.sqrt(Math.max(0, 1 - band.offset ** 2));
      if (half < 2) continue;
      const v = band.offset * ry;
      const bow = Math.sign(band.offset || 1) * 0.06 * ry;
      const [ax, ay] = at(slab, q, -half, v);
      const [cx, cy] = at(slab, q, 0, v + 2 * bow);
      const [bx, by] = at(slab, q, half, v);
      g.moveTo(ax, ay).quadraticCurveTo(cx, cy, bx, by);
      g.stroke({ color: bandColours[slab.tone]!, width: Math.max(0.6, 0.5 * band.thick * ry), alpha: 0.55 * band.strength, cap: 'round' });
    }
    const arc = (turn: number, ax: number, ay: number, colour: number, width: number, alpha: number) => {
      for (let j = 0; j <= 10; j += 1) {
        const a = Math.PI * (1.12 + 0.076 * j) + turn;
        const [x, y] = at(slab, q, Math.cos(a) * ax, Math.sin(a) * ay);
        if (j === 0) g.moveTo(x, y);
        else g.lineTo(x, y);
      }
      g.stroke({ color: colour, width, alpha, cap: 'round' });
    };
    arc(0, 0.84 * rx, 0.8 * ry, 0xffffff, 1.5, 0.38);
    arc(Math.PI, 0.88 * rx, 0.84 * ry, 0x6a6a86, 1, 0.55);
  }

  protected drawSparkle(frame: MineralFrame): void {
    for (const slab of this.layout) {
      const age = ageAt(frame, slab.bornAt);
      if (age === undefined || age < slabGrowMs) continue;
      const a = frame.reduced ? stillGleam : (((age / 1000) * slab.rate + slab.phase) % 1.8) - 0.3;
      const u = (2 * a - 1) * slab.rx;
      if (Math.abs(u) > 0.92 * slab.rx) continue;
      const h = 0.82 * slab.ry * Math.sqrt(1 - (u / slab.rx) ** 2);
      const w = 0.05 * slab.rx;
      const slant = 0.2 * slab.ry;
      const alpha = frame.reduced ? stillGleamAlpha : 0.3 * Math.sin(Math.PI * clamp(a)) ** 0.7;
      this.streaks
        .poly([...at(slab, 1, u - w, -h), ...at(slab, 1, u + w, -h), ...at(slab, 1, u + w + slant, h), ...at(slab, 1, u - w + slant, h)], true)
        .fill({ color: 0xffffff, alpha });
    }
  }
}
