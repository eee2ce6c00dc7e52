import type { KindManifest } from '../contract/KindManifest';
import { mineralViews } from './mineralViews';

/** Each kind of the family: its words, tip colour, layer and view. */
export const mineralKinds: KindManifest = {
  diamond: { action: 'set diamonds', status: 'Diamonds are sparkling', colour: 0xdbe9ff, layer: 'over', soundLevel: 0.95, view: mineralViews.diamond },
  ruby: { action: 'grow ruby', status: 'Ruby is growing', colour: 0xc2233f, layer: 'over', soundLevel: 0.8, figure: { centre: 8, voices: ['bell', 'harp pluck', 'pad'] }, view: mineralViews.ruby },
  emerald: { action: 'grow emerald', status: 'Emerald is growing', colour: 0x2dbb78, layer: 'over', soundLevel: 0.8, figure: { centre: 8, voices: ['glass run', 'whoosh'] }, view: mineralViews.emerald },
  sapphire: { action: 'heap sapphires', status: 'Sapphires are gleaming', colour: 0x2650c0, layer: 'over', soundLevel: 0.8, figure: { centre: 8, voices: ['pad', 'bell', 'bell'] }, view: mineralViews.sapphire },
  amethyst: { action: 'split a geode', status: 'Amethyst is growing', colour: 0x8e4fc7, layer: 'over', soundLevel: 0.85, figure: { centre: 8, voices: ['bell', 'bell', 'burst'] }, view: mineralViews.amethyst },
  topaz: { action: 'grow topaz', status: 'Topaz is growing', colour: 0xdf9f48, layer: 'over', soundLevel: 0.75, figure: { centre: 8, voices: ['harp run', 'bell'] }, view: mineralViews.topaz },
  opal: { action: 'fill a seam with opal', status: 'Opal is flashing', colour: 0xcfe0f5, layer: 'over', soundLevel: 0.9, view: mineralViews.opal },
  garnet: { action: 'pack garnet', status: 'Garnet is gathering', colour: 0x8c1830, layer: 'over', soundLevel: 0.65, figure: { centre: 8, voices: ['wood run', 'burst'] }, view: mineralViews.garnet },
  turquoise: { action: 'pour turquoise', status: 'Turquoise is settling', colour: 0x4fc7c0, layer: 'over', soundLevel: 0.65, figure: { centre: 8, voices: ['wood pluck', 'glass run'] }, view: mineralViews.turquoise },
  aquamarine: { action: 'grow aquamarine', status: 'Aquamarine is growing', colour: 0x9edcee, layer: 'over', soundLevel: 0.75, figure: { centre: 8, voices: ['glide', 'glass run', 'pad'] }, view: mineralViews.aquamarine },
  citrine: { action: 'raise citrine', status: 'Citrine is growing', colour: 0xe8a21a, layer: 'over', soundLevel: 0.75, figure: { centre: 8, voices: ['glass run', 'pad'] }, view: mineralViews.citrine },
  peridot: { action: 'pour peridot', status: 'Peridot is settling', colour: 0x8fb01e, layer: 'over', soundLevel: 0.65, figure: { centre: 8, voices: ['burst', 'glass pluck'] }, view: mineralViews.peridot },
  onyx: { action: 'lay onyx', status: 'Onyx is gleaming', colour: 0x3a3a4c, layer: 'over', soundLevel: 0.7, figure: { centre: 8, voices: ['bell', 'pad', 'bell'] }, view: mineralViews.onyx },
  lapis: { action: 'break lapis lazuli', status: 'Lapis lazuli is glittering', colour: 0x1d3790, layer: 'over', soundLevel: 0.8, figure: { centre: 8, voices: ['pad', 'burst', 'bell'] }, view: mineralViews.lapis },
  malachite: { action: 'swell malachite', status: 'Malachite is banding', colour: 0x1f8a5a, layer: 'over', soundLevel: 0.6, figure: { centre: 8, voices: ['wood pluck', 'harp run', 'whoosh'] }, view: mineralViews.malachite },
  pyrite: { action: 'grow pyrite', status: 'Pyrite is glinting', colour: 0xd9b13a, layer: 'over', soundLevel: 0.7, figure: { centre: 8, voices: ['burst', 'bell'] }, view: mineralViews.pyrite },
};
