/** How far a wetness reading may drift before the ground is drawn again. */
const driftLimit = 0.02;

/**
 * The wetness readings a ground picture was drawn with, kept so that a later
 * look can tell whether the ground must be drawn again. The lists only grow.
 */
export class WetReadings {
  private readonly xs: number[] = [];
  private readonly ys: number[] = [];
  private readonly values: number[] = [];
  private count = 0;

  /** Forgets the readings, before the ground is drawn again. */
  reset(): void {
    this.count = 0;
  }

  note(x: number, y: number, value: number): void {
    this.xs[this.count] = x;
    this.ys[this.count] = y;
    this.values[this.count] = value;
    this.count += 1;
  }

  /** Whether any reading now differs from the one drawn with. */
  changed(read: (x: number, y: number) => number): boolean {
    for (let i = 0; i < this.count; i += 1) {
      if (Math.abs(read(this.xs[i]!, this.ys[i]!) - this.values[i]!) > driftLimit) return true;
    }
    return false;
  }
}
