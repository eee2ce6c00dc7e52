import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import type { Environment } from '../contract/CreationView';
import { easeOutCubic, smoothstep } from '../drawing/easing';
import { mixColour } from '../drawing/mixColour';
import { easeWet, moistureAt, PlantView, revealedCount, windAt } from './plantScheme';
import { drawBloom, roseLeafShape, rosePalettes } from './roseShapes';
import { rosesLayout, type RoseBloom, type RoseCane, type RosesLayout } from './rosesLayout';

const bands = [0x8d9c63, 0x78a15e, 0x7fae68];
/** The trail shows points this long after the pen, ms. */
const trailLagMs = 35;

interface BloomEntry {
  bloom: RoseBloom;
  shape: Graphics;
  petal: Graphics;
  /** round(40 x opening) last drawn */
  key: number;
}

interface CaneEntry {
  cane: RoseCane;
  root: Container;
  stems: Graphics;
  leaves: Graphics[];
  blooms: BloomEntry[];
  wet: number;
  /** growth plus twice the wetness in hundredths the stems were drawn for */
  drawn: number;
  /** each stem's growth this frame */
  growth: number[];
}

/** Thorny rose canes with leaves, buds and layered blooms that shed petals. */
export class RosesView extends PlantView<RosesLayout> {
  readonly reach = 160;
  private readonly trail = new Graphics();
  private readonly plants = new Container({ sortableChildren: true });
  private canes: CaneEntry[] = [];
  private env: Environment | undefined;
  private trailCount = -1;
  private builtFrom: number;
  private readonly end = { x: 0, y: 0 };

  constructor(stroke: Stroke) {
    super(stroke, rosesLayout);
    this.builtFrom = stroke.points.length;
    this.addLayers(this.trail);
    this.container.addChild(this.plants);
    this.relaid();
  }

  environment(env: Environment): void {
    this.env = env;
  }

  protected override relaid(): void {
    // The first cane takes its speed from the fourth point, so it is built again until there is one.
    if (this.builtFrom < 4) for (const c of this.canes.splice(0)) c.root.destroy({ children: true });
    this.builtFrom = this.stroke.points.length;
    this.layout.canes.forEach((cane, i) => {
      if (this.canes[i]) return;
      this.canes.push(this.raise(cane));
    });
    for (const gone of this.canes.splice(this.layout.canes.length)) gone.root.destroy({ children: true });
  }

  private raise(cane: RoseCane): CaneEntry {
    const root = new Container();
    root.position.set(cane.x, cane.y);
    root.zIndex = cane.y;
    root.visible = false;
    const stems = new Graphics();
    const leaves = cane.leaves.map((l) => {
      const g = roseLeafShape(l);
      g.position.set(l.x - cane.x, l.y - cane.y);
      return g;
    });
    const blooms = cane.blooms.map((bloom) => {
      const petal = new Graphics().ellipse(0, 0, 2.1, 1.3).fill({ color: (rosePalettes[bloom.colour] ?? rosePalettes[0])[0] });
      // A falling petal shows by its alpha: showing and hiding it would have the layer gather its drawing again.
      petal.alpha = 0;
      return { bloom, shape: new Graphics(), petal, key: -1 };
    });
    root.addChild(stems, ...leaves, ...blooms.map((b) => b.shape), ...blooms.map((b) => b.petal));
    this.plants.addChild(root);
    return { cane, root, stems, leaves, blooms, wet: 0, drawn: -1, growth: cane.stems.map(() => 0) };
  }

  protected draw(worldTime: number, reduced: boolean): void {
    const trail = this.layout.trail;
    const shown = reduced ? trail.length : revealedCount(trail, this.age, trailLagMs);
    if (shown !== this.trailCount) {
      this.trailCount = shown;
      const g = this.trail.clear();
      if (shown > 1)
        g.poly(
          trail.slice(0, shown).flatMap((p) => [p.x, p.y]),
          false,
        ).stroke({ color: 0xa98772, width: 1.6, alpha: 0.6, cap: 'round', join: 'round' });
    }
    const T = reduced ? 0 : worldTime;
    let drew = false;
    for (const entry of this.canes) if (this.tend(entry, T, worldTime, reduced)) drew = true;
    this.still = reduced && !drew;
  }

  /** One cane's frame; whether anything was drawn anew. */
  private tend(entry: CaneEntry, T: number, worldTime: number, reduced: boolean): boolean {
    const { cane, root } = entry;
    const k = reduced ? 1 : clamp((this.age - cane.bornAt) / cane.growMs);
    root.visible = k > 0;
    if (k <= 0) return false;
    const u = 1 - (1 - k) ** 2;
    const target = clamp(moistureAt(this.env, cane.x, cane.y));
    entry.wet = easeWet(entry.wet, target, this.dt, reduced);
    const f = 1 + 0.3 * entry.wet;
    const s = (this.age - cane.bornAt - cane.growMs) / 1000;
    const settle = s > 0 ? 2.2 * Math.exp(-2.2 * s) * Math.sin(7 * s) : 0;
    const wind = windAt(this.env, cane.x, cane.y, worldTime, reduced);
    const g = reduced ? 0 : 1.5 * Math.sin(1.05 * T + cane.phase) + 0.8 * Math.sin(0.57 * T + 1.7 * cane.phase) + settle + 0.22 * cane.height * wind.x;
    // The bend moves the top most: the whole cane turns about its foot by the tip's offset.
    const top = cane.height * f;
    root.rotation = Math.atan2((top / 60) ** 1.3 * g, top);
    let drew = false;
    // The stems are drawn for the wetness the cane heads for and swell by scale as it eases there.
    const wetKey = Math.round(100 * target);
    const key = u + 2 * wetKey;
    const redraw = key !== entry.drawn;
    const fd = 1 + 0.003 * wetKey;
    if (redraw) {
      entry.drawn = key;
      this.pictures.release(entry.stems);
      entry.stems.clear();
      drew = true;
    }
    entry.stems.scale.set(f / fd);
    const growthOf = entry.growth;
    for (let si = 0; si < cane.stems.length; si += 1) {
      const st = cane.stems[si]!;
      growthOf[si] = clamp((u - st.from) / (st.to - st.from));
    }
    for (let si = 0; redraw && si < cane.stems.length; si += 1) {
      const st = cane.stems[si]!;
      const r = growthOf[si]!;
      const pts = st.points;
      const upTo = r * (pts.length - 1);
      if (r > 0) {
        for (let j = 1; j <= Math.ceil(upTo); j += 1) {
          const a = pts[j - 1]!;
          const b = pts[j]!;
          const t = Math.min(1, upTo - (j - 1));
          const band = Math.min(2, Math.floor((3 * (j - 1)) / (pts.length - 1)));
          entry.stems
            .moveTo((a.x - cane.x) * fd, (a.y - cane.y) * fd)
            .lineTo((a.x + (b.x - a.x) * t - cane.x) * fd, (a.y + (b.y - a.y) * t - cane.y) * fd)
            .stroke({ color: bands[band]!, width: st.width * (1 - (0.45 * (band + 0.5)) / 3) * Math.min(1.2, fd), cap: 'round', join: 'round' });
        }
      }
    }
    if (redraw) {
      for (const th of cane.thorns) {
        const z = th.size * easeOutCubic(clamp((growthOf[th.stem]! - th.t) / 0.2));
        if (z <= 0) continue;
        const x = (th.x - cane.x) * fd;
        const y = (th.y - cane.y) * fd;
        const cos = Math.cos(th.angle);
        const sin = Math.sin(th.angle);
        const w = 0.4 * z;
        entry.stems.poly([x - sin * w, y + cos * w, x + sin * w, y - cos * w, x + cos * z, y + sin * z]);
      }
      entry.stems.fill({ color: 0xd8a09a, alpha: 0.9 });
    }
    this.pictures.hold(entry.stems, u >= 1);
    for (let i = 0; i < cane.leaves.length; i += 1) {
      const leaf = cane.leaves[i]!;
      const shape = entry.leaves[i]!;
      const gl = easeOutCubic(clamp((growthOf[leaf.stem]! - leaf.t) / 0.25));
      shape.visible = gl > 0;
      if (gl <= 0) continue;
      shape.position.set((leaf.x - cane.x) * f, (leaf.y - cane.y) * f);
      shape.scale.set(Math.max(0.001, gl * f));
      shape.alpha = Math.min(1, 2.5 * gl);
      shape.rotation = leaf.angle + 0.5 * (1 - gl) + (reduced ? 0 : 0.045 * Math.sin(1.2 * T + leaf.phase));
      shape.tint = mixColour(0xe4e2c8, 0xffffff, entry.wet);
      this.swells.hold(shape, gl >= 1, f, 1 + 0.3 * target);
    }
    for (const b of entry.blooms) {
      const bloom = b.bloom;
      const a = growthOf[bloom.stem]!;
      b.shape.visible = a > 0.12;
      b.petal.alpha = 0;
      if (!b.shape.visible) continue;
      const open = reduced ? bloom.opens : bloom.opens * smoothstep(clamp((this.age - bloom.openAt) / bloom.openMs));
      const key = Math.round(40 * open);
      if (key !== b.key) {
        b.key = key;
        this.swells.release(b.shape);
        drawBloom(b.shape, bloom, key / 40);
        drew = true;
      }
      this.swells.hold(b.shape, a >= 1 && open >= bloom.opens, Math.min(1.25, 1.06 * f), Math.min(1.25, 1.06 * (1 + 0.3 * target)));
      this.stemEnd(cane.stems[bloom.stem]!.points, a, cane, f);
      b.shape.position.set(this.end.x, this.end.y);
      b.shape.scale.set(Math.max(0.001, Math.min(1, 3 * (a - 0.12)) * Math.min(1.25, 1.06 * f)));
      b.shape.rotation = bloom.tilt + (reduced ? 0 : 0.06 * Math.sin(0.9 * T + bloom.phase) + 0.02 * g);
      if (reduced || bloom.opens < 1 || key < 40 || bloom.radius < 9) continue;
      const C = 9 + 6 * (bloom.phase % 1);
      const d = ((((this.age / 1000 + 3 * bloom.phase) % C) + C) % C) / C;
      if (d > 0.38) continue;
      const p = d / 0.38;
      b.petal.position.set(this.end.x + 4 * Math.sin(5 * p + bloom.phase) + 5 * p, this.end.y + 0.2 * bloom.radius + 36 * p);
      b.petal.alpha = (1 - p) * Math.min(1, 8 * p) * 0.85;
    }
    return drew;
  }

  /** Where a stem grown to r ends, in the cane's frame. */
  private stemEnd(pts: readonly { x: number; y: number }[], r: number, cane: RoseCane, f: number): void {
    const at = clamp(r) * (pts.length - 1);
    const j = Math.min(pts.length - 2, Math.floor(at));
    const a = pts[j]!;
    const b = pts[j + 1]!;
    const t = at - j;
    this.end.x = (a.x + (b.x - a.x) * t - cane.x) * f;
    this.end.y = (a.y + (b.y - a.y) * t - cane.y) * f;
  }
}
