import { Graphics } from 'pixi.js';
import { placeBone } from './bones';
import { footTarget, twoBoneLeg } from './motion';

/** One row of the walking beasts' leg table, in units of the drawn scale. */
export interface LegRow {
  readonly hipFront: number;
  readonly hipHind: number;
  /** Hip y below the body centre. */
  readonly hipDrop: number;
  readonly upper: number;
  readonly lower: number;
  readonly widthFront: number;
  readonly widthHind: number;
  readonly lowerWidth: number;
  /** Paw x offset and radii as fractions of the leg width. */
  readonly paw: readonly [number, number, number];
  readonly foot: readonly [number, number];
  /** Gait phase offsets (front, hind) of the far and the near pair. */
  readonly far: readonly [number, number];
  readonly near: readonly [number, number];
}

export interface LegColours {
  readonly upper: number;
  readonly lower: number;
  readonly paw: number;
}

/**
 * Draws the far or the near pair of legs under a body centred at cy;
 * `tuck` may move each foot target (front first) before the leg is drawn.
 */
export function legPair(
  g: Graphics,
  row: LegRow,
  cy: number,
  gait: number,
  stride: number,
  near: boolean,
  colours: LegColours,
  alpha: number,
  tuck?: (front: boolean, hipX: number, foot: [number, number]) => [number, number],
  together = false,
): void {
  const offsets = near ? row.near : row.far;
  for (const front of [true, false]) {
    const hx = front ? row.hipFront : row.hipHind;
    const hy = cy + row.hipDrop;
    let foot = footTarget(hx, gait + (together ? 0 : offsets[front ? 0 : 1]), stride, row.foot[0], row.foot[1]);
    if (tuck) foot = tuck(front, hx, foot);
    twoBoneLeg(
      g,
      hx,
      hy,
      foot[0],
      foot[1],
      {
        upper: row.upper,
        lower: row.lower,
        bend: front ? 1 : -1,
        width: front ? row.widthFront : row.widthHind,
        lowerWidth: row.lowerWidth,
        upperColour: colours.upper,
        lowerColour: colours.lower,
        paw: row.paw,
        pawColour: colours.paw,
      },
      near ? alpha : alpha * 0.85,
    );
  }
}

/** Blends a foot towards a tucked point by `amount`. */
export function tuckTowards(foot: [number, number], x: number, y: number, amount: number): [number, number] {
  return [foot[0] + (x - foot[0]) * amount, foot[1] + (y - foot[1]) * amount];
}

/** A leg's parts: upper bone, lower bone and paw, each drawn once and laid by transforms. */
interface LegParts {
  readonly upper: Graphics;
  readonly lower: Graphics;
  readonly paw: Graphics;
}

/**
 * The far or the near pair of legs of a walking beast as parts drawn once:
 * `pose` lays them as `legPair` would draw them.
 */
export class LegPairRig {
  readonly parts: Graphics[] = [];
  private readonly legs: LegParts[] = [];
  private readonly foot: [number, number] = [0, 0];

  constructor(
    private readonly row: LegRow,
    private readonly near: boolean,
  ) {
    for (let k = 0; k < 2; k += 1) {
      const leg = { upper: new Graphics(), lower: new Graphics(), paw: new Graphics() };
      this.legs.push(leg);
      this.parts.push(leg.upper, leg.lower, leg.paw);
    }
  }

  /** Draws the parts in a coat's colours. */
  dress(colours: LegColours): void {
    const row = this.row;
    this.legs.forEach((leg, k) => {
      const w = k === 0 ? row.widthFront : row.widthHind;
      leg.upper.clear().moveTo(0, 0).lineTo(row.upper, 0).stroke({ color: colours.upper, width: w, cap: 'round', join: 'round' });
      leg.lower
        .clear()
        .moveTo(0, 0)
        .lineTo(row.lower, 0)
        .stroke({ color: colours.lower, width: w * row.lowerWidth, cap: 'round', join: 'round' });
      leg.paw
        .clear()
        .ellipse(0, 0, w * row.paw[1], w * row.paw[2])
        .fill(colours.paw);
    });
  }

  pose(cy: number, gait: number, stride: number, alpha: number, tuck?: (front: boolean, hipX: number, foot: [number, number]) => [number, number], together = false): void {
    const row = this.row;
    const offsets = this.near ? row.near : row.far;
    for (let k = 0; k < 2; k += 1) {
      const front = k === 0;
      const leg = this.legs[k]!;
      const hx = front ? row.hipFront : row.hipHind;
      const hy = cy + row.hipDrop;
      const phase = gait + (together ? 0 : offsets[k]!);
      let fx = hx + Math.sin(phase) * stride * row.foot[0];
      let fy = -Math.max(0, Math.cos(phase)) * stride * row.foot[1];
      if (tuck) {
        this.foot[0] = fx;
        this.foot[1] = fy;
        [fx, fy] = tuck(front, hx, this.foot);
      }
      const a = row.upper;
      const b = row.lower;
      const reach = Math.min(Math.hypot(fx - hx, fy - hy), a + b - 0.001);
      const base = Math.atan2(fy - hy, fx - hx);
      const denominator = 2 * a * reach;
      const knee = Math.acos(Math.min(1, Math.max(-1, denominator === 0 ? 1 : (a * a + reach * reach - b * b) / denominator)));
      const kx = hx + a * Math.cos(base + (front ? 1 : -1) * knee);
      const ky = hy + a * Math.sin(base + (front ? 1 : -1) * knee);
      placeBone(leg.upper, a, hx, hy, kx, ky);
      placeBone(leg.lower, b, kx, ky, fx, fy);
      const w = front ? row.widthFront : row.widthHind;
      leg.paw.position.set(fx + w * row.paw[0], fy - 0.1 * w);
      const shown = this.near ? alpha : alpha * 0.85;
      leg.upper.alpha = shown;
      leg.lower.alpha = shown;
      leg.paw.alpha = shown;
    }
  }
}
