import { useId, useLayoutEffect, useRef, type ReactNode, type RefObject } from 'react';
import { createPortal } from 'react-dom';
import './online.css';

/** The open frames, newest last: only the newest answers keys. */
const openFrames: object[] = [];

const focusable = 'input:not([type="hidden"]), textarea, select, button';

/** The enabled controls that Tab reaches inside `box`, in document order. */
export function tabStops(box: HTMLElement): HTMLElement[] {
  return [...box.querySelectorAll<HTMLElement>(focusable)].filter((element) => !(element as HTMLButtonElement).disabled && element.tabIndex >= 0);
}

export interface DialogFrameProps {
  /** the heading; it also names the dialog */
  readonly title: string;
  /** the heading's element id, when others refer to it */
  readonly titleId?: string;
  /** Escape and a press on the backdrop; without it only the dialog's buttons close it */
  readonly onClose?: () => void;
  /** false: a press on the backdrop does nothing, though Escape still closes */
  readonly closeOnBackdrop?: boolean;
  /** while true Escape and the backdrop do nothing */
  readonly busy?: boolean;
  readonly alert?: boolean;
  /** box width, px; never wider than the window less 32 px */
  readonly width?: number;
  /** gets the focus on opening; otherwise the first control does */
  readonly initialFocus?: RefObject<HTMLElement | null>;
  readonly describedBy?: string;
  readonly className?: string;
  readonly testId?: string;
  readonly children?: ReactNode;
}

/**
 * A modal dialog over a dimmed backdrop. Escape is caught before other handlers, Tab and
 * Shift+Tab cycle among the box's enabled controls, and the focus goes back where it was
 * when the dialog closes.
 */
export function DialogFrame({ title, titleId, onClose, closeOnBackdrop = true, busy = false, alert = false, width = 380, initialFocus, describedBy, className, testId, children }: DialogFrameProps) {
  const madeId = useId();
  const headingId = titleId ?? madeId;
  const box = useRef<HTMLDivElement>(null);
  const latest = useRef({ onClose, busy });
  latest.current = { onClose, busy };
  const close = () => {
    if (!latest.current.busy) latest.current.onClose?.();
  };

  useLayoutEffect(() => {
    const me = {};
    openFrames.push(me);
    const before = document.activeElement instanceof HTMLElement ? document.activeElement : undefined;
    const element = box.current;
    if (element) (initialFocus?.current ?? tabStops(element)[0] ?? element).focus();
    const keys = (event: KeyboardEvent) => {
      if (openFrames[openFrames.length - 1] !== me) return;
      if (event.key === 'Escape') {
        event.preventDefault();
        event.stopImmediatePropagation();
        close();
      } else if (event.key === 'Tab' && element) {
        event.preventDefault();
        event.stopImmediatePropagation();
        const stops = tabStops(element);
        if (stops.length === 0) return;
        const at = stops.indexOf(document.activeElement as HTMLElement);
        const next = at < 0 ? 0 : (at + (event.shiftKey ? stops.length - 1 : 1)) % stops.length;
        stops[next]?.focus();
      }
    };
    window.addEventListener('keydown', keys, true);
    return () => {
      window.removeEventListener('keydown', keys, true);
      openFrames.splice(openFrames.indexOf(me), 1);
      if (before?.isConnected) before.focus();
    };
    // only opening and closing matter here
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  return createPortal(
    <div
      className="online-dialog-layer"
      onPointerDown={(event) => {
        if (event.target !== event.currentTarget) return;
        event.preventDefault();
        if (closeOnBackdrop) close();
      }}
    >
      <div
        ref={box}
        className={className ? `online-dialog ${className}` : 'online-dialog'}
        style={{ width: `min(${width}px, calc(100vw - 32px))` }}
        role={alert ? 'alertdialog' : 'dialog'}
        aria-modal="true"
        aria-labelledby={headingId}
        aria-describedby={describedBy}
        tabIndex={-1}
        data-testid={testId}
      >
        <h2 id={headingId}>{title}</h2>
        {children}
      </div>
    </div>,
    document.body,
  );
}
