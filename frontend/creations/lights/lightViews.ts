import type { ViewFactory } from '../contract/CreationView';
import { BulbView } from './BulbView';
import { LampView } from './LampView';
import { OilLampView } from './OilLampView';
import { TorchView } from './TorchView';

/** The view factories of the lights, by material id. */
export const lightViews = {
  torch: (stroke) => new TorchView(stroke),
  lamp: (stroke) => new LampView(stroke),
  oillamp: (stroke) => new OilLampView(stroke),
  bulb: (stroke) => new BulbView(stroke),
} as const satisfies Readonly<Record<string, ViewFactory>>;
