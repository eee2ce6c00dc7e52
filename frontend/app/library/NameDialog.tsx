import { useEffect, useId, useRef, useState } from 'react';
import { maxWorldNameChars, worldNameForSaving } from '../../library/libraryNames';
import { translate, useTranslation } from '../../i18n';
import { ModalDialog } from '../../widgets/ModalDialog';

export interface NameDialogProps {
  title: string;
  /** The field's label. */
  label: string;
  /** The name the field starts with. */
  initial: string;
  /** The submit button's text. */
  submit: string;
  /** An error shown as an alert. */
  problem?: string;
  /** While true the submit button and Escape wait. */
  working?: boolean;
  /** Called with the cleaned name. */
  onSubmit: (name: string) => void;
  onClose: () => void;
  testId?: string;
}

/** A dialog with one name field, focused and selected; its submit stays disabled while the cleaned name is empty. */
export function NameDialog({ title, label, initial, submit, problem, working = false, onSubmit, onClose, testId }: NameDialogProps) {
  useTranslation();
  const [text, setText] = useState(initial);
  const field = useRef<HTMLInputElement>(null);
  const id = useId();
  const cleaned = worldNameForSaving(text);
  useEffect(() => field.current?.select(), []);
  return (
    <ModalDialog title={title} onClose={onClose} busy={working} initialFocus={field} testId={testId}>
      <form
        onSubmit={(event) => {
          event.preventDefault();
          if (!working && cleaned !== '') onSubmit(cleaned);
        }}
      >
        <label className="app-dialog-field" htmlFor={id}>
          <span>{label}</span>
          <input id={id} ref={field} type="text" maxLength={maxWorldNameChars} value={text} onChange={(event) => setText(event.target.value)} />
        </label>
        {problem && (
          <p className="app-dialog-problem" role="alert">
            {problem}
          </p>
        )}
        <div className="app-dialog-buttons">
          <button type="button" onClick={onClose} disabled={working}>
            {translate('Cancel')}
          </button>
          <button type="submit" disabled={working || cleaned === ''}>
            {submit}
          </button>
        </div>
      </form>
    </ModalDialog>
  );
}
