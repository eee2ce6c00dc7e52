import { useId, useRef } from 'react';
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

/** The Settings dialog: account, language, loudness, capture and program switches. */
export function SettingsDialog(props: SettingsDialogProps) {
  const { account, volume, autoUpdate } = props;
  const close = useRef<HTMLButtonElement>(null);
  const ids = useId();
  return (
    <ModalDialog title={translate('Settings')} onClose={props.onClose} initialFocus={close} className="settings-dialog" testId="settings-dialog">
      {account && (
        <div className="settings-row settings-account" role="group" aria-label={translate('Account')}>
          <span className="settings-switch-text">
            <span className="settings-label">{translate('Account')}</span>
            <span className="settings-detail">
              {account.user ? translate('Signed in as {{name}}', { name: account.user }) : translate('Sign in to paint together with others')}
            </span>
          </span>
          <button type="button" className="settings-button" onClick={account.user ? account.onSignOut : account.onSignIn}>
            {account.user ? translate('Sign out') : account.busy ? translate('Signing in… (cancel)') : translate('Sign in')}
          </button>
        </div>
      )}
      <div className="settings-row">
        <label className="settings-label" htmlFor={`${ids}-language`}>
          {translate('Language')}
        </label>
        <select
          id={`${ids}-language`}
          className="settings-select"
          value={currentLanguage()}
          onChange={(event) => void setLanguage(event.target.value as LanguageCode)}
        >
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
        <select
          id={`${ids}-resolution`}
          className="settings-select"
          value={props.outputResolution}
          onChange={(event) => props.onOutputResolution(event.target.value)}
        >
          {outputResolutions.map((r) => (
            <option key={r.id} value={r.id}>
              {`${r.width} × ${r.height}`}
            </option>
          ))}
        </select>
      </div>
      <SwitchRow
        label={translate('Watermark')}
        detail={translate('Add “Made in Vorn” to pictures and videos')}
        on={props.watermark}
        onChange={props.onWatermark}
      />
      {autoUpdate && (
        <SwitchRow
          label={translate('Update automatically')}
          detail={translate('Get new versions of Vorn when it opens, without asking')}
          on={autoUpdate.on}
          onChange={autoUpdate.onToggle}
        />
      )}
      <SwitchRow
        label={translate('Development')}
        detail={translate('Show Development in the Tools menu')}
        on={props.development}
        onChange={props.onDevelopment}
      />
      <div className="app-dialog-buttons">
        <button type="button" ref={close} onClick={props.onClose}>
          {translate('Close')}
        </button>
      </div>
    </ModalDialog>
  );
}
