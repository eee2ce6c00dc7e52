import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import type { Environment } from '../contract/CreationView';
import { drawRevealedPath, revealLagMs } from '../drawing/drawRevealedPath';
import { easeOutCubic } from '../drawing/easing';
import { mixColour } from '../drawing/mixColour';
import { easeWet, moistureAt, PlantView, revealedCount, windAt } from './plantScheme';
import { sunflowersLayout, type Sunflower, type SunflowerLeaf, type SunflowersLayout } from './sunflowersLayout';

const stemColour = 0x78a655;
const leafShades = [0x7fae5a, 0x8dbb63, 0x72a35a];
const vein = 0xd4e8aa;
/** The head opens over this long, ms. */
const openMs = 900;

function leafShape(leaf: SunflowerLeaf): Graphics {
  const l = leaf.length;
  const w = leaf.width;
  const e = 0.22 * l;
  const g = new Graphics();
  g.moveTo(0, 0).lineTo(e, 0).stroke({ color: stemColour, width: 1.4, cap: 'round' });
  const half = (s: number) =>
    g
      .moveTo(e, 0)
      .bezierCurveTo(e - 0.1 * l, -1.05 * w * s, e + 0.32 * l, -1.35 * w * s, e + 0.62 * l, -0.7 * w * s)
      .bezierCurveTo(e + 0.8 * l, -0.4 * w * s, e + 0.94 * l, -0.08 * w * s, e + l, 0);
  half(1);
  g.bezierCurveTo(e + 0.94 * l, 0.08 * w, e + 0.8 * l, 0.4 * w, e + 0.62 * l, 0.7 * w).bezierCurveTo(e + 0.32 * l, 1.35 * w, e - 0.1 * l, 1.05 * w, e, 0);
  g.fill({ color: leafShades[Math.floor(3 * leaf.shade)] ?? leafShades[0]!, alpha: 0.95 });
  half(1).closePath().fill({ color: 0xc4de8c, alpha: 0.28 });
  g.moveTo(e, 0)
    .lineTo(e + 0.97 * l, 0)
    .stroke({ color: vein, width: 0.8, alpha: 0.75 });
  for (const f of [0.28, 0.5, 0.7]) {
    for (const s of [-1, 1]) g.moveTo(e + f * l, 0).lineTo(e + (f + 0.1) * l, s * 0.8 * w * Math.sin(Math.PI * f));
  }
  g.stroke({ color: vein, width: 0.5, alpha: 0.4 });
  return g;
}

/** A petal along (sin a, -cos a) from r0 to r1, bulging 1.3 w at a quarter and 0.7 w at 80 %. */
function petal(g: Graphics, a: number, r0: number, r1: number, w: number): Graphics {
  const dx = Math.sin(a);
  const dy = -Math.cos(a);
  const at = (r: number, side: number) => [dx * r - dy * side, dy * r + dx * side] as const;
  const span = r1 - r0;
  const [sx, sy] = at(r0, 0);
  const [ex, ey] = at(r1, 0);
  const [a1x, a1y] = at(r0 + 0.25 * span, 1.3 * w);
  const [a2x, a2y] = at(r0 + 0.8 * span, 0.7 * w);
  const [b1x, b1y] = at(r0 + 0.8 * span, -0.7 * w);
  const [b2x, b2y] = at(r0 + 0.25 * span, -1.3 * w);
  return g.moveTo(sx, sy).bezierCurveTo(a1x, a1y, a2x, a2y, ex, ey).bezierCurveTo(b1x, b1y, b2x, b2y, sx, sy).closePath();
}

interface PlantEntry {
  plant: Sunflower;
  root: Container;
  stem: Graphics;
  leaves: Graphics[];
  face: Container;
  bracts: Graphics;
  petals: Container;
  disc: Container;
  head: Container;
  wet: number;
  /** growth plus twice the wetness in hundredths the stem was drawn at */
  drawn: number;
}

function buildHead(p: Sunflower): Pick<PlantEntry, 'face' | 'bracts' | 'petals' | 'disc' | 'head'> {
  const R = p.radius;
  const bracts = new Graphics();
  for (let j = 0; j < 8; j += 1) petal(bracts, (2 * Math.PI * j) / 8 + 0.2, 0.3 * R, 0.72 * R, 0.16 * R).fill({ color: j % 2 === 0 ? 0x7faa57 : 0x8ab764, alpha: 0.95 });
  const back = new Graphics();
  for (let j = 0; j < p.petals; j += 1) petal(back, ((j + 0.5) * 2 * Math.PI) / p.petals, 0.4 * R, 0.93 * p.petalLengths[j]! * R, 0.18 * R);
  back.fill({ color: 0xe8b53a, alpha: 0.96 });
  const front = new Graphics();
  for (let j = 0; j < p.petals; j += 1) {
    const a = (2 * Math.PI * j) / p.petals;
    const r1 = p.petalLengths[p.petals + j]! * R;
    petal(front, a, 0.4 * R, r1, 0.17 * R)
      .fill({ color: 0xf6d151, alpha: 0.97 })
      .stroke({ color: 0xe0a92e, width: 0.5, alpha: 0.4 });
    front
      .moveTo(Math.sin(a) * 0.5 * R, -Math.cos(a) * 0.5 * R)
      .lineTo(Math.sin(a) * 0.82 * r1, -Math.cos(a) * 0.82 * r1)
      .stroke({ color: 0xfbe9a0, width: 0.6, alpha: 0.65 });
  }
  const petals = new Container();
  petals.addChild(back, front);
  const D = 0.54 * R;
  const seeds = new Graphics().circle(0, 0, D).fill({ color: 0x8a6340 });
  const z = (0.95 * D) / Math.sqrt(p.seeds);
  const golden = Math.PI * (3 - Math.sqrt(5));
  for (let j = 0; j < p.seeds; j += 1) {
    const f = Math.sqrt(j / p.seeds);
    let colour = mixColour(0x6a472c, 0xb88c4c, clamp(f ** 1.4 + (j % 13 === 0 ? 0.3 : 0)));
    if (f > 0.86) colour = mixColour(colour, 0xe0b95a, 0.55);
    const r = z * Math.sqrt(j + 0.5);
    seeds.circle(r * Math.cos(j * golden), r * Math.sin(j * golden), 0.6 * z).fill({ color: colour });
  }
  seeds.circle(0, 0, D).stroke({ color: 0xc79a55, width: Math.max(0.7, 0.05 * R), alpha: 0.65 });
  const disc = new Container();
  disc.addChild(seeds);
  const face = new Container();
  face.addChild(bracts, petals, disc);
  const head = new Container();
  head.addChild(face);
  return { face, bracts, petals, disc, head };
}

/** Tall sunflowers whose heads all face one way and turn slowly together. */
export class SunflowersView extends PlantView<SunflowersLayout> {
  readonly reach = 260;
  private readonly path = new Graphics();
  private readonly plants = new Container();
  private readonly views: PlantEntry[] = [];
  private env: Environment | undefined;
  private pathDrawn = -1;
  private quiet = false;
  private readonly pt = { x: 0, y: 0 };

  constructor(stroke: Stroke) {
    super(stroke, sunflowersLayout);
    this.addLayers(this.path);
    this.container.addChild(this.plants);
    this.relaid();
  }

  environment(env: Environment): void {
    this.env = env;
    this.quiet = false;
  }

  protected override relaid(): void {
    const plants = this.layout.plants;
    let keep = 0;
    while (keep < plants.length && keep < this.views.length) {
      const a = this.views[keep]!.plant;
      const b = plants[keep]!;
      if (a.x !== b.x || a.y !== b.y || a.radius !== b.radius || a.height !== b.height) break;
      this.views[keep]!.plant = b;
      keep += 1;
    }
    for (const gone of this.views.splice(keep)) gone.root.destroy({ children: true });
    for (const plant of plants.slice(keep)) {
      const root = new Container();
      root.position.set(plant.x, plant.y);
      root.visible = false;
      const stem = new Graphics();
      const leaves = plant.leaves.map(leafShape);
      const head = buildHead(plant);
      root.addChild(stem, ...leaves, head.head);
      this.plants.addChild(root);
      this.views.push({ plant, root, stem, leaves, ...head, wet: 0, drawn: -1 });
    }
    this.quiet = false;
  }

  protected draw(worldTime: number, reduced: boolean): void {
    const shown = revealedCount(this.stroke.points, this.age, revealLagMs);
    if (shown !== this.pathDrawn) {
      this.pathDrawn = shown;
      drawRevealedPath(this.path.clear(), this.stroke, this.age, 0x8fb367, 1.6, 0.55);
    }
    if (reduced && this.quiet) {
      this.still = true;
      return;
    }
    const T = reduced ? 0 : worldTime;
    const { facing, phase } = this.layout;
    let busy = false;
    for (const v of this.views) {
      const p = v.plant;
      const s = this.age - p.bornAt;
      v.root.visible = s >= 0;
      if (s < 0) {
        busy = true;
        continue;
      }
      const k = clamp(s / p.growMs);
      const e = easeOutCubic(k);
      const before = v.wet;
      const target = clamp(moistureAt(this.env, p.x, p.y));
      v.wet = easeWet(v.wet, target, this.dt, reduced);
      if (k < 1 || Math.abs(v.wet - before) > 0.002) busy = true;
      const wet = v.wet;
      const H = p.height * (1 + 0.35 * wet);
      const w = windAt(this.env, p.x, p.y, worldTime, reduced);
      const b = reduced ? 0 : Math.sin(0.8 * T + p.phase) * (1.3 + 0.02 * H) + 0.025 * H * Math.sin(0.35 * T + phase) + 0.25 * H * w.x;
      // The stem is drawn at rest and swayed by turning the whole plant about its foot.
      v.root.rotation = Math.atan2(b, H);
      const tipX = p.lean;
      const tipY = -H + 0.12 * H * w.y;
      const cx = p.bow;
      const cy = -0.55 * H;
      // The stem is drawn for the wetness the plant heads for and stretched to its height as it eases there.
      const wetKey = Math.round(100 * target);
      const key = k + 2 * wetKey;
      const drawnH = p.height * (1 + 0.0035 * wetKey);
      if (key !== v.drawn) {
        v.drawn = key;
        this.pictures.release(v.stem);
        this.drawStem(v.stem, p, e, wetKey / 100, cx, -0.55 * drawnH, tipX, -drawnH);
      }
      v.stem.scale.y = H / drawnH;
      this.pictures.hold(v.stem, k >= 1);
      for (let i = 0; i < p.leaves.length; i += 1) {
        const leaf = p.leaves[i]!;
        const shape = v.leaves[i]!;
        const g = clamp((e - leaf.t) / 0.25);
        shape.visible = g > 0;
        if (g <= 0) continue;
        const z = easeOutCubic(g) * (1 + 0.4 * wet);
        const { x: lx, y: ly } = this.onStem(leaf.t, cx, cy, tipX, tipY);
        shape.position.set(lx, ly);
        shape.scale.set(Math.max(0.001, z), Math.max(0.001, z * (0.35 + 0.65 * g)));
        shape.rotation = leaf.angle - 0.9 * leaf.side * (1 - easeOutCubic(g)) + (reduced ? 0 : 0.04 * Math.sin(1.1 * T + leaf.phase));
        shape.tint = mixColour(0xe9eac0, 0xffffff, wet);
        this.pictures.hold(shape, g >= 1);
      }
      const h = clamp((e - 0.25) / 0.5);
      v.head.visible = h > 0;
      if (h <= 0) continue;
      const a = s - 0.7 * p.growMs;
      if (a < openMs) busy = true;
      const o = easeOutCubic(clamp(a / openMs));
      const { x: hx, y: hy } = this.onStem(e, cx, cy, tipX, tipY);
      v.head.position.set(hx, hy);
      const { x: px, y: py } = this.onStem(Math.max(0, e - 0.05), cx, cy, tipX, tipY);
      const lean = Math.atan2(hx - px, py - hy);
      v.head.rotation = 0.6 * lean + (a >= 0 && !reduced ? 0.07 * Math.sin(a / 120) * Math.exp(-a / 450) : 0);
      const phi = clamp(facing + p.turn + (reduced ? 0 : 0.45 * Math.sin(0.12 * T + phase)), -1.1, 1.1);
      const z = (0.45 + 0.55 * o) * h * (1 + 0.25 * wet);
      v.face.scale.set(Math.max(0.001, z * Math.max(0.3, Math.cos(phi))), Math.max(0.001, z));
      v.disc.x = 0.2 * p.radius * Math.sin(phi);
      v.bracts.x = -0.04 * p.radius * Math.sin(phi);
      v.petals.visible = o > 0;
      v.petals.scale.set(Math.max(0.001, o));
      v.petals.rotation = 0.6 * (1 - o);
      v.petals.alpha = clamp(2 * o);
      v.disc.visible = o > 0.05;
      v.disc.scale.set(Math.max(0.001, clamp(1.6 * o)));
      // The head's shapes never change: each is kept as a texture once the head has opened.
      const open = h >= 1 && o >= 1;
      this.pictures.hold(v.bracts, open);
      for (const part of v.petals.children) this.pictures.hold(part, open);
      for (const part of v.disc.children) this.pictures.hold(part, open);
    }
    this.quiet = reduced && !busy;
    this.still = this.quiet;
  }

  /** The stem's point at u, into the shared point. */
  private onStem(u: number, cx: number, cy: number, tx: number, ty: number): { x: number; y: number } {
    const m = 1 - u;
    this.pt.x = 2 * m * u * cx + u * u * tx;
    this.pt.y = 2 * m * u * cy + u * u * ty;
    return this.pt;
  }

  private drawStem(g: Graphics, p: Sunflower, e: number, wet: number, cx: number, cy: number, tx: number, ty: number): void {
    g.clear();
    if (e <= 0) return;
    const at = (u: number) => {
      const m = 1 - u;
      return [2 * m * u * cx + u * u * tx, 2 * m * u * cy + u * u * ty] as const;
    };
    const width = p.stemWidth * (1 + 0.25 * wet);
    let [x0, y0] = at(0);
    for (let i = 1; i <= 6; i += 1) {
      const u = (i / 6) * e;
      const [x1, y1] = at(u);
      g.moveTo(x0, y0)
        .lineTo(x1, y1)
        .stroke({ color: stemColour, width: width * (1 - 0.35 * u), cap: 'round' });
      x0 = x1;
      y0 = y1;
    }
    const [sx, sy] = at(0);
    g.moveTo(sx - 0.3 * width, sy);
    for (let i = 1; i <= 6; i += 1) {
      const [x, y] = at((i / 6) * e);
      g.lineTo(x - 0.3 * width * (1 - (0.35 * i) / 6), y);
    }
    g.stroke({ color: 0x9cc46f, width: 0.32 * width, alpha: 0.7 });
    for (const hair of p.hairs) {
      if (hair.t > 0.98 * e) continue;
      const [x, y] = at(hair.t);
      const edge = hair.side * 0.5 * width * (1 - 0.35 * hair.t);
      g.moveTo(x + edge, y).lineTo(x + edge + hair.side * hair.length, y - 0.4 * hair.length);
    }
    g.stroke({ color: 0xd5e6b0, width: 0.7, alpha: 0.8 });
  }
}
