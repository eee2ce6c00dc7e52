import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import type { Environment } from '../contract/CreationView';
import { easeOutBack, easeOutCubic } from '../drawing/easing';
import { mixColour } from '../drawing/mixColour';
import { berryShape, blossomShape, brambleLeafShape } from './brambleShapes';
import { bramblesLayout, type Berry, type Blossom, type BrambleCane, type BrambleLeaf, type BramblesLayout, type Thorn } from './bramblesLayout';
import { easeWet, moistureAt, PlantView, windAt } from './plantScheme';

/** After the last cane point or berry is due the canes still settle this long, ms. */
const settleMs = 900;

interface Kept<T> {
  data: T;
  shape: Graphics;
  key: string;
  /** The tint last given to the shape, -1 before any. */
  tint: number;
}

interface CaneEntry {
  root: Container;
  canes: Graphics;
  foliage: Container;
  fruit: Container;
  /** the wetness in hundredths the still cane was drawn with; -1 while it grows */
  drawn: number;
}

/** Arching thorny bramble canes with leaves, white blossoms and dangling berries. */
export class BramblesView extends PlantView<BramblesLayout> {
  readonly reach = 160;
  private readonly plants = new Container();
  private entries: CaneEntry[] = [];
  private readonly leaves = new Map<number, Kept<BrambleLeaf>>();
  private readonly blossoms = new Map<number, Kept<Blossom>>();
  private readonly berries = new Map<number, Kept<Berry>>();
  private thornsOf: Thorn[][] = [];
  private blossomsOf: Blossom[][] = [];
  private berriesOf: Berry[][] = [];
  private readonly wet: number[] = [];
  private readonly heading: number[] = [];
  private settleAt = 0;
  private drawnKey = '';
  private env: Environment | undefined;
  private readonly offset = { x: 0, y: 0 };

  constructor(stroke: Stroke) {
    super(stroke, bramblesLayout);
    this.container.addChild(this.plants);
    this.relaid();
  }

  environment(env: Environment): void {
    this.env = env;
  }

  protected override relaid(): void {
    const m = this.layout;
    while (this.entries.length > m.canes.length) this.entries.pop()!.root.destroy({ children: true });
    m.canes.forEach((cane, k) => {
      let e = this.entries[k];
      if (!e) {
        const root = new Container();
        const canes = new Graphics({ label: 'canes' });
        const foliage = new Container();
        const fruit = new Container();
        root.addChild(canes, foliage, fruit);
        this.plants.addChild(root);
        e = { root, canes, foliage, fruit, drawn: -1 };
        this.entries.push(e);
      }
      e.root.position.set(cane.points[0]!.x, cane.points[0]!.y);
      e.drawn = -1;
    });
    this.sync(
      this.leaves,
      m.leaves,
      (l) => `${l.size.toFixed(3)}:${l.shade}`,
      brambleLeafShape,
      (k) => this.entries[k]!.foliage,
    );
    this.sync(
      this.blossoms,
      m.blossoms,
      (b) => `${b.size}`,
      blossomShape,
      (k) => this.entries[k]!.fruit,
    );
    this.sync(
      this.berries,
      m.berries,
      (b) => `${b.size}:${b.tone}`,
      berryShape,
      (k) => this.entries[k]!.fruit,
    );
    const by = <T extends { cane: number }>(items: readonly T[]) => {
      const out: T[][] = m.canes.map(() => []);
      for (const item of items) out[item.cane]!.push(item);
      return out;
    };
    this.thornsOf = by(m.thorns);
    this.blossomsOf = by(m.blossoms);
    this.berriesOf = by(m.berries);
    let settle = 0;
    for (const c of m.canes) settle = Math.max(settle, c.points.at(-1)!.at);
    for (const b of m.berries) settle = Math.max(settle, b.at);
    this.settleAt = settle + settleMs;
    this.drawnKey = '';
  }

  /** Keeps each item's shape by id while its key holds; a changed key replaces it, a vanished id frees it. */
  private sync<T extends { id: number; cane: number }>(
    kept: Map<number, Kept<T>>,
    items: readonly T[],
    keyOf: (item: T) => string,
    make: (item: T) => Graphics,
    parent: (cane: number) => Container,
  ): void {
    const seen = new Set<number>();
    for (const item of items) {
      const id = item.id;
      seen.add(id);
      const key = keyOf(item);
      const had = kept.get(id);
      if (had && had.key === key) {
        had.data = item;
        continue;
      }
      had?.shape.destroy();
      const shape = make(item);
      shape.visible = false;
      parent(item.cane).addChild(shape);
      kept.set(id, { data: item, shape, key, tint: -1 });
    }
    for (const [id, k] of kept) {
      if (seen.has(id)) continue;
      k.shape.destroy();
      kept.delete(id);
    }
  }

  protected draw(worldTime: number, reduced: boolean): void {
    const m = this.layout;
    const r = reduced ? 1e9 : this.age;
    const T = reduced ? 0 : worldTime;
    for (let k = 0; k < m.canes.length; k += 1) {
      const p = m.canes[k]!.points[0]!;
      this.wet[k] = easeWet(this.wet[k] ?? 0, clamp(moistureAt(this.env, p.x, p.y)), this.dt, reduced);
    }
    this.wet.length = m.canes.length;
    let drew = false;
    if (reduced) {
      // Keyed on every cane's wetness: a sum could stay put while one cane dries and another wets.
      const key = `${this.pointCount}:${this.wet.map((w) => w.toFixed(2)).join(',')}`;
      if (key !== this.drawnKey) {
        this.drawnKey = key;
        m.canes.forEach((c, k) => this.drawCane(k, c, r, this.wet[k]!));
        drew = true;
      }
    } else {
      this.drawnKey = '';
      for (let k = 0; k < m.canes.length; k += 1) {
        const c = m.canes[k]!;
        const e = this.entries[k]!;
        // A grown cane is drawn for the wetness it heads for, not again at every step of the easing.
        const p = c.points[0]!;
        const key = r >= this.settleAt ? Math.round(100 * clamp(moistureAt(this.env, p.x, p.y))) : -1;
        if (key !== -1 && key === e.drawn) continue;
        this.drawCane(k, c, r, key === -1 ? this.wet[k]! : key / 100);
        e.drawn = key;
        drew = true;
      }
    }
    for (let k = 0; k < m.canes.length; k += 1) {
      const c = m.canes[k]!;
      const e = this.entries[k]!;
      if (reduced) {
        e.root.rotation = 0;
        continue;
      }
      // A cane sways by turning about its base by how far its tip moves across it.
      const base = c.points[0]!;
      const tip = c.points.at(-1)!;
      const { x: ox, y: oy } = this.sway(c, tip.s, T, worldTime);
      const dx = tip.x - base.x;
      const dy = tip.y - base.y;
      const chord = Math.max(1, dx * dx + dy * dy);
      e.root.rotation = (ox * -dy + oy * dx) / chord;
      this.pictures.hold(e.canes, e.drawn !== -1);
    }
    // The wetness each cane heads for.
    const heading = this.heading;
    heading.length = m.canes.length;
    for (let k = 0; k < m.canes.length; k += 1) {
      const p = m.canes[k]!.points[0]!;
      heading[k] = clamp(moistureAt(this.env, p.x, p.y));
    }
    for (const kept of this.leaves.values()) {
      const { data: l, shape } = kept;
      const g = clamp((r - l.at) / 520);
      shape.visible = g > 0;
      if (g <= 0) continue;
      const e = easeOutCubic(g);
      const swell = 1 + 0.38 * this.wet[l.cane]!;
      const base = m.canes[l.cane]!.points[0]!;
      shape.position.set(l.x - base.x, l.y - base.y);
      shape.scale.set(Math.max(0.001, e * swell), Math.max(0.001, e * (0.35 + 0.65 * g) * swell));
      shape.rotation = l.angle + 0.5 * (1 - e) + (reduced ? 0 : 0.05 * Math.sin(1.2 * T + l.phase));
      const tint = mixColour(0xd8d2b2, 0xffffff, this.wet[l.cane]!);
      if (tint !== kept.tint) shape.tint = kept.tint = tint;
      this.swells.hold(shape, g >= 1, swell, 1 + 0.38 * heading[l.cane]!);
    }
    for (const { data: b, shape } of this.blossoms.values()) {
      const g = clamp((r - b.at) / 520);
      shape.visible = g > 0;
      if (g <= 0) continue;
      const e = easeOutCubic(g);
      const base = m.canes[b.cane]!.points[0]!;
      shape.position.set(b.x + b.dx * e - base.x, b.y + b.dy * e - base.y);
      shape.scale.set(Math.max(0.001, easeOutBack(g) * (1 + 0.3 * this.wet[b.cane]!)));
      shape.rotation = b.phase;
      this.swells.hold(shape, g >= 1, 1 + 0.3 * this.wet[b.cane]!, 1 + 0.3 * heading[b.cane]!);
    }
    for (const { data: b, shape } of this.berries.values()) {
      const g = clamp((r - b.at) / 700);
      shape.visible = g > 0;
      if (g <= 0) continue;
      const e = easeOutCubic(g);
      const base = m.canes[b.cane]!.points[0]!;
      shape.position.set(b.x + b.dx * e - base.x + (reduced ? 0 : 0.9 * Math.sin(1.3 * T + b.phase)), b.y + b.dy * e - base.y);
      shape.scale.set(Math.max(0.001, easeOutBack(g) * (1 + 0.25 * this.wet[b.cane]!)));
      this.swells.hold(shape, g >= 1, 1 + 0.25 * this.wet[b.cane]!, 1 + 0.25 * heading[b.cane]!);
    }
    this.still = reduced && !drew;
  }

  /** How far the point at `s` along a cane moves with sway and wind. */
  private sway(c: BrambleCane, s: number, T: number, worldTime: number): { x: number; y: number } {
    const a = c.sway * s ** 1.5;
    const base = c.points[0]!;
    const w = windAt(this.env, base.x, base.y, worldTime, false);
    this.offset.x = a * Math.sin(0.8 * T + c.phase + 1.6 * s) + w.x * (12 + 2 * c.sway) * s ** 1.5;
    this.offset.y = 0.35 * a * Math.sin(0.6 * T + 1.7 * c.phase + 1.2 * s) + w.y * (6 + c.sway) * s ** 1.5;
    return this.offset;
  }

  /** One cane at rest in its root's frame: its ribbon, thorns and stalks. */
  private drawCane(k: number, c: BrambleCane, r: number, wet: number): void {
    this.pictures.release(this.entries[k]!.canes);
    const g = this.entries[k]!.canes.clear();
    const swell = 1 + 0.3 * wet;
    const bx = c.points[0]!.x;
    const by = c.points[0]!.y;
    const xs: number[] = [];
    const ys: number[] = [];
    const ws: number[] = [];
    const ss: number[] = [];
    for (let i = 0; i < c.points.length; i += 1) {
      const p = c.points[i]!;
      if (p.at > r) {
        const q = c.points[i - 1];
        if (q) {
          const u = clamp((r - q.at) / Math.max(1, p.at - q.at));
          xs.push(q.x + (p.x - q.x) * u - bx);
          ys.push(q.y + (p.y - q.y) * u - by);
          ws.push((q.w + (p.w - q.w) * u) * swell);
          ss.push(q.s + (p.s - q.s) * u);
        }
        break;
      }
      xs.push(p.x - bx);
      ys.push(p.y - by);
      ws.push(p.w * swell);
      ss.push(p.s);
    }
    const n = xs.length;
    if (n === 0) return;
    const colour = (s: number) => mixColour(0xb5716a, 0x8fac6a, clamp(0.45 * c.tone + 0.55 * s + 0.3 * wet));
    if (n === 1) {
      g.circle(xs[0]!, ys[0]!, ws[0]!).fill({ color: colour(ss[0]!) });
    } else {
      const normal = (i: number) => {
        const a = Math.max(0, i - 1);
        const b = Math.min(n - 1, i + 1);
        const dx = xs[b]! - xs[a]!;
        const dy = ys[b]! - ys[a]!;
        const l = Math.hypot(dx, dy) || 1;
        return [-dy / l, dx / l] as const;
      };
      const chunks = Math.min(3, n - 1);
      const size = Math.ceil((n - 1) / chunks);
      for (let from = 0; from < n - 1; from += size) {
        const to = Math.min(n - 1, from + size);
        const left: number[] = [];
        const right: number[] = [];
        for (let i = from; i <= to; i += 1) {
          const [nx, ny] = normal(i);
          left.push(xs[i]! + nx * ws[i]!, ys[i]! + ny * ws[i]!);
          right.unshift(xs[i]! - nx * ws[i]!, ys[i]! - ny * ws[i]!);
        }
        g.poly([...left, ...right]).fill({ color: colour(ss[Math.floor((from + to) / 2)]!) });
      }
      g.circle(xs[0]!, ys[0]!, ws[0]!).fill({ color: colour(ss[0]!) });
      g.circle(xs[n - 1]!, ys[n - 1]!, ws[n - 1]!).fill({ color: colour(ss[n - 1]!) });
      const mid = Math.floor(n / 2);
      const hl: number[] = [];
      for (let i = 0; i < n; i += 1) {
        const [nx, ny] = normal(i);
        const up = ny > 0 ? -1 : 1;
        hl.push(xs[i]! + up * nx * 0.35 * ws[i]!, ys[i]! + up * ny * 0.35 * ws[i]!);
      }
      g.poly(hl, false).stroke({ color: 0xf2e2c6, width: Math.max(0.7, 0.55 * ws[mid]!), alpha: 0.38 });
    }
    let thorns = false;
    for (const t of this.thornsOf[k] ?? []) {
      const z = t.size * easeOutCubic(clamp((r - t.at) / 260)) * swell;
      if (z <= 0) continue;
      const cos = Math.cos(t.angle);
      const sin = Math.sin(t.angle);
      const x = t.x - bx;
      const y = t.y - by;
      g.poly([x - sin * 1.2, y + cos * 1.2, x + sin * 1.2, y - cos * 1.2, x + cos * z, y + sin * z]);
      thorns = true;
    }
    if (thorns) g.fill({ color: 0xe2a99f, alpha: 0.92 });
    let stalks = false;
    for (const b of [...(this.blossomsOf[k] ?? []), ...(this.berriesOf[k] ?? [])]) {
      const g2 = clamp((r - b.at) / ('tone' in b ? 700 : 520));
      if (g2 <= 0) continue;
      const e = easeOutCubic(g2);
      g.moveTo(b.x - bx, b.y - by).lineTo(b.x + b.dx * e - bx, b.y + b.dy * e - by);
      stalks = true;
    }
    if (stalks) g.stroke({ color: 0x88a368, width: 0.9, alpha: 0.9 });
  }
}
