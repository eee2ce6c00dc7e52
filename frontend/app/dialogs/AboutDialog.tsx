import { useRef } from 'react';
import { translate, useTranslation } from '../../i18n';
import { ModalDialog } from '../../widgets/ModalDialog';

/** The program's name, version and a line about it. */
export function AboutDialog({ version, onClose }: { version: string; onClose: () => void }) {
  useTranslation();
  const close = useRef<HTMLButtonElement>(null);
  return (
    <ModalDialog
      title={translate('Vorn')}
      onClose={onClose}
      width={340}
      initialFocus={close}
      className="about-dialog"
      testId="about-dialog"
      before={<img className="about-icon" src="/vorn.svg" width={56} height={56} alt="" />}
    >
      <p className="about-version">{translate('Version {{version}}', { version })}</p>
      <p>
        {translate('A magical painting playground.')} {translate('Your brush strokes become living creations in worlds that are alive.')}
      </p>
      <div className="app-dialog-buttons">
        <button type="button" ref={close} onClick={onClose}>
          {translate('Close')}
        </button>
      </div>
    </ModalDialog>
  );
}
