import { useId, useRef, useState } from 'react';
import { translate, useTranslation } from '../../i18n';
import type { HistoryEntry } from '../../model/HistoryChange';
import { ModalDialog } from '../../widgets/ModalDialog';
import { usePalette } from '../palette/PaletteContext';
import { historyStepLabel } from '../panels/historyStepLabel';

export type HistoryEditKind = 'undo' | 'redo' | 'undo-all' | 'redo-all';

/** The selected steps that each button acts on: applied ones to undo, undone ones to restore. */
export function selectedSteps(steps: readonly HistoryEntry[], selected: ReadonlySet<number>): { undo: number[]; redo: number[] } {
  const chosen = steps.filter((step) => selected.has(step.id));
  return { undo: chosen.filter((s) => s.applied).map((s) => s.id), redo: chosen.filter((s) => !s.applied).map((s) => s.id) };
}

export interface HistoryDialogProps {
  steps: readonly HistoryEntry[];
  /** A paint-together session exists and is not alone: nothing here can be used. */
  shared: boolean;
  onEdit: (kind: HistoryEditKind, ids: readonly number[]) => void;
  onClose: () => void;
}

/** The session's editing steps, newest first, with undo and restore of chosen steps. */
export function HistoryDialog({ steps, shared, onEdit, onClose }: HistoryDialogProps) {
  const catalog = usePalette().categories;
  useTranslation();
  const close = useRef<HTMLButtonElement>(null);
  const describedBy = useId();
  // Ids survive edits, so a selected step that changes state moves to the other button.
  const [selected, setSelected] = useState<ReadonlySet<number>>(new Set());
  const { undo, redo } = selectedSteps(steps, selected);
  const anyApplied = steps.some((s) => s.applied);
  const anyUndone = steps.some((s) => !s.applied);
  const toggle = (id: number, on: boolean) =>
    setSelected((now) => {
      const next = new Set(now);
      if (on) next.add(id);
      else next.delete(id);
      return next;
    });
  return (
    <ModalDialog title={translate('History')} onClose={onClose} width={480} initialFocus={close} describedBy={describedBy} className="history-dialog" testId="history-dialog">
      <p id={describedBy} className="app-dialog-note">
        {translate('Edits from this session. Select steps to undo or restore. History is not saved with the world.')}
      </p>
      {shared && <p className="app-dialog-note">{translate('While painting together, use Undo and Redo to change your own last step.')}</p>}
      {steps.length === 0 ? (
        <p className="app-dialog-empty">{translate('No edits in this session yet.')}</p>
      ) : (
        <ul className="history-steps" aria-label={translate('Editing steps')}>
          {[...steps].reverse().map((step) => (
            <li key={step.id} className={step.applied ? 'history-step' : 'history-step undone'}>
              <label>
                <input
                  type="checkbox"
                  disabled={shared}
                  checked={selected.has(step.id)}
                  aria-label={translate('Select step {{number}}', { number: step.id })}
                  onChange={(event) => toggle(step.id, event.target.checked)}
                />
                <span className="history-step-number">{step.id}</span>
                <span className="history-step-label">{historyStepLabel(catalog, step)}</span>
                <span className="history-step-state">{step.applied ? translate('Applied') : translate('Undone')}</span>
              </label>
            </li>
          ))}
        </ul>
      )}
      <div className="app-dialog-buttons history-buttons">
        <button type="button" disabled={shared || undo.length === 0} onClick={() => onEdit('undo', undo)}>
          {translate('Undo selected')}
        </button>
        <button type="button" disabled={shared || redo.length === 0} onClick={() => onEdit('redo', redo)}>
          {translate('Restore selected')}
        </button>
        <button type="button" disabled={shared || !anyApplied} onClick={() => onEdit('undo-all', [])}>
          {translate('Undo all')}
        </button>
        <button type="button" disabled={shared || !anyUndone} onClick={() => onEdit('redo-all', [])}>
          {translate('Redo all')}
        </button>
        <button type="button" ref={close} onClick={onClose}>
          {translate('Close')}
        </button>
      </div>
    </ModalDialog>
  );
}
