import type { MaterialId } from '../model/materialIds';
import type { Stroke } from '../model/Stroke';
import type { WorldId } from '../model/worldIds';

/** What the painting canvas asks of the sound engine. */
export interface SoundEngine {
  /** On every painting press: opens the audio gate. */
  unlock(): void;
  /** Every frame and after history changes: the music of the sound strokes. */
  painting(world: WorldId, strokes: readonly Stroke[], active: Stroke | undefined, now: number): void;
  /** The birth figure of a finished stroke; length px, the sum of its segment lengths. */
  creation(world: WorldId, material: MaterialId, length: number, seed: number): void;
  /** The figure of a recognised letter as it settles. */
  formed(world: WorldId, material: MaterialId, confidence: number, seed: number): void;
  /** Answer notes for parts of the scene that answered. */
  answer(world: WorldId, count: number): void;
  shimmer(world: WorldId): void;
  arrive(world: WorldId): void;
  saved(world: WorldId): void;
  holdWorld(held: boolean): void;
  pause(): void;
  resume(): void;
  setVolume(volume: number, start?: boolean): void;
  destroy(): void;
}

/** The canvas's sound engine; silent until the engine itself is built. */
export function createSoundEngine(): SoundEngine {
  const nothing = () => undefined;
  return {
    unlock: nothing,
    painting: nothing,
    creation: nothing,
    formed: nothing,
    answer: nothing,
    shimmer: nothing,
    arrive: nothing,
    saved: nothing,
    holdWorld: nothing,
    pause: nothing,
    resume: nothing,
    setVolume: nothing,
    destroy: nothing,
  };
}
