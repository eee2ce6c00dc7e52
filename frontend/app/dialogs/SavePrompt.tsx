import { useRef } from 'react';
import { translate, useTranslation } from '../../i18n';
import { ModalDialog } from '../../widgets/ModalDialog';

export interface SavePromptProps {
  /** Why the world is about to be replaced or closed, untranslated ("Exiting will close Vorn"). */
  what: string;
  onSave: () => void;
  onDiscard: () => void;
  onCancel: () => void;
  /** A save or discard is running: the buttons and Escape wait. */
  busy?: boolean;
}

/** Asks before a command replaces or closes a world with unsaved changes; Escape and the backdrop cancel. */
export function SavePrompt({ what, onSave, onDiscard, onCancel, busy = false }: SavePromptProps) {
  useTranslation();
  const save = useRef<HTMLButtonElement>(null);
  return (
    <ModalDialog title={translate('Save this world first?')} alert onClose={onCancel} busy={busy} initialFocus={save} testId="save-prompt">
      <p>{translate('{{what}}, and it has changes that have not been saved.', { what: translate(what) })}</p>
      {/* Save comes first for Tab and the focus, and shows at the right end. */}
      <div className="app-dialog-buttons reversed">
        <button type="button" ref={save} disabled={busy} onClick={onSave}>
          {translate('Save')}
        </button>
        <button type="button" disabled={busy} onClick={onDiscard}>
          {translate("Don't Save")}
        </button>
        <button type="button" disabled={busy} onClick={onCancel}>
          {translate('Cancel')}
        </button>
      </div>
    </ModalDialog>
  );
}
