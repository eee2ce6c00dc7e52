import type { Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { easeOutBack, easeOutCubic } from '../drawing/easing';
import { mixColour } from '../drawing/mixColour';
import { diamondLayout, stoneGeometry, stoneGrowMs, type DiamondLayout, type DiamondStone } from './diamondLayout';
import { gemStar, hueColour, latestOf } from './mineralScheme';
import type { MovingPart } from '../drawing/movingPart';
import { crossPart, glinting, itemWave } from './sparkleParts';
import { ageAt, MineralView, type MineralFrame } from './MineralView';

/** Fire of hue h: the spectral colour lifted toward white. */
const fireColour = (h: number) => mixColour(0xffffff, hueColour(h, 1), 0.6);
const tri = (g: Graphics, a: number[], i: number, b: number[], j: number, c: number[], k: number): Graphics =>
  g.poly([a[2 * i]!, a[2 * i + 1]!, b[2 * j]!, b[2 * j + 1]!, c[2 * k]!, c[2 * k + 1]!], true);
const grownSize = (stone: DiamondStone, k: number) => stone.size * clamp(easeOutBack(k), 0, 1.12);

/** Cut stones on a silver chain: they spin into place, then their crown shows spectral fire and star glints. */
export class DiamondView extends MineralView<DiamondLayout> {
  private readonly string = this.ownLayer();
  private readonly cut = this.layer(false);
  private readonly fire = this.layer(true, true);
  private readonly glints = this.layer(true, true);
  /** The chain length last drawn; -1 after a new layout. */
  chainSeen = -1;

  constructor(stroke: Stroke) {
    super(stroke, diamondLayout);
  }

  get made(): DiamondLayout {
    return this.layout;
  }

  protected settlesAt(): number {
    return latestOf(this.layout.stones, (s) => s.bornAt) + 560;
  }

  protected override beforeBody({ elapsed, reduced }: MineralFrame, changed: boolean): void {
    if (changed) this.chainSeen = -1;
    const chain = this.layout.chain;
    let r = 0;
    if (reduced) r = chain.length;
    else while (r < chain.length && chain[r]!.time <= elapsed) r += 1;
    if (r === this.chainSeen) return;
    this.chainSeen = r;
    const g = this.string;
    g.clear();
    if (r < 2) return;
    const trace = (dy: number, colour: number, width: number, alpha: number) => {
      g.moveTo(chain[0]!.x, chain[0]!.y + dy);
      for (let i = 1; i < r; i += 1) g.lineTo(chain[i]!.x, chain[i]!.y + dy);
      g.stroke({ color: colour, width, alpha, cap: 'round', join: 'round' });
    };
    trace(0.5, 0x8c97a8, 1.8, 0.5);
    trace(0, 0xd8e0ea, 1.2, 1);
    trace(-0.4, 0xffffff, 0.5, 0.8);
  }

  protected drawBody(frame: MineralFrame): void {
    const g = this.cut;
    for (const stone of this.layout.stones) {
      const age = ageAt(frame, stone.bornAt);
      if (age === undefined) continue;
      const k = clamp(age / stoneGrowMs);
      const z = grownSize(stone, k);
      const r = stone.turn + 1.1 * (1 - easeOutCubic(k));
      const { outline: o, table: t } = stoneGeometry(stone, z, r);
      g.ellipse(stone.x + 0.1 * z, stone.y + 0.9 * z, 0.9 * z, 0.22 * z).fill({ color: 0x6b7a90, alpha: 0.12 * k });
      g.poly(o, true).fill({ color: 0xe9f3ff, alpha: 0.92 }).stroke({ color: 0x8da3c4, width: 0.9, alpha: 0.9 });
      for (let j = 0; j < 8; j += 1) {
        const d = 0.5 + 0.5 * Math.cos((2 * Math.PI * j) / 8 - 0.75 * Math.PI + r);
        const j1 = (j + 1) % 8;
        const edge = { color: 0x9bb0cc, width: 0.5, alpha: 0.5 };
        tri(g, t, j, o, 2 * j, o, 2 * j + 1)
          .fill({ color: mixColour(0xb9cde6, 0xffffff, d), alpha: 0.8 })
          .stroke(edge);
        tri(g, t, j1, o, 2 * j + 1, o, (2 * j + 2) % 16)
          .fill({ color: mixColour(0xaec4de, 0xf6fbff, 1 - 0.8 * d), alpha: 0.75 })
          .stroke(edge);
        tri(g, t, j, t, j1, o, 2 * j + 1)
          .fill({ color: mixColour(0xc7d9ee, 0xffffff, 0.7 * d), alpha: 0.7 })
          .stroke(edge);
      }
      g.poly(t, true).fill({ color: 0xffffff, alpha: 0.72 }).stroke({ color: 0xa9bdd8, width: 0.7, alpha: 0.8 });
      tri(g, t, 0, t, 1, t, 2).fill({ color: 0xffffff, alpha: 0.5 });
    }
  }

  protected drawSparkle(frame: MineralFrame): void {
    for (const stone of this.layout.stones) {
      if (frame.reduced) {
        const { outline: o, table: t } = stoneGeometry(stone, stone.size, stone.turn);
        for (const j of [1, 3, 6]) tri(this.fire, t, j, t, (j + 1) % 8, o, 2 * j + 1).fill({ color: fireColour(stone.fire + j / 8), alpha: 0.3 });
        gemStar(this.glints, t[0]!, t[1]!, 0.7 * stone.size, 0.6);
        continue;
      }
      const age = frame.elapsed - stone.bornAt;
      if (age < 0) continue;
      const a = clamp(age / stoneGrowMs);
      if (a < 0.6) continue;
      const s = age / 1000;
      const z = grownSize(stone, a);
      const { outline: o, table: t } = stoneGeometry(stone, z, stone.turn);
      for (let j = 0; j < 8; j += 1) {
        const n = Math.max(0, Math.sin(1.25 * s * stone.rate + 0.8 * j + stone.phase)) ** 5;
        if (n < 0.08) continue;
        tri(this.fire, t, j, t, (j + 1) % 8, o, 2 * j + 1).fill({ color: fireColour(stone.fire + 0.06 * s + j / 8), alpha: 0.55 * n });
      }
      const d = Math.max(0, Math.sin(s * stone.rate + 2 * stone.phase)) ** 14;
      if (d > 0.05) {
        const m = Math.floor((3 * stone.phase) % 8);
        gemStar(this.glints, t[2 * m]!, t[2 * m + 1]!, z * (0.5 + 1.1 * d), d);
      }
    }
  }

  /**
   * Each stone's fire as one triangle per crown sector and hue step: the
   * hues creep a full turn in 1 / 0.06 s, shown in `hueSteps` steps; and its
   * star glint as a pulsing cross, diagonals and disc.
   */
  protected override settledParts(): readonly MovingPart[] {
    const parts: MovingPart[] = [];
    const hueSteps = 4;
    const period = 1 / 0.06;
    for (const stone of this.layout.stones) {
      const { outline: o, table: t } = stoneGeometry(stone, stone.size, stone.turn);
      const b = stone.bornAt / 1000;
      for (let j = 0; j < 8; j += 1) {
        const wave = itemWave(1.25 * stone.rate, 0.8 * j + stone.phase, stone.bornAt, 5, 0.08);
        const j1 = (j + 1) % 8;
        const corners = [t[2 * j]!, t[2 * j + 1]!, t[2 * j1]!, t[2 * j1 + 1]!, o[4 * j + 2]!, o[4 * j + 3]!];
        for (let k = 0; k < hueSteps; k += 1) {
          const colour = fireColour(stone.fire + (k + 0.5) / hueSteps + j / 8);
          const cycle = { period, phase: (((-b / period) % 1) + 1) % 1, from: k / hueSteps, to: (k + 1) / hueSteps };
          parts.push(this.shapes.traced(0, 0, (c) => c.poly(corners, true).fill({ color: colour }), 0.55, { ...glinting(wave), ...cycle }));
        }
      }
      const m = Math.floor((3 * stone.phase) % 8);
      const x = t[2 * m]!;
      const y = t[2 * m + 1]!;
      const half = 0.5 * stone.size;
      const star = glinting(itemWave(stone.rate, 2 * stone.phase, stone.bornAt, 14, 0.05), 2.2);
      const d = 0.5 * half * Math.SQRT1_2;
      parts.push(
        crossPart(x, y, half, 1, 0xffffff, 1, star),
        this.shapes.traced(x, y, (c) => c.moveTo(-d, -d).lineTo(d, d).moveTo(d, -d).lineTo(-d, d).stroke({ color: 0xffffff, width: 0.7, alpha: 0.6, cap: 'round' }), 1, star),
        this.shapes.traced(x, y, (c) => c.circle(0, 0, 0.26 * half).fill({ color: 0xffffff }), 1, star),
      );
    }
    return parts;
  }
}
