import type { ViewFactory } from '../contract/CreationView';
import { CampfireView } from './CampfireView';
import { CandleView } from './CandleView';
import { EmbersView } from './EmbersView';
import { FloatingView } from './FloatingView';
import { RoaringView } from './RoaringView';
import { SparksView } from './SparksView';

/** The fire views, by material id. */
export const fireViews: Readonly<Record<'embers' | 'candle' | 'campfire' | 'roaring' | 'floating' | 'sparks', ViewFactory>> = {
  embers: (stroke) => new EmbersView(stroke),
  candle: (stroke) => new CandleView(stroke),
  campfire: (stroke) => new CampfireView(stroke),
  roaring: (stroke) => new RoaringView(stroke),
  floating: (stroke) => new FloatingView(stroke),
  sparks: (stroke) => new SparksView(stroke),
};
