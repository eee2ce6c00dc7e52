import { useRef } from 'react';
import { ModalDialog } from '../widgets/ModalDialog';

export interface ConfirmDialogProps {
  /** makes the ids of the title and the body */
  readonly id: string;
  readonly title: string;
  readonly body: string;
  readonly no: string;
  readonly yes: string;
  readonly onNo: () => void;
  readonly onYes: () => void;
}

/** A small question with two answers: the yes button takes the focus, Escape answers no. */
export function ConfirmDialog({ id, title, body, no, yes, onNo, onYes }: ConfirmDialogProps) {
  const yesButton = useRef<HTMLButtonElement>(null);
  return (
    <ModalDialog
      alert
      title={title}
      onClose={onNo}
      closeOnBackdrop={false}
      titleId={`${id}-title`}
      describedBy={`${id}-body`}
      width={360}
      initialFocus={yesButton}
      testId={`${id}-prompt`}
    >
      <p id={`${id}-body`}>{body}</p>
      <div className="app-dialog-buttons">
        <button type="button" onClick={onNo}>
          {no}
        </button>
        <button type="button" ref={yesButton} onClick={onYes}>
          {yes}
        </button>
      </div>
    </ModalDialog>
  );
}
