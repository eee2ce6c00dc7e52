import type { ViewFactory } from '../contract/CreationView';
import { PyriteView } from './PyriteView';
import { MalachiteView } from './MalachiteView';
import { LapisView } from './LapisView';
import { OnyxView } from './OnyxView';
import { PeridotView } from './PeridotView';
import { CitrineView } from './CitrineView';
import { AquamarineView } from './AquamarineView';
import { TurquoiseView } from './TurquoiseView';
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
  turquoise: (stroke) => new TurquoiseView(stroke),
  aquamarine: (stroke) => new AquamarineView(stroke),
  citrine: (stroke) => new CitrineView(stroke),
  peridot: (stroke) => new PeridotView(stroke),
  onyx: (stroke) => new OnyxView(stroke),
  lapis: (stroke) => new LapisView(stroke),
  malachite: (stroke) => new MalachiteView(stroke),
  pyrite: (stroke) => new PyriteView(stroke),
} as const satisfies Readonly<Record<string, ViewFactory>>;
