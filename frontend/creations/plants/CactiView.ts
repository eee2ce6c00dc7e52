import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { easeOutBack } from '../drawing/easing';
import { cactiLayout, type CactiLayout, type Cactus, type CactusBloom, type CactusPad } from './cactiLayout';
import { PlantView } from './plantScheme';

/** dark, mid, light, rim */
const tones = [
  [0x6f9a8e, 0x92bcab, 0xc4e0cf, 0xe3f1e4],
  [0x84a07a, 0xa8c196, 0xd3e5bf, 0xeef5dc],
  [0x7b97a0, 0x9fbbbf, 0xcde2e2, 0xe9f4f2],
] as const;
/** petal, pale, heart */
const hues = [
  [0xf3a9c0, 0xfbd3de, 0xfff0b0],
  [0xf5d172, 0xfbe9a8, 0xf0a85a],
] as const;
const spine = 0xfff4d6;
/** The sandy trace fades this long behind each point, ms. */
const trailFadeMs = 900;

function spines(g: Graphics, x: number, y: number, q: number): void {
  g.circle(x, y, 0.8 * q)
    .circle(x - 1.5 * q, y - 0.7 * q, 0.5 * q)
    .circle(x + 1.5 * q, y - 0.7 * q, 0.5 * q)
    .fill({ color: spine, alpha: 0.85 });
}

/** A path stroked as a limb: rim, dark, then mid and light shifted to the left. */
function limb(g: Graphics, path: (g: Graphics, shift: number) => void, W: number, tone: readonly number[]): void {
  const style = { cap: 'round', join: 'round' } as const;
  path(g, 0);
  g.stroke({ ...style, color: tone[3]!, width: W + 2.4, alpha: 0.35 });
  path(g, 0);
  g.stroke({ ...style, color: tone[0]!, width: W });
  path(g, -0.1 * W);
  g.stroke({ ...style, color: tone[1]!, width: 0.74 * W });
  path(g, -0.22 * W);
  g.stroke({ ...style, color: tone[2]!, width: 0.26 * W, alpha: 0.7 });
}

function oval(g: Graphics, W: number, H: number, tone: readonly number[], lightAlpha: number, points: number): void {
  const shape = (cx: number, cy: number, rx: number, ry: number) => {
    for (let i = 0; i < points; i += 1) {
      const phi = (2 * Math.PI * i) / points;
      const x = cx + rx * (1 - (points === 18 ? 0.1 * Math.sin(phi) : 0)) * Math.cos(phi);
      const y = cy + ry * Math.sin(phi);
      if (i === 0) g.moveTo(x, y);
      else g.lineTo(x, y);
    }
    g.closePath();
  };
  const rx = W / 2;
  const ry = H / 2;
  shape(0, -ry, rx + 1.2, ry + 1.2);
  g.fill({ color: tone[3]!, alpha: 0.35 });
  shape(0, -ry, rx, ry);
  g.fill({ color: tone[0]! });
  shape(-0.12 * rx, -ry - 0.08 * ry, 0.78 * rx, 0.82 * ry);
  g.fill({ color: tone[1]! });
  shape(-0.3 * rx, -ry - 0.3 * ry, 0.32 * rx, 0.3 * ry);
  g.fill({ color: tone[2]!, alpha: lightAlpha });
}

function column(c: Cactus, tone: readonly number[]): Graphics {
  const g = new Graphics();
  const W = c.width;
  const H = c.height;
  limb(g, (g, s) => g.moveTo(s, -0.25 * W).lineTo(s, -(H - W / 2)), W, tone);
  const step = 12 + 0.15 * W;
  for (let j = 0; j < c.ribs; j += 1) {
    const x = (-1 + (2 * (j + 0.5)) / c.ribs) * 0.41 * W;
    const dome = -(H - W / 2) - Math.sqrt(Math.max(0, (W / 2) ** 2 - x * x)) * 0.9;
    g.moveTo(x, -0.25 * W)
      .lineTo(x, -(H - W / 2))
      .quadraticCurveTo(x, dome, x * 0.4, dome - 0.1)
      .stroke({ color: tone[0]!, width: 0.9, alpha: 0.35 });
    if (Math.abs(x) > 0.7 * (W / 2)) continue;
    for (let y = 0.25 * W + 5 + (j % 2 === 1 ? step / 2 : 0); y < H - W / 2; y += step) spines(g, x, -y, 0.75);
  }
  return g;
}

function arm(c: Cactus, k: number, tone: readonly number[]): Graphics {
  const a = c.arms[k]!;
  const g = new Graphics();
  const i = a.rise - a.at * c.height;
  const x = a.side * a.reach;
  limb(
    g,
    (g, s) =>
      g
        .moveTo(0, s)
        .lineTo(0.45 * x, s)
        .quadraticCurveTo(x + s, s, x + s, -0.8 * Math.min(a.reach, i))
        .lineTo(x + s, -i + a.width / 2),
    a.width,
    tone,
  );
  g.moveTo(x + 0.2 * a.width, -0.8 * Math.min(a.reach, i))
    .lineTo(x + 0.2 * a.width, -i + a.width / 2)
    .stroke({ color: tone[0]!, width: 0.8, alpha: 0.3 });
  for (let y = 0.8 * Math.min(a.reach, i); y < i - a.width / 2; y += 8) spines(g, x - 0.15 * a.width, -y, 0.65);
  g.y = -a.at * c.height;
  return g;
}

function barrel(c: Cactus, tone: readonly number[]): Graphics {
  const g = new Graphics();
  const W = c.width;
  const H = c.height;
  oval(g, W, H, tone, 0.65, 40);
  for (let j = 0; j < c.ribs; j += 1) {
    const x = (-1 + (2 * (j + 0.5)) / c.ribs) * 0.38 * W;
    g.moveTo(x * 0.5, 0)
      .quadraticCurveTo(1.5 * x, -H / 2, x * 0.5, -H)
      .stroke({ color: tone[0]!, width: 0.8, alpha: 0.35 });
    if (Math.abs(x) > 0.65 * (W / 2)) continue;
    for (const f of [0.28, 0.5, 0.72]) spines(g, x * (0.5 + 2 * f * (1 - f)), -H * f, 0.7);
  }
  if (c.blooms.length === 0) spines(g, 0, -H + 1, 0.9);
  return g;
}

function pad(p: CactusPad, tone: readonly number[]): Graphics {
  const g = new Graphics();
  oval(g, p.width, p.height, tone, 0.55, 18);
  let n = 0;
  for (const [row, count] of [3, 2, 3].entries()) {
    const y = -p.height / 2 + (row - 1) * (p.height / 4);
    const spread = 0.62 * (p.width / 2) * Math.sqrt(1 - ((row - 1) / 2) ** 2);
    for (let j = 0; j < count; j += 1) {
      const x = count === 1 ? 0 : -spread + (2 * spread * j) / (count - 1);
      spines(g, x, y + (n % 2 === 1 ? 1.5 : 0), 0.65);
      n += 1;
    }
  }
  g.position.set(p.x, p.y);
  g.rotation = p.angle;
  return g;
}

function bloom(b: CactusBloom): Graphics {
  const g = new Graphics();
  const [petal, pale, heart] = hues[b.hue]!;
  const r = b.radius;
  for (let j = 0; j < 5; j += 1) {
    const a = -Math.PI / 2 + (2 * Math.PI * j) / 5;
    g.circle(0.6 * r * Math.cos(a), 0.6 * r * Math.sin(a), 0.52 * r);
  }
  g.fill({ color: pale, alpha: 0.9 });
  for (let j = 0; j < 5; j += 1) {
    const a = -Math.PI / 2 + (2 * Math.PI * j) / 5;
    g.circle(0.55 * r * Math.cos(a), 0.55 * r * Math.sin(a) - 0.2 * r, 0.38 * r);
  }
  g.fill({ color: petal });
  g.circle(0, 0, 0.3 * r).fill({ color: heart });
  g.position.set(b.x, b.y);
  return g;
}

function ground(c: Cactus): Graphics {
  const n = 0.62 * Math.max(c.width, 14);
  return new Graphics()
    .ellipse(0.15 * n, 1, 1.25 * n, 4.5)
    .fill({ color: 0x8a7a62, alpha: 0.16 })
    .ellipse(0, 1.5, n, 3.4)
    .fill({ color: 0xe0cfa8, alpha: 0.8 })
    .ellipse(-0.12 * n, 0.8, 0.62 * n, 2)
    .fill({ color: 0xf0e2c0, alpha: 0.7 })
    .circle(0.75 * n, 1.5, 1.5)
    .fill({ color: 0xc9b894 })
    .circle(-0.8 * n, 2, 1.1)
    .fill({ color: 0xd2c19c });
}

interface Standing {
  cactus: Cactus;
  key: string;
  root: Container;
  trunk: Graphics | undefined;
  ground: Graphics;
  arms: Graphics[];
  pads: Graphics[];
  blooms: Graphics[];
}

const keyOf = (c: Cactus) => `${c.x.toFixed(1)},${c.y.toFixed(1)},${c.kind},${c.height.toFixed(1)}`;

/** Columns, barrels and paddle cacti rising out of the sand; they ignore water and wind. */
export class CactiView extends PlantView<CactiLayout> {
  readonly reach = 120;
  private readonly trail = new Graphics();
  private readonly plants = new Container({ sortableChildren: true });
  private readonly standing: Standing[] = [];
  private trailClear = false;

  constructor(stroke: Stroke) {
    super(stroke, cactiLayout);
    this.addLayers(this.trail);
    this.container.addChild(this.plants);
    this.relaid();
  }

  protected override relaid(): void {
    const cacti = this.layout.cacti;
    cacti.forEach((c, i) => {
      const had = this.standing[i];
      if (had && had.key === keyOf(c)) return;
      had?.root.destroy({ children: true });
      this.standing[i] = this.stand(c);
    });
    for (const gone of this.standing.splice(cacti.length)) gone.root.destroy({ children: true });
    this.trailClear = false;
  }

  private stand(c: Cactus): Standing {
    const tone = tones[c.tone] ?? tones[0];
    const root = new Container();
    root.position.set(c.x, c.y);
    root.zIndex = c.y;
    root.visible = false;
    const arms = c.arms.map((_, k) => arm(c, k, tone));
    const trunk = c.kind === 'column' ? column(c, tone) : c.kind === 'barrel' ? barrel(c, tone) : undefined;
    const pads = c.pads.map((p) => pad(p, tone));
    const blooms = c.blooms.map(bloom);
    const sand = ground(c);
    root.addChild(...arms, ...(trunk ? [trunk] : []), ...pads, sand, ...blooms);
    this.plants.addChild(root);
    return { cactus: c, key: keyOf(c), root, trunk, ground: sand, arms, pads, blooms };
  }

  protected draw(worldTime: number, reduced: boolean, changed: boolean): void {
    const pts = this.stroke.points;
    const last = pts.at(-1)!;
    if (!reduced && this.age <= last.time + 1000) {
      const g = this.trail.clear();
      for (let i = 1; i < pts.length; i += 1) {
        const p = pts[i]!;
        if (p.time > this.age) break;
        const fade = 1 - clamp((this.age - p.time) / trailFadeMs);
        if (fade < 0.03) continue;
        g.moveTo(pts[i - 1]!.x, pts[i - 1]!.y)
          .lineTo(p.x, p.y)
          .stroke({ color: 0xd6c8a2, width: 2.2 + 2 * p.pressure, alpha: 0.5 * fade, cap: 'round' });
      }
      this.trailClear = false;
    } else if (!this.trailClear) {
      this.trail.clear();
      this.trailClear = true;
    }
    const r = reduced ? Infinity : this.age;
    const T = reduced ? 0 : worldTime;
    for (const s of this.standing) {
      const c = s.cactus;
      s.root.visible = r >= c.bornAt - 40;
      if (!s.root.visible) continue;
      s.ground.alpha = clamp((r - c.bornAt + 40) / 200);
      s.root.rotation = 0.005 * Math.sin(0.55 * T + c.phase);
      const k = clamp((r - c.bornAt) / 650);
      const grow = (k: number) => easeOutBack(k, 1.7, 0.7);
      if (s.trunk) {
        s.trunk.visible = k > 0;
        const g = grow(k);
        s.trunk.scale.set(Math.max(0.001, 0.65 + 0.35 * g), Math.max(0.001, g));
        this.pictures.hold(s.trunk, k >= 1);
      }
      // Every shape is built once: each is kept as a texture once it has risen.
      this.pictures.hold(s.ground, k >= 1);
      c.arms.forEach((a, j) => {
        const ka = clamp((r - c.bornAt - a.delay) / 480);
        const arm = s.arms[j]!;
        arm.visible = ka > 0;
        arm.scale.set(Math.max(0.001, grow(ka)));
        arm.rotation = 0.009 * a.side * Math.sin(0.7 * T + c.phase + 5 * a.at);
        arm.y = -a.at * c.height * (s.trunk ? s.trunk.scale.y : 1);
        this.pictures.hold(arm, ka >= 1);
      });
      c.pads.forEach((p, j) => {
        const kp = clamp((r - c.bornAt - p.delay) / 520);
        const g = grow(kp);
        const shape = s.pads[j]!;
        shape.visible = kp > 0;
        shape.scale.set(Math.max(0.001, 0.7 + 0.3 * g), Math.max(0.001, g));
        shape.rotation = p.angle + 0.008 * Math.sin(0.6 * T + c.phase + p.delay);
        this.pictures.hold(shape, kp >= 1);
      });
      c.blooms.forEach((b, j) => {
        const kb = clamp((r - c.bornAt - b.delay) / 420);
        const shape = s.blooms[j]!;
        shape.visible = kb > 0;
        shape.scale.set(Math.max(0.001, easeOutBack(kb, 1.7, 0.7)));
        shape.rotation = 0.05 * Math.sin(0.8 * T + c.phase);
        this.pictures.hold(shape, kb >= 1);
      });
    }
    this.still = reduced && !changed;
  }
}
