import type { Stroke } from '../../model/Stroke';
import { clayLayout } from './clayLayout';
import { crystalsLayout } from './crystalsLayout';
import { dustLayout } from './dustLayout';
import { mudLayout } from './mudLayout';
import { sandLayout } from './sandLayout';
import { soilLayout } from './soilLayout';

/** Every kind's pure layout, by material id, as the views call them. */
export const groundLayouts = {
  crystals: crystalsLayout,
  sand: sandLayout,
  soil: soilLayout,
  clay: clayLayout,
  mud: mudLayout,
  dust: dustLayout,
} as const satisfies Readonly<Record<string, (stroke: Stroke) => { readonly settlesAt: number }>>;
