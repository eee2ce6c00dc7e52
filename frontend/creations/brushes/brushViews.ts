import type { ViewFactory } from '../contract/CreationView';
import { ColourView } from './ColourView';

/** The plain view factories of the brushes that are not creations, by material id. */
export const brushViews: Readonly<Record<'colour', ViewFactory>> = {
  colour: (stroke) => new ColourView(stroke),
};
