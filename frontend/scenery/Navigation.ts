/** A stroke's own stop record: ms added to its clock, and when it froze. */
interface StrokeClock {
  offset: number;
  heldAt: number | undefined;
}

/**
 * The world clock with its pause and sideways pan. Every time handed in is
 * ms on the page's monotonic clock (the clock of a stroke's `startedAt`).
 */
export class Navigation {
  moving = false;
  editingPaused = false;
  /** Horizontal pan offset, world px. */
  panX = 0;
  pausedAt: number | undefined = undefined;
  /** Total length of all finished stops, ms. */
  stoppedFor = 0;
  readonly strokes = new Map<number, StrokeClock>();
  startedAt: number;

  constructor(now: number) {
    this.startedAt = now;
  }

  get paused(): boolean {
    return this.pausedAt !== undefined;
  }

  /** World time in seconds, stops excluded. */
  time(now: number): number {
    return ((this.pausedAt ?? now) - this.startedAt - this.stoppedFor) / 1000;
  }

  /**
   * The stroke's clock in ms; `live` while it is still being drawn. A stroke
   * known when the world stops freezes then; one begun while it is stopped
   * runs on the real clock while live and freezes once it is not.
   */
  strokeTime(id: number, now: number, live: boolean): number {
    let record = this.strokes.get(id);
    if (!record) {
      record = { offset: 0, heldAt: undefined };
      this.strokes.set(id, record);
    }
    if (this.paused && !live && record.heldAt === undefined) record.heldAt = now;
    return (record.heldAt ?? now) - record.offset;
  }

  pause(now: number): void {
    this.editingPaused = true;
    this.hold(now);
  }

  /** Stops the world and every stroke it knows, drawn or being drawn. */
  hold(now: number): void {
    if (this.paused) return;
    this.pausedAt = now;
    for (const record of this.strokes.values()) record.heldAt = now;
  }

  resume(now: number): void {
    this.editingPaused = false;
    this.moving = false;
    this.release(now);
  }

  release(now: number): void {
    if (this.pausedAt === undefined) return;
    this.centre();
    this.stoppedFor += now - this.pausedAt;
    this.pausedAt = undefined;
    for (const record of this.strokes.values()) {
      if (record.heldAt === undefined) continue;
      record.offset += now - record.heldAt;
      record.heldAt = undefined;
    }
  }

  move(now: number): void {
    this.moving = true;
    this.hold(now);
  }

  edit(now: number): void {
    this.moving = false;
    if (!this.editingPaused) this.release(now);
  }

  /** Pans by dx screen px at the world's screen scale, only while moving. */
  drag(dx: number, scale: number): void {
    if (!this.moving || !Number.isFinite(dx) || !Number.isFinite(scale) || scale <= 0) return;
    this.panX += dx / scale;
  }

  centre(): void {
    this.panX = 0;
  }

  /** Forgets the stroke records whose id is not in `ids`. */
  retain(ids: ReadonlySet<number>): void {
    for (const id of this.strokes.keys()) {
      if (!ids.has(id)) this.strokes.delete(id);
    }
  }

  reset(now: number): void {
    this.moving = false;
    this.editingPaused = false;
    this.panX = 0;
    this.pausedAt = undefined;
    this.stoppedFor = 0;
    this.strokes.clear();
    this.startedAt = now;
  }
}
