import type { KindManifest } from '../contract/KindManifest';
import { fireViews } from './fireViews';

/** Each kind of the family: its words, tip colour, layer and view. */
export const fireKinds: KindManifest = {
  embers: { action: 'ignite embers', status: 'Embers are igniting', colour: 0xf2af55, layer: 'over', view: fireViews.embers },
  candle: { action: 'light candle flames', status: 'Flames are lighting', colour: 0xf2b867, layer: 'over', view: fireViews.candle },
  campfire: { action: 'build a campfire', status: 'A campfire is catching', colour: 0xf0a45a, layer: 'over', view: fireViews.campfire },
  roaring: { action: 'roar a fire', status: 'A fire is roaring', colour: 0xee9448, layer: 'over', view: fireViews.roaring },
  floating: { action: 'float a flame', status: 'A flame is floating', colour: 0xf4b866, layer: 'over', view: fireViews.floating },
  sparks: { action: 'throw sparks', status: 'Sparks are flying', colour: 0xf6c46e, layer: 'over', view: fireViews.sparks },
};
