import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import type { Environment } from '../contract/CreationView';
import { drawRevealedPath, revealLagMs } from '../drawing/drawRevealedPath';
import { easeOutCubic } from '../drawing/easing';
import { flowersLayout, type Flower } from './flowersLayout';
import { easeWet, moistureAt, PlantView, revealedCount, windAt } from './plantScheme';
import { pinnedAt, shear } from './restingParts';

const petalColours = [0xd593a6, 0xe8bd69, 0xa3a8cf, 0xf0e6ca];

interface FlowerEntry {
  readonly flower: Flower;
  readonly stem: Graphics;
  /** The grown stem's leaf, over the stem. */
  readonly leaf: Graphics;
  readonly head: Container;
  readonly petals: Graphics[];
  wet: number;
  /** The height the grown stem was drawn at; 0 while it grows and is drawn every frame. */
  drawnHeight: number;
}

export class FlowersView extends PlantView<Flower[]> {
  readonly reach = 90;
  private readonly path = new Graphics();
  private readonly flowers: FlowerEntry[] = [];
  private env: Environment | undefined;
  private shownPath = -1;

  constructor(stroke: Stroke) {
    super(stroke, flowersLayout);
    this.addLayers(this.path);
    this.addFlowers();
  }

  environment(env: Environment): void {
    this.env = env;
  }

  protected override relaid(): void {
    this.addFlowers();
  }

  private addFlowers(): void {
    for (let i = this.flowers.length; i < this.layout.length; i += 1) {
      const flower = this.layout[i]!;
      const r = flower.radius;
      const stem = pinnedAt(flower.x, flower.y);
      const leaf = new Graphics();
      leaf.visible = false;
      const head = new Container();
      const petals: Graphics[] = [];
      const colour = petalColours[flower.shade] ?? petalColours[0]!;
      for (let j = 0; j < flower.petals; j += 1) {
        const petal = new Graphics().ellipse(0, -0.65 * r, 0.4 * r, 0.73 * r).fill({ color: colour, alpha: 0.95 });
        petal.rotation = (j * 2 * Math.PI) / flower.petals + flower.phase;
        petals.push(petal);
        head.addChild(petal);
      }
      head.addChild(new Graphics().circle(0, 0, 0.29 * r).fill(0xc69548));
      head.visible = false;
      stem.visible = false;
      this.container.addChild(stem, leaf, head);
      this.flowers.push({ flower, stem, leaf, head, petals, wet: 0, drawnHeight: 0 });
    }
  }

  protected draw(worldTime: number, reduced: boolean): void {
    const shown = revealedCount(this.stroke.points, this.age, revealLagMs);
    if (shown !== this.shownPath) {
      this.shownPath = shown;
      drawRevealedPath(this.path.clear(), this.stroke, this.age, 0x7f9460, 1.2, 0.6);
    }
    let growing = shown < this.stroke.points.length;
    for (const entry of this.flowers) {
      const { flower: f, stem, head } = entry;
      const k = clamp((this.age - f.bornAt) / 450);
      const e = easeOutCubic(k);
      const before = entry.wet;
      const target = moistureAt(this.env, f.x, f.y);
      entry.wet = easeWet(entry.wet, target, this.dt, reduced);
      const h = clamp((this.age - f.bornAt - 250) / 600);
      const opening = clamp((this.age - f.bornAt - 250 - 35 * (f.petals - 1)) / 500) < 1;
      if (h < 1 || opening || Math.abs(entry.wet - before) > 1e-4) growing = true;
      const height = f.height * (1 + 0.55 * entry.wet);
      const s = reduced ? 0 : 1.8 * Math.sin(1.3 * worldTime + f.phase);
      const w = windAt(this.env, f.x, f.y, worldTime, reduced);
      const tipX = f.x + f.lean + s + 0.45 * height * w.x;
      const tipY = f.y - height + 0.2 * height * w.y;
      const cx = f.x - 0.5 * f.lean;
      const cy = f.y - 0.6 * height;
      stem.visible = k > 0;
      let endX = f.x;
      let endY = f.y;
      if (k >= 1) {
        // Grown: the stem is drawn once upright and sheared by the sway and the wind; the leaf rides up as it swells.
        if (entry.drawnHeight === 0) {
          entry.drawnHeight = height;
          stem
            .clear()
            .moveTo(f.x, f.y)
            .quadraticCurveTo(cx, cy, f.x + f.lean, f.y - height)
            .stroke({ color: 0x728952, width: 1.2, alpha: 0.9 });
          this.leafAt(entry.leaf.clear(), f, height, 1);
          entry.leaf.visible = true;
        }
        const drawn = entry.drawnHeight;
        shear(stem, 1, (tipX - f.x - f.lean) / drawn, (height / drawn) * (1 - 0.2 * w.y));
        entry.leaf.y = -0.35 * (height - drawn);
        this.pictures.hold(stem, true);
        this.pictures.hold(entry.leaf, true);
        endX = tipX;
        endY = tipY;
      } else if (k > 0) {
        stem.clear();
        // The curve cut at e: its control moves toward the base, its end to the point at e.
        const qx = f.x + (cx - f.x) * e;
        const qy = f.y + (cy - f.y) * e;
        endX = (1 - e) * (1 - e) * f.x + 2 * e * (1 - e) * cx + e * e * tipX;
        endY = (1 - e) * (1 - e) * f.y + 2 * e * (1 - e) * cy + e * e * tipY;
        stem.moveTo(f.x, f.y).quadraticCurveTo(qx, qy, endX, endY).stroke({ color: 0x728952, width: 1.2, alpha: 0.9 });
        if (e > 0.7) this.leafAt(stem, f, height, k);
      } else if (stem.context.instructions.length > 0) stem.clear();
      head.visible = h > 0;
      if (!head.visible) continue;
      head.position.set(endX, endY);
      head.scale.set(Math.min(1, 2 * h) * (1 + 0.6 * entry.wet));
      head.rotation = 0.025 * s + 0.3 * w.x;
      for (let i = 0; i < entry.petals.length; i += 1) {
        const q = clamp((this.age - f.bornAt - 250 - 35 * i) / 500);
        entry.petals[i]!.scale.set(Math.max(0.001, q), Math.max(0.001, easeOutCubic(q)));
      }
      this.swells.hold(head, h >= 1 && !opening, 1 + 0.6 * entry.wet, 1 + 0.6 * target);
    }
    this.still = reduced && !growing;
  }

  /** The stem's small leaf, at a third of its height. */
  private leafAt(g: Graphics, f: Flower, height: number, k: number): void {
    const a = f.x + 0.2 * f.lean;
    const b = f.y - 0.35 * height;
    g.moveTo(a, b)
      .quadraticCurveTo(a + 9, b - 9, a + 12, b - 4)
      .quadraticCurveTo(a + 7, b + 2, a, b)
      .fill({ color: 0x8ca868, alpha: 0.85 * k });
  }
}
