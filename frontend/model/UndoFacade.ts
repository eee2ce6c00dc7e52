import { EditHistory, type HistoryHost } from './EditHistory';
import type { ChangeInput, HistoryEntry } from './HistoryChange';
import type { Stroke } from './Stroke';
import { SurfaceCache } from './SurfaceCache';
import type { WorldEnvelope } from './WorldEnvelope';
import type { WorldFrame } from './WorldFrame';

/** How an edit is applied. */
export interface EditOptions {
  /**
   * relayed back by the server: the edit never ends, cancels or counts the local
   * stroke in progress or the held strokes, even when it is the local painter's own
   */
  readonly relayed?: boolean;
}

/**
 * The world document's undo and redo: every undoable change enters the history
 * through `commit`; undo and redo act for the local painter unless told of
 * another, and the step lists wait while any stroke is under way or held.
 */
export abstract class UndoFacade implements HistoryHost {
  abstract strokes: readonly Stroke[];
  abstract readonly width: number;
  abstract readonly height: number;
  abstract frame(): WorldFrame;
  abstract setFrame(frame: Partial<WorldFrame>): void;
  abstract envelope(): WorldEnvelope;
  abstract takeEnvelope(notes?: WorldEnvelope): void;
  /** the local painter */
  abstract get who(): string;
  abstract get active(): Stroke | undefined;
  abstract get waiting(): readonly Stroke[];
  abstract get streams(): ReadonlyMap<string, Stroke>;
  abstract cancel(): void;
  /** how many of the author's strokes are held for the server's echo */
  protected abstract heldBy(author: string): number;

  readonly history = new EditHistory(this);
  readonly surfaceCache = new SurfaceCache();

  /** The single entry of every undoable change. */
  commit(change: ChangeInput): void {
    this.history.commit(change);
  }

  undo(author = this.who, how: EditOptions = {}): boolean {
    if (this.byLocalPress(author, how) && this.active) {
      this.cancel();
      return true;
    }
    return this.history.undo(author);
  }

  redo(author = this.who, how: EditOptions = {}): boolean {
    if (this.byLocalPress(author, how) && this.active) return false;
    return this.history.redo(author);
  }

  undoSteps(ids: readonly number[], author = this.who): boolean {
    return !this.busy && this.history.undoSteps(ids, author);
  }

  undoAll(author = this.who): boolean {
    return !this.busy && this.history.undoAll(author);
  }

  redoSteps(ids: readonly number[], author = this.who): boolean {
    return !this.busy && this.history.redoSteps(ids, author);
  }

  redoAll(author = this.who): boolean {
    return !this.busy && this.history.redoAll(author);
  }

  /** How many of the author's changes undos could take back one at a time, counting the author's held strokes once released. */
  undoDepth(author = this.who): number {
    return this.history.undoDepth(author) + this.heldBy(author);
  }

  /** Whether the author has an undone change to redo. */
  canRedoBy(author: string): boolean {
    return this.history.canRedo(author);
  }

  historySteps(author = this.who): HistoryEntry[] {
    return this.history.historySteps(author);
  }

  get canUndo(): boolean {
    return this.active !== undefined || this.history.canUndo(this.who);
  }

  get canRedo(): boolean {
    return this.history.canRedo(this.who);
  }

  get historyScope(): number {
    return this.history.historyScope;
  }

  get hasStrokeHistory(): boolean {
    return this.history.hasStrokeHistory();
  }

  forgetHistory(): void {
    this.history.forget();
    this.surfaceCache.clear();
  }

  /** After a replay: resolved surfaces are worked out afresh. */
  replayed(): void {
    this.surfaceCache.clear();
  }

  /** Whether the edit is the local painter's own and may end or cancel the press under way. */
  protected byLocalPress(author: string, how: EditOptions): boolean {
    return author === this.who && !how.relayed;
  }

  protected get busy(): boolean {
    return this.active !== undefined || this.waiting.length > 0 || this.streams.size > 0;
  }
}
