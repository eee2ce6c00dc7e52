import { useEffect, useId, useRef } from 'react';
import { translate, useTranslation } from '../../i18n';
import { ModalDialog } from '../../widgets/ModalDialog';
import { progressPercent } from './downloadProgress';
import type { UpdateStage, UpdateView } from './UpdateController';
import './update.css';

export interface UpdateDialogProps {
  view: UpdateView;
  onUpdate: () => void;
  onRestart: () => void;
  onRetry: () => void;
  onClose: () => void;
}

type Answer = 'onUpdate' | 'onRestart' | 'onRetry' | 'onClose';

interface StageText {
  readonly title: string;
  readonly body?: string;
  /** Labels and what they answer; the last one takes the focus. */
  readonly buttons: readonly (readonly [label: string, answer: Answer])[];
}

/** The translated texts of a stage. */
function stageText(stage: UpdateStage, version: string): StageText {
  switch (stage) {
    case 'offer':
      return {
        title: translate('Check for Updates'),
        body: version
          ? translate('Version {{version}} is ready. Would you like to update Vorn?', { version })
          : translate('A new version is ready. Would you like to update Vorn?'),
        buttons: [
          [translate('Not now'), 'onClose'],
          [translate('Update now'), 'onUpdate'],
        ],
      };
    case 'downloading':
      return { title: translate('Downloading the update'), buttons: [[translate('Cancel'), 'onClose']] };
    case 'ready':
      return {
        title: translate('The update is ready'),
        body: translate('Vorn needs to close to install the update.'),
        buttons: [
          [translate('Later'), 'onClose'],
          [translate('Install now'), 'onRestart'],
        ],
      };
    case 'installing':
      return { title: translate('Updating Vorn'), body: translate('Installing the update…'), buttons: [] };
    case 'installed':
      return {
        title: translate('Vorn has been updated'),
        body: translate('Close and reopen Vorn to use the new version.'),
        buttons: [[translate('Close'), 'onClose']],
      };
    case 'failed':
      return {
        title: translate("Couldn't update Vorn"),
        body: translate('Something went wrong getting the new version. Check your connection and try again.'),
        buttons: [
          [translate('Close'), 'onClose'],
          [translate('Try again'), 'onUpdate'],
        ],
      };
    case 'refused':
      return {
        title: translate("Couldn't update Vorn"),
        body: translate("The new version didn't pass Vorn's safety check, so it wasn't installed. Vorn stays as it is."),
        buttons: [[translate('Close'), 'onClose']],
      };
    case 'current':
      return { title: translate('No update available'), buttons: [[translate('OK'), 'onClose']] };
    case 'unreachable':
      return {
        title: translate("Couldn't check for updates"),
        body: translate("Vorn couldn't reach the update server. Check your connection and try again."),
        buttons: [
          [translate('Close'), 'onClose'],
          [translate('Try again'), 'onRetry'],
        ],
      };
  }
}

/** The bar of a running download: as wide as its percentage, or a pulse while the size is unknown. */
function ProgressBar({ percent }: { percent: number | undefined }) {
  return (
    <div
      className="update-progress"
      role="progressbar"
      aria-label={translate('Download progress')}
      aria-valuemin={0}
      aria-valuemax={100}
      aria-valuenow={percent}
      data-testid="update-progress"
    >
      <div className={percent === undefined ? 'update-progress-fill unknown' : 'update-progress-fill'} style={percent === undefined ? undefined : { width: `${percent}%` }} />
    </div>
  );
}

/** The update flow's dialog: one stage at a time, the focus on the stage's last button. */
export function UpdateDialog(props: UpdateDialogProps) {
  useTranslation();
  const { view } = props;
  const text = stageText(view.stage, view.version);
  const bodyId = useId();
  const last = useRef<HTMLButtonElement>(null);
  const installing = view.stage === 'installing';
  const body = text.body;

  // The focus follows the stage, unless a prompt opened over the dialog holds it (the save prompt before a restart).
  useEffect(() => {
    const active = document.activeElement;
    const own = last.current?.closest('.app-dialog');
    if (active instanceof HTMLElement && active.closest('.app-dialog') && !own?.contains(active)) return;
    last.current?.focus();
  }, [view.stage]);

  return (
    <ModalDialog
      title={text.title}
      onClose={installing ? undefined : props.onClose}
      width={340}
      initialFocus={last}
      describedBy={body ? bodyId : undefined}
      ariaBusy={view.stage === 'downloading' || installing}
      className="update-dialog"
      testId="update-dialog"
    >
      {body && <p id={bodyId}>{body}</p>}
      {view.stage === 'offer' && view.notes && <div className="update-notes">{view.notes}</div>}
      {view.stage === 'downloading' && <ProgressBar percent={progressPercent(view.progress)} />}
      {text.buttons.length > 0 && (
        <div className="app-dialog-buttons">
          {text.buttons.map(([label, answer], index) => (
            <button key={label} type="button" ref={index === text.buttons.length - 1 ? last : undefined} onClick={props[answer]}>
              {label}
            </button>
          ))}
        </div>
      )}
    </ModalDialog>
  );
}
