import { createContext, useContext } from 'react';
import type { PaletteCatalogue } from './PaletteCatalog';

/** The palette catalogue the composition root built, handed down to the interface. */
export const PaletteContext = createContext<PaletteCatalogue | undefined>(undefined);

export function usePalette(): PaletteCatalogue {
  const palette = useContext(PaletteContext);
  if (!palette) throw new Error('No palette catalogue was handed in: wrap the interface in PaletteContext');
  return palette;
}
