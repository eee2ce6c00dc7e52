import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import type { Environment } from '../contract/CreationView';
import { easeOutCubic } from '../drawing/easing';
import { mixColour } from '../drawing/mixColour';
import { bushesLayout, type Bush, type BushesLayout, type BushLeaf } from './bushesLayout';
import { easeWet, moistureAt, PlantView, windAt } from './plantScheme';

/** Leaf colours by layer and shade: dry, then wet. */
const dryLeaves = [
  [0x658f58, 0x6f9a5f, 0x5f8a58],
  [0x7ca86a, 0x86b270, 0x76a368],
  [0x9ec47c, 0xa9cd86, 0x96bd78],
] as const;
const wetLeaves = [
  [0x4f9a5c, 0x58a465, 0x4a9560],
  [0x62b068, 0x6bb972, 0x5ca966],
  [0x80cc80, 0x8ad48a, 0x7ac47c],
] as const;
const outlines = [0xa9c98e, 0xcfe4a2, 0xdcefb0];
const berryColours = [0xc9525c, 0xd9646b, 0xbf4a56];
const blossomColours = [0xf7e8ec, 0xf6dc8e, 0xcdbfe8, 0xf3c4cf];
/** A bush is fully grown, fruit and all, this long after its birth, ms. */
const settleMs = 1750;

/** One bush: its foot and stems, and three leaf layers that turn about the foot. */
class BushShape {
  readonly root = new Container();
  readonly foot = new Graphics();
  readonly layers = [new Graphics(), new Graphics(), new Graphics()];
  settled = false;
  wetStep = -1;
  wet = 0;

  constructor(readonly bush: Bush) {
    this.root.position.set(bush.x, bush.y);
    this.root.zIndex = bush.y;
    this.root.visible = false;
    this.root.addChild(this.foot, ...this.layers);
  }

  draw(a: number, k: number): void {
    const b = this.bush;
    const r = a - b.bornAt;
    const c = -b.lift - b.ry;
    const o = easeOutCubic(clamp(r / 260));
    const H = b.lift + 0.4 * b.ry;
    const foot = this.foot.clear();
    foot.ellipse(0, 2, 1.02 * b.rx, 0.27 * b.ry).fill({ color: 0x4b6a47, alpha: 0.18 * o });
    foot.ellipse(0, 1, 0.62 * b.rx, 0.16 * b.ry).fill({ color: 0x3f5a3e, alpha: 0.16 * o });
    for (const s of b.stems) {
      foot
        .moveTo(s.foot, 0)
        .quadraticCurveTo(s.foot + 0.2 * (s.top - s.foot), -0.5 * o * H, s.top, -o * H)
        .stroke({ color: 0x8a7c58, width: s.width, alpha: 0.95, cap: 'round' });
      foot
        .moveTo(s.foot - 0.25 * s.width, 0)
        .lineTo(s.foot - 0.25 * s.width, -0.6 * o * H)
        .stroke({ color: 0xb09a74, width: 0.5, alpha: 0.45 });
    }
    const g = easeOutCubic(clamp((r - 40) / 420));
    const [back, middle, front] = this.layers.map((l) => l.clear()) as [Graphics, Graphics, Graphics];
    // The layers turn about the foot, so they are drawn in foot coordinates.
    if (g > 0) {
      back.ellipse(0, c, 0.92 * b.rx * g, 0.9 * b.ry * g).fill({ color: mixColour(0x5f8b57, 0x4d9560, k), alpha: 0.96 });
      middle.ellipse(0, c + 0.42 * b.ry, 0.82 * b.rx * g, 0.42 * b.ry * g).fill({ color: 0x3f6a4a, alpha: 0.13 });
    }
    for (const leaf of b.leaves) this.leaf(this.layers[leaf.layer]!, leaf, r, k);
    if (g > 0) front.ellipse(-0.22 * b.rx, c - 0.36 * b.ry, 0.46 * b.rx * g, 0.28 * b.ry * g).fill({ color: 0xf2f7c8, alpha: 0.14 });
    for (const d of b.dots) {
      const z = easeOutCubic(clamp((r - d.delay) / 420));
      if (z <= 0) continue;
      const u = d.size * z;
      if (b.fruit === 1) {
        front.circle(d.x + 0.2 * u, d.y + 0.3 * u, u).fill({ color: 0x3f4f38, alpha: 0.25 });
        front.circle(d.x, d.y, u).fill({ color: berryColours[Math.floor(3 * d.shade)] ?? berryColours[0]! });
        front.circle(d.x - 0.3 * u, d.y - 0.33 * u, 0.34 * u).fill({ color: 0xffdcd2, alpha: 0.85 });
      } else {
        for (let j = 0; j < 5; j += 1) {
          const a = d.turn + (2 * Math.PI * j) / 5;
          front.circle(d.x + 0.62 * u * Math.cos(a), d.y + 0.62 * u * Math.sin(a), 0.56 * u);
        }
        front.fill({ color: blossomColours[Math.floor(4 * d.shade)] ?? blossomColours[0]! });
        front.circle(d.x, d.y, 0.36 * u).fill({ color: 0xe2a94a });
      }
    }
    this.wetStep = k;
    // Under reduced motion r is bornAt + settleMs - bornAt, which may round below it.
    this.settled = r >= settleMs - 0.001;
  }

  leaf(g: Graphics, leaf: BushLeaf, r: number, k: number): void {
    const q = clamp((r - leaf.delay) / 380);
    if (q <= 0) return;
    const e = easeOutCubic(q);
    const l = leaf.length * e;
    const w = leaf.width * e * (0.4 + 0.6 * q);
    const shade = Math.min(2, Math.floor(3 * leaf.shade));
    const colour = mixColour(dryLeaves[leaf.layer]![shade]!, wetLeaves[leaf.layer]![shade]!, k);
    const blade = (l: number, w: number, ox: number, oy: number) => {
      const cos = Math.cos(leaf.angle);
      const sin = Math.sin(leaf.angle);
      const at = (u: number, v: number) => [leaf.x + ox + cos * u - sin * v, leaf.y + oy + sin * u + cos * v] as const;
      const [bx, by] = at(-l / 2, 0);
      const [tx, ty] = at(l / 2, 0);
      const [a1x, a1y] = at(-l / 2 + 0.05 * l, -0.66 * w);
      const [a2x, a2y] = at(-l / 2 + 0.85 * l, -0.66 * w);
      const [b1x, b1y] = at(-l / 2 + 0.85 * l, 0.66 * w);
      const [b2x, b2y] = at(-l / 2 + 0.05 * l, 0.66 * w);
      g.moveTo(bx, by).bezierCurveTo(a1x, a1y, a2x, a2y, tx, ty).bezierCurveTo(b1x, b1y, b2x, b2y, bx, by).closePath();
    };
    blade(l, w, 0, 0);
    g.fill({ color: colour, alpha: 0.96 }).stroke({ color: outlines[leaf.layer]!, width: 0.7, alpha: leaf.layer === 0 ? 0.22 : 0.4 });
    if (leaf.layer === 2) {
      blade(0.55 * l, 0.4 * w, -0.1 * l * Math.cos(leaf.angle), -0.12 * w);
      g.fill({ color: 0xeaf5bc, alpha: 0.26 });
    }
  }

  destroy(): void {
    this.root.destroy({ children: true });
  }
}

/** Rounded shrubs of three leaf layers with berries or blossoms; the front layer sways most. */
export class BushesView extends PlantView<BushesLayout> {
  readonly reach = 80;
  private readonly bushes = new Container({ sortableChildren: true });
  private readonly shapes: BushShape[] = [];
  private env: Environment | undefined;

  constructor(stroke: Stroke) {
    super(stroke, bushesLayout);
    this.container.addChild(this.bushes);
    this.relaid();
  }

  environment(env: Environment): void {
    this.env = env;
  }

  protected override relaid(): void {
    const bushes = this.layout.bushes;
    bushes.forEach((b, i) => {
      const had = this.shapes[i];
      if (had && had.bush.x === b.x && had.bush.y === b.y && had.bush.rx === b.rx) return;
      had?.destroy();
      const shape = new BushShape(b);
      this.shapes[i] = shape;
      this.bushes.addChild(shape.root);
    });
    for (const gone of this.shapes.splice(bushes.length)) gone.destroy();
  }

  protected draw(worldTime: number, reduced: boolean): void {
    let drew = false;
    const T = reduced ? 0 : worldTime;
    for (const s of this.shapes) {
      const b = s.bush;
      const a = reduced ? b.bornAt + settleMs : this.age;
      s.root.visible = a >= b.bornAt;
      if (!s.root.visible) continue;
      const target = clamp(moistureAt(this.env, b.x, b.y));
      s.wet = easeWet(s.wet, target, this.dt, reduced);
      // Colours step to the wetness the bush heads for; its swell follows the eased wetness by scale.
      const k = Math.round(5 * target) / 5;
      if (k !== s.wetStep || !s.settled) {
        this.hold(s, false);
        s.draw(a, k);
        drew = true;
      }
      this.hold(s, s.settled);
      s.root.scale.set(1 + 0.3 * s.wet);
      const n = windAt(this.env, b.x, b.y, worldTime, reduced).x;
      const e = 0.8 * T + 0.012 * b.x + 0.3 * b.phase;
      const sway = reduced ? 0 : 1;
      s.layers[0]!.rotation = sway * (Math.sin(e) * 0.01 + 0.035 * n);
      s.layers[1]!.rotation = sway * (Math.sin(e + 0.5) * 0.019 + 0.065 * n);
      s.layers[2]!.rotation = sway * (Math.sin(e + 1) * 0.03 + 0.1 * n);
    }
    this.still = reduced && !drew;
  }

  /** A settled bush's foot and leaf layers are kept as textures, each turned as it sways. */
  private hold(s: BushShape, still: boolean): void {
    this.pictures.hold(s.foot, still);
    for (const layer of s.layers) this.pictures.hold(layer, still);
  }
}
