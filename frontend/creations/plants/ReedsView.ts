import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import type { Environment, WindVector } from '../contract/CreationView';
import { drawRevealedPath, revealLagMs } from '../drawing/drawRevealedPath';
import { easeOutCubic } from '../drawing/easing';
import { mixColour } from '../drawing/mixColour';
import { easeWet, moistureAt, noWind, PlantView, revealedCount, windAt } from './plantScheme';
import { shear, wetDrawnAgain } from './restingParts';
import { reedsLayout, type Clump, type ReedBlade, type ReedsLayout, type Stalk } from './reedsLayout';

const green = 0x93b06c;
const strawColour = 0xd2c58c;
const bladeShades = [0x86ac66, 0x7aa862, 0x98b86f, 0x6f9f66];
const plumeColours = [0xe3d4b0, 0xd9c3b4, 0xe8dfc6];

interface Point {
  x: number;
  y: number;
}

/** The point of the quadratic a, c, b at t. */
function onCurve(a: Point, c: Point, b: Point, t: number, out: Point): Point {
  const s = 1 - t;
  out.x = s * s * a.x + 2 * s * t * c.x + t * t * b.x;
  out.y = s * s * a.y + 2 * s * t * c.y + t * t * b.y;
  return out;
}

export class ReedsView extends PlantView<ReedsLayout> {
  readonly reach = 300;
  private readonly path = new Graphics();
  private readonly plants = new Graphics();
  /** Clump indices, farther first. */
  private order: number[] = [];
  private readonly wet: number[] = [];
  private env: Environment | undefined;
  private shownPath = -1;
  private drawnKey = '';
  private readonly base = { x: 0, y: 0 };
  private readonly tip = { x: 0, y: 0 };
  private readonly control = { x: 0, y: 0 };
  private readonly at = { x: 0, y: 0 };
  private readonly split = { x: 0, y: 0 };
  /** The grown clumps, each stalk drawn once in a Graphics sheared about its base as it sways. */
  private readonly grove = new Container();
  private clumpNodes: Container[] = [];
  /** The wetness each clump's stalks were coloured for. */
  private readonly drawnWet: number[] = [];
  /** Stroke ms by which every stalk, blade and head has grown. */
  private grownAt = 0;

  constructor(stroke: Stroke) {
    super(stroke, reedsLayout);
    this.addLayers(this.path, this.plants);
    this.container.addChild(this.grove);
    this.relaid();
  }

  environment(env: Environment): void {
    this.env = env;
    this.drawnKey = '';
  }

  protected override relaid(): void {
    const clumps = this.layout.clumps;
    this.order = clumps.map((_, i) => i).sort((a, b) => clumps[a]!.y - clumps[b]!.y);
    let grownAt = 0;
    for (const c of clumps) for (const st of c.stalks) grownAt = Math.max(grownAt, c.bornAt + st.delay + 900);
    this.grownAt = grownAt;
    this.dropGrove();
  }

  private dropGrove(): void {
    for (const node of this.clumpNodes) node.destroy({ children: true });
    this.clumpNodes = [];
    this.drawnWet.length = 0;
  }

  protected draw(worldTime: number, reduced: boolean): void {
    const { clumps } = this.layout;
    while (this.wet.length < clumps.length) this.wet.push(0);
    for (let i = 0; i < clumps.length; i += 1) {
      const c = clumps[i]!;
      this.wet[i] = easeWet(this.wet[i]!, clamp(moistureAt(this.env, c.x, c.y)), this.dt, reduced);
    }
    const revealed = reduced ? this.stroke.points.length : revealedCount(this.stroke.points, this.age, revealLagMs);
    if (revealed !== this.shownPath) {
      this.shownPath = revealed;
      drawRevealedPath(this.path.clear(), this.stroke, reduced ? Infinity : this.age, 0x9bb877, 1.6, 0.22);
    }
    if (reduced || this.age >= this.grownAt) {
      this.showGrove(worldTime, reduced);
      return;
    }
    this.still = false;
    this.grove.visible = false;
    if (reduced) {
      // Keyed on every clump's wetness, so no change can cancel another out.
      const key = `${this.pointCount}:${this.wet.map((w) => w.toFixed(2)).join(',')}`;
      this.still = key === this.drawnKey;
      if (this.still) return;
      this.drawnKey = key;
    } else {
      this.still = false;
      this.drawnKey = '';
    }
    const g = this.plants.clear();
    const T = reduced ? 0 : worldTime;
    for (const i of this.order) {
      const clump = clumps[i]!;
      const k = reduced ? 1 : clamp((this.age - clump.bornAt) / 600);
      if (k <= 0) continue;
      g.ellipse(clump.x, clump.y + 1, (7 + 3 * clump.stalks.length) * k, 2.6 * k).fill({ color: 0x7d9a62, alpha: 0.22 });
      const w = windAt(this.env, clump.x, clump.y, worldTime, reduced);
      for (const stalk of clump.stalks) this.stalk(g, clump, stalk, this.wet[i]!, w, T, reduced);
    }
  }

  /** Every stalk fully grown, drawn once and moved by shearing its Graphics. */
  private showGrove(worldTime: number, reduced: boolean): void {
    const { clumps } = this.layout;
    if (this.plants.context.instructions.length > 0) this.plants.clear();
    this.grove.visible = true;
    if (this.clumpNodes.length === 0) {
      for (const i of this.order) {
        const node = new Container();
        node.addChild(new Graphics());
        for (const st of clumps[i]!.stalks) {
          const g = new Graphics();
          g.pivot.set(clumps[i]!.x + st.dx, clumps[i]!.y + st.dy);
          g.position.copyFrom(g.pivot);
          node.addChild(g);
        }
        this.grove.addChild(node);
        this.clumpNodes[i] = node;
      }
    }
    let changed = false;
    for (let i = 0; i < clumps.length; i += 1) {
      const clump = clumps[i]!;
      const node = this.clumpNodes[i]!;
      const wet = this.wet[i]!;
      const target = clamp(moistureAt(this.env, clump.x, clump.y));
      if (wetDrawnAgain(this.drawnWet[i], target)) {
        this.drawnWet[i] = target;
        changed = true;
        for (const part of node.children) this.pictures.release(part);
        const shadow = (node.children[0] as Graphics).clear();
        shadow.ellipse(clump.x, clump.y + 1, 7 + 3 * clump.stalks.length, 2.6).fill({ color: 0x7d9a62, alpha: 0.22 });
        clump.stalks.forEach((st, j) => this.stalk((node.children[j + 1] as Graphics).clear(), clump, st, target, noWind, 0, true));
      }
      const drawnU = 1 + 0.45 * this.drawnWet[i]!;
      const s = (1 + 0.45 * wet) / drawnU;
      const w = windAt(this.env, clump.x, clump.y, worldTime, reduced);
      const T = reduced ? 0 : worldTime;
      for (let j = 0; j < clump.stalks.length; j += 1) {
        const st = clump.stalks[j]!;
        const h = st.height * (1 + 0.45 * wet);
        const youth = 1 + 2.2 * Math.exp(-Math.max(0, (this.age - clump.bornAt - st.delay) / 1000 - 0.5) / 1.6);
        const q = reduced ? 0 : Math.sin(0.85 * T + this.layout.phase + 0.006 * clump.x) + 0.3 * Math.sin(1.9 * T + st.phase);
        const o = reduced ? 0 : 0.03 * q * h * youth + 0.4 * w.x * h;
        shear(node.children[j + 1]!, s, o / (st.height * drawnU), s * (1 - 0.2 * w.y));
      }
      for (const part of node.children) this.pictures.hold(part, true);
    }
    this.still = reduced && !changed;
  }

  override destroy(): void {
    this.dropGrove();
    super.destroy();
  }

  private stalk(g: Graphics, clump: Clump, st: Stalk, wet: number, w: WindVector, T: number, reduced: boolean): void {
    const s = this.age - clump.bornAt - st.delay;
    const k = reduced ? 1 : clamp(s / 900);
    if (k <= 0) return;
    const e = easeOutCubic(k);
    const u = 1 + 0.45 * wet;
    const h = st.height * u * e;
    const youth = reduced ? 0 : 1 + 2.2 * Math.exp(-Math.max(0, s / 1000 - 0.5) / 1.6);
    const q = reduced ? 0 : Math.sin(0.85 * T + this.layout.phase + 0.006 * clump.x) + 0.3 * Math.sin(1.9 * T + st.phase);
    const o = 0.03 * q * h * youth + 0.4 * w.x * h;
    const { base, tip, control, at } = this;
    base.x = clump.x + st.dx;
    base.y = clump.y + st.dy;
    tip.x = base.x + st.lean * u * e + o;
    tip.y = base.y - h + 0.2 * w.y * h;
    control.x = base.x + 0.2 * st.lean * e + 0.3 * o;
    control.y = base.y - 0.55 * h;
    for (const b of st.blades) {
      const n = easeOutCubic(clamp((k - 0.15 - 0.6 * b.f) / 0.4));
      if (n <= 0) continue;
      onCurve(base, control, tip, b.f, at);
      const flutter = reduced ? 0 : 0.04 * b.length * youth * Math.sin(1.3 * T + 6 * b.shade + 0.006 * clump.x);
      this.blade(g, at.x, at.y, b, n, wet, o + flutter, u);
    }
    const colour = mixColour(green, strawColour, st.straw * st.straw * 0.75 * (1 - 0.7 * wet));
    const width = st.width * (0.5 + 0.5 * e);
    g.moveTo(base.x, base.y).quadraticCurveTo(control.x, control.y, tip.x, tip.y).stroke({ color: colour, width, cap: 'round' });
    // The lower third: the curve split at 0.32.
    const t = 0.32;
    const sx = base.x + (control.x - base.x) * t;
    const sy = base.y + (control.y - base.y) * t;
    onCurve(base, control, tip, t, this.split);
    g.moveTo(base.x, base.y)
      .quadraticCurveTo(sx, sy, this.split.x, this.split.y)
      .stroke({ color: mixColour(green, strawColour, 0.55), width: 1.2 * width, cap: 'round' });
    const j = clamp((e - 0.75) / 0.25);
    if (st.head !== 'none' && j > 0) {
      onCurve(base, control, tip, 0.9, at);
      const dx = tip.x - at.x;
      const dy = tip.y - at.y;
      const len = Math.hypot(dx, dy) || 1;
      this.crown(g, st, dx / len, dy / len, easeOutCubic(j), o);
    }
  }

  private blade(g: Graphics, bx: number, by: number, b: ReedBlade, n: number, wt: number, bend: number, swell: number): void {
    const m = b.length * swell * n;
    if (m < 2) return;
    const c = b.lift * (0.25 + 0.75 * n);
    const lx = bx + b.side * Math.sin(c) * 0.55 * m;
    const ly = by - Math.cos(c) * 0.55 * m;
    const tx = lx + 0.38 * b.side * m + bend;
    const ty = ly + b.droop * m * n;
    const W = 2 * b.width * (0.4 + 0.6 * n);
    let nx = -(ty - by);
    let ny = tx - bx;
    const len = Math.hypot(nx, ny) || 1;
    nx /= len;
    ny /= len;
    if (ny > 0) {
      nx = -nx;
      ny = -ny;
    }
    const colour = mixColour(bladeShades[Math.floor(4 * b.shade)] ?? bladeShades[0]!, 0x74b46c, 0.35 * wt);
    g.moveTo(bx, by)
      .quadraticCurveTo(lx + W * nx, ly + W * ny, tx, ty)
      .quadraticCurveTo(lx - W * nx, ly - W * ny, bx, by)
      .fill({ color: colour, alpha: 0.94 });
    g.moveTo(bx, by)
      .quadraticCurveTo(lx + W * nx, ly + W * ny, tx, ty)
      .quadraticCurveTo(lx, ly, bx, by)
      .fill({ color: 0xe6efb4, alpha: 0.3 });
  }

  private crown(g: Graphics, st: Stalk, dx: number, dy: number, growth: number, bend: number): void {
    const tip = this.tip;
    if (st.head === 'cattail') {
      const z = st.headSize * growth;
      const top = 5 + 0.25 * z;
      const bottom = 5 + 1.25 * z;
      g.moveTo(tip.x, tip.y)
        .lineTo(tip.x - dx * top, tip.y - dy * top)
        .stroke({ color: strawColour, width: 1 });
      g.moveTo(tip.x - dx * top, tip.y - dy * top)
        .lineTo(tip.x - dx * bottom, tip.y - dy * bottom)
        .stroke({ color: 0xa5785a, width: 3.6 + 0.5 * st.width, cap: 'round' });
      g.moveTo(tip.x - dx * top - 1, tip.y - dy * top)
        .lineTo(tip.x - dx * bottom - 1, tip.y - dy * bottom)
        .stroke({ color: 0xcfa683, width: 1.2, alpha: 0.55 });
      return;
    }
    const z = 1.3 * st.headSize * growth;
    const colour = plumeColours[Math.floor(3 * st.straw)] ?? plumeColours[0]!;
    const drift = (st.phase < Math.PI ? 0.22 : -0.22) * z + 0.3 * bend;
    const mx = tip.x - 0.35 * z * dx;
    const my = tip.y - 0.35 * z * dy;
    const ex = mx + z * dx + drift;
    const ey = my + z * dy + 0.12 * z;
    const cy = my + 0.5 * z * dy;
    g.moveTo(mx, my)
      .quadraticCurveTo(mx + 0.4 * drift - 0.28 * z, cy, ex, ey)
      .quadraticCurveTo(mx + 0.4 * drift + 0.28 * z, cy, mx, my)
      .fill({ color: colour, alpha: 0.5 });
    for (let j = 0; j < 5; j += 1) {
      const turn = (j - 2) * 0.22;
      const rx = dx * Math.cos(turn) - dy * Math.sin(turn);
      const ry = dx * Math.sin(turn) + dy * Math.cos(turn);
      const reach = z * (0.75 + 0.25 * Math.cos(1.7 * j + st.phase));
      const fx = mx + reach * rx + drift;
      const fy = my + reach * ry + 0.12 * z;
      g.moveTo(mx, my)
        .quadraticCurveTo(mx + 0.5 * drift + 0.3 * (fx - mx), my + 0.6 * (fy - my), fx, fy)
        .stroke({ color: j % 2 === 1 ? 0xf3ead2 : colour, width: 1.1, alpha: 0.85 });
    }
  }
}
