import { useRef, useState, type FormEvent } from 'react';
import { translate, useTranslation } from '../i18n';
import type { TogetherSession } from '../model/TogetherSession';
import { ModalDialog } from '../widgets/ModalDialog';
import { inviteProblem, inviteResultText, splitUserIds } from './inviteTexts';
import { togetherErrorText } from './togetherErrorText';
import { useTogether } from './useTogether';
import './online.css';

/** "Invite Others": names the people to paint with; the client starts the session when needed. */
export function InviteDialog({ together, onClose }: { together: TogetherSession; onClose: () => void }) {
  useTranslation();
  const { phase, error, errorCode, inviteResults } = useTogether(together);
  const field = useRef<HTMLTextAreaElement>(null);
  const [text, setText] = useState('');
  const [problem, setProblem] = useState<string | undefined>(undefined);
  const sharing = phase === 'starting';

  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (sharing) return;
    const ids = splitUserIds(text);
    const refusal = inviteProblem(ids);
    setProblem(refusal);
    if (refusal === undefined) together.invite(ids);
  };

  const shown = problem ?? togetherErrorText(errorCode, error);
  return (
    <ModalDialog title={translate('Invite Others')} onClose={onClose} width={400} initialFocus={field} testId="invite-dialog">
      <form onSubmit={submit}>
        <p>{translate('Enter the user ID of each person, and they are invited into your world to paint with you. They need to be in Vorn to get the invitation.')}</p>
        <label className="online-field">
          <span>{translate('User IDs')}</span>
          <textarea rows={2} maxLength={400} placeholder={translate('mira, kenji')} value={text} ref={field} onChange={(event) => setText(event.target.value)} />
        </label>
        {shown !== undefined && (
          <p className="online-problem" role="alert">
            {shown}
          </p>
        )}
        {inviteResults.size > 0 && (
          <ul className="online-results" aria-live="polite" aria-label={translate('Invitations')}>
            {[...inviteResults].map(([id, result]) => (
              <li key={id} className={result === 'sent' ? 'online-result-sent' : undefined}>
                <span>{id}</span> <span>{inviteResultText(result)}</span>
              </li>
            ))}
          </ul>
        )}
        <div className="app-dialog-buttons">
          <button type="button" onClick={onClose}>
            {translate('Close')}
          </button>
          <button type="submit" disabled={sharing}>
            {sharing ? translate('Sharing…') : translate('Invite')}
          </button>
        </div>
      </form>
    </ModalDialog>
  );
}
