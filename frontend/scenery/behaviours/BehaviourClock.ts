/** The frame step of a behaviour: t, and dt clamped to 0 to `maxDt` s (0 under reduced motion). */
export class BehaviourClock {
  private last: number | undefined;
  t = 0;
  dt = 0;
  reduced = false;
  /** True until the first step has run. */
  first = true;

  constructor(private readonly maxDt = 0.1) {}

  step(worldTime: number, reducedMotion: boolean): void {
    this.first = this.last === undefined;
    this.reduced = reducedMotion;
    this.t = reducedMotion ? 0 : worldTime;
    this.dt = reducedMotion || this.last === undefined ? 0 : Math.min(this.maxDt, Math.max(0, worldTime - this.last));
    this.last = worldTime;
  }

  /** `value` eased toward `target` at `rate`; it jumps under reduced motion. */
  ease(value: number, target: number, rate: number): number {
    return this.reduced ? target : value + (target - value) * (1 - Math.exp(-rate * this.dt));
  }
}
