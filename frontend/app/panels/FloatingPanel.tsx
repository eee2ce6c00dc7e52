import { useEffect, useRef, useState, type HTMLAttributes, type PointerEvent, type ReactNode } from 'react';
import { translate } from '../../i18n/translate';
import '../popupMenu.css';
import './panels.css';
import { clampPanelPosition, readPanelPosition, resizedPanelPosition, writePanelPosition, type PanelKind, type PanelPosition } from './panelPosition';

const stripNames = {
  Edit: { fold: 'Fold Edit', open: 'Open Edit', close: 'Close Edit' },
  Properties: { fold: 'Fold Properties', open: 'Open Properties', close: 'Close Properties' },
} as const;

const insideWindow = (position: PanelPosition) => clampPanelPosition(position, window.innerWidth, window.innerHeight);

export interface FloatingPanelProps {
  readonly kind: PanelKind;
  /** English: "Edit" or "Properties" */
  readonly title: 'Edit' | 'Properties';
  readonly icon: ReactNode;
  readonly onClose: () => void;
  /** kept inside the window on every resize, not only when shown and dragged */
  readonly followResize?: boolean;
  /** marks on the panel element, such as its context kind */
  readonly marks?: HTMLAttributes<HTMLElement> & Record<`data-${string}`, string | undefined>;
  /** a list the panel opened is showing: the panel rises above the other panels */
  readonly raised?: boolean;
  readonly children: ReactNode;
}

/** A small panel dragged by its top strip, folded and closed, that remembers where it was put. */
export function FloatingPanel({ kind, title, icon, onClose, followResize = false, marks, raised = false, children }: FloatingPanelProps) {
  // Where the user put the panel: stored, then each drag's end.
  const placed = useRef<PanelPosition | undefined>(undefined);
  placed.current ??= readPanelPosition(kind);
  const [position, setPosition] = useState(() => insideWindow(placed.current!));
  const [folded, setFolded] = useState(false);
  const drag = useRef<{ pointer: number; dx: number; dy: number; last: PanelPosition } | undefined>(undefined);

  useEffect(() => {
    const resized = () => setPosition((current) => resizedPanelPosition(current, placed.current!, window.innerWidth, window.innerHeight, followResize));
    // The window may have got its size between the first render and now.
    resized();
    window.addEventListener('resize', resized);
    return () => window.removeEventListener('resize', resized);
  }, [followResize]);

  const press = (event: PointerEvent<HTMLDivElement>) => {
    if (event.button !== 0 || (event.target as Element).closest('button')) return;
    event.preventDefault();
    event.currentTarget.setPointerCapture?.(event.pointerId);
    drag.current = { pointer: event.pointerId, dx: event.clientX - position.x, dy: event.clientY - position.y, last: position };
  };
  const move = (event: PointerEvent<HTMLDivElement>) => {
    const held = drag.current;
    if (!held || held.pointer !== event.pointerId) return;
    held.last = insideWindow({ x: event.clientX - held.dx, y: event.clientY - held.dy });
    setPosition(held.last);
  };
  const release = (event: PointerEvent<HTMLDivElement>) => {
    const held = drag.current;
    if (!held || held.pointer !== event.pointerId) return;
    drag.current = undefined;
    placed.current = held.last;
    writePanelPosition(kind, held.last);
  };

  return (
    <section
      className={raised ? 'floating-panel floating-panel-raised' : 'floating-panel'}
      data-panel={kind}
      aria-label={translate(title)}
      style={{ left: position.x, top: position.y }}
      {...marks}
    >
      <div
        className="floating-panel-strip"
        onPointerDown={press}
        onPointerMove={move}
        onPointerUp={release}
        onPointerCancel={release}
        onLostPointerCapture={followResize ? release : undefined}
      >
        <span className="floating-panel-grip" aria-hidden="true" />
        <button
          type="button"
          className="floating-panel-button"
          aria-label={translate(folded ? stripNames[title].open : stripNames[title].fold)}
          title={translate(folded ? 'Open' : 'Fold')}
          aria-expanded={!folded}
          onClick={() => setFolded((was) => !was)}
        >
          <svg viewBox="0 0 16 16" aria-hidden="true" className={folded ? 'folded' : undefined}>
            <path d="m4 5 4 3 4-3M4 9l4 3 4-3" fill="none" stroke="currentColor" strokeWidth="1.4" strokeLinecap="round" strokeLinejoin="round" />
          </svg>
        </button>
        <button type="button" className="floating-panel-button" aria-label={translate(stripNames[title].close)} title={translate('Close')} onClick={onClose}>
          <svg viewBox="0 0 16 16" aria-hidden="true">
            <path d="m4.5 4.5 7 7m0-7-7 7" fill="none" stroke="currentColor" strokeWidth="1.4" strokeLinecap="round" />
          </svg>
        </button>
      </div>
      <header className="floating-panel-header">
        {icon}
        <h2>{translate(title)}</h2>
      </header>
      {!folded && <div className="floating-panel-body">{children}</div>}
    </section>
  );
}
