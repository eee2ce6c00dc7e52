import type { KindManifest } from '../contract/KindManifest';
import { fireGlyphs } from './fireGlyphs';
import { fireViews } from './fireViews';

/** Each kind of the family: its words, tip colour, layer and view. */
export const fireKinds: KindManifest = {
  embers: {
    action: 'ignite embers',
    status: 'Embers are igniting',
    colour: 0xf2af55,
    layer: 'over',
    soundLevel: 0.7,
    figure: { centre: 4, voices: ['burst', 'bell', 'bell'] },
    palette: { places: [{ category: 'fire', order: 3 }], glyph: fireGlyphs.embers },
    view: fireViews.embers,
  },
  candle: {
    action: 'light candle flames',
    status: 'Flames are lighting',
    colour: 0xf2b867,
    layer: 'over',
    soundLevel: 0.75,
    palette: { places: [{ category: 'fire', order: 1, label: 'Candle flame' }], glyph: fireGlyphs.candle },
    view: fireViews.candle,
  },
  campfire: {
    action: 'build a campfire',
    status: 'A campfire is catching',
    colour: 0xf0a45a,
    layer: 'over',
    soundLevel: 0.7,
    figure: { centre: 4, voices: ['pad', 'burst', 'wood run'] },
    palette: { places: [{ category: 'fire', order: 2, label: 'Camp' }], glyph: fireGlyphs.campfire },
    view: fireViews.campfire,
  },
  roaring: {
    action: 'roar a fire',
    status: 'A fire is roaring',
    colour: 0xee9448,
    layer: 'over',
    soundLevel: 0.7,
    figure: { centre: 4, voices: ['whoosh', 'pad', 'burst'] },
    palette: { places: [{ category: 'fire', order: 4 }], glyph: fireGlyphs.roaring },
    view: fireViews.roaring,
  },
  floating: {
    action: 'float a flame',
    status: 'A flame is floating',
    colour: 0xf4b866,
    layer: 'over',
    soundLevel: 0.7,
    figure: { centre: 4, voices: ['pad', 'bell', 'harp pluck'] },
    palette: { places: [{ category: 'fire', order: 5, label: 'Floating flame' }], glyph: fireGlyphs.floating },
    view: fireViews.floating,
  },
  sparks: {
    action: 'throw sparks',
    status: 'Sparks are flying',
    colour: 0xf6c46e,
    layer: 'over',
    soundLevel: 0.65,
    figure: { centre: 4, voices: ['burst', 'glass run'] },
    palette: { places: [{ category: 'fire', order: 6 }], glyph: fireGlyphs.sparks },
    view: fireViews.sparks,
  },
};
