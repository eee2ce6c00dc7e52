import type { Stroke } from '../../model/Stroke';
import { amethystLayout } from './amethystLayout';
import { aquamarineLayout } from './aquamarineLayout';
import { citrineLayout } from './citrineLayout';
import { diamondLayout } from './diamondLayout';
import { emeraldLayout } from './emeraldLayout';
import { garnetLayout } from './garnetLayout';
import { lapisLayout } from './lapisLayout';
import { malachiteLayout } from './malachiteLayout';
import { onyxLayout } from './onyxLayout';
import { opalLayout } from './opalLayout';
import { peridotLayout } from './peridotLayout';
import { pyriteLayout } from './pyriteLayout';
import { rubyLayout } from './rubyLayout';
import { sapphireLayout } from './sapphireLayout';
import { topazLayout } from './topazLayout';
import { turquoiseLayout } from './turquoiseLayout';

/** Each mineral's layout and the list of its placed items (the capped ones). */
export const mineralLayouts = {
  diamond: { layout: diamondLayout, items: (s: Stroke) => diamondLayout(s).stones },
  ruby: { layout: rubyLayout, items: rubyLayout },
  emerald: { layout: emeraldLayout, items: emeraldLayout },
  sapphire: { layout: sapphireLayout, items: sapphireLayout },
  amethyst: { layout: amethystLayout, items: (s: Stroke) => amethystLayout(s).crystals },
  topaz: { layout: topazLayout, items: topazLayout },
  opal: { layout: opalLayout, items: (s: Stroke) => opalLayout(s).nodules },
  garnet: { layout: garnetLayout, items: garnetLayout },
  turquoise: { layout: turquoiseLayout, items: turquoiseLayout },
  aquamarine: { layout: aquamarineLayout, items: aquamarineLayout },
  citrine: { layout: citrineLayout, items: citrineLayout },
  peridot: { layout: peridotLayout, items: peridotLayout },
  onyx: { layout: onyxLayout, items: onyxLayout },
  lapis: { layout: lapisLayout, items: lapisLayout },
  malachite: { layout: malachiteLayout, items: malachiteLayout },
  pyrite: { layout: pyriteLayout, items: pyriteLayout },
} as const satisfies Record<string, { layout: (s: Stroke) => unknown; items: (s: Stroke) => readonly unknown[] }>;
