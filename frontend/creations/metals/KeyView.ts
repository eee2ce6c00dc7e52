import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { easeOutCubic } from '../drawing/easing';
import { mixColour } from '../drawing/mixColour';
import { keyLayout, type Key, type KeyLayout } from './keyLayout';
import { lightX, lightY } from './metalScheme';
import { MetalItemsView, type ItemFrame } from './MetalItemsView';

export const keyLandMs = 700;
/** Resting keys are held in parts of about this stretch of the stroke, px. */
const partPx = 160;
const lightAngle = Math.atan2(lightY, lightX);

interface Pass {
  readonly color: number;
  readonly alpha: number;
  readonly extra: number;
  readonly dx: number;
  readonly dy: number;
}

/** Keys that drop onto the stroke and settle; a few hang from rings and keep swinging. */
/** A key's glint built once: a disc running along the shaft and, on some keys, a sparkle on the bow. */
class KeyGlint {
  readonly node = new Container();
  private readonly disc = new Graphics().circle(0, 0, 10).fill({ color: 0xffffff, alpha: 0.9 });
  private readonly sparkle = new Container();
  /** The sparkle's bars, half-length 1, stretched along their length: across, down and the two diagonals. */
  private readonly bars: Graphics[] = [];

  constructor(sparkles: boolean) {
    this.node.addChild(this.disc);
    if (sparkles) {
      for (const turn of [0, Math.PI / 2, Math.PI / 4, -Math.PI / 4]) {
        const bar = new Graphics().moveTo(-1, 0).lineTo(1, 0).stroke({ color: 0xffffff, width: 0.8, alpha: 0.9 });
        bar.rotation = turn;
        this.sparkle.addChild(bar);
        this.bars.push(bar);
      }
      this.node.addChild(this.sparkle);
    }
    this.node.visible = false;
  }

  /** The disc at (x, y) of radius r, the sparkle at the bow (bx, by) of half-size `half`, both at strength `wave`. */
  show(x: number, y: number, bx: number, by: number, r: number, half: number, wave: number): void {
    this.node.visible = true;
    this.disc.position.set(x, y);
    this.disc.scale.set(r / 10);
    this.disc.alpha = wave;
    this.sparkle.position.set(bx, by);
    this.sparkle.alpha = wave;
    for (let i = 0; i < this.bars.length; i += 1) this.bars[i]!.scale.x = i < 2 ? half : half * 0.45 * Math.SQRT2;
  }

  hide(): void {
    this.node.visible = false;
  }
}

export class KeyView extends MetalItemsView<Key, KeyLayout> {
  /** Once every key has landed: the hanging keys drawn once and swung by their turn, and every key's glint. */
  private live: { node: Container; hung: (Graphics | undefined)[]; glints: KeyGlint[] } | undefined;
  private readonly still: ItemFrame = { age: Number.POSITIVE_INFINITY, s: 0, reduced: true, rest: true };

  constructor(stroke: Stroke) {
    super(stroke, keyLayout);
  }

  protected override restingParts(keys: readonly Key[]): readonly number[] {
    let part = 0;
    let first = keys[0];
    return keys.map((key) => {
      if (first && Math.hypot(key.x - first.x, key.y - first.y) > partPx) {
        part += 1;
        first = key;
      }
      return part;
    });
  }

  protected override posable(key: Key, e: number): boolean {
    return e >= key.bornAt + keyLandMs;
  }

  protected override poseLive(e: number): boolean {
    const keys = this.layout.items;
    if (!this.live) {
      const node = new Container();
      const hung = keys.map((key, i) => {
        if (!key.hanging) return undefined;
        // Drawn hanging straight down, turned about the ring it hangs from.
        const g = new Graphics();
        this.drawItem(g, key, i, this.still);
        g.pivot.set(key.x, key.y);
        g.position.set(key.x, key.y);
        node.addChild(g);
        return g;
      });
      const glints = keys.map((key) => {
        const glint = new KeyGlint(key.sparkle);
        node.addChild(glint.node);
        return glint;
      });
      this.container.addChild(node);
      this.live = { node, hung, glints };
    }
    const s = e / 1000;
    for (let i = 0; i < keys.length; i += 1) {
      const key = keys[i]!;
      const age = e - key.bornAt;
      const swing = (0.05 + 0.3 * Math.exp(-age / 1800)) * Math.sin(2.1 * s + key.phase);
      const hung = this.live.hung[i];
      if (hung) {
        hung.rotation = swing;
        // Kept as one texture that swings.
        this.pictures.hold(hung, true);
      }
      const glint = this.live.glints[i]!;
      const q = ((s + 3 * key.phase) % key.period) / key.period;
      if (q >= 0.12) {
        glint.hide();
        continue;
      }
      const k = q / 0.12;
      const S = key.length;
      const c = S * (key.trefoil ? 0.15 : 0.165);
      const dir = key.hanging ? Math.PI / 2 + swing : key.angle;
      const bx = key.hanging ? key.x + Math.cos(dir) * c * (key.trefoil ? 1.1 : 0.8) : key.x - Math.cos(dir) * (S / 2 - 1.1 * c);
      const by = key.hanging ? key.y + Math.sin(dir) * c * (key.trefoil ? 1.1 : 0.8) : key.y - Math.sin(dir) * (S / 2 - 1.1 * c);
      const u = 0.6 * c + (S - 1.7 * c) * k;
      const wave = Math.sin(Math.PI * k);
      glint.show(bx + Math.cos(dir) * u, by + Math.sin(dir) * u, bx, by, 0.8 + 1.3 * wave, c * (0.5 + 1.5 * wave), wave);
    }
    return true;
  }

  protected override dropLive(): void {
    this.live?.node.destroy({ children: true });
    this.live = undefined;
  }

  protected restsAt(key: Key, reduced: boolean): number {
    if (reduced) return -Infinity;
    return key.hanging ? Infinity : key.bornAt + keyLandMs;
  }

  protected drawItem(g: Graphics, key: Key, _index: number, f: Readonly<ItemFrame>): void {
    const i = f.rest ? 1 : clamp(f.age / keyLandMs);
    const a = i >= 1 ? 1 : 1 - Math.exp(-6 * i) * Math.cos(9 * i);
    const S = key.length * (0.4 + 0.6 * a);
    const drop = -(1 - a) * 0.35 * key.length;
    const c = S * (key.trefoil ? 0.15 : 0.165);
    const alpha = f.rest ? 1 : clamp(5 * i);
    let dir: number;
    let bx: number;
    let by: number;
    if (key.hanging) {
      const swing = f.reduced ? 0 : (0.05 + 0.3 * Math.exp(-f.age / 1800)) * Math.sin(2.1 * f.s + key.phase);
      dir = Math.PI / 2 + swing;
      const below = c * (key.trefoil ? 1.1 : 0.8);
      bx = key.x + Math.cos(dir) * below;
      by = key.y + drop + Math.sin(dir) * below;
    } else {
      dir = key.angle + key.spin * (1 - easeOutCubic(i));
      bx = key.x - Math.cos(dir) * (S / 2 - 1.1 * c);
      by = key.y + drop - Math.sin(dir) * (S / 2 - 1.1 * c);
    }
    const metal = mixColour(0xe0a945, 0xf7d36e, key.gold);
    const passes: Pass[] = [
      { color: 0x5a4632, alpha: 0.16, extra: 1.4, dx: 1.3, dy: 2 },
      { color: mixColour(metal, 0x8a5524, 0.65), alpha: 1, extra: 1.5, dx: 0, dy: 0 },
      { color: metal, alpha: 1, extra: 0, dx: 0, dy: 0 },
    ];
    const cos = Math.cos(dir);
    const sin = Math.sin(dir);
    // Key space: u along the shaft from the bow centre, w across it.
    const at = (u: number, w: number, p: Pass) => [bx + cos * u - sin * w + p.dx, by + sin * u + cos * w + p.dy] as const;
    const w = Math.max(1.7, 0.07 * S);
    for (const p of passes) {
      const style = (width: number) => ({ color: p.color, width: width + p.extra, alpha: p.alpha * alpha, cap: 'round' as const, join: 'round' as const });
      if (key.hanging) {
        const [px, py] = [key.x + p.dx, key.y + drop + p.dy];
        g.circle(px, py, 0.5 * c).stroke(style(0.2 * c));
      }
      if (key.trefoil) {
        for (const [u, v] of [
          [-0.6, 0],
          [0.05, -0.6],
          [0.05, 0.6],
        ] as const) {
          const [x, y] = at(u * c, v * c, p);
          g.circle(x, y, 0.36 * c).stroke(style(0.28 * c));
        }
        const [x, y] = at(0, 0, p);
        g.circle(x, y, 0.36 * c + p.extra / 2).fill({ color: p.color, alpha: p.alpha * alpha });
      } else {
        const [x, y] = at(0, 0, p);
        g.circle(x, y, 0.78 * c).stroke(style(0.5 * c));
      }
      const [sx, sy] = at(0.6 * c, 0, p);
      const [ex, ey] = at(S - 1.1 * c, 0, p);
      g.moveTo(sx, sy).lineTo(ex, ey).stroke(style(w));
      for (let k = 0; k < key.collars; k += 1) {
        const u = 1.55 * c + 0.075 * S * k;
        const half = w * (1.15 - 0.15 * k);
        const [ax, ay] = at(u, -half, p);
        const [cx, cy] = at(u, half, p);
        g.moveTo(ax, ay)
          .lineTo(cx, cy)
          .stroke(style(Math.max(1.6, S * (0.045 - 0.01 * k))));
      }
      // The bit hangs below the last quarter of the shaft, a step per tooth.
      const bitFrom = S - 1.1 * c - (S - 1.1 * c - 0.6 * c) / 4;
      const bitTo = S - 1.1 * c;
      const step = (bitTo - bitFrom) / key.teeth.length;
      const outline: number[] = [...at(bitFrom, 0.3 * w, p)];
      key.teeth.forEach((t, k) => {
        outline.push(...at(bitFrom + k * step, t * 0.19 * S, p), ...at(bitFrom + (k + 1) * step, t * 0.19 * S, p));
      });
      outline.push(...at(bitTo, 0.3 * w, p));
      g.poly(outline).fill({ color: p.color, alpha: p.alpha * alpha });
      if (p.extra > 0 && p.alpha === 1) g.poly(outline).stroke(style(0.4));
      if (p === passes[2] && key.trefoil && key.ornate > 0.72) {
        const [x, y] = at(0, 0, p);
        g.circle(x, y, 0.2 * c)
          .fill(0xe6f3fa)
          .stroke({ color: passes[1]!.color, width: 0.6, alpha });
      }
    }
    // Shine: a lit line towards the light, a shaded one away, arcs on each ring's lit side.
    const side = Math.sign(-sin * lightX + cos * lightY) || 1;
    const shade = mixColour(metal, 0x9a6a2a, 0.55);
    const none = passes[2]!;
    for (const [k, color, a2] of [
      [0.28, 0xfff6cf, 0.8],
      [-0.28, shade, 0.5],
    ] as const) {
      const [x1, y1] = at(0.9 * c, side * k * w, none);
      const [x2, y2] = at(S - 1.3 * c, side * k * w, none);
      g.moveTo(x1, y1)
        .lineTo(x2, y2)
        .stroke({ color, width: 0.35 * w, alpha: a2 * alpha, cap: 'round' });
    }
    const [ox, oy] = at(key.trefoil ? -0.6 * c : 0, 0, none);
    const ringR = key.trefoil ? 0.36 * c : 0.78 * c;
    g.arc(ox, oy, ringR, lightAngle - 0.9, lightAngle + 0.9).stroke({ color: 0xfff6cf, width: 0.18 * c, alpha: 0.85 * alpha });
    g.arc(ox, oy, ringR, lightAngle + Math.PI - 0.9, lightAngle + Math.PI + 0.9).stroke({ color: shade, width: 0.14 * c, alpha: 0.6 * alpha });
    g.circle(ox + lightX * ringR * 0.4, oy + lightY * ringR * 0.4, 0.1 * c + 0.3).fill({ color: 0xfff6cf, alpha: 0.9 * alpha });
  }

  protected override drawLive(g: Graphics, key: Key, _index: number, f: Readonly<ItemFrame>): void {
    if (f.reduced || f.age < keyLandMs) return;
    const q = ((f.s + 3 * key.phase) % key.period) / key.period;
    if (q >= 0.12) return;
    const k = q / 0.12;
    const S = key.length;
    const c = S * (key.trefoil ? 0.15 : 0.165);
    const dir = key.hanging ? Math.PI / 2 + (0.05 + 0.3 * Math.exp(-f.age / 1800)) * Math.sin(2.1 * f.s + key.phase) : key.angle;
    const bx = key.hanging ? key.x + Math.cos(dir) * c * (key.trefoil ? 1.1 : 0.8) : key.x - Math.cos(dir) * (S / 2 - 1.1 * c);
    const by = key.hanging ? key.y + Math.sin(dir) * c * (key.trefoil ? 1.1 : 0.8) : key.y - Math.sin(dir) * (S / 2 - 1.1 * c);
    const u = 0.6 * c + (S - 1.7 * c) * k;
    const wave = Math.sin(Math.PI * k);
    g.circle(bx + Math.cos(dir) * u, by + Math.sin(dir) * u, 0.8 + 1.3 * wave).fill({ color: 0xffffff, alpha: 0.9 * wave });
    if (key.sparkle) {
      const half = c * (0.5 + 1.5 * wave);
      g.moveTo(bx - half, by)
        .lineTo(bx + half, by)
        .moveTo(bx, by - half)
        .lineTo(bx, by + half);
      const d = half * 0.45;
      g.moveTo(bx - d, by - d)
        .lineTo(bx + d, by + d)
        .moveTo(bx - d, by + d)
        .lineTo(bx + d, by - d);
      g.stroke({ color: 0xffffff, width: 0.8, alpha: 0.9 * wave });
    }
  }
}
