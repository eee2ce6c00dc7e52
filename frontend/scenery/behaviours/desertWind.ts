import type { Stroke } from '../../model/Stroke';
import { BehaviourClock } from './BehaviourClock';
import { countOf, isFire, isWind, newest } from './strokeKinds';

/** The desert's wind and warmth from the last 16 strokes, eased; `drift` integrates the wind. */
export class DesertWind {
  readonly clock = new BehaviourClock(0.25);
  wind = 1;
  warm = 0;
  drift = 0;

  update(worldTime: number, reduced: boolean, strokes: readonly Stroke[]): void {
    this.clock.step(worldTime, reduced);
    const recent = newest(strokes, 16);
    this.wind = this.clock.ease(this.wind, 1 + Math.min(2, 0.6 * countOf(recent, isWind)), 1.4);
    this.warm = this.clock.ease(this.warm, Math.min(1, 0.35 * countOf(recent, isFire)), 1.4);
    this.drift += this.clock.dt * this.wind;
  }
}
