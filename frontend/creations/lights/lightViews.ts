import type { ViewFactory } from '../contract/CreationView';
import { LampView } from './LampView';
import { BeaconView } from './BeaconView';
import { CandelabraView } from './CandelabraView';
import { GlowStickView } from './GlowStickView';
import { NeonView } from './NeonView';
import { StreetLampView } from './StreetLampView';
import { StrobeView } from './StrobeView';
import { TorchView } from './TorchView';

/** The view factories of the lights, by material id. */
export const lightViews = {
  torch: (stroke) => new TorchView(stroke),
  lamp: (stroke) => new LampView(stroke),
  candelabra: (stroke) => new CandelabraView(stroke),
  neon: (stroke) => new NeonView(stroke),
  streetlamp: (stroke) => new StreetLampView(stroke),
  beacon: (stroke) => new BeaconView(stroke),
  glowstick: (stroke) => new GlowStickView(stroke),
  strobe: (stroke) => new StrobeView(stroke),
} as const satisfies Readonly<Record<string, ViewFactory>>;
