import { useEffect, useRef, useState, type FormEvent } from 'react';
import { translate, useTranslation } from '../i18n';
import { syncLibraryCatalog, type LibraryWorld } from '../library/LibraryCatalog';
import { sortWorlds } from '../library/libraryNames';
import { PreviewImage } from '../library/PreviewImage';
import { ModalDialog } from '../widgets/ModalDialog';
import { defaultGiftMessage, type GiftProblem } from './GiftClient';
import { giftProblemText } from './giftProblemText';
import { recipientProblem } from './recipientProblem';
import './online.css';

export type GiftStep = 'world' | 'person' | 'confirm';

export interface GiftDialogProps {
  readonly initialWorld?: LibraryWorld;
  /** gives the world; none on success, else the problem */
  readonly onSend: (world: LibraryWorld, to: string, message: string) => Promise<GiftProblem | undefined>;
  readonly onClose: () => void;
}

/** Where a problem sends the dialog back to: a world that cannot go asks for another world. */
function stepAfter(problem: GiftProblem): GiftStep {
  return problem === 'empty' || problem === 'big' ? 'world' : 'person';
}

/** "Gift a World": choose a saved world, name the recipient, confirm. */
export function GiftDialog({ initialWorld, onSend, onClose }: GiftDialogProps) {
  useTranslation();
  const box = useRef<HTMLFormElement>(null);
  const live = useRef(true);
  const [worlds, setWorlds] = useState<LibraryWorld[] | undefined>(undefined);
  const [step, setStep] = useState<GiftStep>(initialWorld ? 'person' : 'world');
  const [world, setWorld] = useState<LibraryWorld | undefined>(initialWorld);
  const [recipient, setRecipient] = useState('');
  const [message, setMessage] = useState(defaultGiftMessage);
  const [problem, setProblem] = useState<string | undefined>(undefined);
  const [sending, setSending] = useState(false);

  useEffect(() => {
    live.current = true;
    void syncLibraryCatalog().then(
      (listed) => live.current && setWorlds(sortWorlds(listed ?? [])),
      () => live.current && setWorlds([]),
    );
    return () => {
      live.current = false;
    };
  }, []);

  // Each step puts the focus on its first control: a world, the ID field, or the first button.
  useEffect(() => {
    const form = box.current;
    if (!form) return;
    const first =
      step === 'world'
        ? (form.querySelector<HTMLElement>('.online-world-list button') ?? form.querySelector<HTMLElement>('.app-dialog-buttons button'))
        : step === 'person'
          ? form.querySelector<HTMLElement>('input')
          : form.querySelector<HTMLElement>('.app-dialog-buttons button');
    first?.focus();
  }, [step, worlds]);

  const to = recipient.trim();
  const goTo = (next: GiftStep) => {
    setProblem(undefined);
    setStep(next);
  };

  const next = (event: FormEvent) => {
    event.preventDefault();
    const refusal = recipientProblem(to);
    if (refusal !== undefined) setProblem(refusal);
    else goTo('confirm');
  };

  const send = async () => {
    if (!world || sending) return;
    setSending(true);
    setProblem(undefined);
    const outcome = await onSend(world, to, message).catch((): GiftProblem => 'failed');
    if (!live.current) return;
    setSending(false);
    if (outcome === undefined) return;
    setProblem(giftProblemText(outcome));
    setStep(stepAfter(outcome));
  };

  return (
    <ModalDialog title={translate('Gift a World')} onClose={onClose} busy={sending} width={420} testId="gift-dialog">
      <form ref={box} onSubmit={step === 'person' ? next : (event) => event.preventDefault()}>
        {step === 'world' && (
          <>
            <p>{translate('Choose one of your saved worlds to give.')}</p>
            {worlds?.length === 0 && <p className="online-hint">{translate('No worlds yet. Save a world and it appears here.')}</p>}
            {worlds !== undefined && worlds.length > 0 && (
              <ul className="online-world-list" aria-label={translate('Worlds')}>
                {worlds.map((entry) => (
                  <li key={entry.native}>
                    <button
                      type="button"
                      onClick={() => {
                        setWorld(entry);
                        goTo('person');
                      }}
                    >
                      <PreviewImage className="online-world-preview" file={entry.previewFile} version={entry.modified} />
                      <span>{entry.name}</span>
                    </button>
                  </li>
                ))}
              </ul>
            )}
          </>
        )}
        {step === 'person' && (
          <>
            <p className="online-world-name">{world?.name}</p>
            <label className="online-field">
              <span>{translate('Who is it for? Their user ID')}</span>
              <input type="text" maxLength={40} autoComplete="off" spellCheck={false} value={recipient} onChange={(event) => setRecipient(event.target.value)} />
            </label>
            <label className="online-field">
              <span>{translate('Message')}</span>
              <textarea rows={3} maxLength={500} value={message} onChange={(event) => setMessage(event.target.value)} />
            </label>
          </>
        )}
        {step === 'confirm' && world && <p>{translate('{{name}} will leave your library once {{recipient}} has it.', { name: world.name, recipient: to })}</p>}
        {problem !== undefined && (
          <p className="online-problem" role="alert">
            {problem}
          </p>
        )}
        <div className="app-dialog-buttons">
          <button type="button" disabled={sending} onClick={onClose}>
            {translate('Cancel')}
          </button>
          {step === 'person' && (
            <>
              <button type="button" onClick={() => goTo('world')}>
                {translate('Back')}
              </button>
              <button type="submit">{translate('Next')}</button>
            </>
          )}
          {step === 'confirm' && (
            <button type="button" disabled={sending} onClick={() => void send()}>
              {sending ? translate('Sending…') : translate('Send')}
            </button>
          )}
        </div>
      </form>
    </ModalDialog>
  );
}
