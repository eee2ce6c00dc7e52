import { useEffect, useRef, useState, type FormEvent } from 'react';
import { translate, useTranslation } from '../i18n';
import { ModalDialog } from '../widgets/ModalDialog';
import { systemDescription, validateIssueReport, type IssueForm, type IssueKind, type IssueReportResult } from './issueReport';
import './online.css';

export interface IssueReportDialogProps {
  readonly kind: IssueKind;
  readonly version: string;
  /** posts the report (the online services' `sendIssueReport`) */
  readonly onSend: (form: IssueForm) => Promise<IssueReportResult>;
  readonly onClose: () => void;
}

const variants = {
  bug: {
    heading: () => translate('Report an Issue'),
    titleHint: () => translate('A short summary'),
    description: () => translate('What happened?'),
    descriptionHint: () => translate('What you were doing, what you expected, and what happened instead'),
    thanks: () => translate('Thank you. Your report was sent.'),
  },
  feature: {
    heading: () => translate('Request a Feature'),
    titleHint: () => translate('A short name for your idea'),
    description: () => translate('What would you like Vorn to do?'),
    descriptionHint: () => translate('Describe the idea and what it would let you make'),
    thanks: () => translate('Thank you. Your request was sent.'),
  },
} as const;

type Stage = 'editing' | 'sending' | 'sent';

/** The system description as sent, its first words in the interface language. */
function shownSystem(): string {
  return systemDescription().replace(/^(Desktop app|Browser)/, (where) => (where === 'Browser' ? translate('Browser') : translate('Desktop app')));
}

/** Reports a problem or asks for a feature; what was typed stays when sending fails. */
export function IssueReportDialog({ kind, version, onSend, onClose }: IssueReportDialogProps) {
  useTranslation();
  const texts = variants[kind];
  const titleField = useRef<HTMLInputElement>(null);
  const closeButton = useRef<HTMLButtonElement>(null);
  const live = useRef(true);
  const [title, setTitle] = useState('');
  const [description, setDescription] = useState('');
  const [email, setEmail] = useState('');
  const [website, setWebsite] = useState('');
  const [stage, setStage] = useState<Stage>('editing');
  const [problem, setProblem] = useState<string | undefined>(undefined);

  useEffect(() => {
    live.current = true;
    return () => {
      live.current = false;
    };
  }, []);
  useEffect(() => {
    if (stage === 'sent') closeButton.current?.focus();
  }, [stage]);

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (stage !== 'editing') return;
    const refusal = validateIssueReport(kind, title, description, email);
    setProblem(refusal);
    if (refusal !== undefined) return;
    setStage('sending');
    const outcome = await onSend({ kind, title, description, email, version, website }).catch((): IssueReportResult => ({
      ok: false,
      error: translate("Couldn't send your report. Check your connection and try again."),
    }));
    if (!live.current) return;
    if (outcome.ok) {
      setStage('sent');
    } else {
      setProblem(outcome.error);
      setStage('editing');
    }
  };

  const sending = stage === 'sending';
  return (
    <ModalDialog title={texts.heading()} onClose={onClose} width={440} initialFocus={titleField} testId="issue-report-dialog">
      {stage === 'sent' ? (
        <>
          <p role="status">{texts.thanks()}</p>
          <div className="app-dialog-buttons">
            <button type="button" ref={closeButton} onClick={onClose}>
              {translate('Close')}
            </button>
          </div>
        </>
      ) : (
        <form noValidate onSubmit={(event) => void submit(event)}>
          <label className="online-field">
            <span>{translate('Title')}</span>
            <input ref={titleField} type="text" maxLength={120} placeholder={texts.titleHint()} value={title} onChange={(event) => setTitle(event.target.value)} />
          </label>
          <label className="online-field">
            <span>{texts.description()}</span>
            <textarea
              className="online-resizable"
              rows={6}
              maxLength={4000}
              placeholder={texts.descriptionHint()}
              value={description}
              onChange={(event) => setDescription(event.target.value)}
            />
          </label>
          <label className="online-field">
            <span>{translate('Email (optional)')}</span>
            <input
              type="email"
              maxLength={254}
              placeholder={translate('So we can reply if we need to know more')}
              value={email}
              onChange={(event) => setEmail(event.target.value)}
            />
          </label>
          <label className="online-hidden-field" aria-hidden="true">
            <span>{translate('Website')}</span>
            <input type="text" tabIndex={-1} autoComplete="off" value={website} onChange={(event) => setWebsite(event.target.value)} />
          </label>
          <p className="online-note">
            {translate('Sent with it: Vorn {{version}} and your system ({{system}}). Only the Vorn team sees it.', {
              version,
              system: shownSystem(),
            })}
          </p>
          {problem !== undefined && (
            <p className="online-problem" role="alert">
              {problem}
            </p>
          )}
          <div className="app-dialog-buttons">
            <button type="button" onClick={onClose}>
              {translate('Cancel')}
            </button>
            <button type="submit" disabled={sending}>
              {sending ? translate('Sending…') : translate('Send')}
            </button>
          </div>
        </form>
      )}
    </ModalDialog>
  );
}
