import { Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import type { Environment } from '../contract/CreationView';
import { easeOutCubic, smoothstep } from '../drawing/easing';
import { mixColour } from '../drawing/mixColour';
import { easeWet, grow, moistureAt, PlantView, revealedCount } from './plantScheme';
import { seaweedLayout, type Frond, type SeaweedLayout } from './seaweedLayout';

const bodies = [0x9dba6b, 0x5fb8a2, 0xc9a65c];
const rims = [0xdcecaa, 0xc2ecdc, 0xf3e3a8];
const wetTeal = 0x4fc2a0;
const bedColour = 0x93a063;
const spineCount = 15;

export class SeaweedView extends PlantView<SeaweedLayout> {
  readonly reach = 240;
  private readonly bed = new Graphics();
  private readonly kelp = new Graphics();
  private readonly wet: number[] = [];
  private env: Environment | undefined;
  private drawn = '';
  private readonly spineX = new Float64Array(spineCount);
  private readonly spineY = new Float64Array(spineCount);
  private readonly halfWidth = new Float64Array(spineCount);
  private readonly normalX = new Float64Array(spineCount);
  private readonly normalY = new Float64Array(spineCount);
  private readonly outline: number[] = new Array<number>(spineCount * 4).fill(0);

  constructor(stroke: Stroke) {
    super(stroke, seaweedLayout);
    this.addLayers(this.bed, this.kelp);
  }

  environment(env: Environment): void {
    this.env = env;
  }

  protected draw(worldTime: number, reduced: boolean): void {
    const fronds = this.layout.fronds;
    grow(this.wet, fronds.length, () => 0);
    fronds.forEach((f, i) => {
      this.wet[i] = easeWet(this.wet[i]!, moistureAt(this.env, f.x, f.y), this.dt, reduced);
    });
    if (reduced) {
      const key = `${this.pointCount}:${this.wet.map((w) => Math.round(100 * w)).join(',')}`;
      this.still = key === this.drawn;
      if (this.still) return;
      this.drawn = key;
    } else {
      this.still = false;
      this.drawn = '';
    }
    const points = this.stroke.points;
    const bed = this.bed.clear();
    const shown = reduced ? points.length : revealedCount(points, this.age, 25);
    if (shown >= 2) {
      bed.moveTo(points[0]!.x, points[0]!.y);
      for (let i = 1; i < shown; i += 1) bed.lineTo(points[i]!.x, points[i]!.y);
      bed.stroke({ color: bedColour, width: 1.6, alpha: 0.5, cap: 'round', join: 'round' });
    }
    this.kelp.clear();
    const T = worldTime + this.layout.phase;
    fronds.forEach((f, i) => {
      const g = reduced ? 1 : clamp((this.age - f.bornAt) / (650 + 4 * f.height));
      if (g <= 0) return;
      bed.circle(f.x, f.y, (1.4 + 0.12 * f.width) * Math.min(1, 4 * g)).fill({ color: bedColour, alpha: 0.8 });
      this.drawFrond(f, easeOutCubic(g), this.wet[i]!, T, reduced);
    });
  }

  private drawFrond(f: Frond, e: number, wet: number, T: number, reduced: boolean): void {
    const U = f.height * (1 + 0.45 * wet) * e;
    const W = f.width * (1 + 0.3 * wet) * (0.4 + 0.6 * e);
    const sign = f.lean < 0 ? -1 : 1;
    const A = reduced ? 0 : (4 + 0.11 * U) * (1 + 1.2 * (1 - e));
    const { spineX: sx, spineY: sy, halfWidth: hw, normalX: nx, normalY: ny, outline } = this;
    for (let j = 0; j < spineCount; j += 1) {
      const r = j / (spineCount - 1);
      let x = f.x + f.lean * e * r ** 1.4 + 0.07 * U * Math.sin(2.2 * Math.PI * r + f.phase) * Math.min(1, 3 * r) + sign * (1 - e) * 0.4 * U * r * r;
      if (!reduced) {
        x += 0.08 * U * r ** 1.3 * Math.sin(0.5 * T + 0.0025 * f.x) + A * r ** 1.5 * Math.sin(0.85 * T - 0.006 * f.x - 2.4 * r + 0.25 * f.phase);
      }
      sx[j] = x;
      sy[j] = f.y - U * r;
      const cap = clamp((r - 0.74) / 0.26);
      hw[j] = (W / 2) * (0.16 + 0.84 * smoothstep((r - 0.1) / 0.3)) * Math.sqrt(1 - cap * cap);
    }
    for (let j = 0; j < spineCount; j += 1) {
      const a = Math.max(0, j - 1);
      const b = Math.min(spineCount - 1, j + 1);
      const tx = sx[b]! - sx[a]!;
      const ty = sy[b]! - sy[a]!;
      const len = Math.hypot(tx, ty) || 1;
      nx[j] = -ty / len;
      ny[j] = tx / len;
      const r = j / (spineCount - 1);
      const rho = smoothstep((r - 0.1) / 0.3);
      const phi = r * f.cycles * 2 * Math.PI + f.phase + (reduced ? 0 : 0.8 * T);
      const left = hw[j]! * (1 + f.ruffle * rho * Math.sin(phi));
      const right = hw[j]! * (1 + f.ruffle * rho * Math.sin(phi + 1.7));
      outline[2 * j] = sx[j]! + nx[j]! * left;
      outline[2 * j + 1] = sy[j]! + ny[j]! * left;
      const back = 4 * spineCount - 2 - 2 * j;
      outline[back] = sx[j]! - nx[j]! * right;
      outline[back + 1] = sy[j]! - ny[j]! * right;
    }
    let body = bodies[f.hue] ?? bodies[0]!;
    body = mixColour(body, f.shade > 0.5 ? 0xffffff : 0x5f8a62, Math.abs(f.shade - 0.5) * 0.4);
    body = mixColour(body, wetTeal, 0.4 * wet);
    if (f.back) body = mixColour(body, 0xc4e0d6, 0.3);
    const rim = mixColour(rims[f.hue] ?? rims[0]!, wetTeal, 0.2 * wet);
    const k = this.kelp;
    k.poly(outline.slice(), true)
      .fill({ color: body, alpha: f.back ? 0.82 : 0.94 })
      .stroke({ color: rim, width: 0.9, alpha: f.back ? 0.4 : 0.6 });
    if (!f.back && f.width > 6) {
      k.moveTo(sx[3]!, sy[3]!);
      for (let j = 4; j <= 11; j += 1) k.lineTo(sx[j]!, sy[j]!);
      k.stroke({ color: rim, width: 0.6, alpha: 0.3 });
    }
    const grown = clamp((e - 0.4) / 0.5);
    if (grown <= 0) return;
    for (const b of f.bladders) {
      const j = Math.round((spineCount - 1) * b.at);
      const radius = b.size * grown;
      const off = b.side * (hw[j]! + 0.5 * radius);
      const cx = sx[j]! + nx[j]! * off;
      const cy = sy[j]! + ny[j]! * off;
      k.circle(cx, cy, radius)
        .fill({ color: mixColour(0xe3dd94, wetTeal, 0.3 * wet), alpha: 0.95 })
        .stroke({ color: rim, width: 0.6, alpha: 0.5 });
      k.circle(cx - 0.3 * radius, cy - 0.3 * radius, 0.3 * radius).fill({ color: 0xffffff, alpha: 0.6 });
    }
  }
}
