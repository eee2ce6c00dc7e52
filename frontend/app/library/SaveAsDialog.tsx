import { translate } from '../../i18n';
import { NameDialog } from './NameDialog';

export interface SaveAsDialogProps {
  /** The name offered. */
  current: string;
  problem?: string;
  /** Called with the cleaned name; the dialog stays open until the root closes it. */
  onSave: (name: string) => void;
  onClose: () => void;
}

/** Asks for the name to save the world under in the Library. */
export function SaveAsDialog({ current, problem, onSave, onClose }: SaveAsDialogProps) {
  return (
    <NameDialog
      title={translate('Save As')}
      label={translate('Name of the world')}
      initial={current}
      submit={translate('Save')}
      problem={problem}
      onSubmit={onSave}
      onClose={onClose}
      testId="save-as-dialog"
    />
  );
}
