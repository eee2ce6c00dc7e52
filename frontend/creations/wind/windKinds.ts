import type { KindManifest } from '../contract/KindManifest';
import { windGlyphs } from './windGlyphs';
import { windViews } from './windViews';

/** Each kind of the family: its words, tip colour, layer and view. */
export const windKinds: KindManifest = {
  breeze: {
    action: 'paint a breeze',
    status: 'A breeze is taking shape',
    colour: 0xbad3c5,
    layer: 'over',
    soundLevel: 0.6,
    palette: { places: [{ category: 'wind', order: 1 }], glyph: windGlyphs.breeze },
    view: windViews.breeze,
  },
  clouds: {
    action: 'gather clouds',
    status: 'Clouds are gathering',
    colour: 0xd3dde8,
    layer: 'over',
    soundLevel: 0.7,
    figure: { centre: 7, voices: ['whoosh', 'bell'] },
    view: windViews.clouds,
  },
  gust: {
    action: 'send a gust',
    status: 'A gust is blowing',
    colour: 0xb9d8d6,
    layer: 'over',
    soundLevel: 0.6,
    figure: { centre: 6, voices: ['whoosh', 'glass run'] },
    palette: { places: [{ category: 'wind', order: 2 }], glyph: windGlyphs.gust },
    view: windViews.gust,
  },
  gale: {
    action: 'raise a gale',
    status: 'A gale is rising',
    colour: 0xa7cdd4,
    layer: 'over',
    soundLevel: 0.6,
    figure: { centre: 6, voices: ['whoosh', 'pad', 'wood run'] },
    palette: { places: [{ category: 'wind', order: 3 }], glyph: windGlyphs.gale },
    view: windViews.gale,
  },
  whirlwind: {
    action: 'spin a whirlwind',
    status: 'A whirlwind is spinning',
    colour: 0xb6d4d8,
    layer: 'over',
    soundLevel: 0.65,
    figure: { centre: 6, voices: ['whoosh', 'glass run'] },
    palette: { places: [{ category: 'wind', order: 4, label: 'Whirl' }], glyph: windGlyphs.whirlwind },
    view: windViews.whirlwind,
  },
  twister: {
    action: 'raise a twister',
    status: 'A twister is turning',
    colour: 0xa9c6d0,
    layer: 'over',
    soundLevel: 0.65,
    figure: { centre: 6, voices: ['pad', 'whoosh', 'bell'] },
    palette: { places: [{ category: 'wind', order: 5 }], glyph: windGlyphs.twister },
    view: windViews.twister,
  },
};
