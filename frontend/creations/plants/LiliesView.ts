import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import type { Environment } from '../contract/CreationView';
import { drawRevealedPath, revealLagMs } from '../drawing/drawRevealedPath';
import { easeOutCubic } from '../drawing/easing';
import { mixColour } from '../drawing/mixColour';
import { liliesLayout, type LiliesLayout, type Lily, type LilyLeaf } from './liliesLayout';
import { drawLilyFlower } from './lilyFlower';
import { easeWet, moistureAt, PlantView, revealedCount, windAt } from './plantScheme';

const stemColour = 0x7aa666;
const stemLeafColours = [0x86b36e, 0x7dac66, 0x92bd7a];
/** A plant is drawn every frame until this long after its birth, then left, ms. */
const doneMs = 1700;

interface BloomEntry {
  holder: Container;
  flower: Graphics;
  open: number;
}

interface Shape {
  lily: Lily;
  root: Container;
  plant: Graphics;
  blooms: BloomEntry[];
  sig: string;
  done: boolean;
  wet: number;
}

/** A point of the stem curve at parameter u, plant coordinates. */
function stemAt(l: Lily, u: number): [number, number] {
  const m = 1 - u;
  const x = 3 * m * m * u * (-0.25 * l.lean) + 3 * m * u * u * (0.9 * l.lean) + u * u * u * l.lean;
  const y = 3 * m * m * u * (-0.35 * l.height) + 3 * m * u * u * (-0.75 * l.height) + u * u * u * -l.height;
  return [x, y];
}

function leaf(g: Graphics, bx: number, by: number, f: LilyLeaf, growth: number, colour: number): void {
  const l = f.length * growth;
  if (l < 1.5) return;
  const xs = [bx];
  const ys = [by];
  const hs = [0];
  for (let i = 1; i <= 7; i += 1) {
    const h = (f.start + (f.curl * i) / 7) * (0.35 + 0.65 * growth);
    hs.push(h);
    xs.push(xs[i - 1]! + (l / 7) * f.side * Math.sin(h));
    ys.push(ys[i - 1]! - (l / 7) * Math.cos(h));
  }
  const left: number[] = [];
  const right: number[] = [];
  for (let i = 0; i <= 7; i += 1) {
    const t = i / 7;
    const hw = f.width * growth * Math.min(1, 0.25 + 4 * t) * (1 - t) ** 0.6;
    const h = hs[Math.max(1, i)]!;
    const nx = Math.cos(h);
    const ny = f.side * Math.sin(h);
    left.push(xs[i]! + nx * hw, ys[i]! + ny * hw);
    right.unshift(xs[i]! - nx * hw, ys[i]! - ny * hw);
  }
  g.poly([...left, ...right])
    .fill({ color: colour, alpha: 0.95 })
    .stroke({ color: 0xc3dea4, width: 0.7, alpha: 0.65 });
  g.poly(
    xs.slice(0, 6).flatMap((x, i) => [x, ys[i]!]),
    false,
  ).stroke({ color: 0xe2efca, width: 0.6, alpha: 0.5 });
}

/** Leafy lily stems whose six-petalled flowers turn as they open. */
export class LiliesView extends PlantView<LiliesLayout> {
  readonly reach = 200;
  private readonly trace = new Graphics();
  private readonly plants = new Container();
  private readonly shapes: Shape[] = [];
  private env: Environment | undefined;
  private traced = -1;

  constructor(stroke: Stroke) {
    super(stroke, liliesLayout);
    this.addLayers(this.trace);
    this.container.addChild(this.plants);
    this.relaid();
  }

  environment(env: Environment): void {
    this.env = env;
  }

  protected override relaid(): void {
    const lilies = this.layout.lilies;
    lilies.forEach((lily, i) => {
      const sig = JSON.stringify(lily);
      const had = this.shapes[i];
      if (had && had.sig === sig) return;
      const made = this.raise(lily, sig);
      if (had) {
        this.plants.addChildAt(made.root, this.plants.getChildIndex(had.root));
        had.root.destroy({ children: true });
        this.shapes[i] = made;
      } else {
        this.plants.addChild(made.root);
        this.shapes.push(made);
      }
    });
    for (const gone of this.shapes.splice(lilies.length)) gone.root.destroy({ children: true });
  }

  private raise(lily: Lily, sig: string): Shape {
    const root = new Container();
    root.position.set(lily.x, lily.y);
    root.visible = false;
    const plant = new Graphics();
    root.addChild(plant);
    const blooms = lily.blooms.map(() => {
      const holder = new Container();
      const flower = new Graphics();
      holder.addChild(flower);
      holder.visible = false;
      root.addChild(holder);
      return { holder, flower, open: -1 };
    });
    return { lily, root, plant, blooms, sig, done: false, wet: 0 };
  }

  private drawPlant(shape: Shape, s: number): void {
    const l = shape.lily;
    const g = shape.plant.clear();
    const basal = easeOutCubic(clamp(s / 700));
    for (const b of l.basal) leaf(g, 0, 0, b, basal, 0x76a461);
    const o = easeOutCubic(clamp(s / 1000));
    if (o > 0) {
      const left: number[] = [];
      const right: number[] = [];
      const light: number[] = [];
      for (let i = 0; i <= 10; i += 1) {
        const u = (o * i) / 10;
        const [x, y] = stemAt(l, u);
        const [x2, y2] = stemAt(l, Math.min(1, u + 0.01));
        const [x1, y1] = stemAt(l, Math.max(0, u - 0.01));
        const d = Math.hypot(x2 - x1, y2 - y1) || 1;
        const nx = -(y2 - y1) / d;
        const ny = (x2 - x1) / d;
        const hw = 0.5 * l.width * (1 - 0.4 * u);
        left.push(x + nx * hw, y + ny * hw);
        right.unshift(x - nx * hw, y - ny * hw);
        light.push(x + nx * 0.3 * hw, y + ny * 0.3 * hw);
      }
      g.poly([...left, ...right]).fill({ color: stemColour });
      g.poly(light, false).stroke({ color: 0xb0d08f, width: 0.35 * l.width, alpha: 0.6 });
    }
    l.leaves.forEach((f, i) => {
      const [x, y] = stemAt(l, f.at);
      leaf(g, x, y, f, easeOutCubic(clamp((o - f.at) / 0.22)), stemLeafColours[i % 3]!);
    });
    l.blooms.forEach((b, i) => {
      const e = easeOutCubic(clamp((s - 500 - 500 * b.at) / 500));
      const holder = shape.blooms[i]!.holder;
      holder.visible = e > 0;
      if (e <= 0) return;
      const [x, y] = stemAt(l, b.at);
      const z = b.reach * e;
      g.moveTo(x, y)
        .quadraticCurveTo(x + 0.35 * b.side * z, y - 0.7 * z, x + 0.9 * b.side * z, y - 0.45 * z)
        .stroke({ color: stemColour, width: 1.1 });
      holder.position.set(x + 0.9 * b.side * z, y - 0.45 * z);
    });
  }

  protected draw(worldTime: number, reduced: boolean): void {
    const shown = reduced ? this.stroke.points.length : revealedCount(this.stroke.points, this.age, revealLagMs);
    if (shown !== this.traced) {
      this.traced = shown;
      this.trace.clear();
      if (shown >= 2) drawRevealedPath(this.trace, this.stroke, reduced ? Infinity : this.age, 0x9cc283, 1.2, 0.5);
    }
    const T = reduced ? 0 : worldTime;
    let drew = false;
    for (const shape of this.shapes) {
      const l = shape.lily;
      const s = reduced ? 1e9 : this.age - l.bornAt;
      shape.root.visible = s >= 0;
      if (s < 0) continue;
      if (!shape.done) {
        this.drawPlant(shape, s);
        shape.done = s >= doneMs;
        drew = true;
        this.pictures.hold(shape.plant, shape.done);
      }
      shape.wet = easeWet(shape.wet, clamp(moistureAt(this.env, l.x, l.y)), this.dt, reduced);
      shape.root.scale.set(1 + 0.35 * shape.wet);
      shape.plant.tint = mixColour(0xffffff, 0xd2f4c4, clamp(shape.wet));
      const wind = windAt(this.env, l.x, l.y, worldTime, reduced);
      const settle = 0.05 * Math.exp(-Math.max(0, s - 900) / 700) * Math.sin(s / 150);
      shape.root.rotation = reduced ? 0 : 0.03 * Math.sin(0.8 * T + l.phase) + 0.012 * Math.sin(0.37 * T + 2 * l.phase) + settle + 0.16 * wind.x;
      l.blooms.forEach((b, i) => {
        const entry = shape.blooms[i]!;
        if (!entry.holder.visible) return;
        const o = easeOutCubic(clamp((s - 500 - 500 * b.at) / 500));
        const q = easeOutCubic(clamp((s - b.openAt) / 1100));
        if (Math.abs(q - entry.open) > 0.004 || (q === 1 && entry.open !== 1)) {
          entry.open = q;
          this.pictures.release(entry.flower);
          drawLilyFlower(entry.flower, b, q);
          drew = true;
          this.pictures.hold(entry.flower, q === 1);
        }
        entry.holder.scale.set(0.12 + 0.43 * o + 0.45 * q);
        entry.holder.rotation = reduced ? 0 : 0.05 * Math.sin(1.1 * T + b.phase);
      });
    }
    this.still = reduced && !drew;
  }
}
