import type { Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { easeOutCubic } from '../drawing/easing';
import { cross } from './mineralScheme';
import type { MovingPart } from '../drawing/movingPart';
import { crossPart, glinting, itemWave } from './sparkleParts';
import { MineralItemsView } from './MineralItemsView';
import { ageAt, type MineralFrame } from './MineralView';
import { grainFallMs, peridotLayout, type PeridotGrain } from './peridotLayout';

const palettes = [
  { dark: 0x56700a, main: 0x8fb01e, light: 0xcde85a, glint: 0xf2ffb0 },
  { dark: 0x4f8210, main: 0x8fcb26, light: 0xd2f66a, glint: 0xf6ffbc },
  { dark: 0x7a8a10, main: 0xbccf2a, light: 0xe8f47c, glint: 0xfcffcc },
];
/** Grains fall into place from this high, px. */
const fallPx = 16;

/** A heaped band of green grains that fall into place, the cut gems among them glinting brighter. */
export class PeridotView extends MineralItemsView<PeridotGrain> {
  private readonly glints = this.layer(true, true);

  constructor(stroke: Stroke) {
    super(stroke, peridotLayout, grainFallMs, true);
  }

  protected drawItem(g: Graphics, grain: PeridotGrain, age: number): void {
    const c = palettes[grain.tone]!;
    const e = easeOutCubic(clamp(age / grainFallMs));
    const x = grain.x;
    const y = grain.y - fallPx * (1 - e);
    const r = grain.r;
    const corners: number[] = [];
    for (let j = 0; j < 6; j += 1) {
      const a = grain.turn + (j * Math.PI) / 3;
      corners.push(x + Math.cos(a) * r * grain.shape[j]!, y + Math.sin(a) * r * grain.shape[j]! * 0.92);
    }
    g.poly(corners, true).fill({ color: c.main }).stroke({ color: c.dark, width: 0.5, alpha: 0.8, join: 'round' });
    g.ellipse(x - 0.28 * r, y - 0.3 * r, 0.42 * r, 0.3 * r).fill({ color: c.light, alpha: 0.7 });
    g.circle(x - 0.34 * r, y - 0.36 * r, Math.max(0.4, 0.14 * r)).fill({ color: 0xffffff, alpha: 0.8 });
    if (!grain.cut) return;
    for (let j = 0; j < 6; j += 1) {
      const a = grain.turn + (j * Math.PI) / 3;
      g.moveTo(x + 0.38 * r * Math.cos(a), y + 0.35 * r * Math.sin(a)).lineTo(corners[2 * j]!, corners[2 * j + 1]!);
    }
    g.stroke({ color: c.dark, width: 0.5, alpha: 0.45 });
    g.ellipse(x, y, 0.4 * r, 0.36 * r).fill({ color: c.glint, alpha: 0.5 });
  }

  protected drawSparkle(frame: MineralFrame): void {
    const g = this.glints;
    for (const grain of this.layout) {
      const age = ageAt(frame, grain.bornAt);
      if (age === undefined || age < grainFallMs) continue;
      const wave = Math.max(0, Math.sin((age / 1000) * grain.rate + grain.phase));
      const a = frame.reduced ? (grain.cut ? 0.7 : 0) : wave ** (grain.cut ? 12 : 30);
      if (a < 0.12) continue;
      const z = grain.cut ? 3 + 3.4 * a : 1.4 + 1.6 * a;
      const x = grain.x - 0.3 * grain.r;
      const y = grain.y - 0.3 * grain.r;
      g.circle(x, y, 0.5 * z).fill({ color: palettes[grain.tone]!.glint, alpha: 0.5 * a });
      if (grain.cut || a > 0.7) cross(g, x, y, z, 0.9, 0xffffff, a);
    }
  }

  /** Each grain's glint disc and cross, pulsing with its wave. */
  protected override settledParts(): readonly MovingPart[] {
    const parts: MovingPart[] = [];
    for (const grain of this.layout) {
      const wave = itemWave(grain.rate, grain.phase, grain.bornAt, grain.cut ? 12 : 30, 0.12);
      // z = base (1 + pulse a): 3 + 3.4 a for a cut gem, 1.4 + 1.6 a for the others.
      const [base, gain] = grain.cut ? [3, 3.4] : [1.4, 1.6];
      const x = grain.x - 0.3 * grain.r;
      const y = grain.y - 0.3 * grain.r;
      const colour = palettes[grain.tone]!.glint;
      parts.push(this.shapes.traced(x, y, (c) => c.circle(0, 0, 0.5 * base).fill({ color: colour }), 0.5, glinting(wave, gain / base)));
      const crossWave = grain.cut ? wave : { ...wave, cutoff: 0.7 };
      parts.push(crossPart(x, y, base, 0.9, 0xffffff, 1, glinting(crossWave, gain / base)));
    }
    return parts;
  }
}
