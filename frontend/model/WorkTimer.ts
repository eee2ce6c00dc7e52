/** The longest pause counted as painting, ms: a longer one counts as this. */
export const maxWorkGapMs = 120000;

/** Time spent painting, from touches on the wall clock. */
export class WorkTimer {
  /** ms of painting */
  total = 0;
  private last: number | undefined;

  /** Adds the time since the last touch, 0 to 120000 ms, so a clock set back adds nothing. */
  touch(now: number): void {
    if (!Number.isFinite(now)) return;
    if (this.last !== undefined) this.total += Math.min(maxWorkGapMs, Math.max(0, now - this.last));
    this.last = now;
  }

  reset(total = 0): void {
    this.total = total;
    this.last = undefined;
  }
}
