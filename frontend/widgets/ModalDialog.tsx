import { useId, useLayoutEffect, useRef, type KeyboardEvent as ReactKeyboardEvent, type ReactNode, type RefObject } from 'react';
import { createPortal } from 'react-dom';

export interface ModalDialogProps {
  /** The heading; it also names the dialog. */
  title: string;
  /** Escape and a press on the backdrop call it; leave it out for a prompt that only its buttons close. */
  onClose?: () => void;
  /** False: a press on the backdrop does nothing, though Escape still calls `onClose`. */
  closeOnBackdrop?: boolean;
  /** The heading's element id, for a dialog whose parts name it; made up otherwise. */
  titleId?: string;
  /** While true, Escape and the backdrop do nothing (an operation is running). */
  busy?: boolean;
  /** An alert dialog rather than a plain one. */
  alert?: boolean;
  /** Box width in px; never wider than the window less 32 px. Default 380. */
  width?: number;
  /** Gets the focus on opening; otherwise the first control does. */
  initialFocus?: RefObject<HTMLElement | null>;
  /** Id of the element that describes the dialog. */
  describedBy?: string;
  /** Marks the dialog busy for assistive technology (work in progress), without blocking Escape. */
  ariaBusy?: boolean;
  /** Above every other dialog, and its keys come first (the recovery prompt). */
  topmost?: boolean;
  /** Backdrop opacity from 0 to 1; 0.3 unless given. */
  backdrop?: number;
  /** Shown above the title inside the box. */
  before?: ReactNode;
  /** Extra class on the box. */
  className?: string;
  testId?: string;
  children?: ReactNode;
}

/** The event a dialog's layer gets when Escape asks the front dialog to close. */
const closeAsked = 'vorn-dialog-close';

/**
 * The front dialog's layer: the newest topmost one, else the newest. Dialogs are
 * portalled into the body as they open, so the body's order is their order.
 */
function frontLayer(): HTMLElement | undefined {
  const layers = [...document.querySelectorAll<HTMLElement>('body > .app-dialog-layer')];
  const top = layers.filter((layer) => layer.classList.contains('app-dialog-topmost'));
  return (top.length > 0 ? top : layers).at(-1);
}

const focusableSelector = 'button, input, select, textarea, a[href], [tabindex]:not([tabindex="-1"])';

/** The enabled, shown controls of a box in document order. */
export function focusableIn(box: HTMLElement): HTMLElement[] {
  return [...box.querySelectorAll<HTMLElement>(focusableSelector)].filter((el) => !(el as HTMLButtonElement).disabled && el.tabIndex >= 0 && !el.closest('[hidden], [inert]'));
}

/** Moves the focus one control forward or back inside the box, wrapping round. */
function cycleFocus(box: HTMLElement, back: boolean): void {
  const controls = focusableIn(box);
  if (controls.length === 0) {
    box.focus();
    return;
  }
  const at = controls.indexOf(document.activeElement as HTMLElement);
  const next = at < 0 ? (back ? controls.length - 1 : 0) : (at + (back ? controls.length - 1 : 1)) % controls.length;
  controls[next]?.focus();
}

/** Undo and redo chords must not reach the canvas underneath. */
function isHistoryChord(event: KeyboardEvent): boolean {
  const key = event.key.toLowerCase();
  return (event.ctrlKey || event.metaKey) && (key === 'z' || key === 'y');
}

/** Every key passes here first while a dialog is open; the front dialog keeps it. */
function routeKey(event: KeyboardEvent): void {
  const front = frontLayer();
  const box = front?.querySelector<HTMLElement>('.app-dialog');
  if (!front || !box) return;
  const inside = event.target instanceof Node && box.contains(event.target);
  if (event.key === 'Escape') {
    event.preventDefault();
    event.stopImmediatePropagation();
    if (!event.repeat) front.dispatchEvent(new Event(closeAsked));
  } else if (event.key === 'Tab') {
    event.preventDefault();
    event.stopImmediatePropagation();
    cycleFocus(box, event.shiftKey);
  } else if (!inside || isHistoryChord(event)) {
    event.preventDefault();
    event.stopImmediatePropagation();
  }
}

// Installed when the module loads, so that it runs before every key handler added later.
if (typeof window !== 'undefined') window.addEventListener('keydown', routeKey, true);

/**
 * The common modal dialog: a layer over the whole window with a dim backdrop and a
 * centred box. The focus moves in on opening and back where it was on closing; Tab
 * and Shift+Tab cycle through the box's controls; Escape is caught before every other
 * handler and, like a press on the backdrop, closes the dialog (unless `onClose` is
 * left out or `busy`). Keys pressed while it is open never reach the shortcuts or the
 * canvas behind it.
 */
export function ModalDialog({
  title,
  onClose,
  closeOnBackdrop = true,
  titleId: givenTitleId,
  busy = false,
  alert = false,
  width = 380,
  initialFocus,
  describedBy,
  ariaBusy,
  topmost = false,
  backdrop = 0.3,
  before,
  className,
  testId,
  children,
}: ModalDialogProps) {
  const madeTitleId = useId();
  const titleId = givenTitleId ?? madeTitleId;
  const layerRef = useRef<HTMLDivElement>(null);
  const boxRef = useRef<HTMLDivElement>(null);
  const latest = useRef({ onClose, busy });
  latest.current = { onClose, busy };
  const close = () => {
    if (!latest.current.busy) latest.current.onClose?.();
  };

  // Focus in on opening and back on closing.
  useLayoutEffect(() => {
    const before = document.activeElement instanceof HTMLElement ? document.activeElement : undefined;
    const layer = layerRef.current;
    layer?.addEventListener(closeAsked, close);
    const box = boxRef.current;
    if (box) (initialFocus?.current ?? focusableIn(box)[0] ?? box).focus();
    return () => {
      layer?.removeEventListener(closeAsked, close);
      if (before?.isConnected) before.focus();
    };
    // Opening and closing are the only moments that matter here.
  }, []);

  // Keys that reached the box stop here, before the window-level shortcuts.
  const keepKeys = (event: ReactKeyboardEvent) => event.stopPropagation();

  return createPortal(
    <div
      ref={layerRef}
      className={topmost ? 'app-dialog-layer app-dialog-topmost' : 'app-dialog-layer'}
      style={{ background: `rgb(0 0 0 / ${Math.round(backdrop * 100)}%)` }}
      onKeyDown={keepKeys}
      onPointerDown={(event) => {
        if (event.target !== event.currentTarget) return;
        event.preventDefault();
        if (closeOnBackdrop) close();
      }}
      data-testid="dialog-backdrop"
    >
      <div
        ref={boxRef}
        className={className ? `app-dialog ${className}` : 'app-dialog'}
        style={{ width: `min(${width}px, calc(100vw - 32px))` }}
        role={alert ? 'alertdialog' : 'dialog'}
        aria-modal="true"
        aria-labelledby={titleId}
        aria-describedby={describedBy}
        aria-busy={ariaBusy || undefined}
        tabIndex={-1}
        data-testid={testId}
      >
        {before}
        <h2 id={titleId} className="app-dialog-title">
          {title}
        </h2>
        {children}
      </div>
    </div>,
    document.body,
  );
}
