import type { ViewFactory } from '../contract/CreationView';
import { CandelabraView } from './CandelabraView';
import { GlowStickView } from './GlowStickView';
import { StreetLampView } from './StreetLampView';
import { StrobeView } from './StrobeView';
import { TorchView } from './TorchView';

/** The view factories of the lights, by material id. */
export const lightViews = {
  torch: (stroke) => new TorchView(stroke),
  candelabra: (stroke) => new CandelabraView(stroke),
  streetlamp: (stroke) => new StreetLampView(stroke),
  glowstick: (stroke) => new GlowStickView(stroke),
  strobe: (stroke) => new StrobeView(stroke),
} as const satisfies Readonly<Record<string, ViewFactory>>;
