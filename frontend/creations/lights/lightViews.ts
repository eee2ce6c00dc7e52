import type { ViewFactory } from '../contract/CreationView';
import { TorchView } from './TorchView';

/** The view factories of the lights, by material id. */
export const lightViews = {
  torch: (stroke) => new TorchView(stroke),
} as const satisfies Readonly<Record<string, ViewFactory>>;
