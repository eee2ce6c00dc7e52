import { useRef } from 'react';
import { translate, useTranslation } from '../../i18n';
import type { LibraryListEntry } from '../../library/WorldLibrary';
import { mediumDateTime } from '../mediumDateTime';
import { ModalDialog } from '../../widgets/ModalDialog';

export interface OpenWorldPickerProps {
  worlds: readonly LibraryListEntry[];
  onOpen: (world: LibraryListEntry) => void;
  onClose: () => void;
}

/** File > Open a World in the desktop shell: the Library's worlds, one row button each. */
export function OpenWorldPicker({ worlds, onOpen, onClose }: OpenWorldPickerProps) {
  useTranslation();
  const first = useRef<HTMLButtonElement>(null);
  const cancel = useRef<HTMLButtonElement>(null);
  return (
    <ModalDialog title={translate('Open a World')} onClose={onClose} width={440} initialFocus={worlds.length > 0 ? first : cancel} testId="open-world-picker">
      {worlds.length === 0 ? (
        <p className="app-dialog-empty">{translate('No worlds yet. Save a world and it appears here.')}</p>
      ) : (
        <ul className="picker-worlds">
          {worlds.map((world, index) => (
            <li key={world.native}>
              <button type="button" ref={index === 0 ? first : undefined} className="picker-world" onClick={() => onOpen(world)}>
                <span className="picker-world-name">{world.name}</span>
                {world.modified > 0 && <span className="picker-world-time">{mediumDateTime(world.modified)}</span>}
              </button>
            </li>
          ))}
        </ul>
      )}
      <div className="app-dialog-buttons">
        <button type="button" ref={cancel} onClick={onClose}>
          {translate('Cancel')}
        </button>
      </div>
    </ModalDialog>
  );
}
