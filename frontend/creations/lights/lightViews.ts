import type { ViewFactory } from '../contract/CreationView';
import { LampView } from './LampView';
import { TorchView } from './TorchView';

/** The view factories of the lights, by material id. */
export const lightViews = {
  torch: (stroke) => new TorchView(stroke),
  lamp: (stroke) => new LampView(stroke),
} as const satisfies Readonly<Record<string, ViewFactory>>;
