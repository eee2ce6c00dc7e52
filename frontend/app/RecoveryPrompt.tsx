import { useEffect, useRef } from 'react';
import { translate } from '../i18n';
import type { RecoveryCheckpoint } from '../storage/Autosave';

/** "medium date, short time" of the checkpoint in the system's locale. */
function savedAtText(savedAt: number): string {
  try {
    return new Intl.DateTimeFormat(undefined, { dateStyle: 'medium', timeStyle: 'short' }).format(new Date(savedAt));
  } catch {
    return new Date(savedAt).toLocaleString();
  }
}

/**
 * Offers an autosaved world after a crash. It cannot be dismissed: only its
 * two buttons close it, and every key press stays with it while it is shown.
 */
export function RecoveryPrompt({
  checkpoint,
  onRecover,
  onDiscard,
}: {
  checkpoint: RecoveryCheckpoint;
  onRecover: () => void;
  onDiscard: () => void;
}) {
  const box = useRef<HTMLDivElement>(null);
  const recover = useRef<HTMLButtonElement>(null);
  useEffect(() => {
    const before = document.activeElement instanceof HTMLElement ? document.activeElement : undefined;
    recover.current?.focus();
    const keys = (event: KeyboardEvent) => {
      event.stopImmediatePropagation();
      if (event.key === 'Tab') {
        event.preventDefault();
        const buttons = [...(box.current?.querySelectorAll('button') ?? [])];
        const at = buttons.indexOf(document.activeElement as HTMLButtonElement);
        const next = (at + (event.shiftKey ? buttons.length - 1 : 1)) % buttons.length;
        buttons[next < 0 ? 0 : next]?.focus();
      } else if (event.key !== 'Enter' && event.key !== ' ') {
        event.preventDefault();
      }
    };
    window.addEventListener('keydown', keys, true);
    return () => {
      window.removeEventListener('keydown', keys, true);
      before?.focus();
    };
  }, []);
  return (
    <div className="app-dialog-layer app-recovery-layer">
      <div ref={box} className="app-dialog" role="alertdialog" aria-modal="true" aria-labelledby="recovery-title" data-testid="recovery-prompt">
        <h2 id="recovery-title">{translate('Recover your world?')}</h2>
        <p>{translate('Vorn found an autosaved world with unsaved changes. Recover it to continue painting.')}</p>
        <p className="app-recovery-file">
          {(checkpoint.file?.name ?? translate('Unsaved world')) + ' · ' + savedAtText(checkpoint.savedAt)}
        </p>
        <div className="app-dialog-buttons">
          <button type="button" onClick={onDiscard}>
            {translate('Discard world')}
          </button>
          <button type="button" ref={recover} onClick={onRecover}>
            {translate('Recover world')}
          </button>
        </div>
      </div>
    </div>
  );
}
