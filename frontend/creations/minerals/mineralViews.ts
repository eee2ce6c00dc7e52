import type { ViewFactory } from '../contract/CreationView';
import { GarnetView } from './GarnetView';
import { OpalView } from './OpalView';
import { TopazView } from './TopazView';
import { AmethystView } from './AmethystView';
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
  amethyst: (stroke) => new AmethystView(stroke),
  topaz: (stroke) => new TopazView(stroke),
  opal: (stroke) => new OpalView(stroke),
  garnet: (stroke) => new GarnetView(stroke),
} as const satisfies Readonly<Record<string, ViewFactory>>;
