import type { Graphics } from 'pixi.js';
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
