import type { ViewFactory } from '../contract/CreationView';
import { MistView } from './MistView';
import { OceanView } from './OceanView';
import { RainView } from './RainView';
import { RipplesView } from './RipplesView';
import { SnowView } from './SnowView';
import { WaterfallView } from './WaterfallView';
import { WavesView } from './WavesView';

/** The falling, rising and rolling waters, by material id. */
export const movingWaterViews: Readonly<Record<'ripples' | 'rain' | 'waterfall' | 'mist' | 'snow' | 'ocean' | 'waves', ViewFactory>> = {
  ripples: (stroke) => new RipplesView(stroke),
  rain: (stroke) => new RainView(stroke),
  waterfall: (stroke) => new WaterfallView(stroke),
  mist: (stroke) => new MistView(stroke),
  snow: (stroke) => new SnowView(stroke),
  ocean: (stroke) => new OceanView(stroke),
  waves: (stroke) => new WavesView(stroke),
};
