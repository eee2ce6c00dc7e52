import { useCallback, useState } from 'react';
import { readPanelOpen, settingKeys, writeSetting } from '../settings';

type PanelKey = 'library' | 'edit' | 'properties';

export interface PanelToggles {
  readonly libraryOpen: boolean;
  readonly editOpen: boolean;
  readonly propertiesOpen: boolean;
  readonly toggle: (panel: PanelKey) => void;
}

/** Which of the three panels are open, each remembered as "open" or "closed". */
export function usePanelToggles(): PanelToggles {
  const [open, setOpen] = useState(() => ({
    library: readPanelOpen(settingKeys.library),
    edit: readPanelOpen(settingKeys.edit),
    properties: readPanelOpen(settingKeys.properties),
  }));
  const toggle = useCallback((panel: PanelKey) => {
    setOpen((current) => {
      const next = !current[panel];
      writeSetting(settingKeys[panel], next ? 'open' : 'closed');
      return { ...current, [panel]: next };
    });
  }, []);
  return { libraryOpen: open.library, editOpen: open.edit, propertiesOpen: open.properties, toggle };
}
