import type { ViewFactory } from '../contract/CreationView';
import { ChainView } from './ChainView';
import { CoilView } from './CoilView';
import { KeyView } from './KeyView';
import { SpiralView } from './SpiralView';
import { WireView } from './WireView';

/** The plain view factories of the metals, by material id. */
export const metalViews = {
  wire: (stroke) => new WireView(stroke),
  chain: (stroke) => new ChainView(stroke),
  spiral: (stroke) => new SpiralView(stroke),
  coil: (stroke) => new CoilView(stroke),
  key: (stroke) => new KeyView(stroke),
} as const satisfies Readonly<Record<string, ViewFactory>>;
