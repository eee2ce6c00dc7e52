import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { easeOutBack, easeOutCubic } from '../drawing/easing';
import { goldenArchLayout, type Arch, type GoldenArchLayout } from './goldenArchLayout';
import { glintStar, lightX, lightY } from './metalScheme';
import { GlintSprite } from './glintSprite';
import { MetalItemsView, type ItemFrame } from './MetalItemsView';
import { RestingGroups } from './restingGroups';

const delayMs = 120;
const tiersOf = (a: Arch) => (a.leg > 26 ? 2 : a.leg > 14 ? 1 : 0) + a.scrolls;
/** When an arch stops changing its body, ms after its birth. */
export const archStillMs = (a: Arch) => Math.max(delayMs + a.riseMs + 1600, 0.7 * (delayMs + a.riseMs) + 90 * tiersOf(a) + 620);

/** The arch's centre line from the left foot over the apex to the right foot, in arch space (feet at y 0, up negative). */
export function archPath(a: Arch): { x: number; y: number }[] {
  const half = (side: number) => {
    const pts: { x: number; y: number }[] = [];
    const R = a.W / 2;
    const run = a.leg + (Math.PI / 2) * R;
    const count = clamp(Math.round(run / 5), 8, 40);
    for (let k = 0; k <= count; k += 1) {
      const d = (k / count) * run;
      if (d <= a.leg) pts.push({ x: side * R, y: -d });
      else {
        const t = (d - a.leg) / R;
        pts.push({ x: side * R * Math.cos(t), y: -a.leg - R * Math.sin(t) });
      }
    }
    return pts;
  };
  return [...half(-1), ...half(1).reverse().slice(1)];
}

/** One scroll in arch space: its centre, radius, winding direction, and the angle of its stem. */
export interface ArchScroll {
  readonly x: number;
  readonly y: number;
  readonly r: number;
  readonly dir: number;
  /** The angle from the centre at which the curl begins, facing the bar it hangs from. */
  readonly start: number;
  /** Where its short stem leaves the inner edge of that bar. */
  readonly stemX: number;
  readonly stemY: number;
  readonly tier: number;
}

/** The scrolls of an arch: tiers inside its legs, then under its crown, alternating in direction. */
export function archScrolls(a: Arch): ArchScroll[] {
  const legTiers = a.leg > 26 ? 2 : a.leg > 14 ? 1 : 0;
  const R = a.W / 2;
  const th = a.thickness;
  const sr = Math.min(R * 0.28, (0.3 * a.W) / (a.scrolls + 1) + 2);
  const flip = a.flip ? -1 : 1;
  const out: ArchScroll[] = [];
  let tier = 0;
  for (let k = 0; k < legTiers; k += 1, tier += 1) {
    for (const side of [-1, 1]) {
      // Each hangs from the inside of its leg.
      const y = (-a.leg * (k + 0.5)) / legTiers;
      out.push({
        x: side * (R - th / 2 - sr * 1.1),
        y,
        r: sr,
        dir: side * flip * (k % 2 === 0 ? 1 : -1),
        start: side < 0 ? Math.PI : 0,
        stemX: side * (R - th / 2),
        stemY: y,
        tier,
      });
    }
  }
  for (let k = 0; k < a.scrolls; k += 1, tier += 1) {
    const ang = ((k + 1) / (a.scrolls + 1)) * 0.46 * Math.PI;
    for (const side of [-1, 1]) {
      // Each hangs from the crown above it, its stem pointing out along the radius.
      const cx = side * Math.cos(ang);
      const cy = -Math.sin(ang);
      const inner = R - th / 2;
      out.push({
        x: cx * (R - th - sr),
        y: -a.leg + cy * (R - th - sr),
        r: sr * 0.8,
        dir: side * flip * (k % 2 === 0 ? -1 : 1),
        start: Math.atan2(cy, cx),
        stemX: cx * inner,
        stemY: -a.leg + cy * inner,
        tier,
      });
    }
  }
  return out;
}

/** A scroll of 1.3 turns shrinking to 32 %, 14 points: its short stem, then the curl inwards, `k` of it drawn. */
function scroll(g: Graphics, at: (x: number, y: number) => [number, number], sc: ArchScroll, k: number): void {
  const steps = Math.max(2, Math.round(14 * k));
  g.moveTo(...at(sc.stemX, sc.stemY));
  for (let i = 0; i < steps; i += 1) {
    const t = i / 13;
    const a = sc.start + sc.dir * t * 1.3 * 2 * Math.PI;
    const rr = sc.r * (1 - 0.68 * t);
    g.lineTo(...at(sc.x + Math.cos(a) * rr, sc.y + Math.sin(a) * rr));
  }
}

/** Golden arches with scrolls rising along the stroke. */
/** A resting arch's live parts. */
interface LiveArch {
  readonly a: Arch;
  readonly path: ReturnType<typeof archPath>;
  /** Its tilt's cosine and sine. */
  readonly cos: number;
  readonly sin: number;
  readonly glint: GlintSprite;
  readonly sparks: Graphics[];
}

export class GoldenArchView extends MetalItemsView<Arch, GoldenArchLayout> {
  /** The glow round the arches at rest, redrawn when another comes to rest; it breathes by its alpha. */
  private readonly glow = new RestingGroups();
  private glowFor = -1;
  /** The resting arches, drawn by stretches of the stroke and held. */
  private readonly rests = new RestingGroups();

  /** Once every arch rests: each arch's running glint and rising sparks, built once. */
  private live: { node: Container; arches: LiveArch[] } | undefined;

  constructor(stroke: Stroke) {
    super(stroke, goldenArchLayout);
    this.container.addChildAt(this.glow.node, 0);
    this.container.addChildAt(this.rests.node, 2);
  }

  /** The resting layer's drawing of item `index` goes to its group instead. */
  private target(g: Graphics, index: number): Graphics {
    return this.rests.target(g, this.restingLayer, this.settledCount, index);
  }

  protected override poseLive(e: number): boolean {
    if (!this.live) {
      const node = new Container();
      const arches = this.layout.items.map((a) => {
        const size = 1.6 + a.W / 45;
        const glint = new GlintSprite(2 * size, 0.7 * size, 3 * size);
        node.addChild(glint.node);
        const sparks = a.sparks.map(() => {
          // Shown at 1.5 px at most: twelve sides are round.
          const spark = new Graphics().regularPoly(0, 0, 10, 12).fill({ color: 0xfff0b0, alpha: 0.9 });
          node.addChild(spark);
          return spark;
        });
        return { a, path: archPath(a), cos: Math.cos(a.tilt), sin: Math.sin(a.tilt), glint, sparks };
      });
      this.container.addChild(node);
      this.live = { node, arches };
    }
    const s = e / 1000;
    for (const { a, path, cos, sin, glint, sparks } of this.live.arches) {
      const n = path.length;
      const t = e - a.bornAt;
      glint.hide();
      if (t > delayMs + a.riseMs + 400) {
        const q = ((t + a.glintOffset * a.glintPeriod) % a.glintPeriod) / a.glintPeriod;
        if (q < 0.4) {
          const p = path[Math.min(n - 1, Math.floor((q / 0.4) * (n - 1)))]!;
          glint.show(a.x + p.x * cos - p.y * sin, a.y + p.x * sin + p.y * cos, Math.sin((q / 0.4) * Math.PI));
        }
      }
      for (let j = 0; j < sparks.length; j += 1) {
        const spark = a.sparks[j]!;
        const k = (s * 0.45 + spark.phase) % 1;
        const p = path[Math.min(n - 1, Math.floor(spark.at * (n - 1)))]!;
        const x = p.x + spark.drift * 12 * k;
        const y = p.y - (14 + 0.35 * a.height) * k;
        const dot = sparks[j]!;
        dot.position.set(a.x + x * cos - y * sin, a.y + x * sin + y * cos);
        dot.scale.set((1.1 * (1 - k) + 0.4) / 10);
        dot.alpha = Math.sin(Math.PI * k);
      }
    }
    return true;
  }

  protected override dropLive(): void {
    this.live?.node.destroy({ children: true });
    this.live = undefined;
  }

  override update(strokeTime: number, worldTime: number, reducedMotion: boolean): void {
    super.update(strokeTime, worldTime, reducedMotion);
    const e = strokeTime - this.stroke.startedAt;
    if (this.settledCount !== this.glowFor) {
      this.glowFor = this.settledCount;
      this.glow.begin();
      const frame = { age: Infinity, s: 0, reduced: true, rest: true };
      this.layout.items.forEach((a, i) => {
        if (e >= this.restsAt(a, reducedMotion)) this.drawGlow(this.glow.of(i), a, frame, 1);
      });
    }
    this.glow.hold();
    this.rests.hold();
    const first = this.layout.items[0]!;
    this.glow.node.alpha = reducedMotion ? 1 : 0.8 + 0.2 * Math.sin(1.1 * (e / 1000) + 2 * Math.PI * first.glintOffset);
  }

  protected override layoutChanged(): void {
    this.glowFor = -1;
    // An arch stands on its feet at (x, y); its glow reaches 8 px past its bar.
    const boxes = this.layout.items.map((a) => ({ x: a.x, y: a.y - a.height / 2, r: Math.max(a.W, a.height) / 2 + a.thickness + 10 }));
    this.glow.regroup(boxes);
    this.rests.regroup(boxes);
  }

  /** The two glow bands round an arch grown as far as its frame. */
  private drawGlow(g: Graphics, a: Arch, f: Readonly<ItemFrame>, breath: number): void {
    const path = archPath(a);
    const at = this.place(a, f.rest ? Infinity : f.age, f.rest);
    const rise = f.rest ? 1 : easeOutCubic(clamp((f.age - delayMs) / a.riseMs));
    if (rise <= 0) return;
    const n = path.length;
    const reach = (rise * (n - 1)) / 2;
    for (const [extra, k] of [
      [15, 0.07],
      [8, 0.1],
    ] as const) {
      path.forEach((p, i) => {
        if (!(i <= reach || n - 1 - i <= reach)) return;
        const [x, y] = at(p.x, p.y);
        if (i === 0 || i === n - 1 - Math.floor(reach)) g.moveTo(x, y);
        else g.lineTo(x, y);
      });
      g.stroke({ color: 0xffdf8a, width: a.thickness + extra, alpha: k * breath, cap: 'round', join: 'round' });
    }
  }

  protected restsAt(a: Arch, reduced: boolean): number {
    return reduced ? a.bornAt : a.bornAt + archStillMs(a);
  }

  private place(a: Arch, t: number, rest: boolean): (x: number, y: number) => [number, number] {
    const g = (t - delayMs - a.riseMs) / 1000;
    const wob = rest || g <= 0 ? 0 : Math.exp(-5.5 * g) * Math.cos(14 * g) * 0.06;
    const rot = a.tilt + (rest || g <= 0 ? 0 : Math.exp(-5.5 * g) * Math.sin(10 * g) * 0.03 * a.swingSide);
    const c = Math.cos(rot);
    const s = Math.sin(rot);
    const sx = 1 - 0.4 * wob;
    const sy = 1 + wob;
    return (x, y) => [a.x + x * sx * c - y * sy * s, a.y + x * sx * s + y * sy * c];
  }

  protected drawItem(into: Graphics, a: Arch, index: number, f: Readonly<ItemFrame>): void {
    const g = this.target(into, index);
    const t = f.rest ? Infinity : f.age;
    const at = this.place(a, t, f.rest);
    const rise = f.rest ? 1 : easeOutCubic(clamp((t - delayMs) / a.riseMs));
    const alpha = f.rest ? 1 : clamp((t - delayMs) / 260);
    if (alpha <= 0) return;
    const path = archPath(a);
    const n = path.length;
    const mid = (n - 1) / 2;
    // Both halves grow from the feet towards the apex.
    const reach = rise * mid;
    const trace = (dx: number, dy: number) => {
      const leftEnd = Math.floor(reach);
      for (const part of [path.slice(0, leftEnd + 1), path.slice(n - 1 - leftEnd).reverse()]) {
        part.forEach((p, i) => {
          const [x, y] = at(p.x + dx, p.y + dy);
          if (i === 0) g.moveTo(x, y);
          else g.lineTo(x, y);
        });
      }
    };
    const th = a.thickness;
    const style = (color: number, width: number, k = 1) => ({ color, width, alpha: alpha * k, cap: 'round' as const, join: 'round' as const });
    const [shx, shy] = [2, 3];
    trace(shx, shy);
    g.stroke(style(0x6b5320, th + 1, 0.25));
    trace(0, 0);
    g.stroke(style(0xb5822a, th));
    trace(lightX * 0.1 * th, lightY * 0.1 * th);
    g.stroke(style(0xeec352, 0.78 * th));
    trace(lightX * 0.3 * th, lightY * 0.3 * th);
    g.stroke(style(0xfff0b0, 0.3 * th));
    // Feet: plinths and rosettes.
    for (const side of [-1, 1]) {
      const [fx, fy] = at((side * a.W) / 2, 0);
      const pw = clamp(0.95 * th, 3, 7.5) * 1.6;
      g.rect(fx - pw / 2, fy - 1, pw, 0.6 * pw)
        .fill({ color: 0xb5822a, alpha })
        .stroke(style(0x6b5320, 0.6));
      const [rx, ry] = at((side * a.W) / 2, -0.6 * th - 2);
      for (let k = 0; k < a.petals; k += 1) {
        const pa = (k / a.petals) * 2 * Math.PI;
        g.circle(rx + Math.cos(pa) * 0.5 * th, ry + Math.sin(pa) * 0.5 * th, 0.32 * th).fill({ color: 0xf6d673, alpha });
      }
    }
    // Scrolls: tiers inside the legs and under the crown, each drawing itself in.
    const R = a.W / 2;
    for (const sc of archScrolls(a)) {
      const kk = f.rest ? 1 : easeOutCubic(clamp((t - delayMs - 0.7 * a.riseMs - 90 * sc.tier) / 420));
      if (kk > 0) scroll(g, at, sc, kk);
    }
    g.stroke(style(0xb98428, Math.max(1.2, 0.36 * th)));
    // Keystone and crown finial drop in with an overshoot.
    const drop = f.rest ? 1 : easeOutBack(clamp((t - delayMs - 0.85 * a.riseMs) / 380), 1.7, 0.7);
    if (drop > 0 && (f.rest || t > delayMs + 0.85 * a.riseMs)) {
      const top = -a.leg - R;
      if (a.W > 34) {
        const [kx, ky] = at(0, top + (1 - drop) * -10);
        g.poly([kx - 0.8 * th, ky - 0.9 * th, kx + 0.8 * th, ky - 0.9 * th, kx + 0.55 * th, ky + 0.9 * th, kx - 0.55 * th, ky + 0.9 * th])
          .fill({ color: 0xeec352, alpha })
          .stroke(style(0x6b5320, 0.7));
      }
      const [bx, by] = at(0, top - th * 1.6 - (1 - drop) * 12);
      for (const lobe of [-1, 0, 1]) g.circle(bx + lobe * 0.55 * th, by + (lobe === 0 ? -0.5 * th : 0), 0.4 * th * Math.max(0, drop)).fill({ color: 0xf6d673, alpha });
      g.circle(bx, by - 1.2 * th, 0.3 * th * Math.max(0, drop)).fill({ color: 0xfff0b0, alpha });
    }
  }

  protected override drawLive(into: Graphics, a: Arch, index: number, f: Readonly<ItemFrame>): void {
    const g = this.target(into, index);
    const t = f.age;
    const path = archPath(a);
    const at = this.place(a, f.reduced ? Infinity : t, f.reduced);
    const rise = f.reduced ? 1 : easeOutCubic(clamp((t - delayMs) / a.riseMs));
    if (rise <= 0) return;
    const n = path.length;
    // An arch still rising glows here; at rest its glow is in the breathing layer.
    if (!f.reduced && t < archStillMs(a)) this.drawGlow(g, a, f, 0.8 + 0.2 * Math.sin(1.1 * f.s + 2 * Math.PI * a.glintOffset));
    const size = 1.6 + a.W / 45;
    if (f.reduced) {
      const apex = path[Math.floor((n - 1) / 2)]!;
      const [x, y] = at(apex.x, apex.y);
      glintStar(g, x, y, 2 * size, 0.7 * size, 3 * size, 0.7);
    } else if (t > delayMs + a.riseMs + 400) {
      const q = ((t + a.glintOffset * a.glintPeriod) % a.glintPeriod) / a.glintPeriod;
      if (q < 0.4) {
        const p = path[Math.min(n - 1, Math.floor((q / 0.4) * (n - 1)))]!;
        const [x, y] = at(p.x, p.y);
        glintStar(g, x, y, 2 * size, 0.7 * size, 3 * size, Math.sin((q / 0.4) * Math.PI));
      }
    }
    for (const spark of a.sparks) {
      if (!f.reduced && t < delayMs + a.riseMs) continue;
      const k = f.reduced ? 0.5 : (f.s * 0.45 + spark.phase) % 1;
      const p = path[Math.min(n - 1, Math.floor(spark.at * (n - 1)))]!;
      const [x, y] = at(p.x + spark.drift * 12 * k, p.y - (14 + 0.35 * a.height) * k);
      g.circle(x, y, 1.1 * (1 - k) + 0.4).fill({ color: 0xfff0b0, alpha: 0.9 * Math.sin(Math.PI * k) });
    }
  }
}
