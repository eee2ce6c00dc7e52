import type { Stroke } from './Stroke';
import type { WorldEnvelope } from './WorldEnvelope';
import type { FrameChange, WorldFrame } from './WorldFrame';

export type ChangeKind = 'stroke' | 'clear' | 'erase' | 'finish' | 'mood' | 'new-world' | 'open-world';

/** One undoable change. */
export interface HistoryChange {
  readonly kind: ChangeKind;
  /** what the history list shows: finish, mood or world id, else the first added material */
  readonly choice?: string;
  /** the painter whose change it is; re-attributed in place when the painter signs in */
  author: string;
  readonly added: readonly Stroke[];
  readonly removed: readonly { readonly stroke: Stroke; readonly index: number }[];
  readonly changed: readonly { readonly before: Stroke; readonly after: Stroke }[];
  readonly frame?: FrameChange;
  /** replayed as a painting operation rather than a snapshot */
  readonly finish?: boolean;
  /** the world a "new-world" or "open-world" change opens */
  readonly opened?: WorldFrame;
  readonly openedEnvelope?: WorldEnvelope;
}

/** What `commit` takes: kind and choice default. */
export type ChangeInput = Omit<HistoryChange, 'kind' | 'added' | 'removed' | 'changed'> & {
  readonly kind?: ChangeKind;
  readonly added?: readonly Stroke[];
  readonly removed?: HistoryChange['removed'];
  readonly changed?: HistoryChange['changed'];
};

export interface HistoryStep {
  /** from the step counter shared with scope ids */
  readonly id: number;
  /** the scope current when committed */
  readonly scope: number;
  /** document size when committed, world px */
  readonly width: number;
  readonly height: number;
  readonly change: HistoryChange;
}

/** One painter's lists. */
export interface PainterHistory {
  /** applied changes in step order */
  undo: HistoryChange[];
  /** groups taken back by one undo each, last group last */
  redo: HistoryChange[][];
}

/** A row of the history list. */
export interface HistoryEntry {
  readonly id: number;
  readonly author: string;
  readonly kind: ChangeKind;
  readonly choice: string | undefined;
  /** true while the change is in the painter's undo list */
  readonly applied: boolean;
}
