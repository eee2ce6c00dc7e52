import type { ViewFactory } from '../contract/CreationView';
import { BulbView } from './BulbView';
import { ChandelierView } from './ChandelierView';
import { FlashView } from './FlashView';
import { LampView } from './LampView';
import { OilLampView } from './OilLampView';
import { SpotView } from './SpotView';
import { BeaconView } from './BeaconView';
import { CandelabraView } from './CandelabraView';
import { GlowStickView } from './GlowStickView';
import { MoonbeamView } from './MoonbeamView';
import { NeonView } from './NeonView';
import { StreetLampView } from './StreetLampView';
import { StrobeView } from './StrobeView';
import { SunbeamView } from './SunbeamView';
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
  candelabra: (stroke) => new CandelabraView(stroke),
  neon: (stroke) => new NeonView(stroke),
  streetlamp: (stroke) => new StreetLampView(stroke),
  beacon: (stroke) => new BeaconView(stroke),
  sunbeam: (stroke) => new SunbeamView(stroke),
  moonbeam: (stroke) => new MoonbeamView(stroke),
  glowstick: (stroke) => new GlowStickView(stroke),
  strobe: (stroke) => new StrobeView(stroke),
} as const satisfies Readonly<Record<string, ViewFactory>>;
