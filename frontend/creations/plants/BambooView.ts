import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import type { Environment } from '../contract/CreationView';
import { revealLagMs } from '../drawing/drawRevealedPath';
import { easeOutCubic } from '../drawing/easing';
import { mixColour } from '../drawing/mixColour';
import { bambooLayout, type BambooLayout, type BambooLeaf, type Cane } from './bambooLayout';
import { easeWet, moistureAt, PlantView, revealedCount, windAt } from './plantScheme';

const bodies = [0x8dc474, 0x7fbd86, 0x9acb74, 0x86c07a];
const leafTones = [0x9ccf72, 0x86c26c, 0xb2d885, 0x7ab86a];
const pale = 0xb9cb82;
const leafOutline = [0, 0, 0.28, -0.66, 0.62, -0.58, 1, 0, 0.62, 0.58, 0.28, 0.66];
/** After reaching full height a cane wobbles this long; then it is drawn once and only turned, ms. */
const settleMs = 1500;

interface CaneEntry {
  cane: Cane;
  root: Container;
  g: Graphics;
  /** the wetness in hundredths the still cane's colours were drawn for; -1 while it is redrawn every frame */
  drawn: number;
  /** where its wetness is kept */
  place: string;
}

/** The key a cane's wetness is kept under, so it survives a layout rebuild. */
const placeOf = (c: Cane) => `${c.x.toFixed(1)},${c.y.toFixed(1)}`;

/** Jointed bamboo canes with side shoots and leaf crowns, farther canes first. */
export class BambooView extends PlantView<BambooLayout> {
  readonly reach = 260;
  private readonly ground = new Graphics();
  private readonly grove = new Container();
  private entries: CaneEntry[] = [];
  private readonly wets = new Map<string, number>();
  private env: Environment | undefined;
  private groundShown = -1;
  private quiet = false;

  constructor(stroke: Stroke) {
    super(stroke, bambooLayout);
    this.addLayers(this.ground);
    this.container.addChild(this.grove);
    this.relaid();
  }

  environment(env: Environment): void {
    this.env = env;
    this.quiet = false;
  }

  protected override relaid(): void {
    for (const e of this.entries) e.root.destroy({ children: true });
    this.entries = this.layout.canes.map((cane) => {
      const root = new Container();
      root.position.set(cane.x, cane.y);
      root.visible = false;
      const g = new Graphics();
      root.addChild(g);
      this.grove.addChild(root);
      return { cane, root, g, drawn: -1, place: placeOf(cane) };
    });
    this.quiet = false;
  }

  protected draw(worldTime: number, reduced: boolean): void {
    const path = this.layout.path;
    const shown = revealedCount(path, this.age, revealLagMs);
    if (shown !== this.groundShown) {
      this.groundShown = shown;
      const g = this.ground.clear();
      if (shown === 1) g.circle(path[0]!.x, path[0]!.y, 0.8).fill({ color: 0xa9cf8b, alpha: 0.5 });
      else if (shown > 1)
        g.poly(
          path.slice(0, shown).flatMap((p) => [p.x, p.y]),
          false,
        ).stroke({ color: 0xa9cf8b, width: 1.6, alpha: 0.5, cap: 'round', join: 'round' });
    }
    const T = reduced ? 0 : worldTime;
    let changed = false;
    for (const entry of this.entries) {
      const { cane, root } = entry;
      const { place } = entry;
      const before = this.wets.get(place) ?? 0;
      const target = clamp(moistureAt(this.env, cane.x, cane.y));
      const wet = easeWet(before, target, this.dt, reduced);
      this.wets.set(place, wet);
      const k = reduced ? 1 : clamp((this.age - cane.bornAt) / cane.rise);
      root.visible = k > 0;
      if (k <= 0) continue;
      const H = cane.height * (1 + 0.3 * wet);
      const w = windAt(this.env, cane.x, cane.y, worldTime, reduced);
      const s = this.age - cane.bornAt - cane.rise;
      const sway = reduced ? 0 : 0.65 * Math.sin(0.9 * T + cane.phase + 0.004 * cane.x) + 0.35 * Math.sin(0.37 * T + 2.1 * cane.phase);
      const moving = 0.035 * H * sway + 0.3 * H * w.x;
      if (reduced || s > settleMs) {
        // A still cane is drawn once, in the colours of the wetness it heads for, swayed by turning it
        // about its foot and swollen by scaling it as its wetness eases there.
        const key = Math.round(100 * target);
        if (key !== entry.drawn) {
          entry.drawn = key;
          this.pictures.release(entry.g);
          this.drawCane(entry.g.clear(), cane, 1, key / 100, 0, 0, true);
          changed = true;
        }
        this.pictures.hold(entry.g, true);
        root.rotation = Math.atan2(moving, H);
        root.scale.set((1 + 0.16 * wet) / (1 + 0.0016 * key), (1 + 0.3 * wet) / (1 + 0.003 * key));
      } else {
        entry.drawn = -1;
        this.pictures.release(entry.g);
        const settle = s > 0 ? 0.6 * Math.exp(-s / 1000) * Math.sin(0.007 * s) : 0;
        this.drawCane(entry.g.clear(), cane, k, wet, moving + 0.035 * H * settle, T, false);
        root.rotation = 0;
        root.scale.set(1, 1);
        changed = true;
      }
    }
    this.still = reduced && this.quiet && !changed;
    this.quiet = reduced;
  }

  /** One cane in its own frame, foot at the origin, bent by `bend` px at its tip. */
  private drawCane(g: Graphics, cane: Cane, k: number, wet: number, bend: number, T: number, still: boolean): void {
    const e = easeOutCubic(k);
    const H = cane.height * (1 + 0.3 * wet);
    const W = cane.width * (1 + 0.16 * wet);
    const h = H * e;
    const q = 1 + 0.35 * wet;
    const body = mixColour(bodies[Math.floor(4 * cane.tone)] ?? bodies[0]!, pale, 0.3 * (1 - wet));
    const light = mixColour(body, 0xf4f8d2, 0.6);
    const shade = mixColour(body, 0x5f9c5c, 0.5);
    const b = cane.lean * (1 + 0.3 * wet) + bend;
    const axis = (z: number) => [b * (z / H) ** 2, -z] as const;
    const normal = (z: number) => {
      const nx = 1;
      const ny = (2 * b * z) / (H * H);
      const l = Math.hypot(nx, ny);
      return [nx / l, ny / l] as const;
    };
    const widthAt = (z: number) => W * (1 - 0.3 * (z / H));
    const flutter = (j: number) => (still ? 0 : 0.06 * Math.sin(1.6 * T + cane.phase + 1.3 * j));
    const leaf = (x: number, y: number, angle: number, l: BambooLeaf, size: number) => {
      const cos = Math.cos(angle);
      const sin = Math.sin(angle);
      const L = l.length * size;
      const Wd = l.width * size;
      const pts: number[] = [];
      for (let i = 0; i < leafOutline.length; i += 2) {
        const u = leafOutline[i]! * L;
        const v = leafOutline[i + 1]! * Wd;
        pts.push(x + u * cos - v * sin, y + u * sin + v * cos);
      }
      g.poly(pts).fill({ color: mixColour(leafTones[Math.floor(4 * l.tone)] ?? leafTones[0]!, pale, 0.3 * (1 - wet)) });
    };
    g.ellipse(0, 1, 1.6 * W, 0.55 * W).fill({ color: 0x6c9a58, alpha: 0.16 * Math.min(1, 4 * k) });
    for (const shoot of cane.shoots) {
      const z = cane.nodes[shoot.node]!;
      const gr = easeOutCubic(clamp((e - z) / 0.22));
      if (gr <= 0) continue;
      const [ax, ay] = axis(z * H);
      const [nx, ny] = normal(z * H);
      const sx = ax + nx * shoot.side * 0.35 * widthAt(z * H);
      const sy = ay + ny * shoot.side * 0.35 * widthAt(z * H);
      const dl = Math.hypot(shoot.side, shoot.rise);
      const ex = sx + (shoot.side / dl) * shoot.length * gr * q;
      const ey = sy + (-shoot.rise / dl) * shoot.length * gr * q;
      g.moveTo(sx, sy)
        .lineTo(ex, ey)
        .stroke({ color: body, width: Math.max(1, 0.3 * W), cap: 'round' });
      const base = Math.atan2(-shoot.rise, shoot.side) + 0.45 * shoot.side;
      shoot.leaves.forEach((l, j) => leaf(ex, ey, base + l.angle + flutter(j), l, gr * q));
    }
    const joints = [0, ...cane.nodes.map((n) => n * H), H].filter((z, i, all) => i === 0 || z > all[i - 1]!);
    const edge = (z: number, f: number, side: number) => {
      const [ax, ay] = axis(z);
      const [nx, ny] = normal(z);
      const half = (f * widthAt(z)) / 2;
      return [ax + side * nx * half, ay + side * ny * half] as const;
    };
    for (let i = 1; i < joints.length; i += 1) {
      const z0 = joints[i - 1]!;
      if (z0 >= h) break;
      const z1 = Math.min(h, joints[i]!);
      const f0 = i === 1 ? 1.08 : 0.93;
      const [a1x, a1y] = edge(z0, f0, -1);
      const [a2x, a2y] = edge(z0, f0, 1);
      const [b2x, b2y] = edge(z1, 1.02, 1);
      const [b1x, b1y] = edge(z1, 1.02, -1);
      g.poly([a1x, a1y, a2x, a2y, b2x, b2y, b1x, b1y]).fill({ color: body });
    }
    const line = (f: number) => {
      const pts: number[] = [];
      for (let j = 0; j <= 8; j += 1) {
        const z = (h * j) / 8;
        const [ax, ay] = axis(z);
        const [nx, ny] = normal(z);
        pts.push(ax + nx * f * widthAt(z), ay + ny * f * widthAt(z));
      }
      return pts;
    };
    if (h > 1) {
      g.poly(line(0.3), false).stroke({ color: shade, width: Math.max(0.8, 0.26 * W), alpha: 0.32 });
      g.poly(line(-0.2), false).stroke({ color: light, width: Math.max(0.8, 0.24 * W), alpha: 0.6 });
    }
    for (const n of cane.nodes) {
      const z = n * H;
      if (z > h) break;
      const half = (1.3 * widthAt(z) * (0.7 + 0.3 * clamp((h - z) / 14))) / 2;
      const [ax, ay] = axis(z);
      const [nx, ny] = normal(z);
      g.moveTo(ax - nx * half, ay - ny * half)
        .lineTo(ax + nx * half, ay + ny * half)
        .stroke({ color: 0xe6f1c0, width: Math.max(1.2, 0.17 * W), alpha: 0.95 });
    }
    const [tx, ty] = axis(h);
    const [nx, ny] = normal(h);
    const tangent = [-ny, nx] as const;
    const up = tangent[1] < 0 ? tangent : ([ny, -nx] as const);
    const half = (1.02 * widthAt(h)) / 2;
    const tip = 3 + 9 * (1 - k);
    g.poly([tx - nx * half, ty - ny * half, tx + nx * half, ty + ny * half, tx + up[0] * tip, ty + up[1] * tip]).fill({ color: mixColour(body, 0xf4f8d2, 0.45 * (1 - k)) });
    const c = easeOutCubic(clamp((k - 0.8) / 0.2));
    if (c > 0) {
      const heading = Math.atan2(up[1], up[0]);
      cane.crown.forEach((l, j) => leaf(tx, ty, heading + 1.2 * l.angle + flutter(j + 5), l, c * q));
    }
  }
}
