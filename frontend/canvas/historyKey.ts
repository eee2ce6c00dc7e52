/** The parts of a key event the history shortcuts read. */
export interface HistoryKeyEvent {
  readonly key: string;
  readonly ctrlKey: boolean;
  readonly metaKey: boolean;
  readonly altKey: boolean;
  readonly shiftKey: boolean;
}

/** The parts of the focused element that decide whether it edits text. */
export interface FocusedElement {
  readonly tagName?: string;
  readonly isContentEditable?: boolean;
}

/** Ctrl/Cmd+Z undoes, Ctrl/Cmd+Shift+Z and Ctrl/Cmd+Y redo; text fields keep their own. */
export function historyKey(event: HistoryKeyEvent, focused: FocusedElement | null | undefined): 'undo' | 'redo' | undefined {
  const tag = focused?.tagName?.toLowerCase();
  if (tag === 'input' || tag === 'textarea' || focused?.isContentEditable) return undefined;
  if (!(event.ctrlKey || event.metaKey) || event.altKey) return undefined;
  const key = event.key.toLowerCase();
  if (key === 'z') return event.shiftKey ? 'redo' : 'undo';
  if (key === 'y') return 'redo';
  return undefined;
}
