import type { Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { mixColour } from '../drawing/mixColour';
import { cross, facet, softCubic } from './mineralScheme';
import type { MovingPart } from '../drawing/movingPart';
import { crossPart, glinting, itemWave } from './sparkleParts';
import { MineralItemsView } from './MineralItemsView';
import { ageAt, type MineralFrame } from './MineralView';
import { cubeGeometry, cubeGrowMs, pyriteLayout, type PyriteCube } from './pyriteLayout';

const palettes = [
  { dark: 0x7a5c14, light: 0xd2a830, top: 0xf0d46a },
  { dark: 0x8a6a1c, light: 0xe3bd3e, top: 0xf8e57c },
  { dark: 0x9a7e32, light: 0xeacd6a, top: 0xfbf0a8 },
];
const quarters = [0.25, 0.5, 0.75];
const pt = (pts: number[], j: number) => [pts[2 * (j % 4)]!, pts[2 * (j % 4) + 1]!] as const;
const lerp = (a: readonly [number, number], b: readonly [number, number], t: number) => [a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t] as const;
const side = (foot: number[], top: number[], a: number) => [...pt(foot, a), ...pt(foot, a + 1), ...pt(top, a + 1), ...pt(top, a)];

/** Under reduced motion one cube in three, by its phase, shows its top lit. */
export const pyriteStillLit = (cube: PyriteCube): boolean => Math.floor(8 * cube.phase) % 3 === 0;

/** Striated golden cubes seen at a slant, their faces flashing in turn. */
export class PyriteView extends MineralItemsView<PyriteCube> {
  private readonly sheen = this.layer(true, true);

  constructor(stroke: Stroke) {
    super(stroke, pyriteLayout, cubeGrowMs, true);
  }

  protected drawItem(g: Graphics, cube: PyriteCube, age: number): void {
    const c = palettes[cube.tone]!;
    const k = clamp(age / cubeGrowMs);
    const z = cube.s * softCubic(k, 0.2);
    const { foot, top, front } = cubeGeometry(cube, z);
    g.ellipse(cube.x + 0.1 * z, cube.y + 0.05 * z, 0.8 * z, 0.22 * z).fill({ color: 0x3a2a08, alpha: 0.2 * k });
    for (const a of [(front + 3) % 4, front]) this.face(g, foot, top, a, z, c);
    facet(g, top, c.top, 1, [c.dark, 0.7, 0.8]);
    for (const t of quarters) {
      const [ax, ay] = lerp(pt(top, 0), pt(top, 1), t);
      const [bx, by] = lerp(pt(top, 3), pt(top, 2), t);
      g.moveTo(ax, ay).lineTo(bx, by);
    }
    g.stroke({ color: c.dark, width: 0.5, alpha: 0.3 });
    g.moveTo(...pt(top, front + 3))
      .lineTo(...pt(top, front))
      .lineTo(...pt(top, front + 1))
      .stroke({ color: 0xfff6c0, width: 0.9, alpha: 0.7, cap: 'round', join: 'round' });
  }

  /** The side face on the ground edge (a, a + 1), shaded by where it faces and striated. */
  private face(g: Graphics, foot: number[], top: number[], a: number, z: number, c: (typeof palettes)[number]): void {
    const [fx, fy] = pt(foot, a);
    const [gx, gy] = pt(foot, a + 1);
    const cx = (foot[0]! + foot[4]!) / 2;
    const cy = (foot[1]! + foot[5]!) / 2;
    // The edge's midpoint seen from the centre, on the unslanted ground.
    const mx = (fx + gx) / 2 - cx;
    const my = 2 * ((fy + gy) / 2 - cy);
    const m = Math.hypot(mx, my) || 1;
    const u = clamp(0.5 + 0.5 * ((-0.7 * mx) / m + (0.7 * my) / m));
    facet(g, side(foot, top, a), mixColour(c.dark, c.light, u), 1, [c.dark, 0.7, 0.85]);
    for (const t of quarters) {
      if (a % 2 === 0) g.moveTo(fx, fy - 0.87 * z * t).lineTo(gx, gy - 0.87 * z * t);
      else {
        const [px, py] = lerp([fx, fy], [gx, gy], t);
        g.moveTo(px, py).lineTo(px, py - 0.87 * z);
      }
    }
    g.stroke({ color: c.dark, width: 0.5, alpha: 0.4 });
  }

  protected drawSparkle(frame: MineralFrame): void {
    const g = this.sheen;
    for (const cube of this.layout) {
      const age = ageAt(frame, cube.bornAt);
      if (age === undefined || age < cubeGrowMs) continue;
      const s = age / 1000;
      const { foot, top, front } = cubeGeometry(cube, cube.s);
      const c = frame.reduced ? (pyriteStillLit(cube) ? 0.35 : 0) : Math.max(0, Math.sin(1.6 * s * cube.rate + cube.phase)) ** 5;
      if (c > 0.06) facet(g, top, 0xffffff, 0.45 * c);
      const l = frame.reduced ? 0 : Math.max(0, Math.sin(1.6 * s * cube.rate + cube.phase - 1.3)) ** 7;
      if (l > 0.06) facet(g, side(foot, top, front), 0xfff2b0, 0.35 * l);
      if (c > 0.8) cross(g, ...pt(top, front + 2), cube.s * (0.28 + 0.25 * c), 1, 0xffffff, c);
    }
  }

  /** Each cube's top flash, the side flash that follows it, and the cross at the far corner. */
  protected override settledParts(): readonly MovingPart[] {
    const parts: MovingPart[] = [];
    for (const cube of this.layout) {
      const { foot, top, front } = cubeGeometry(cube, cube.s);
      const topWave = itemWave(1.6 * cube.rate, cube.phase, cube.bornAt, 5, 0.06);
      const sideWave = itemWave(1.6 * cube.rate, cube.phase - 1.3, cube.bornAt, 7, 0.06);
      const face = side(foot, top, front);
      parts.push(
        this.shapes.traced(0, 0, (c) => c.poly(top, true).fill({ color: 0xffffff }), 0.45, glinting(topWave)),
        this.shapes.traced(0, 0, (c) => c.poly(face, true).fill({ color: 0xfff2b0 }), 0.35, glinting(sideWave)),
        crossPart(...pt(top, front + 2), 0.28 * cube.s, 1, 0xffffff, 1, glinting({ ...topWave, cutoff: 0.8 }, 0.25 / 0.28)),
      );
    }
    return parts;
  }
}
