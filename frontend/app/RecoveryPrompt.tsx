import { useRef } from 'react';
import { translate } from '../i18n';
import type { RecoveryCheckpoint } from '../storage/Autosave';
import { mediumDateTime } from './mediumDateTime';
import { ModalDialog } from '../widgets/ModalDialog';

/**
 * Offers an autosaved world after a crash. It cannot be dismissed: only its
 * two buttons close it, and every key press stays with it while it is shown.
 */
export function RecoveryPrompt({ checkpoint, onRecover, onDiscard }: { checkpoint: RecoveryCheckpoint; onRecover: () => void; onDiscard: () => void }) {
  const recover = useRef<HTMLButtonElement>(null);
  return (
    <ModalDialog title={translate('Recover your world?')} alert topmost width={420} initialFocus={recover} testId="recovery-prompt">
      <p>{translate('Vorn found an autosaved world with unsaved changes. Recover it to continue painting.')}</p>
      <p className="app-recovery-file">{(checkpoint.file?.name ?? translate('Unsaved world')) + ' · ' + mediumDateTime(checkpoint.savedAt)}</p>
      <div className="app-dialog-buttons">
        <button type="button" onClick={onDiscard}>
          {translate('Discard world')}
        </button>
        <button type="button" ref={recover} onClick={onRecover}>
          {translate('Recover world')}
        </button>
      </div>
    </ModalDialog>
  );
}
