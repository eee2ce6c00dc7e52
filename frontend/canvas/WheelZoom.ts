/** A repeat in the same direction this soon is one trackpad swipe, not another step. */
export const wheelRepeatMs = 80;

/** Turns wheel movement into zoom steps: up zooms in (+1), down out (-1). */
export class WheelZoom {
  private wheelAt = -Infinity;
  private wheelDirection = 0;

  /** The step for a wheel event at `now` ms, or 0 when it is ignored. */
  step(deltaY: number, now: number): number {
    if (deltaY === 0 || !Number.isFinite(deltaY)) return 0;
    const direction = deltaY < 0 ? 1 : -1;
    if (direction === this.wheelDirection && now - this.wheelAt < wheelRepeatMs) return 0;
    this.wheelAt = now;
    this.wheelDirection = direction;
    return direction;
  }
}
