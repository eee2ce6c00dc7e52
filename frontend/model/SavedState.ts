import type { FinishId } from './finishIds';
import type { MoodId } from './moodIds';
import type { Stroke } from './Stroke';
import type { Surface } from './Surface';

const noScenery: ReadonlyMap<string, FinishId> = new Map();
const noSurfaces: ReadonlyMap<string, Surface> = new Map();

/** What the dirty test compares with the saved state. */
export interface SavedComparable {
  readonly strokes: readonly Stroke[];
  readonly scenery: ReadonlyMap<string, FinishId>;
  readonly surfaces: ReadonlyMap<string, Surface>;
  readonly mood: MoodId | undefined;
  /** committed or held strokes, finishes or scene surfaces */
  readonly hasMarks: boolean;
}

/**
 * The world as it was last saved, kept by identity: records are values, so a
 * world is unchanged exactly while the same records stand in it.
 */
export class SavedState {
  /** A world restored from an unsaved checkpoint counts as unsaved until saved. */
  recoveredUnsaved = false;
  private strokes: readonly Stroke[] = [];
  private scenery: ReadonlyMap<string, FinishId> = noScenery;
  private surfaces: ReadonlyMap<string, Surface> = noSurfaces;
  private mood: MoodId | undefined = undefined;
  /** Whether anything was ever marked saved; before that an empty world is clean. */
  private once = false;

  mark(strokes: readonly Stroke[], scenery: ReadonlyMap<string, FinishId>, mood: MoodId | undefined, surfaces: ReadonlyMap<string, Surface>): void {
    this.strokes = [...strokes];
    this.scenery = scenery;
    this.mood = mood;
    this.surfaces = surfaces;
    this.once = true;
    this.recoveredUnsaved = false;
  }

  /** Whether `now` differs from the saved world (a recovered unsaved world always does). */
  differs(now: SavedComparable): boolean {
    if (this.recoveredUnsaved) return true;
    if (!now.hasMarks && now.mood === undefined && !this.once) return false;
    return (
      now.strokes.length !== this.strokes.length ||
      now.strokes.some((s, i) => s !== this.strokes[i]) ||
      now.scenery !== this.scenery ||
      now.surfaces !== this.surfaces ||
      now.mood !== this.mood
    );
  }
}
