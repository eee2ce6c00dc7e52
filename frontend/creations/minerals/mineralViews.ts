import type { ViewFactory } from '../contract/CreationView';
import { DiamondView } from './DiamondView';
import { EmeraldView } from './EmeraldView';
import { RubyView } from './RubyView';
import { SapphireView } from './SapphireView';

/** The plain view factories of the minerals, by material id. */
export const mineralViews = {
  diamond: (stroke) => new DiamondView(stroke),
  ruby: (stroke) => new RubyView(stroke),
  emerald: (stroke) => new EmeraldView(stroke),
  sapphire: (stroke) => new SapphireView(stroke),
} as const satisfies Readonly<Record<string, ViewFactory>>;
