import { useCallback, useState } from 'react';
import { readSetting, settingKeys, writeSetting } from '../settings';
import type { PaletteCatalog } from './PaletteCatalog';
import { readHiddenCategories, withShown } from './paletteVisibility';

/** The hidden palette categories, kept in "vorn.palette.hidden" and written after every change. */
export function usePaletteVisibility(catalog: PaletteCatalog): { hidden: readonly string[]; setShown: (ids: readonly string[], shown: boolean) => void } {
  const [hidden, setHidden] = useState<readonly string[]>(() => readHiddenCategories(catalog, readSetting(settingKeys.paletteHidden, '[]')));
  const setShown = useCallback((ids: readonly string[], shown: boolean) => {
    setHidden((current) => {
      const next = withShown(current, ids, shown);
      writeSetting(settingKeys.paletteHidden, JSON.stringify(next));
      return next;
    });
  }, []);
  return { hidden, setShown };
}
