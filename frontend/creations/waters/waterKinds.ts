import type { KindManifest } from '../contract/KindManifest';
import { movingWaterViews } from './movingWaterViews';
import { waterBodyViews } from './waterBodyViews';

/** Each kind of the family: its words, tip colour, layer and view. */
export const waterKinds: KindManifest = {
  river: { action: 'paint a river', status: 'Water is flowing', colour: 0x8bc8de, layer: 'under', soundLevel: 0.55, figure: { centre: 5, voices: ['glide', 'bell'] }, view: waterBodyViews.river },
  rain: { action: 'make it rain', status: 'Rain is falling', colour: 0x8fbad4, layer: 'over', soundLevel: 0.6, view: movingWaterViews.rain },
  stream: { action: 'run a stream', status: 'A stream is bubbling', colour: 0x7cc2dc, layer: 'under', soundLevel: 0.6, figure: { centre: 5, voices: ['glass run', 'burst'] }, view: waterBodyViews.stream },
  pond: { action: 'fill a pond', status: 'A pond is filling', colour: 0x8fcbd6, layer: 'under', soundLevel: 0.55, figure: { centre: 5, voices: ['bell', 'glass pluck', 'burst'] }, view: waterBodyViews.pond },
  lake: { action: 'spread a lake', status: 'A lake is spreading', colour: 0x6fb0d8, layer: 'under', soundLevel: 0.5, figure: { centre: 5, voices: ['pad', 'harp run'] }, view: waterBodyViews.lake },
  ocean: { action: 'roll the ocean', status: 'The ocean is rolling', colour: 0x5a9fcc, layer: 'under', soundLevel: 0.55, view: movingWaterViews.ocean },
  waterfall: { action: 'drop a waterfall', status: 'A waterfall is falling', colour: 0xa9d8ee, layer: 'over', soundLevel: 0.6, figure: { centre: 5, voices: ['whoosh', 'burst'] }, view: movingWaterViews.waterfall },
  spring: { action: 'wake a spring', status: 'A spring is welling up', colour: 0x92d3dc, layer: 'under', soundLevel: 0.65, figure: { centre: 5, voices: ['glass run', 'bell'] }, view: waterBodyViews.spring },
  mist: { action: 'raise a mist', status: 'Mist is rising', colour: 0xdce9f0, layer: 'over', soundLevel: 0.5, figure: { centre: 5, voices: ['whoosh', 'harp pluck', 'burst'] }, view: movingWaterViews.mist },
  ice: { action: 'freeze ice', status: 'Ice is forming', colour: 0xbfe3ee, layer: 'under', soundLevel: 0.7, figure: { centre: 5, voices: ['bell', 'bell', 'burst'] }, view: waterBodyViews.ice },
  snow: { action: 'let snow fall', status: 'Snow is falling', colour: 0xf1f5f8, layer: 'over', soundLevel: 0.5, figure: { centre: 5, voices: ['burst', 'harp pluck'] }, view: movingWaterViews.snow },
  moonwater: { action: 'pour moonwater', status: 'Moonwater is glowing', colour: 0xb7bfe8, layer: 'under', soundLevel: 0.85, figure: { centre: 7, voices: ['glass run', 'pad', 'burst'] }, view: waterBodyViews.moonwater },
  waves: { action: 'roll waves', status: 'Waves are rolling', colour: 0x6fb6d6, layer: 'under', soundLevel: 0.55, figure: { centre: 5, voices: ['whoosh', 'harp pluck', 'glass run'] }, view: movingWaterViews.waves },
  ripples: { action: 'spread ripples', status: 'Ripples are spreading', colour: 0xa8d8e6, layer: 'over', soundLevel: 0.5, figure: { centre: 5, voices: ['bell', 'bell', 'burst'] }, view: movingWaterViews.ripples },
};
