import { clamp } from '../../model/clamp';

/** Wetness of a list of items, stepped toward their goals a fixed share at a time. */
export class WetTracker {
  readonly now: number[] = [];
  readonly goal: number[] = [];

  constructor(private readonly at: (i: number) => { readonly x: number; readonly y: number }) {}

  /** A new item, wet as the ground it stands on. */
  add(moisture: number): void {
    const m = clamp(moisture);
    this.now.push(m);
    this.goal.push(m);
  }

  reset(): void {
    this.now.length = 0;
    this.goal.length = 0;
  }

  /** Re-reads every goal. */
  retarget(moisture: (x: number, y: number) => number): void {
    this.goal.forEach((_, i) => {
      const p = this.at(i);
      this.goal[i] = clamp(moisture(p.x, p.y));
    });
  }

  /** Moves every value 35% of the way to its goal, or onto it when close or `reduced`; whether any moved. */
  step(reduced: boolean): boolean {
    let moved = false;
    this.now.forEach((value, i) => {
      const goal = this.goal[i]!;
      if (value === goal) return;
      this.now[i] = reduced || Math.abs(goal - value) < 0.03 ? goal : value + 0.35 * (goal - value);
      moved = true;
    });
    return moved;
  }
}
