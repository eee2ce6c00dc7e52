/** The application commands the keyboard reaches. */
export type ShortcutCommand = 'save' | 'save-as' | 'open' | 'screenshot' | 'leave-fullscreen';

export interface KeyPress {
  readonly key: string;
  readonly ctrlKey: boolean;
  readonly metaKey: boolean;
  readonly altKey: boolean;
  readonly shiftKey: boolean;
  readonly defaultPrevented: boolean;
  /** the element holding the focus */
  readonly target: EventTarget | null;
}

export interface ShortcutContext {
  /** in the desktop shell and fullscreen */
  readonly fullscreen: boolean;
}

/** Whether the focus is in a field that takes typing. */
export function isTextField(target: EventTarget | null): boolean {
  if (!target || typeof (target as Element).tagName !== 'string') return false;
  const element = target as HTMLElement;
  const tag = element.tagName.toLowerCase();
  return tag === 'input' || tag === 'textarea' || element.isContentEditable === true;
}

/**
 * The command a key press asks for, or none. Escape leaves fullscreen without a modifier
 * (unless something handled it first or the focus is typing); the other shortcuts need
 * Ctrl or Command, no Alt, and a focus outside text fields. Undo and redo belong to the canvas.
 */
export function shortcutCommand(press: KeyPress, context: ShortcutContext): ShortcutCommand | undefined {
  if (press.key === 'Escape') {
    if (context.fullscreen && !press.defaultPrevented && !isTextField(press.target)) return 'leave-fullscreen';
    return undefined;
  }
  if (!(press.ctrlKey || press.metaKey) || press.altKey || isTextField(press.target)) return undefined;
  const key = press.key.toLowerCase();
  if (key === 's') return press.shiftKey ? 'save-as' : 'save';
  if (key === 'o' && !press.shiftKey) return 'open';
  if (key === 'p' && press.shiftKey) return 'screenshot';
  return undefined;
}
