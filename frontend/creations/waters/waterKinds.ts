import type { KindManifest } from '../contract/KindManifest';
import { movingWaterViews } from './movingWaterViews';
import { waterBodyViews } from './waterBodyViews';

/** Each kind of the family: its words, tip colour, layer and view. */
export const waterKinds: KindManifest = {
  river: { action: 'paint a river', status: 'Water is flowing', colour: 0x8bc8de, layer: 'under', view: waterBodyViews.river },
  rain: { action: 'make it rain', status: 'Rain is falling', colour: 0x8fbad4, layer: 'over', view: movingWaterViews.rain },
  stream: { action: 'run a stream', status: 'A stream is bubbling', colour: 0x7cc2dc, layer: 'under', view: waterBodyViews.stream },
  pond: { action: 'fill a pond', status: 'A pond is filling', colour: 0x8fcbd6, layer: 'under', view: waterBodyViews.pond },
  lake: { action: 'spread a lake', status: 'A lake is spreading', colour: 0x6fb0d8, layer: 'under', view: waterBodyViews.lake },
  ocean: { action: 'roll the ocean', status: 'The ocean is rolling', colour: 0x5a9fcc, layer: 'under', view: movingWaterViews.ocean },
  waterfall: { action: 'drop a waterfall', status: 'A waterfall is falling', colour: 0xa9d8ee, layer: 'over', view: movingWaterViews.waterfall },
  spring: { action: 'wake a spring', status: 'A spring is welling up', colour: 0x92d3dc, layer: 'under', view: waterBodyViews.spring },
  mist: { action: 'raise a mist', status: 'Mist is rising', colour: 0xdce9f0, layer: 'over', view: movingWaterViews.mist },
  ice: { action: 'freeze ice', status: 'Ice is forming', colour: 0xbfe3ee, layer: 'under', view: waterBodyViews.ice },
  snow: { action: 'let snow fall', status: 'Snow is falling', colour: 0xf1f5f8, layer: 'over', view: movingWaterViews.snow },
  moonwater: { action: 'pour moonwater', status: 'Moonwater is glowing', colour: 0xb7bfe8, layer: 'under', view: waterBodyViews.moonwater },
  waves: { action: 'roll waves', status: 'Waves are rolling', colour: 0x6fb6d6, layer: 'under', view: movingWaterViews.waves },
  ripples: { action: 'spread ripples', status: 'Ripples are spreading', colour: 0xa8d8e6, layer: 'over', view: movingWaterViews.ripples },
};
