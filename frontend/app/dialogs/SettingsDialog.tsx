import { useId, useRef, useState } from 'react';
import { currentLanguage, languages, setLanguage, translate, type LanguageCode } from '../../i18n';
import { outputResolutions } from '../../storage/videoCapture';
import { ModalDialog } from '../../widgets/ModalDialog';
import { loudnessText } from './loudnessText';
import { SwitchRow } from './SwitchRow';

export interface SettingsAccount {
  /** The signed-in user's name, or none. */
  user: string | undefined;
  /** A browser sign-in is running. */
  busy: boolean;
  /** Why the last sign-in failed, with the page to open by hand when the browser did not open. */
  problem?: { readonly message: string; readonly link?: string } | undefined;
  onSignIn: () => void;
  onSignOut: () => void;
}

export interface SettingsDialogProps {
  /** Given only inside the desktop shell. */
  account?: SettingsAccount;
  volume: number;
  onVolume: (volume: number) => void;
  textPrediction: boolean;
  onTextPrediction: (on: boolean) => void;
  outputResolution: string;
  onOutputResolution: (id: string) => void;
  watermark: boolean;
  onWatermark: (on: boolean) => void;
  development: boolean;
  onDevelopment: (on: boolean) => void;
  /** Given only when direct updates apply. */
  autoUpdate?: { on: boolean; onToggle: (on: boolean) => void };
  onClose: () => void;
}

/** What the account row says under its title. */
function accountDetail(account: SettingsAccount): string {
  if (account.user) return translate('Signed in as {{name}}', { name: account.user });
  if (account.busy) return translate('Finish signing in in your browser');
  return translate('Sign in to paint together with others');
}

/** The account row, with the sign-in in progress or why it failed and, when the browser did not open, its address to copy. */
function AccountRow({ account }: { account: SettingsAccount }) {
  const [copied, setCopied] = useState(false);
  const addressRef = useRef<HTMLInputElement>(null);
  const problem = account.user || account.busy ? undefined : account.problem;
  const link = problem?.link;
  const copy = () => {
    const field = addressRef.current;
    field?.select();
    void Promise.resolve()
      .then(() => navigator.clipboard.writeText(link ?? ''))
      .then(
        () => setCopied(true),
        // the address stays selected for the user to copy by hand
        () => field?.focus(),
      );
  };
  return (
    <div className="settings-row settings-account-row" role="group" aria-label={translate('Account')}>
      <div className="settings-account">
        <span className="settings-switch-text">
          <span className="settings-label">{translate('Account')}</span>
          <span className="settings-detail" aria-live="polite">
            {accountDetail(account)}
          </span>
        </span>
        <button type="button" className="settings-button" onClick={account.user ? account.onSignOut : account.onSignIn}>
          {account.user ? translate('Sign out') : account.busy ? translate('Signing in… (cancel)') : translate('Sign in')}
        </button>
      </div>
      {problem && (
        <p className="settings-problem" role="alert">
          {problem.message}
        </p>
      )}
      {link !== undefined && (
        <div className="settings-link">
          <span className="settings-detail">{translate('Open this address in a browser to sign in:')}</span>
          <div className="settings-link-line">
            <input ref={addressRef} className="settings-link-address" readOnly value={link} aria-label={translate('Sign-in address')} onFocus={(event) => event.target.select()} />
            <button type="button" className="settings-button" onClick={copy}>
              {copied ? translate('Copied') : translate('Copy address')}
            </button>
          </div>
        </div>
      )}
    </div>
  );
}

/** The Settings dialog: account, language, loudness, capture and program switches. */
export function SettingsDialog(props: SettingsDialogProps) {
  const { account, volume, autoUpdate } = props;
  const close = useRef<HTMLButtonElement>(null);
  const ids = useId();
  return (
    <ModalDialog title={translate('Settings')} onClose={props.onClose} initialFocus={close} className="settings-dialog" testId="settings-dialog">
      {account && <AccountRow account={account} />}
      <div className="settings-row">
        <label className="settings-label" htmlFor={`${ids}-language`}>
          {translate('Language')}
        </label>
        <select id={`${ids}-language`} className="settings-select" value={currentLanguage()} onChange={(event) => void setLanguage(event.target.value as LanguageCode)}>
          {languages.map((language) => (
            <option key={language.code} value={language.code} lang={language.code}>
              {language.name}
            </option>
          ))}
        </select>
      </div>
      <div className="settings-row settings-loudness">
        <label className="settings-label" htmlFor={`${ids}-loudness`}>
          {translate('Loudness')}
        </label>
        <span className="settings-detail" id={`${ids}-loudness-help`}>
          {translate('Adjust all world sounds')}
        </span>
        <div className="settings-slider-line">
          <input
            id={`${ids}-loudness`}
            type="range"
            min={0}
            max={100}
            step={1}
            value={volume}
            aria-valuetext={loudnessText(volume)}
            aria-describedby={`${ids}-loudness-help`}
            onChange={(event) => props.onVolume(Number(event.target.value))}
          />
          <output htmlFor={`${ids}-loudness`} className="settings-value">
            {loudnessText(volume)}
          </output>
        </div>
        <div className="settings-marks" aria-hidden="true">
          <span>{translate('Mute')}</span>
          <span>{translate('Normal')}</span>
          <span>{translate('Maximum')}</span>
        </div>
        <button type="button" className="settings-button" disabled={volume === 50} onClick={() => props.onVolume(50)}>
          {translate('Reset to normal')}
        </button>
      </div>
      <SwitchRow
        label={translate('Letter prediction')}
        detail={translate('Automatically shape handwriting into letters in Texts')}
        on={props.textPrediction}
        onChange={props.onTextPrediction}
      />
      <div className="settings-row">
        <label className="settings-label" htmlFor={`${ids}-resolution`}>
          {translate('Output resolution')}
        </label>
        <span className="settings-detail">{translate('PNG screenshots and new video recordings')}</span>
        <select id={`${ids}-resolution`} className="settings-select" value={props.outputResolution} onChange={(event) => props.onOutputResolution(event.target.value)}>
          {outputResolutions.map((r) => (
            <option key={r.id} value={r.id}>
              {`${r.width} × ${r.height}`}
            </option>
          ))}
        </select>
      </div>
      <SwitchRow label={translate('Watermark')} detail={translate('Add “Made in Vorn” to pictures and videos')} on={props.watermark} onChange={props.onWatermark} />
      {autoUpdate && (
        <SwitchRow
          label={translate('Update automatically')}
          detail={translate('Get new versions of Vorn when it opens, without asking')}
          on={autoUpdate.on}
          onChange={autoUpdate.onToggle}
        />
      )}
      <SwitchRow label={translate('Development')} detail={translate('Show Development in the Tools menu')} on={props.development} onChange={props.onDevelopment} />
      <div className="app-dialog-buttons">
        <button type="button" ref={close} onClick={props.onClose}>
          {translate('Close')}
        </button>
      </div>
    </ModalDialog>
  );
}
