import type { Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { mixColour } from '../drawing/mixColour';
import { columnGrowMs, emeraldLayout, type EmeraldColumn, type Wisp } from './emeraldLayout';
import { cross, facet, softCubic } from './mineralScheme';
import type { MovingPart } from '../drawing/movingPart';
import { crossPart, glinting, itemWave } from './sparkleParts';
import { MineralItemsView } from './MineralItemsView';
import { ageAt, type MineralFrame } from './MineralView';

const palettes = [
  { dark: 0x0f5a3a, main: 0x1f8f5c, light: 0x3cb581, pale: 0x9be8c0 },
  { dark: 0x127a4a, main: 0x2dbb78, light: 0x5fd89b, pale: 0xb4f3d2 },
  { dark: 0x2a8f64, main: 0x58cf98, light: 0x8ae6bb, pale: 0xd0fae6 },
];

const heightAt = (column: EmeraldColumn, age: number) => column.height * softCubic(clamp(age / columnGrowMs), 0.15);
const topOf = (column: EmeraldColumn, h: number) => [column.x + Math.sin(column.lean) * h, column.y - Math.cos(column.lean) * h] as const;
/** Where a wisp starts inside a column of height h. */
function wispStart(column: EmeraldColumn, wisp: Wisp, h: number): readonly [number, number] {
  const [tx, ty] = topOf(column, h);
  return [column.x + (tx - column.x) * wisp.along + wisp.across * 0.8 * column.width, column.y + (ty - column.y) * wisp.along];
}

/** Clusters of green prismatic columns with dark inclusions, misty at the foot and lit from within. */
export class EmeraldView extends MineralItemsView<EmeraldColumn> {
  private readonly mist = this.layer(true, true, true);
  private readonly lights = this.layer(true, true);

  constructor(stroke: Stroke) {
    super(stroke, emeraldLayout, columnGrowMs);
  }

  protected drawItem(g: Graphics, column: EmeraldColumn, age: number): void {
    const h = heightAt(column, age);
    if (h < 1) return;
    const c = palettes[column.tone]!;
    const w = column.width;
    const [tx, ty] = topOf(column, h);
    const face = (u0: number, u1: number, colour: number) =>
      facet(g, [column.x + u0 * w, column.y, column.x + u1 * w, column.y, tx + u1 * w, ty, tx + u0 * w, ty], colour, 1, [c.dark, 0.7, 0.8]);
    face(-1, -0.45, c.dark);
    face(-0.45, 0.45, c.main);
    face(0.45, 1, mixColour(c.main, c.light, 0.6));
    for (let j = 0; j < 3; j += 1) {
      const f0 = j / 3;
      const f1 = (j + 1) / 3;
      const at = (f: number) => [column.x + (tx - column.x) * f, column.y + (ty - column.y) * f] as const;
      const [ax, ay] = at(f0);
      const [bx, by] = at(f1);
      g.poly([ax - w, ay, ax + w, ay, bx + w, by, bx - w, by], true).fill({ color: c.pale, alpha: 0.05 * (j + 1) });
    }
    for (const wisp of column.wisps) {
      if (wisp.along * h > h - 3) continue;
      const [sx, sy] = wispStart(column, wisp, h);
      const l = wisp.length;
      const curve = (dx: number, colour: number, width: number, alpha: number) =>
        g
          .moveTo(sx + dx, sy)
          .quadraticCurveTo(sx + dx + 0.35 * l, sy - 0.3 * l, sx + dx + Math.cos(wisp.angle) * 0.6 * l, sy - Math.sin(Math.abs(wisp.angle)) * 0.4 * l - 1)
          .stroke({ color: colour, width, alpha, cap: 'round' });
      curve(0, c.dark, 0.8, 0.55);
      curve(0.8, c.pale, 0.6, 0.4);
    }
    const ry = 0.38 * w;
    const hex = (scale: number) => {
      const pts: number[] = [];
      for (let k = 0; k < 6; k += 1) pts.push(tx + scale * w * Math.cos((k * Math.PI) / 3), ty + scale * ry * Math.sin((k * Math.PI) / 3));
      return pts;
    };
    facet(g, hex(1), c.light, 1, [c.dark, 0.8, 0.85]);
    facet(g, hex(0.66), c.pale, 0.85, [c.main, 0.6, 0.7]);
    facet(g, hex(0.34), c.main, 0.55);
    g.moveTo(tx - 0.9 * w, ty - 0.2 * ry)
      .lineTo(tx - 0.35 * w, ty - 0.85 * ry)
      .stroke({ color: 0xffffff, width: 1, alpha: 0.6 });
  }

  protected drawSparkle(frame: MineralFrame): void {
    for (const column of this.layout) {
      const age = ageAt(frame, column.bornAt);
      if (age === undefined) continue;
      const c = palettes[column.tone]!;
      const a = frame.reduced ? 1 : clamp(age / columnGrowMs);
      const s = frame.reduced ? 0 : age / 1000;
      const pulse = frame.reduced ? 0.8 : 0.7 + 0.3 * Math.sin(s * column.rate + column.phase);
      const h = heightAt(column, age);
      const [tx, ty] = topOf(column, h);
      this.mist.ellipse(column.x, column.y, 3 * column.width, 0.8 * column.width).fill({ color: c.main, alpha: 0.05 * a });
      for (let j = 0; j < 4; j += 1) {
        this.lights.ellipse((column.x + tx) / 2, (column.y + ty) / 2, column.width * (0.95 - 0.2 * j), h * (0.5 - 0.09 * j)).fill({ color: c.pale, alpha: 0.05 * pulse * a });
      }
      if (frame.reduced || age < columnGrowMs) continue;
      for (const wisp of column.wisps) {
        const n = Math.max(0, Math.sin(1.7 * s * column.rate + 9 * wisp.along + column.phase)) ** 14;
        if (n < 0.1) continue;
        const [sx, sy] = wispStart(column, wisp, h);
        const half = 1.5 + 2.4 * n;
        cross(this.lights, sx, sy, half, 1, 0xffffff, 0.9 * n);
        this.lights.circle(sx, sy, 0.8 * half).fill({ color: c.pale, alpha: 0.25 * n });
      }
    }
  }

  /** The mist, the pulsing inner glow and the inclusion glints of each grown column. */
  protected override settledParts(): readonly MovingPart[] {
    const parts: MovingPart[] = [];
    for (const column of this.layout) {
      const c = palettes[column.tone]!;
      const h = column.height;
      const [tx, ty] = topOf(column, h);
      parts.push(this.shapes.traced(column.x, column.y, (g) => g.ellipse(0, 0, 3 * column.width, 0.8 * column.width).fill({ color: c.main }), 0.05));
      const pulse = { wave: itemWave(column.rate, column.phase, column.bornAt, 0, -2), alphaBase: 0.7, alphaGain: 0.3 };
      for (let j = 0; j < 4; j += 1) {
        parts.push(
          this.shapes.traced(
            (column.x + tx) / 2,
            (column.y + ty) / 2,
            (g) => g.ellipse(0, 0, column.width * (0.95 - 0.2 * j), h * (0.5 - 0.09 * j)).fill({ color: c.pale }),
            0.05,
            pulse,
          ),
        );
      }
      for (const wisp of column.wisps) {
        const [sx, sy] = wispStart(column, wisp, h);
        const wave = glinting(itemWave(1.7 * column.rate, 9 * wisp.along + column.phase, column.bornAt, 14, 0.1), 1.6);
        parts.push(
          crossPart(sx, sy, 1.5, 1, 0xffffff, 0.9, wave),
          this.shapes.traced(sx, sy, (g) => g.circle(0, 0, 1.2).fill({ color: c.pale }), 0.25, wave),
        );
      }
    }
    return parts;
  }
}
