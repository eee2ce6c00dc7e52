import type { KindManifest } from '../contract/KindManifest';
import { plantViews } from './plantViews';

/** Each kind of the family: its words, tip colour, layer and view. */
export const plantKinds: KindManifest = {
  vine: { action: 'grow a vine', status: 'Growing a vine', colour: 0xe6bd61, layer: 'over', soundLevel: 0.85, view: plantViews.vine },
  flowers: { action: 'grow flowers', status: 'Flowers are blooming', colour: 0xe7b29e, layer: 'over', soundLevel: 0.85, view: plantViews.flowers },
  branch: { action: 'grow a branch', status: 'A branch is growing', colour: 0xa3825b, layer: 'over', soundLevel: 0.75, figure: { centre: 5, voices: ['wood run', 'bell'] }, view: plantViews.branch },
  roots: { action: 'spread roots', status: 'Roots are spreading', colour: 0xb59a74, layer: 'over', soundLevel: 0.9, figure: { centre: 5, voices: ['harp run', 'bell', 'pad'] }, view: plantViews.roots },
  seaweed: { action: 'grow seaweed', status: 'Seaweed is swaying up', colour: 0x5f9f78, layer: 'over', soundLevel: 0.6, figure: { centre: 5, voices: ['pad', 'glass run'] }, view: plantViews.seaweed },
  ivy: { action: 'train ivy', status: 'Ivy is climbing', colour: 0x6fa86a, layer: 'over', soundLevel: 0.7, figure: { centre: 5, voices: ['harp run'] }, view: plantViews.ivy },
  moss: { action: 'spread moss', status: 'Moss is spreading', colour: 0x8cb66e, layer: 'under', soundLevel: 0.55, figure: { centre: 5, voices: ['whoosh', 'wood pluck'] }, view: plantViews.moss },
  grass: { action: 'sow grass', status: 'Grass is growing', colour: 0x9cc467, layer: 'over', soundLevel: 0.6, figure: { centre: 5, voices: ['whoosh', 'glass run'] }, view: plantViews.grass },
  reeds: { action: 'raise reeds', status: 'Reeds are rising', colour: 0xa8b878, layer: 'over', soundLevel: 0.6, figure: { centre: 5, voices: ['wood pluck', 'whoosh'] }, view: plantViews.reeds },
  bamboo: { action: 'raise bamboo', status: 'Bamboo is shooting up', colour: 0x9bbf6a, layer: 'over', soundLevel: 0.65, figure: { centre: 5, voices: ['wood run'] }, view: plantViews.bamboo },
  ferns: { action: 'unfurl ferns', status: 'Ferns are unfurling', colour: 0x74b074, layer: 'over', soundLevel: 0.7, figure: { centre: 5, voices: ['harp run'] }, view: plantViews.ferns },
  roses: { action: 'grow roses', status: 'Roses are blooming', colour: 0xe0889a, layer: 'over', soundLevel: 0.75, figure: { centre: 5, voices: ['bell', 'pad', 'harp pluck'] }, view: plantViews.roses },
  lilies: { action: 'grow lilies', status: 'Lilies are opening', colour: 0xf0d0dc, layer: 'over', soundLevel: 0.75, figure: { centre: 5, voices: ['bell', 'bell'] }, view: plantViews.lilies },
  sunflowers: { action: 'raise sunflowers', status: 'Sunflowers are rising', colour: 0xf0c850, layer: 'over', soundLevel: 0.75, figure: { centre: 5, voices: ['harp run', 'bell'] }, view: plantViews.sunflowers },
  sprouts: { action: 'plant sprouts', status: 'Sprouts are coming up', colour: 0x8fd070, layer: 'over', soundLevel: 0.65, figure: { centre: 5, voices: ['glass run', 'burst'] }, view: plantViews.sprouts },
  bushes: { action: 'grow bushes', status: 'Bushes are filling out', colour: 0x6aa060, layer: 'over', soundLevel: 0.55, figure: { centre: 5, voices: ['whoosh', 'harp run'] }, view: plantViews.bushes },
  brambles: { action: 'tangle brambles', status: 'Brambles are tangling', colour: 0x7a9a58, layer: 'over', soundLevel: 0.55, figure: { centre: 5, voices: ['burst', 'wood pluck'] }, view: plantViews.brambles },
  cacti: { action: 'raise cacti', status: 'Cacti are rising', colour: 0x7cb88a, layer: 'over', soundLevel: 0.6, figure: { centre: 5, voices: ['wood pluck', 'burst'] }, view: plantViews.cacti },
};
