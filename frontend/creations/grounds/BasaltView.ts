import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { mixColour } from '../drawing/mixColour';
import { basaltLayout, basaltRiseMs, type BasaltLayout, type Column } from './basaltLayout';
import type { GroundFrame } from './GroundView';
import { SettledTouchesView, type Touch } from './SettledTouchesView';

/** A column's landing ring has faded this long after its birth, ms. */
const ringEndMs = 1060;

/** (top, left, right) by tone. */
const tones = [
  [0x7b8290, 0x5d636f, 0x4a4f5a],
  [0x838589, 0x646670, 0x4e5058],
  [0x767d8a, 0x585f6c, 0x464b57],
] as const;
const wetColour = 0x2c313c;

function rise(k: number): number {
  return 1 + 2 * (k - 1) ** 3 + (k - 1) ** 2;
}

/** The six corners of a column's top, squashed to half height, from the right going clockwise on screen. */
function hexagon(x: number, y: number, r: number): number[] {
  const out: number[] = [];
  for (let i = 0; i < 6; i += 1) out.push(x + r * Math.cos((i * Math.PI) / 3), y + 0.5 * r * Math.sin((i * Math.PI) / 3));
  return out;
}

/** The seams' glow of a column at `age` ms and s seconds: hot as it rises, cooling to a faint breathing glow; and the hot term alone. */
export function seamGlow(c: Column, age: number, s: number, reduced: boolean): { glow: number; hot: number } {
  const hot = (1 - clamp((age - basaltRiseMs) / c.cooling)) ** 2 * 0.75;
  return { glow: reduced ? 0.08 : hot + 0.07 + 0.05 * Math.sin(0.7 * s + c.crack * 2), hot };
}

/**
 * The columns are drawn once they have risen; each column's seams and hot
 * top are a Graphics of their own, drawn with the column and faded by alpha
 * as they cool and breathe.
 */
export class BasaltView extends SettledTouchesView<BasaltLayout> {
  private readonly seams = new Container();

  constructor(stroke: Stroke) {
    super(stroke, basaltLayout);
    this.container.addChildAt(this.seams, 1);
    this.stillMoves = true;
  }

  private height(c: Column, e: number): number {
    return c.h * Math.max(0, rise(clamp((e - c.born) / basaltRiseMs)));
  }

  protected drawStill({ e }: GroundFrame): void {
    const g = this.still;
    const shown = this.layout.columns.filter((c) => e >= c.born);
    while (this.seams.children.length < 2 * shown.length) this.seams.addChild(new Graphics());
    while (this.seams.children.length > 2 * shown.length) this.seams.removeChildAt(this.seams.children.length - 1).destroy();
    shown.forEach((c, i) => {
      const y = c.y - this.height(c, e);
      const hex = hexagon(c.x, y, c.r);
      const h = c.y - y;
      const seam = (this.seams.children[2 * i] as Graphics).clear();
      seam
        .moveTo(hex[0]!, hex[1]!)
        .lineTo(hex[0]!, hex[1]! + h)
        .moveTo(hex[2]!, hex[3]!)
        .lineTo(hex[2]!, hex[3]! + h)
        .moveTo(hex[4]!, hex[5]!)
        .lineTo(hex[4]!, hex[5]! + h)
        .moveTo(hex[6]!, hex[7]!)
        .lineTo(hex[6]!, hex[7]! + h);
      seam.poly(hex, true).stroke({ color: 0xff9a4a, width: 1.2, alpha: 1 });
      (this.seams.children[2 * i + 1] as Graphics)
        .clear()
        .poly(hexagon(c.x, y, 0.6 * c.r), true)
        .fill({ color: 0xff9a4a, alpha: 1 });
    });
    for (const c of this.layout.columns) {
      if (e < c.born) continue;
      const w = this.wet(c.x, c.y);
      const [top, left, right] = tones[c.tone]!.map((t) => mixColour(t, wetColour, 0.3 * w)) as [number, number, number];
      const y = c.y - this.height(c, e);
      const hex = hexagon(c.x, y, c.r);
      const foot = (i: number) => [hex[2 * i]!, hex[2 * i + 1]! + (c.y - y)];
      // Front corners 0 (right), 1 (front right), 2 (front left), 3 (left).
      g.ellipse(c.x + 0.2 * c.r, c.y + 0.5 * c.r, 1.15 * c.r, 0.45 * c.r).fill({ color: 0x2a2c36, alpha: 0.25 });
      g.poly([hex[0]!, hex[1]!, hex[2]!, hex[3]!, ...foot(1), ...foot(0)], true).fill({ color: right, alpha: 0.97 });
      g.poly([hex[2]!, hex[3]!, hex[4]!, hex[5]!, ...foot(2), ...foot(1)], true).fill({ color: mixColour(left, right, 0.35), alpha: 0.97 });
      g.poly([hex[4]!, hex[5]!, hex[6]!, hex[7]!, ...foot(3), ...foot(2)], true).fill({ color: left, alpha: 0.97 });
      g.moveTo(hex[2]!, hex[3]!)
        .lineTo(...(foot(1) as [number, number]))
        .moveTo(hex[4]!, hex[5]!)
        .lineTo(...(foot(2) as [number, number]));
      g.stroke({ color: 0xdfe6f2, width: 0.9, alpha: 0.35 + 0.25 * w });
      g.poly(hex, true).fill({ color: top, alpha: 1 });
      g.poly(hexagon(c.x - 0.05 * c.r, y - 0.03 * c.r, 0.62 * c.r), true).fill({ color: mixColour(top, 0xffffff, 0.12), alpha: 0.8 });
      const cx = Math.cos(c.crack) * 0.55 * c.r;
      const cy = Math.sin(c.crack) * 0.28 * c.r;
      g.moveTo(c.x - cx, y - cy)
        .lineTo(c.x + 0.1 * c.r, y + 0.05 * c.r)
        .lineTo(c.x + cx, y + cy)
        .stroke({ color: mixColour(left, 0x000000, 0.3), width: 0.8, alpha: 0.6 });
      g.moveTo(hex[6]!, hex[7]!)
        .lineTo(hex[8]!, hex[9]!)
        .lineTo(hex[10]!, hex[11]!)
        .lineTo(hex[0]!, hex[1]!)
        .stroke({ color: 0xffffff, width: 1, alpha: 0.35 + 0.2 * w });
    }
  }

  protected buildSettledTouches(): Touch[] {
    return [];
  }

  /** The seams cool and breathe, and the hot tops fade, by alpha alone. */
  protected override moveStill(e: number, s: number, reduced: boolean): void {
    const columns = this.layout.columns;
    let i = 0;
    for (let j = 0; j < columns.length; j += 1) {
      const c = columns[j]!;
      if (e < c.born) continue;
      const { glow, hot } = seamGlow(c, e - c.born, s, reduced);
      const seam = this.seams.children[2 * i];
      const top = this.seams.children[2 * i + 1];
      if (seam) seam.alpha = clamp(glow);
      if (top) top.alpha = !reduced && hot > 0.15 ? 0.18 * hot : 0;
      i += 1;
    }
  }

  /** The dust ring of the last column to rise has faded a live step before then, ms. */
  protected override liveUntil(): number {
    let last = Number.NEGATIVE_INFINITY;
    for (const c of this.layout.columns) last = Math.max(last, c.born + ringEndMs + this.liveStepMs);
    return last;
  }

  /** The dust ring that widens round a column's foot as it lands. */
  protected override drawLive({ e, reduced }: GroundFrame): void {
    if (reduced) return;
    for (const c of this.layout.columns) {
      const age = e - c.born;
      if (age < basaltRiseMs || age >= ringEndMs) continue;
      const u = (age - basaltRiseMs) / 600;
      this.live.ellipse(c.x, c.y + 0.3 * c.r, c.r * (1 + 1.2 * u), 0.45 * c.r * (1 + 1.2 * u)).stroke({ color: 0xe6e0d8, width: 2, alpha: 0.5 * (1 - u) });
    }
  }
}
