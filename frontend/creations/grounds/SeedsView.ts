import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { easeOutCubic } from '../drawing/easing';
import { mixColour } from '../drawing/mixColour';
import { finalElapsedMs } from './groundScheme';
import { GroundView, type GroundFrame } from './GroundView';
import { ItemPages } from './ItemPages';
import { freshPose, setPose, type PoseBuffer } from './LitterView';
import { seedsLayout, sproutGrowMs, type Grain, type SeedsLayout, type Tuft, type WingedSeed } from './seedsLayout';

const grainColours = [0xd6b46a, 0x8f6a46, 0x5e4a3a, 0xe8dcc0, 0xa4a47a];
const wingColours = [0xe6d3a4, 0xd9c08c, 0xefe0b8];
/** A winged seed held still under reduced motion sits at this time of its cycle, s. */
const heldCycleS = 3.2;

const stillAir = { x: 0, y: 0 } as const;

/**
 * Where a winged seed is at s seconds since its birth, filled into `out`: x and y its offset
 * px from its place, angle its turn, narrow its wing's foreshortening.
 */
export function wingedPose(w: WingedSeed, sinceBirthS: number, out: PoseBuffer = freshPose()): PoseBuffer {
  const i = (((sinceBirthS + w.phase) % w.period) + w.period) % w.period;
  if (i < 2.2) {
    const u = i / 2.2;
    return setPose(out, 0.6 * w.drift * (1 - u), -34 * (1 - u) ** 1.6, 4.2 * i * w.spin, clamp(i / 0.35), Math.abs(Math.cos(9 * i * w.spin)), 0);
  }
  if (i > w.period - 1.4) {
    const u = (i - (w.period - 1.4)) / 1.4;
    return setPose(out, 0.4 * w.drift * u, -16 * easeOutCubic(u), 4.2 * u * 1.4 * w.spin, 1 - u, Math.abs(Math.cos(9 * u * w.spin)), 0);
  }
  return setPose(out, 0, 0, 0, 1, 1, 0);
}

/**
 * Grains drop, bounce and sprout on the still layer; winged seeds and
 * tufts are painted once into nodes of their own that move by their
 * transforms alone.
 */
export class SeedsView extends GroundView<SeedsLayout> {
  private readonly flying = new Container();
  private wings: { node: Container; blade: Graphics; seed: WingedSeed }[] = [];
  private puffs: { node: Container; tuft: Tuft }[] = [];
  private builtFor: SeedsLayout | undefined;
  private reduced = false;
  /** Reused every frame, so that a settled frame makes nothing. */
  private readonly pose = freshPose();
  /** Grains in pages of 8: a page is redrawn only while its grains fall and sprout, and then held. */
  private readonly pages = new ItemPages<Grain>(8);

  constructor(stroke: Stroke) {
    super(stroke, seedsLayout);
    this.addItemPages(this.pages);
    this.moves = false;
    this.container.addChild(this.flying);
  }

  /** Once the grains have landed, the seedlings grow in steps of 100 ms. */
  protected override stillStep(e: number): number {
    return e < this.landed ? e : Math.floor(e / 100);
  }

  private get landed(): number {
    let most = 0;
    for (const g of this.layout.grains) most = Math.max(most, g.born + g.fall);
    return most;
  }

  private grainAt(gr: Grain, e: number) {
    const t = clamp((e - gr.born) / gr.fall);
    const u = t < 0.7 ? (t / 0.7) ** 2 : 1;
    const bounce = t < 0.7 ? 0 : 3.2 * Math.sin((Math.PI * (t - 0.7)) / 0.3) * (1 - (t - 0.7) / 0.3);
    return { y: gr.y - gr.h * (1 - u) - bounce, alpha: clamp(8 * t) };
  }

  protected drawStill({ e, reduced }: GroundFrame): void {
    this.pages.draw(
      this.layout.grains,
      e,
      `${reduced}`,
      (gr) => (gr.sprout === 0 ? gr.born + gr.fall : Math.max(gr.born + gr.fall, gr.born + gr.sprout + sproutGrowMs)),
      (g, page) => this.drawGrains(g, page, e),
    );
  }

  private drawGrains(g: Graphics, grains: readonly Grain[], e: number): void {
    for (const gr of grains) {
      if (e < gr.born) continue;
      const { y, alpha } = this.grainAt(gr, e);
      const c = Math.cos(gr.angle);
      const sn = Math.sin(gr.angle);
      const egg: number[] = [];
      for (let k = 0; k < 10; k += 1) {
        const a = (k / 10) * Math.PI * 2;
        const along = Math.cos(a) * gr.length * (1 + 0.2 * Math.cos(a)) * 0.5;
        const across = Math.sin(a) * gr.radius * 0.5;
        egg.push(gr.x + along * c - across * sn, y + along * sn + across * c);
      }
      const colour = grainColours[gr.tone]!;
      g.ellipse(gr.x + 0.5, gr.y + 0.8, 0.6 * gr.length, 0.35 * gr.radius).fill({ color: 0x4a4038, alpha: 0.25 * alpha });
      g.circle(gr.x, y, 0.8 * gr.length).fill({ color: 0xfff6e4, alpha: 0.25 * alpha });
      g.poly(egg, true)
        .fill({ color: colour, alpha })
        .stroke({ color: mixColour(colour, 0x000000, 0.35), width: 0.5, alpha: 0.6 * alpha });
      g.moveTo(gr.x - 0.35 * gr.length * c, y - 0.35 * gr.length * sn)
        .lineTo(gr.x + 0.35 * gr.length * c, y + 0.35 * gr.length * sn)
        .stroke({ color: mixColour(colour, 0x000000, 0.3), width: 0.4, alpha: 0.5 * alpha });
      g.circle(gr.x - 0.15 * gr.length, y - 0.2 * gr.radius, 0.3 * gr.radius).fill({ color: 0xffffff, alpha: 0.6 * alpha });
      if (gr.sprout === 0 || e < gr.born + gr.sprout) continue;
      const k = easeOutCubic(clamp((e - gr.born - gr.sprout) / sproutGrowMs));
      const height = (5 + 4 * (gr.phase / (2 * Math.PI))) * k;
      const sway = e >= finalElapsedMs || k >= 1 ? 0 : 0.5 * Math.sin(e / 900 + gr.phase);
      const tipX = gr.x + (gr.lean + sway) * height * 0.5;
      const tipY = gr.y - height;
      g.moveTo(gr.x, gr.y)
        .quadraticCurveTo(gr.x, gr.y - 0.6 * height, tipX, tipY)
        .stroke({ color: 0x6aa860, width: 0.9, alpha: 1 });
      const open = clamp((k - 0.35) / 0.65);
      if (open <= 0) continue;
      for (const [side, colour] of [
        [-1, 0x8fd070],
        [1, 0x6aa860],
      ] as const) {
        g.ellipse(tipX + side * 1.6 * open, tipY - 0.4 * open, 1.8 * open, 0.8 * open).fill({ color: colour, alpha: 1 });
      }
    }
  }

  private buildFlying(): void {
    for (const c of [...this.flying.children]) c.destroy({ children: true });
    this.wings = this.layout.winged.map((seed) => {
      const node = new Container();
      const blade = new Graphics();
      const flat: number[] = [];
      const half = (u: number) => Math.sin(0.96 * Math.PI * u) ** 0.8 * 0.42 * seed.size * (1 - 0.25 * u) * (1 - 0.25 * u * u);
      for (let k = 0; k <= 10; k += 1) flat.push(seed.size * (0.3 + 2.1 * (k / 10)), -half(k / 10) - 0.1 * seed.size * Math.sin((Math.PI * k) / 10));
      for (let k = 10; k >= 0; k -= 1) flat.push(seed.size * (0.3 + 2.1 * (k / 10)), half(k / 10) * 0.6 - 0.1 * seed.size * Math.sin((Math.PI * k) / 10));
      blade.poly(flat, true).fill({ color: wingColours[seed.tone]!, alpha: 0.92 }).stroke({ color: 0xb39a68, width: 0.7, alpha: 0.8 });
      blade
        .moveTo(0.3 * seed.size, 0)
        .lineTo(2.3 * seed.size, -0.12 * seed.size)
        .stroke({ color: 0xb39a68, width: 0.6, alpha: 0.7 });
      blade.ellipse(0.1 * seed.size, 0, 0.4 * seed.size, 0.26 * seed.size).fill({ color: 0x8f6a46, alpha: 1 });
      blade.circle(0, -0.08 * seed.size, 0.1 * seed.size).fill({ color: 0xffffff, alpha: 0.7 });
      node.addChild(blade);
      node.position.set(seed.x, seed.y);
      blade.rotation = seed.angle;
      this.flying.addChild(node);
      return { node, blade, seed };
    });
    this.puffs = this.layout.tufts.map((tuft) => {
      const node = new Container();
      const g = new Graphics();
      const r = tuft.size * 1.6;
      for (const [width, colour, alpha] of [
        [1.6, 0x8896a2, 0.25],
        [0.5, 0xffffff, 0.95],
      ] as const) {
        for (let k = 0; k < tuft.threads; k += 1) {
          const a = -0.9 * Math.PI + (0.8 * Math.PI * k) / (tuft.threads - 1);
          g.moveTo(0, 0).lineTo(Math.cos(a) * r, Math.sin(a) * r);
        }
        g.stroke({ color: colour, width, alpha });
      }
      for (let k = 0; k < tuft.threads; k += 1) {
        const a = -0.9 * Math.PI + (0.8 * Math.PI * k) / (tuft.threads - 1);
        g.circle(Math.cos(a) * r, Math.sin(a) * r, 0.8).fill({ color: 0xffffff, alpha: 0.95 });
      }
      g.moveTo(0, 0)
        .lineTo(0, 0.9 * tuft.size)
        .stroke({ color: 0xcfd6dc, width: 0.6, alpha: 0.9 });
      g.ellipse(0, 1.1 * tuft.size, 0.6, 1.3).fill({ color: 0x6e5a46, alpha: 1 });
      node.addChild(g);
      this.flying.addChild(node);
      return { node, tuft };
    });
    this.builtFor = this.layout;
  }

  override update(strokeTime: number, worldTime: number, reducedMotion: boolean): void {
    super.update(strokeTime, worldTime, reducedMotion);
    if (this.builtFor !== this.layout) this.buildFlying();
    this.reduced = reducedMotion;
    const elapsed = strokeTime - this.stroke.startedAt;
    for (const { node, blade, seed } of this.wings) {
      node.visible = elapsed >= seed.born;
      if (!node.visible) continue;
      const p = wingedPose(seed, reducedMotion ? heldCycleS - seed.phase : (elapsed - seed.born) / 1000, this.pose);
      node.position.set(seed.x + p.x, seed.y + p.y);
      node.alpha = p.alpha;
      blade.rotation = seed.angle + p.angle;
      blade.scale.set(1, p.narrow);
    }
    for (const { node, tuft } of this.puffs) {
      node.visible = elapsed >= tuft.born;
      if (!node.visible) continue;
      const k = clamp((elapsed - tuft.born) / 1200);
      const s = reducedMotion ? 0 : elapsed / 1000;
      const wind = reducedMotion || !this.env ? stillAir : this.env.wind(tuft.x, tuft.y, worldTime);
      const w = s * tuft.pace + tuft.phase;
      const settle = reducedMotion ? 0 : 36 * (1 - easeOutCubic(k));
      node.position.set(
        tuft.x + (reducedMotion ? 0 : tuft.reachX * Math.sin(w)) + 80 * wind.x,
        tuft.y - settle + (reducedMotion ? 0 : tuft.reachY * Math.sin(0.73 * w + 1.3)) + 55 * wind.y,
      );
      node.rotation = (reducedMotion ? 0 : 0.35 * Math.cos(w)) - 0.5 * wind.x;
      node.alpha = reducedMotion ? 1 : k;
    }
  }

  override resting(): boolean {
    return super.resting() && (this.reduced || (this.wings.length === 0 && this.puffs.length === 0));
  }
}
