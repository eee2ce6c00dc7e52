import { useRef, useState } from 'react';
import { translate, useTranslation } from '../../i18n';
import { ModalDialog } from '../../widgets/ModalDialog';
import { itemName, type LibraryItem } from './libraryItems';
import { NameDialog } from './NameDialog';

export type ItemOperation = 'rename' | 'delete';

export interface LibraryItemDialogProps {
  operation: ItemOperation;
  item: LibraryItem;
  /** Applies the change with the cleaned name; a returned text is shown and the dialog stays. */
  apply: (name: string) => Promise<string | undefined>;
  onClose: () => void;
}

/** The Library's rename and delete dialogs. */
export function LibraryItemDialog({ operation, item, apply, onClose }: LibraryItemDialogProps) {
  useTranslation();
  const [working, setWorking] = useState(false);
  const [problem, setProblem] = useState<string | undefined>(undefined);
  const cancel = useRef<HTMLButtonElement>(null);
  const submit = async (name: string) => {
    setWorking(true);
    setProblem(undefined);
    try {
      const error = await apply(name);
      if (error === undefined) {
        onClose();
        return;
      }
      setProblem(error);
    } catch {
      setProblem(translate("Couldn't update that Library item. Please try again."));
    }
    setWorking(false);
  };
  const name = itemName(item);
  if (operation === 'rename') {
    return (
      <NameDialog
        title={translate('Rename')}
        label={translate('Name')}
        initial={name}
        submit={translate('Rename')}
        problem={problem}
        working={working}
        onSubmit={(cleaned) => void submit(cleaned)}
        onClose={onClose}
        testId="library-rename"
      />
    );
  }
  return (
    <ModalDialog title={translate('Delete {{name}}?', { name })} onClose={onClose} busy={working} initialFocus={cancel} testId="library-delete">
      <p>
        {item.kind === 'world'
          ? translate('This permanently deletes the saved item. An open world stays on the canvas and can be saved again.')
          : translate('This permanently deletes the saved item.')}
      </p>
      {problem && (
        <p className="app-dialog-problem" role="alert">
          {problem}
        </p>
      )}
      <div className="app-dialog-buttons">
        <button type="button" ref={cancel} disabled={working} onClick={onClose}>
          {translate('Cancel')}
        </button>
        <button type="button" disabled={working} onClick={() => void submit(name)}>
          {translate('Delete')}
        </button>
      </div>
    </ModalDialog>
  );
}
