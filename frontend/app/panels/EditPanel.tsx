import { useEffect, useRef, useState, type KeyboardEvent as ReactKeyboardEvent } from 'react';
import { translate } from '../../i18n/translate';
import type { HistoryEntry } from '../../model/HistoryChange';
import { FloatingPanel } from './FloatingPanel';
import { usePalette } from '../palette/PaletteContext';
import { historyStepLabel } from './historyStepLabel';

export interface EditPanelProps {
  readonly ready: boolean;
  readonly canUndo: boolean;
  readonly canRedo: boolean;
  readonly canClear: boolean;
  readonly erasing: boolean;
  readonly moving: boolean;
  readonly paused: boolean;
  readonly panned: boolean;
  readonly steps: readonly HistoryEntry[];
  /** a paint-together session exists and is not alone */
  readonly stepsLocked: boolean;
  readonly onUndo: () => void;
  readonly onRedo: () => void;
  readonly onUndoStep: (id: number) => void;
  readonly onRedoStep: (id: number) => void;
  readonly onMove: () => void;
  readonly onPause: () => void;
  readonly onCentre: () => void;
  readonly onErase: () => void;
  readonly onClear: () => void;
  readonly onClose: () => void;
}

const icons = {
  undo: 'M8 5 4 9l4 4M4 9h10a6 6 0 0 1 0 12',
  redo: 'm16 5 4 4-4 4m4-4H10a6 6 0 0 0 0 12',
  move: 'M3 12h18M7 8l-4 4 4 4m10-8 4 4-4 4',
  pause: 'M8 4v16M16 4v16',
  resume: 'm7 4 13 8-13 8V4Z',
  centre: 'M3 9V4h5m8 0h5v5m0 6v5h-5m-8 0H3v-5m5-3h8m-4-4v8',
  eraser: 'm4 14 9-10a2 2 0 0 1 3 0l5 5a2 2 0 0 1 0 3l-8 9H9l-5-5a2 2 0 0 1 0-2Zm5-5 9 9M13 21h9',
  clear: 'm8 6 3-3h2l3 3M5 6h14M7 6l1 15h8l1-15M10 10v7m4-7v7',
} as const;

export function ToolIcon({ path }: { path: string }) {
  return (
    <svg className="panel-icon" viewBox="0 0 24 24" aria-hidden="true">
      <path d={path} fill="none" stroke="currentColor" strokeWidth="1.5" strokeLinecap="round" strokeLinejoin="round" />
    </svg>
  );
}

const listDown = (
  <svg viewBox="0 0 10 10" aria-hidden="true" className="panel-split-arrow">
    <path d="m2.5 4 2.5 2.5L7.5 4" fill="none" stroke="currentColor" strokeWidth="1.3" strokeLinecap="round" strokeLinejoin="round" />
  </svg>
);

type ListKind = 'undo' | 'redo';

interface SplitProps {
  readonly kind: ListKind;
  readonly mainDisabled: boolean;
  readonly listDisabled: boolean;
  readonly steps: readonly HistoryEntry[];
  readonly open: boolean;
  readonly onOpen: (open: boolean) => void;
  readonly onMain: () => void;
  readonly onStep: (id: number) => void;
}

const splitNames = {
  undo: { main: 'Undo', list: 'Undo a historical step', menu: 'Undo history', keys: 'Control+Z Meta+Z' },
  redo: { main: 'Redo', list: 'Redo a historical step', menu: 'Redo history', keys: 'Control+Shift+Z Meta+Shift+Z' },
} as const;

/** Undo or redo with its pick list of single steps. */
function SplitButton({ kind, mainDisabled, listDisabled, steps, open, onOpen, onMain, onStep }: SplitProps) {
  const catalog = usePalette().categories;
  const names = splitNames[kind];
  const wrap = useRef<HTMLDivElement>(null);
  const main = useRef<HTMLButtonElement>(null);
  const latestOnOpen = useRef(onOpen);
  latestOnOpen.current = onOpen;
  useEffect(() => {
    if (!open) return;
    const onOpen = (next: boolean) => latestOnOpen.current(next);
    const pressed = (event: PointerEvent) => {
      if (!wrap.current?.contains(event.target as Node)) onOpen(false);
    };
    const keyDown = (event: KeyboardEvent) => {
      if (event.key !== 'Escape') return;
      event.preventDefault();
      event.stopImmediatePropagation();
      onOpen(false);
      main.current?.focus();
    };
    document.addEventListener('pointerdown', pressed, true);
    window.addEventListener('keydown', keyDown, true);
    wrap.current?.querySelector<HTMLElement>('.panel-step')?.focus();
    return () => {
      document.removeEventListener('pointerdown', pressed, true);
      window.removeEventListener('keydown', keyDown, true);
    };
  }, [open]);
  const moveFocus = (event: ReactKeyboardEvent<HTMLDivElement>) => {
    if (event.key !== 'ArrowDown' && event.key !== 'ArrowUp') return;
    event.preventDefault();
    const rows = [...event.currentTarget.querySelectorAll<HTMLElement>('.panel-step')];
    const at = rows.indexOf(document.activeElement as HTMLElement);
    rows[(at + (event.key === 'ArrowDown' ? 1 : -1) + rows.length) % rows.length]?.focus();
  };
  return (
    <div ref={wrap} className="panel-split">
      <button
        ref={main}
        type="button"
        className="panel-tool"
        aria-label={translate(names.main)}
        aria-keyshortcuts={names.keys}
        title={translate(names.main)}
        disabled={mainDisabled}
        onClick={onMain}
      >
        <ToolIcon path={icons[kind]} />
      </button>
      <button
        type="button"
        className="panel-tool panel-split-list"
        aria-label={translate(names.list)}
        title={translate(names.list)}
        aria-haspopup="menu"
        aria-expanded={open}
        disabled={listDisabled}
        onClick={() => onOpen(!open)}
      >
        {listDown}
      </button>
      {open && (
        <div className="popup-menu panel-steps" role="menu" aria-label={translate(names.menu)} onKeyDown={moveFocus}>
          {steps.map((step) => (
            <button
              key={step.id}
              type="button"
              role="menuitem"
              className="popup-item panel-step"
              onClick={() => {
                onOpen(false);
                main.current?.focus();
                onStep(step.id);
              }}
            >
              <span className="panel-step-label">{historyStepLabel(catalog, step)}</span>
              <span className="panel-step-id">{step.id}</span>
            </button>
          ))}
        </div>
      )}
    </div>
  );
}

interface ToolButtonProps {
  readonly name: string;
  readonly icon: string;
  readonly disabled: boolean;
  readonly pressed?: boolean;
  readonly onClick: () => void;
}

function ToolButton({ name, icon, disabled, pressed, onClick }: ToolButtonProps) {
  return (
    <button type="button" className="panel-tool" aria-label={name} title={name} aria-pressed={pressed} disabled={disabled} onClick={onClick}>
      <ToolIcon path={icon} />
    </button>
  );
}

/** The row of editing and view tools. */
export function EditPanel(props: EditPanelProps) {
  const [list, setList] = useState<ListKind | undefined>(undefined);
  const notReady = !props.ready;
  const newestFirst = (applied: boolean) => props.steps.filter((step) => step.applied === applied).sort((a, b) => b.id - a.id);
  const undone = newestFirst(false);
  const applied = newestFirst(true);
  const opener = (kind: ListKind) => (open: boolean) => setList((current) => (open ? kind : current === kind ? undefined : current));
  return (
    <FloatingPanel kind="edit" title="Edit" icon={<ToolIcon path={icons.undo} />} onClose={props.onClose} raised={list !== undefined}>
      <div className="panel-tools">
        <SplitButton
          kind="undo"
          mainDisabled={notReady || !props.canUndo}
          listDisabled={notReady || props.stepsLocked || applied.length === 0}
          steps={applied}
          open={list === 'undo'}
          onOpen={opener('undo')}
          onMain={props.onUndo}
          onStep={props.onUndoStep}
        />
        <SplitButton
          kind="redo"
          mainDisabled={notReady || !props.canRedo}
          listDisabled={notReady || props.stepsLocked || undone.length === 0}
          steps={undone}
          open={list === 'redo'}
          onOpen={opener('redo')}
          onMain={props.onRedo}
          onStep={props.onRedoStep}
        />
        <ToolButton
          name={translate(props.paused ? 'Resume world' : 'Pause world')}
          icon={props.paused ? icons.resume : icons.pause}
          disabled={notReady}
          pressed={props.paused}
          onClick={props.onPause}
        />
        <ToolButton name={translate('Move view')} icon={icons.move} disabled={notReady} pressed={props.moving} onClick={props.onMove} />
        <ToolButton name={translate('Centre view')} icon={icons.centre} disabled={notReady || !props.panned} onClick={props.onCentre} />
        <ToolButton name={translate('Eraser')} icon={icons.eraser} disabled={notReady} pressed={props.erasing} onClick={props.onErase} />
        <ToolButton name={translate('Clear canvas')} icon={icons.clear} disabled={notReady || !props.canClear} onClick={props.onClear} />
      </div>
    </FloatingPanel>
  );
}
