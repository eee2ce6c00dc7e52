import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { easeOutCubic } from '../drawing/easing';
import { glintStar } from './metalScheme';
import { GlintSprite } from './glintSprite';
import { MetalItemsView, type ItemFrame } from './MetalItemsView';
import { ringLayout, type Ring, type RingLayout } from './ringLayout';
import { RestingGroups } from './restingGroups';

const settleAfterSpinMs = 700;
const tones = {
  gold: { face: 0xf3d070, light: 0xfff3bd, wall: 0xd7a948, inner: 0xc4953a, outline: 0xa9813a },
  silver: { face: 0xe6ebf2, light: 0xffffff, wall: 0xaab5c3, inner: 0x95a1b3, outline: 0x7f8a9a },
};
/** The light in the ring's frame, (-0.4, -0.6, 0.69): its direction on the screen. */
const lightAngle = Math.atan2(-0.6, -0.4);

/** Rings that roll in, spin like coins and settle flat. */
export class RingView extends MetalItemsView<Ring, RingLayout> {
  /** The resting rings' glints, built once and shown by strength. */
  private glints: { node: Container; sprites: GlintSprite[] } | undefined;
  /** The resting rings, drawn by stretches of the stroke and held. */
  private readonly rests = new RestingGroups();

  constructor(stroke: Stroke) {
    super(stroke, ringLayout);
    this.container.addChildAt(this.rests.node, 1);
  }

  override update(strokeTime: number, worldTime: number, reducedMotion: boolean): void {
    super.update(strokeTime, worldTime, reducedMotion);
    this.rests.hold();
  }

  protected override layoutChanged(): void {
    this.rests.regroup(this.layout.items.map((ring) => ({ x: ring.x, y: ring.y, r: ring.size + 3 })));
  }

  /** The resting layer's drawing of item `index` goes to its group instead. */
  private target(g: Graphics, index: number): Graphics {
    return this.rests.target(g, this.restingLayer, this.settledCount, index);
  }

  protected override poseLive(e: number): boolean {
    const rings = this.layout.items;
    if (!this.glints) {
      const node = new Container();
      const sprites = rings.map((ring) => {
        const sprite = new GlintSprite(2 + ring.size * 0.15, 0.9, 3 + ring.size * 0.2);
        node.addChild(sprite.node);
        return sprite;
      });
      this.container.addChild(node);
      this.glints = { node, sprites };
    }
    const s = e / 1000;
    for (let i = 0; i < rings.length; i += 1) {
      const ring = rings[i]!;
      const sprite = this.glints.sprites[i]!;
      const period = 4 + 4 * ring.glint;
      const q = ((s + 7 * ring.glint) % period) / period;
      if (q > 0.1) sprite.hide();
      else sprite.show(ring.x + Math.cos(lightAngle) * ring.size * 0.9, ring.y + Math.sin(lightAngle) * ring.size * ring.squash * 0.9, Math.sin((q / 0.1) * Math.PI));
    }
    return true;
  }

  protected override dropLive(): void {
    this.glints?.node.destroy({ children: true });
    this.glints = undefined;
  }

  protected restsAt(ring: Ring, reduced: boolean): number {
    return reduced ? ring.bornAt : ring.bornAt + ring.spinMs + settleAfterSpinMs;
  }

  protected drawItem(into: Graphics, ring: Ring, index: number, f: Readonly<ItemFrame>): void {
    const g = this.target(into, index);
    const t = f.rest ? Infinity : f.age;
    const k = clamp(t / ring.spinMs);
    const travel = easeOutCubic(k);
    const x = ring.fromX + (ring.x - ring.fromX) * travel;
    const lift = t < 220 ? (1 - t / 220) * ring.size * 0.6 : 0;
    const y = ring.fromY + (ring.y - ring.fromY) * travel - lift;
    const scale = 0.55 + 0.45 * clamp(t / 170);
    // A coin spin: its width turns with the spin angle; its tilt falls from edge-on to rest.
    const spin = ring.turns * 2 * Math.PI * k ** 1.5;
    const g2 = (t - ring.spinMs) / 1000;
    const wobble = g2 > 0 && Number.isFinite(t) ? 0.28 * Math.exp(-5.5 * g2) * Math.sin(14 * g2) : 0;
    const across = k < 1 ? Math.max(0.08, Math.abs(Math.cos(spin))) * (1 - k) + k : 1;
    const tilt = k < 1 ? 1 - (1 - ring.squash) * k : ring.squash * (1 + wobble);
    const rx = ring.size * scale * across;
    const ry = ring.size * scale * tilt;
    const tone = ring.gold ? tones.gold : tones.silver;
    const rot = ring.lean + (k < 1 ? spin * 0.08 : 0);
    const ell = (cx: number, cy: number, ax: number, ay: number) => {
      const pts: number[] = [];
      for (let i = 0; i < 24; i += 1) {
        const a = (i / 24) * 2 * Math.PI;
        const ex = Math.cos(a) * ax;
        const ey = Math.sin(a) * ay;
        pts.push(cx + ex * Math.cos(rot) - ey * Math.sin(rot), cy + ex * Math.sin(rot) + ey * Math.cos(rot));
      }
      return pts;
    };
    const alpha = clamp(t / 90);
    const band = ring.band * scale;
    const wall = ring.wall * scale * tilt;
    g.poly(ell(x + 1.5, y + 2.5 + lift * 0.8, rx + 1, ry + 1)).stroke({ color: 0x5f564a, width: band + 1, alpha: 0.22 * alpha });
    g.poly(ell(x, y + wall, rx, ry)).stroke({ color: tone.wall, width: band, alpha });
    g.poly(ell(x, y, rx, ry)).stroke({ color: tone.outline, width: band + 1.2, alpha });
    g.poly(ell(x, y, rx, ry)).stroke({ color: tone.face, width: band, alpha });
    g.poly(ell(x, y, Math.max(0.5, rx - band * 0.5), Math.max(0.5, ry - band * 0.5))).stroke({ color: tone.inner, width: Math.max(0.6, band * 0.25), alpha });
    if (ring.groove) g.poly(ell(x, y, rx, ry)).stroke({ color: tone.inner, width: 0.5, alpha: 0.7 * alpha });
    // The lit side of the band faces the upper left.
    const la = lightAngle - rot;
    const steps = 8;
    for (let i = 0; i <= steps; i += 1) {
      const a = la - 0.9 + (1.8 * i) / steps;
      const ex = Math.cos(a) * rx;
      const ey = Math.sin(a) * ry;
      const px = x + ex * Math.cos(rot) - ey * Math.sin(rot);
      const py = y + ex * Math.sin(rot) + ey * Math.cos(rot);
      if (i === 0) g.moveTo(px, py);
      else g.lineTo(px, py);
    }
    g.stroke({ color: tone.light, width: Math.max(0.8, band * 0.45), alpha: 0.9 * alpha, cap: 'round' });
  }

  protected override drawLive(into: Graphics, ring: Ring, index: number, f: Readonly<ItemFrame>): void {
    const g = this.target(into, index);
    if (f.age < ring.spinMs && !f.reduced) return;
    const period = 4 + 4 * ring.glint;
    const q = f.reduced ? 0.5 : ((f.s + 7 * ring.glint) % period) / period;
    if (q > 0.1 && !f.reduced) return;
    const strength = f.reduced ? 0.55 : Math.sin((q / 0.1) * Math.PI);
    const a = lightAngle;
    const x = ring.x + Math.cos(a) * ring.size * 0.9;
    const y = ring.y + Math.sin(a) * ring.size * ring.squash * 0.9;
    glintStar(g, x, y, 2 + ring.size * 0.15, 0.9, 3 + ring.size * 0.2, strength);
  }
}
