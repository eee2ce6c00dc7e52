import { Container, Graphics, GraphicsContext } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import type { Environment } from '../contract/CreationView';
import { revealLagMs } from '../drawing/drawRevealedPath';
import { easeOutBack, easeOutCubic } from '../drawing/easing';
import { mixColour } from '../drawing/mixColour';
import { easeWet, moistureAt, PlantView, revealedCount, windAt } from './plantScheme';
import { sproutsLayout, type Sprout, type SproutsLayout } from './sproutsLayout';

/** seed, light, leaf, stem by shade */
const palettes = [
  [0x98d96f, 0xcdeea2, 0x78c76a, 0xaede7c],
  [0xa6e07c, 0xd9f3a8, 0x86cf72, 0xb8e486],
  [0x86d48a, 0xbfeab0, 0x6cc47e, 0xa0da8e],
  [0xb2dc6c, 0xe0f2a0, 0x8fcb62, 0xbfe478],
] as const;
const halo = 0xeefad0;
const crumbColours = [0xb59a7c, 0xa38766, 0xcdb594];
/** Maturity's time constant, s: a sprout keeps ripening for minutes. */
const matureS = 28;

function seedLeaf(shade: number): GraphicsContext {
  const [seed, light] = palettes[shade]!;
  return new GraphicsContext()
    .ellipse(1, 0, 1.12, 0.8)
    .fill({ color: halo, alpha: 0.42 })
    .ellipse(1, 0, 1, 0.69)
    .fill({ color: seed })
    .ellipse(1, 0.2, 0.9, 0.4)
    .fill({ color: mixColour(seed, 0x4d9a5a, 0.35), alpha: 0.22 })
    .ellipse(1.1, -0.22, 0.62, 0.27)
    .fill({ color: light, alpha: 0.7 })
    .moveTo(0.05, 0)
    .lineTo(1.75, 0)
    .stroke({ color: light, width: 0.07, alpha: 0.75 });
}

function leafPair(shade: number): GraphicsContext {
  const [, light, leaf] = palettes[shade]!;
  const c = new GraphicsContext();
  for (const turn of [-0.68, 0.68]) {
    const a = -Math.PI / 2 + turn;
    const cos = Math.cos(a);
    const sin = Math.sin(a);
    const p = (x: number, y: number) => [x * cos - y * sin, x * sin + y * cos] as const;
    const blade = (k: number) => {
      const [a1x, a1y] = p(0.22, -0.46 * k);
      const [a2x, a2y] = p(0.72, -0.42 * k);
      const [tx, ty] = p(1.02 + 0.04 * k, 0);
      const [b1x, b1y] = p(0.72, 0.42 * k);
      const [b2x, b2y] = p(0.22, 0.46 * k);
      c.moveTo(0, 0).bezierCurveTo(a1x, a1y, a2x, a2y, tx, ty).bezierCurveTo(b1x, b1y, b2x, b2y, 0, 0).closePath();
    };
    blade(1.2);
    c.fill({ color: halo, alpha: 0.4 });
    blade(1);
    c.fill({ color: leaf });
    const [mx, my] = p(0.82, 0);
    c.moveTo(0, 0).lineTo(mx, my).stroke({ color: light, width: 0.06, alpha: 0.8 });
  }
  return c;
}

function huskShape(): GraphicsContext {
  return new GraphicsContext()
    .ellipse(0, -0.5, 0.85, 1)
    .fill({ color: 0xe9ddb6 })
    .ellipse(-0.25, -0.8, 0.3, 0.45)
    .fill({ color: 0xfaf3d8, alpha: 0.8 })
    .moveTo(0, -1.4)
    .lineTo(0.06, -0.1)
    .stroke({ color: 0xcdbf92, width: 0.1, alpha: 0.6 });
}

interface Plant {
  sprout: Sprout;
  root: Container;
  base: Graphics;
  stem: Graphics;
  head: Container;
  left: Graphics;
  right: Graphics;
  leaves: Graphics;
  husk: Graphics | undefined;
  wet: number;
  /** the emergence time last drawn, ms since `bornAt` */
  drawn: number;
  tint: number;
  headAngle: number;
}

/** Seedlings that push up through a mound of soil, shed their husk and open their leaves. */
export class SproutsView extends PlantView<SproutsLayout> {
  readonly reach = 60;
  private readonly trail = new Graphics();
  private readonly field = new Container({ sortableChildren: true });
  private readonly plants: Plant[] = [];
  private readonly seedLeaves = new Map<number, GraphicsContext>();
  private readonly pairs = new Map<number, GraphicsContext>();
  private cap: GraphicsContext | undefined;
  private env: Environment | undefined;
  private trailAlpha = -1;
  private trailShown = -1;
  private tapBefore: boolean;

  constructor(stroke: Stroke) {
    super(stroke, sproutsLayout);
    this.addLayers(this.trail);
    this.container.addChild(this.field);
    this.tapBefore = false;
    this.relaid();
  }

  environment(env: Environment): void {
    this.env = env;
  }

  protected override relaid(): void {
    const sprouts = this.layout.sprouts;
    if (this.tapBefore) for (const p of this.plants.splice(0)) p.root.destroy({ children: true });
    this.tapBefore = sprouts.length === 1;
    sprouts.forEach((s, i) => {
      const had = this.plants[i];
      if (had) had.sprout = s;
      else this.plants.push(this.plant(s));
    });
    for (const gone of this.plants.splice(sprouts.length)) gone.root.destroy({ children: true });
  }

  private shared(map: Map<number, GraphicsContext>, shade: number, make: (shade: number) => GraphicsContext): GraphicsContext {
    let c = map.get(shade);
    if (!c) map.set(shade, (c = make(shade)));
    return c;
  }

  private plant(s: Sprout): Plant {
    const root = new Container();
    root.position.set(s.x, s.y);
    root.zIndex = s.y;
    root.visible = false;
    const base = new Graphics();
    const stem = new Graphics();
    const head = new Container();
    const right = new Graphics(this.shared(this.seedLeaves, s.shade, seedLeaf));
    const left = new Graphics(this.shared(this.seedLeaves, s.shade, seedLeaf));
    const leaves = new Graphics(this.shared(this.pairs, s.shade, leafPair));
    let husk: Graphics | undefined;
    head.addChild(leaves, right, left);
    if (s.husk) {
      husk = new Graphics((this.cap ??= huskShape()));
      head.addChild(husk);
    }
    root.addChild(base, stem, head);
    this.field.addChild(root);
    return { sprout: s, root, base, stem, head, left, right, leaves, husk, wet: 0, drawn: NaN, tint: -1, headAngle: 0 };
  }

  /** The bend from upright at fraction f up the stem, with hook h. */
  private bend(s: Sprout, f: number, hook: number): number {
    return (s.lean / Math.max(8, s.height)) * 1.3 * (0.4 + 0.9 * f) + Math.sign(s.lean) * hook * 2.3 * f ** 3;
  }

  /** Draws the mound, crumbs and stem at h ms since the sprout's birth, and places its head. */
  private emerge(p: Plant, h: number): void {
    const s = p.sprout;
    const R = s.riseMs;
    const o = clamp((h + 120) / 220);
    const c = (1 + 0.55 * Math.sin(Math.PI * clamp(h / 300))) * easeOutCubic(o);
    const l = 3.4 + 0.55 * s.size;
    const base = p.base.clear();
    if (o > 0) {
      base.ellipse(1, 1.4, 1.5 * l, Math.max(0.01, 1.9 * easeOutCubic(o))).fill({ color: 0x5d7a52, alpha: 0.16 * o });
      base.ellipse(0, 0.6, 1.1 * l, 1.8 * c + 0.2).fill({ color: 0xb59a7c, alpha: 0.75 * o });
      base.ellipse(-0.4, -0.1, 0.8 * l, Math.max(0.01, 1.1 * c)).fill({ color: 0xd8c5a4, alpha: 0.55 * o });
    }
    const u = clamp((h - 40) / 360);
    const crumbAlpha = 0.9 * clamp((h - 20) / 80);
    if (crumbAlpha > 0) {
      s.crumbs.forEach((cr, j) => {
        base
          .circle(cr.dx * easeOutCubic(u), -4 * cr.hop * u * (1 - u) + (j % 2 === 1 ? 0.5 : -0.1) * u, cr.r)
          .fill({ color: crumbColours[cr.shade] ?? crumbColours[0]!, alpha: crumbAlpha });
      });
    }
    const g = easeOutCubic(clamp(h / (0.62 * R)));
    const hook = 1 - easeOutCubic(clamp((h - 0.2 * R) / (0.75 * R)));
    const stem = p.stem.clear();
    let x = 0;
    let y = 0;
    const pts: number[] = [0, 0];
    for (let i = 1; i <= 7; i += 1) {
      const a = this.bend(s, (i - 0.5) / 7, hook);
      x += ((s.height * g) / 7) * Math.sin(a);
      y -= ((s.height * g) / 7) * Math.cos(a);
      pts.push(x, y);
    }
    if (g > 0.01) {
      const W = 1.5 + 0.13 * s.size;
      const style = { cap: 'round', join: 'round' } as const;
      stem.poly(pts, false).stroke({ ...style, color: halo, width: W + 1.3, alpha: 0.4 });
      stem.poly(pts, false).stroke({ ...style, color: s.blush ? 0xe9b9a2 : palettes[s.shade]![3], width: W });
      stem.poly(pts, false).stroke({ ...style, color: s.blush ? 0xf7dccb : 0xe6f6c4, width: 0.35 * W, alpha: 0.6 });
    }
    p.head.position.set(x, y);
    p.headAngle = this.bend(s, 1, hook);
    p.drawn = h;
  }

  protected draw(worldTime: number, reduced: boolean, changed: boolean): void {
    const pts = this.stroke.points;
    const alpha = reduced ? 0 : 0.5 * (1 - clamp((this.age - pts.at(-1)!.time - 250) / 1300));
    const shown = revealedCount(pts, this.age, revealLagMs);
    if (alpha > 0 && (alpha !== this.trailAlpha || shown !== this.trailShown)) {
      const g = this.trail.clear();
      if (shown === 1) g.moveTo(pts[0]!.x, pts[0]!.y).lineTo(pts[0]!.x + 0.1, pts[0]!.y);
      else if (shown > 1)
        g.poly(
          pts.slice(0, shown).flatMap((p) => [p.x, p.y]),
          false,
        );
      if (shown > 0) g.stroke({ color: 0xc4ab88, width: 2.2, alpha, cap: 'round', join: 'round' });
    } else if (alpha <= 0 && this.trailAlpha !== 0) this.trail.clear();
    this.trailAlpha = Math.max(0, alpha);
    this.trailShown = shown;
    const T = reduced ? 0 : worldTime;
    let moved = changed;
    for (const p of this.plants) {
      const s = p.sprout;
      const R = s.riseMs;
      const f = reduced ? 1e9 : this.age - s.bornAt;
      p.root.visible = f > -130;
      if (!p.root.visible) continue;
      p.root.alpha = clamp((f + 130) / 200);
      const h = Math.min(f, R + 400);
      if (h !== p.drawn) {
        this.pictures.release(p.base);
        this.pictures.release(p.stem);
        this.emerge(p, h);
        moved = true;
        this.pictures.hold(p.base, h >= R + 400);
        this.pictures.hold(p.stem, h >= R + 400);
      }
      p.wet = easeWet(p.wet, clamp(moistureAt(this.env, s.x, s.y)), this.dt, reduced);
      const tint = mixColour(0xf3f1d6, 0xffffff, p.wet);
      if (tint !== p.tint) {
        p.tint = tint;
        p.root.tint = tint;
        moved = true;
      }
      const m = 1 - Math.exp(-(reduced ? 90 : Math.max(0, f) / 1000) / matureS);
      const stage = clamp(s.stage + 0.3 * m);
      const x = easeOutCubic(clamp((stage - 0.3) / 0.6)) * easeOutCubic(clamp((f - 0.8 * R) / 1100));
      p.root.scale.set((1 + 0.42 * p.wet) * (1 + 0.13 * m * (0.4 + 0.6 * s.stage)));
      const wind = windAt(this.env, s.x, s.y, worldTime, reduced);
      p.root.rotation = reduced ? 0 : 0.035 * Math.sin(0.95 * T + s.phase + 0.01 * s.x) + 0.22 * wind.x;
      const g = easeOutCubic(clamp(h / (0.62 * R)));
      p.head.visible = g > 0.06;
      if (!p.head.visible) continue;
      p.head.rotation = p.headAngle + (reduced ? 0 : 0.045 * Math.sin(1.35 * T + s.phase + 1.3));
      const open = clamp((h - 0.34 * R) / (0.78 * R));
      const C = easeOutBack(open, 1.9, 0.9);
      const w = reduced ? 0 : 0.05 * Math.sin(1.1 * T + 2 * s.phase);
      const A = Math.PI / 2 - (Math.PI / 2 - 0.26) * C + w;
      const E = s.size * (0.5 + 0.5 * g) * (1 + 0.12 * m);
      p.right.scale.set(E);
      p.right.rotation = -A;
      p.left.scale.set(-E, E);
      p.left.rotation = A;
      p.leaves.visible = x > 0.02;
      p.leaves.scale.set(Math.max(0.001, 2 * s.size * x));
      p.leaves.position.set(0, -s.size * (0.2 + 0.5 * x));
      p.leaves.rotation = 0.6 * w;
      if (p.husk) {
        const e = clamp((open - 0.12) / 0.5);
        p.husk.visible = e < 1;
        p.husk.scale.set(0.62 * s.size);
        p.husk.position.set(2 * s.size * e, -0.55 * s.size + 4 * s.size * e * e);
        p.husk.rotation = 1.1 * e;
        p.husk.alpha = 1 - e * e;
      }
    }
    this.still = reduced && !moved;
  }

  override destroy(): void {
    super.destroy();
    for (const c of [...this.seedLeaves.values(), ...this.pairs.values(), ...(this.cap ? [this.cap] : [])]) c.destroy();
  }
}
