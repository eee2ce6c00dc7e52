import type { ViewFactory } from '../contract/CreationView';
import { AnchorView } from './AnchorView';
import { BronzeBellView } from './BronzeBellView';
import { ChainView } from './ChainView';
import { ChimeView } from './ChimeView';
import { CoilView } from './CoilView';
import { CompassView } from './CompassView';
import { GearsView } from './GearsView';
import { GoldenArchView } from './GoldenArchView';
import { IronGateView } from './IronGateView';
import { KeyView } from './KeyView';
import { LanternView } from './LanternView';
import { RingView } from './RingView';
import { SpiralView } from './SpiralView';
import { WireView } from './WireView';

/** The plain view factories of the metals, by material id. */
export const metalViews = {
  wire: (stroke) => new WireView(stroke),
  chain: (stroke) => new ChainView(stroke),
  spiral: (stroke) => new SpiralView(stroke),
  coil: (stroke) => new CoilView(stroke),
  key: (stroke) => new KeyView(stroke),
  irongate: (stroke) => new IronGateView(stroke),
  bronzebell: (stroke) => new BronzeBellView(stroke),
  goldenarch: (stroke) => new GoldenArchView(stroke),
  lantern: (stroke) => new LanternView(stroke),
  gears: (stroke) => new GearsView(stroke),
  anchor: (stroke) => new AnchorView(stroke),
  chime: (stroke) => new ChimeView(stroke),
  ring: (stroke) => new RingView(stroke),
  compass: (stroke) => new CompassView(stroke),
} as const satisfies Readonly<Record<string, ViewFactory>>;
