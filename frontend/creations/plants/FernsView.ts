import { Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import type { Environment } from '../contract/CreationView';
import { smoothstep } from '../drawing/easing';
import { mixColour } from '../drawing/mixColour';
import { fernsLayout, type FernsLayout, type Frond } from './fernsLayout';
import { easeWet, moistureAt, PlantView, revealedCount, windAt } from './plantScheme';

const pale = 0xdff1c6;
/** The stem trace shows points this long after the pen, ms. */
const stemLagMs = 30;

/** The leaflet profile along the frond: small at the foot, widest a quarter up, narrow at the tip. */
function profile(f: number): number {
  const z = clamp((f - 0.15) / 0.85);
  return z < 0.28 ? 0.62 + (0.38 * z) / 0.28 : 1 - 0.88 * ((z - 0.28) / 0.72) ** 1.1;
}

function leaflet(g: Graphics, bx: number, by: number, a: number, z: number, colour: number): void {
  const cos = Math.cos(a);
  const sin = Math.sin(a);
  const mx = bx + 0.42 * z * cos;
  const my = by + 0.42 * z * sin;
  g.moveTo(bx, by)
    .quadraticCurveTo(mx - 0.5 * z * sin, my + 0.5 * z * cos, bx + z * cos, by + z * sin)
    .quadraticCurveTo(mx + 0.5 * z * sin, my - 0.5 * z * cos, bx, by)
    .closePath()
    .fill({ color: colour, alpha: 0.95 })
    .stroke({ color: pale, width: 0.5, alpha: 0.4 });
}

/** A frond at progress q (0 a tight fiddlehead, 1 unfurled) and quarter-step wetness w, foot at the origin. */
export function drawFrond(g: Graphics, f: Frond, q: number, w: number): void {
  g.clear();
  const N = 2 * f.pairs + 4;
  const A = f.length * (0.45 + 0.55 * smoothstep(clamp(2.4 * q)));
  const o = 1.3 * q;
  const s = 1.4 * q;
  const xs = [0];
  const ys = [0];
  const headings = [-Math.PI / 2 + f.lean];
  const opened = [1];
  let heading = headings[0]!;
  for (let j = 1; j <= N; j += 1) {
    const m = (j - 0.5) / N;
    const r = smoothstep(clamp((o - m) / 0.3));
    const curl = 3 + 30 * clamp((m - 0.4) / 0.6);
    heading += (f.side * (curl * (1 - r) + 1.8 * f.arch * m ** 0.8 * r)) / N;
    xs.push(xs[j - 1]! + (A / N) * Math.cos(heading));
    ys.push(ys[j - 1]! + (A / N) * Math.sin(heading));
    headings.push(heading);
    opened.push(r);
  }
  const thick = clamp(f.length / 38, 1.1, 2.2);
  for (let j = 1; j <= N; j += 1) {
    const r = opened[j]!;
    g.moveTo(xs[j - 1]!, ys[j - 1]!)
      .lineTo(xs[j]!, ys[j]!)
      .stroke({ color: mixColour(0x6b9d62, 0xbcdc8e, 1 - r), width: 0.4 + thick * (1 - (0.65 * j) / N) + 0.8 * (1 - r), cap: 'round' });
  }
  const F = mixColour(mixColour(0x58a269, 0x9bd184, f.tone), 0x5cc28c, 0.3 * w);
  for (let k = 0; k < f.pairs; k += 1) {
    const j = 2 * k + 4;
    if (j > N) break;
    const at = j / N;
    const r = smoothstep(clamp((s - at) / 0.35));
    const size = f.leaflet * profile(at) * (1 + 0.1 * Math.sin(3 * f.phase + 2.1 * k)) * (1 + 0.25 * w) * (0.2 + 0.8 * r);
    const spread = 0.22 + 0.95 * r;
    const c = mixColour(F, pale, 0.28 * at);
    leaflet(g, xs[j]!, ys[j]!, headings[j]! - spread, size, mixColour(c, pale, 0.07));
    leaflet(g, xs[j]!, ys[j]!, headings[j]! + spread, size, c);
  }
  leaflet(g, xs[N]!, ys[N]!, headings[N]!, 0.3 * f.leaflet * (0.2 + 0.8 * smoothstep(clamp((s - 1) / 0.35))), mixColour(F, pale, 0.3));
  if (q < 1) g.circle(xs[N]!, ys[N]!, 1.1 + (1 - q)).fill({ color: 0xbcdc8e, alpha: 0.9 });
  else if (f.dew) g.circle(xs[N]!, ys[N]!, 2.4).fill({ color: 0xffffff, alpha: 0.22 }).circle(xs[N]!, ys[N]!, 1.2).fill({ color: 0xffffff, alpha: 0.85 });
}

interface FrondEntry {
  frond: Frond;
  shape: Graphics;
  wet: number;
  drawnWet: number;
  done: boolean;
}

/** Fern fronds that unroll from fiddleheads, redrawn only while they unfurl or their wetness steps. */
export class FernsView extends PlantView<FernsLayout> {
  readonly reach = 140;
  private readonly stem = new Graphics();
  private readonly fronds: FrondEntry[] = [];
  private environmentOf: Environment | undefined;
  private stemShown = -1;

  constructor(stroke: Stroke) {
    super(stroke, fernsLayout);
    this.addLayers(this.stem);
    this.relaid();
  }

  environment(env: Environment): void {
    this.environmentOf = env;
  }

  protected override relaid(): void {
    const fronds = this.layout.fronds;
    fronds.forEach((f, i) => {
      const had = this.fronds[i];
      if (!had) {
        const shape = new Graphics();
        shape.position.set(f.x, f.y);
        shape.visible = false;
        this.container.addChild(shape);
        this.fronds.push({ frond: f, shape, wet: 0, drawnWet: -1, done: false });
        return;
      }
      const o = had.frond;
      if (o.length !== f.length || o.lean !== f.lean || o.arch !== f.arch || o.x !== f.x || o.y !== f.y) {
        had.frond = f;
        had.shape.position.set(f.x, f.y);
        had.done = false;
      } else had.frond = f;
    });
    for (const gone of this.fronds.splice(fronds.length)) gone.shape.destroy();
  }

  protected draw(worldTime: number, reduced: boolean): void {
    const path = this.layout.path;
    const shown = revealedCount(path, this.age, stemLagMs);
    if (shown !== this.stemShown) {
      this.stemShown = shown;
      const g = this.stem.clear();
      if (shown > 1) {
        g.moveTo(path[0]!.x, path[0]!.y);
        for (let i = 1; i < shown - 1; i += 1) {
          const p = path[i]!;
          const n = path[i + 1]!;
          g.quadraticCurveTo(p.x, p.y, (p.x + n.x) / 2, (p.y + n.y) / 2);
        }
        g.lineTo(path[shown - 1]!.x, path[shown - 1]!.y).stroke({ color: 0x88a566, width: 1.3, alpha: 0.55, cap: 'round', join: 'round' });
      }
    }
    const T = reduced ? 0 : worldTime;
    let drew = false;
    for (const e of this.fronds) {
      const f = e.frond;
      const q = reduced ? 1 : clamp((this.age - f.bornAt) / f.unfurlMs);
      e.shape.visible = reduced || this.age >= f.bornAt;
      if (!e.shape.visible) continue;
      const target = clamp(moistureAt(this.environmentOf, f.x, f.y));
      e.wet = easeWet(e.wet, target, this.dt, reduced);
      // Colours step to the wetness the frond heads for; its swell follows the eased wetness by scale.
      const w = Math.round(4 * target) / 4;
      if (!e.done || w !== e.drawnWet) {
        this.pictures.release(e.shape);
        drawFrond(e.shape, f, q, w);
        e.drawnWet = w;
        e.done = q >= 1;
        drew = true;
      }
      this.pictures.hold(e.shape, e.done);
      const wind = windAt(this.environmentOf, f.x, f.y, worldTime, reduced);
      e.shape.scale.set(1 + 0.3 * e.wet);
      e.shape.rotation = reduced ? 0 : 0.04 * (0.6 + f.length / 100) * q * Math.sin(0.8 * T + f.phase) + 0.18 * q * wind.x;
      e.shape.skew.x = reduced ? 0 : 0.035 * q * Math.sin(0.55 * T + 1.7 * f.phase) - 0.08 * q * wind.x;
    }
    this.still = reduced && !drew && shown === path.length;
  }
}
