import type { ViewFactory } from '../contract/CreationView';
import { BulbView } from './BulbView';
import { ChandelierView } from './ChandelierView';
import { FlashView } from './FlashView';
import { LampView } from './LampView';
import { OilLampView } from './OilLampView';
import { SpotView } from './SpotView';
import { TorchView } from './TorchView';

/** The view factories of the lights, by material id. */
export const lightViews = {
  torch: (stroke) => new TorchView(stroke),
  lamp: (stroke) => new LampView(stroke),
  oillamp: (stroke) => new OilLampView(stroke),
  bulb: (stroke) => new BulbView(stroke),
  flash: (stroke) => new FlashView(stroke),
  spot: (stroke) => new SpotView(stroke),
  chandelier: (stroke) => new ChandelierView(stroke),
} as const satisfies Readonly<Record<string, ViewFactory>>;
