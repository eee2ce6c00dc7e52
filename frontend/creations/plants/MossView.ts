import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import type { Environment } from '../contract/CreationView';
import { easeOutCubic } from '../drawing/easing';
import { mixColour } from '../drawing/mixColour';
import { mossLayout, type Cushion, type MossLayout } from './mossLayout';
import { moistureAt, PlantView } from './plantScheme';
import { pinnedAt, shear } from './restingParts';
import { WetTracker } from './WetTracker';

const cushionShades = [0x7db95a, 0x9cc55e, 0x6eb063, 0xaccb68];
const cushionGrowMs = 650;
const matGrowMs = 520;
const bakeBatch = 24;
/** Cushions per run of the grown carpet, each run one texture. */
const chunkCushions = 24;
const wetStepMs = 100;
/** At most this many wetness steps are caught up at once: enough for any wetness to arrive. */
const catchUpSteps = 12;
const light = 0xd4ea9c;
/** px of stroke per stretch of the grown mat, each stretch one texture. */
const matStretch = 160;

export class MossView extends PlantView<MossLayout> {
  readonly reach = 40;
  /** The mat in stretches along the stroke, each kept as a texture once grown. */
  private readonly mat = new Container();
  private matRuns: Graphics[] = [];
  /** The grown cushions, a Graphics per run of `chunkCushions` along the stroke, each kept as a texture. */
  private readonly carpet = new Container();
  private baked: Graphics[] = [];
  private readonly growing = new Graphics();
  private readonly life = new Graphics();
  private env: Environment | undefined;
  private readonly cushionWet = new WetTracker((i) => this.layout.cushions[i]!);
  private readonly matWet = new WetTracker((i) => this.layout.mat[i]!);
  private readonly sporeWet = new WetTracker((i) => this.layout.spores[i]!);
  /** Cushions not yet baked into `baked`, by index. */
  private pending: number[] = [];
  private shimmer: number[] = [];
  private lastEase: number | undefined;
  private rebake = false;
  private matDrawn = false;
  private growingEmpty = false;
  private lifeDrawn = false;
  private tracked = 0;
  /**
   * The grown life layer built once: shimmers that only fade, spores swayed by
   * shearing, dews whose glint bars only stretch and fade.
   */
  private readonly grownLife = new Container();
  private shimmers: Graphics[] = [];
  private sporeNodes: Graphics[] = [];
  private glints: { across: Graphics; down: Graphics }[] = [];
  /** Stroke ms by which every spore and dew has grown. */
  private lifeGrownAt = 0;

  constructor(stroke: Stroke) {
    super(stroke, mossLayout);
    this.addLayers(this.growing, this.life);
    this.container.addChildAt(this.mat, 0);
    this.container.addChildAt(this.carpet, 1);
    this.container.addChild(this.grownLife);
    this.refresh(undefined);
  }

  environment(env: Environment): void {
    this.env = env;
    const m = (x: number, y: number) => env.moisture(x, y);
    this.cushionWet.retarget(m);
    this.matWet.retarget(m);
    this.sporeWet.retarget(m);
    this.lastEase = undefined;
    // The grown spores are drawn for their goals.
    this.dropStill();
  }

  protected override relaid(before: MossLayout): void {
    this.refresh(before);
  }

  /** Takes a new layout: new items join the trackers and the pending list; changed cushions start everything again. */
  private refresh(before: MossLayout | undefined): void {
    const { cushions, mat, spores } = this.layout;
    const lastIndex = this.tracked - 1;
    const old = before?.cushions[lastIndex];
    const now = cushions[lastIndex];
    if (before === undefined || (old && (!now || now.x !== old.x || now.r !== old.r)) || cushions.length < this.tracked) {
      this.cushionWet.reset();
      this.matWet.reset();
      this.sporeWet.reset();
      this.pending = [];
      this.shimmer = [];
      this.tracked = 0;
      this.clearBaked();
      this.growing.clear();
      this.growingEmpty = false;
    }
    const wet = (x: number, y: number) => moistureAt(this.env, x, y);
    for (let i = this.tracked; i < cushions.length; i += 1) {
      this.cushionWet.add(wet(cushions[i]!.x, cushions[i]!.y));
      this.pending.push(i);
      if (i % 9 === 0) this.shimmer.push(i);
    }
    this.tracked = cushions.length;
    for (let i = this.matWet.now.length; i < mat.length; i += 1) this.matWet.add(wet(mat[i]!.x, mat[i]!.y));
    for (let i = this.sporeWet.now.length; i < spores.length; i += 1) this.sporeWet.add(wet(spores[i]!.x, spores[i]!.y));
    // A new layout redraws the mat and the life layer, under reduced motion too.
    this.matDrawn = false;
    this.lifeDrawn = false;
    let grownAt = 0;
    for (const sp of spores) grownAt = Math.max(grownAt, sp.bornAt + 700);
    for (const d of this.layout.dews) grownAt = Math.max(grownAt, d.bornAt + 500);
    this.lifeGrownAt = grownAt;
    this.dropStill();
  }

  private dropStill(): void {
    this.grownLife.removeChildren().forEach((c) => c.destroy({ children: true }));
    this.shimmers = [];
    this.sporeNodes = [];
    this.glints = [];
  }

  override destroy(): void {
    this.dropStill();
    super.destroy();
  }

  protected draw(worldTime: number, reduced: boolean): void {
    this.easeWetness(reduced);
    const matBusy = this.drawMat(reduced);
    const carpetBusy = this.drawCarpet(reduced);
    this.drawLife(worldTime, reduced);
    this.still = reduced && !matBusy && !carpetBusy && this.lifeDrawn;
  }

  private easeWetness(reduced: boolean): void {
    if (this.lastEase !== undefined && this.age - this.lastEase < wetStepMs && !reduced) return;
    // The steps missed while the view was not updated are caught up, so its wetness follows stroke time.
    const steps = this.lastEase === undefined || reduced ? 1 : Math.min(catchUpSteps, Math.floor((this.age - this.lastEase) / wetStepMs));
    this.lastEase = this.age;
    for (let i = 0; i < steps; i += 1) {
      if (this.cushionWet.step(reduced)) this.rebake = true;
      if (this.matWet.step(reduced)) this.matDrawn = false;
      if (this.sporeWet.step(reduced)) this.lifeDrawn = false;
    }
  }

  /** Whether the mat is still changing. */
  private drawMat(reduced: boolean): boolean {
    const mat = this.layout.mat;
    const last = mat[mat.length - 1];
    const done = reduced || !last || this.age > last.time + matGrowMs + 40;
    if (this.matDrawn && done) {
      for (const g of this.matRuns) this.pictures.hold(g, true);
      return false;
    }
    const runs = this.matRuns;
    for (const g of runs) {
      this.pictures.release(g);
      g.clear();
    }
    let run = 0;
    let length = 0;
    let prev: { x: number; y: number } | undefined;
    mat.forEach((m, i) => {
      if (!reduced && m.time > this.age) return;
      const width = 2 * m.w * (reduced ? 1 : easeOutCubic(clamp((this.age - m.time) / matGrowMs))) * (1 + 0.25 * this.matWet.now[i]!);
      if (width < 0.5) return;
      if (prev) length += Math.hypot(m.x - prev.x, m.y - prev.y);
      if (length > matStretch) {
        length = 0;
        run += 1;
      }
      while (runs.length <= run) runs.push(this.mat.addChild(new Graphics()));
      const g = runs[run]!;
      if (!prev) g.circle(m.x, m.y, width / 2).fill(0x77ab5c);
      else g.moveTo(prev.x, prev.y).lineTo(m.x, m.y).stroke({ color: 0x77ab5c, width, cap: 'round', join: 'round' });
      prev = m;
    });
    while (runs.length > run + 1) runs.pop()!.destroy();
    for (const g of runs) g.visible = g.context.instructions.length > 0;
    // Drawn for good only once it has finished growing.
    this.matDrawn = done;
    return !done;
  }

  private cushion(g: Graphics, c: Cushion, x: number, y: number, growth: number, wt: number, alpha: number): void {
    const R = c.r * growth * (1 + 0.4 * wt);
    const H = R * c.squash;
    if (R < 0.4) return;
    const colour = mixColour(cushionShades[c.shade] ?? cushionShades[0]!, 0x58b673, 0.55 * wt);
    g.ellipse(x, y + 0.34 * H, 1.04 * R, 0.92 * H).fill({ color: 0x54914c, alpha: 0.4 * alpha });
    g.ellipse(x, y, R + 0.7, H + 0.7).fill({ color: 0xd2e8a0, alpha: 0.24 * alpha });
    g.ellipse(x, y, R, H).fill({ color: colour, alpha: 0.97 * alpha });
    g.ellipse(x - 0.08 * R, y - 0.2 * H, 0.8 * R, 0.68 * H).fill({ color: mixColour(colour, light, 0.3), alpha: (0.55 + 0.1 * wt) * alpha });
    if (R > 2.6) {
      for (const a of [c.phase, c.phase + 2.6]) g.circle(x + 0.45 * R * Math.cos(a), y - 0.1 * H + 0.4 * H * Math.sin(a), 0.6).fill({ color: light, alpha: 0.7 * alpha });
    }
  }

  private clearBaked(): void {
    for (const g of this.baked) g.destroy();
    this.baked = [];
  }

  /** Adds the cushions to their runs, each run in order down the page; the runs they join are drawn directly until held again. */
  private bake(indices: readonly number[]): void {
    const cushions = this.layout.cushions;
    const sorted = [...indices].sort((a, b) => cushions[a]!.y - cushions[b]!.y);
    for (const i of sorted) {
      const c = cushions[i]!;
      const run = Math.floor(i / chunkCushions);
      while (this.baked.length <= run) this.baked.push(this.carpet.addChild(new Graphics()));
      const g = this.baked[run]!;
      this.pictures.release(g);
      this.cushion(g, c, c.x, c.y, 1, this.cushionWet.now[i]!, 1);
    }
  }

  /** Whether any cushion is still growing. */
  private drawCarpet(reduced: boolean): boolean {
    const cushions = this.layout.cushions;
    if (this.rebake) {
      this.rebake = false;
      this.clearBaked();
      const waiting = new Set(this.pending);
      this.bake(cushions.map((_, i) => i).filter((i) => !waiting.has(i)));
    }
    const ready = (i: number) => reduced || this.age >= cushions[i]!.bornAt + cushionGrowMs;
    const readyNow = this.pending.filter(ready);
    if (readyNow.length > 0 && (readyNow.length >= bakeBatch || readyNow.length === this.pending.length)) {
      const whole = readyNow.length === cushions.length;
      this.bake(readyNow);
      const baked = new Set(readyNow);
      this.pending = this.pending.filter((i) => !baked.has(i));
      // Once all are baked, they are baked again in one order, however the batches fell.
      if (this.pending.length === 0 && !whole) {
        this.clearBaked();
        this.bake(cushions.map((_, i) => i));
      }
    }
    for (const g of this.baked) this.pictures.hold(g, true);
    if (this.pending.length === 0) {
      if (!this.growingEmpty) this.growing.clear();
      this.growingEmpty = true;
      return false;
    }
    this.growingEmpty = false;
    const g = this.growing.clear();
    const born = this.pending.filter((i) => this.age >= cushions[i]!.bornAt).sort((a, b) => cushions[a]!.y - cushions[b]!.y);
    for (const i of born) {
      const c = cushions[i]!;
      const k = clamp((this.age - c.bornAt) / cushionGrowMs);
      const s = easeOutCubic(k);
      this.cushion(g, c, c.fromX + (c.x - c.fromX) * s, c.fromY + (c.y - c.fromY) * s, s * (1 + 0.1 * Math.sin(Math.PI * k)), this.cushionWet.now[i]!, Math.min(1, 3 * k));
    }
    return true;
  }

  private drawLife(worldTime: number, reduced: boolean): void {
    if (!reduced && this.age >= this.lifeGrownAt) {
      this.showStill(worldTime);
      return;
    }
    this.grownLife.visible = false;
    if (reduced && this.lifeDrawn) return;
    const T = reduced ? 0 : worldTime;
    const g = this.life.clear();
    const { cushions, spores, dews } = this.layout;
    for (const i of this.shimmer) {
      const c = cushions[i]!;
      if (!reduced && this.age < c.bornAt + cushionGrowMs) continue;
      g.ellipse(c.x - 0.1 * c.r, c.y - 0.25 * c.r * c.squash, 0.8 * c.r, 0.55 * c.r * c.squash).fill({
        color: light,
        alpha: 0.08 + 0.2 * (0.5 + 0.5 * Math.sin(0.6 * T + c.phase)),
      });
    }
    spores.forEach((s, i) => {
      const k = reduced ? 1 : easeOutCubic(clamp((this.age - s.bornAt) / 700));
      if (k <= 0) return;
      const h = s.height * k * (1 + 0.3 * this.sporeWet.now[i]!);
      const tipX = s.x + s.lean * k + 1.7 * k * Math.sin(1.1 * T + s.phase);
      const tipY = s.y - h;
      g.moveTo(s.x, s.y)
        .quadraticCurveTo(s.x + 0.3 * s.lean, s.y - 0.55 * h, tipX, tipY)
        .stroke({ color: 0xa8c868, width: 1.1, cap: 'round' });
      g.ellipse(tipX, tipY - 1, 1.9, 2.8).fill(0xe9c660);
      g.circle(tipX - 0.5, tipY - 2, 0.9).fill({ color: 0xf7e39a, alpha: 0.85 });
    });
    for (const d of dews) {
      const k = reduced ? 1 : clamp((this.age - d.bornAt) / 500);
      if (k <= 0) continue;
      const r = d.r * k;
      g.circle(d.x, d.y, r).fill({ color: 0xeefaf6, alpha: 0.6 });
      g.circle(d.x - 0.3 * r, d.y - 0.3 * r, 0.4 * r).fill({ color: 0xffffff, alpha: 0.8 });
      const glint = reduced ? 0.35 : Math.max(0, Math.sin((2 * Math.PI * T) / d.period + d.phase)) ** 14;
      if (glint < 0.05) continue;
      const half = d.r + 1.5 + 2.5 * glint;
      g.moveTo(d.x - half, d.y)
        .lineTo(d.x + half, d.y)
        .moveTo(d.x, d.y - half)
        .lineTo(d.x, d.y + half)
        .stroke({ color: 0xffffff, width: 0.8, alpha: 0.9 * glint });
    }
    this.lifeDrawn = true;
  }

  /** The grown life layer: built once, then only faded, sheared and stretched. */
  private showStill(T: number): void {
    const { cushions, spores, dews } = this.layout;
    if (this.life.context.instructions.length > 0) this.life.clear();
    this.lifeDrawn = false;
    this.grownLife.visible = true;
    if (this.grownLife.children.length === 0) {
      for (const i of this.shimmer) {
        const c = cushions[i]!;
        const g = new Graphics().ellipse(c.x - 0.1 * c.r, c.y - 0.25 * c.r * c.squash, 0.8 * c.r, 0.55 * c.r * c.squash).fill(light);
        this.shimmers.push(g);
        this.grownLife.addChild(g);
      }
      spores.forEach((sp, i) => {
        const h = sp.height * (1 + 0.3 * this.sporeWet.goal[i]!);
        const tipX = sp.x + sp.lean;
        const tipY = sp.y - h;
        const g = pinnedAt(sp.x, sp.y);
        g.moveTo(sp.x, sp.y)
          .quadraticCurveTo(sp.x + 0.3 * sp.lean, sp.y - 0.55 * h, tipX, tipY)
          .stroke({ color: 0xa8c868, width: 1.1, cap: 'round' });
        g.ellipse(tipX, tipY - 1, 1.9, 2.8).fill(0xe9c660);
        g.circle(tipX - 0.5, tipY - 2, 0.9).fill({ color: 0xf7e39a, alpha: 0.85 });
        this.sporeNodes.push(g);
        this.grownLife.addChild(g);
      });
      for (const d of dews) {
        const drop = new Graphics().circle(d.x, d.y, d.r).fill({ color: 0xeefaf6, alpha: 0.6 });
        drop.circle(d.x - 0.3 * d.r, d.y - 0.3 * d.r, 0.4 * d.r).fill({ color: 0xffffff, alpha: 0.8 });
        // Each bar of the cross is a unit bar stretched to the glint's half length.
        const across = new Graphics().rect(-1, -0.4, 2, 0.8).fill(0xffffff);
        const down = new Graphics().rect(-0.4, -1, 0.8, 2).fill(0xffffff);
        across.position.set(d.x, d.y);
        down.position.set(d.x, d.y);
        this.glints.push({ across, down });
        this.grownLife.addChild(drop, across, down);
      }
    }
    for (let j = 0; j < this.shimmer.length; j += 1) this.shimmers[j]!.alpha = 0.08 + 0.2 * (0.5 + 0.5 * Math.sin(0.6 * T + cushions[this.shimmer[j]!]!.phase));
    for (let i = 0; i < spores.length; i += 1) {
      const sp = spores[i]!;
      const h = sp.height * (1 + 0.3 * this.sporeWet.goal[i]!);
      const node = this.sporeNodes[i]!;
      // The tip and its capsule move sideways; the foot stays; the stalk grows to its wetness.
      shear(node, 1, (1.7 * Math.sin(1.1 * T + sp.phase)) / h, (1 + 0.3 * this.sporeWet.now[i]!) / (1 + 0.3 * this.sporeWet.goal[i]!));
    }
    for (let i = 0; i < dews.length; i += 1) {
      const d = dews[i]!;
      const glint = Math.max(0, Math.sin((2 * Math.PI * T) / d.period + d.phase)) ** 14;
      const { across, down } = this.glints[i]!;
      across.visible = down.visible = glint >= 0.05;
      if (!across.visible) continue;
      const half = d.r + 1.5 + 2.5 * glint;
      across.scale.x = half;
      down.scale.y = half;
      across.alpha = down.alpha = 0.9 * glint;
    }
  }
}
