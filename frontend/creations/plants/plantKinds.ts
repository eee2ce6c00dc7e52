import type { KindManifest } from '../contract/KindManifest';
import { plantViews } from './plantViews';

/** Each kind of the family: its words, tip colour, layer and view. */
export const plantKinds: KindManifest = {
  vine: { action: 'grow a vine', status: 'Growing a vine', colour: 0xe6bd61, layer: 'over', view: plantViews.vine },
  flowers: { action: 'grow flowers', status: 'Flowers are blooming', colour: 0xe7b29e, layer: 'over', view: plantViews.flowers },
  branch: { action: 'grow a branch', status: 'A branch is growing', colour: 0xa3825b, layer: 'over', view: plantViews.branch },
  roots: { action: 'spread roots', status: 'Roots are spreading', colour: 0xb59a74, layer: 'over', view: plantViews.roots },
  seaweed: { action: 'grow seaweed', status: 'Seaweed is swaying up', colour: 0x5f9f78, layer: 'over', view: plantViews.seaweed },
  ivy: { action: 'train ivy', status: 'Ivy is climbing', colour: 0x6fa86a, layer: 'over', view: plantViews.ivy },
  moss: { action: 'spread moss', status: 'Moss is spreading', colour: 0x8cb66e, layer: 'under', view: plantViews.moss },
  grass: { action: 'sow grass', status: 'Grass is growing', colour: 0x9cc467, layer: 'over', view: plantViews.grass },
  reeds: { action: 'raise reeds', status: 'Reeds are rising', colour: 0xa8b878, layer: 'over', view: plantViews.reeds },
  bamboo: { action: 'raise bamboo', status: 'Bamboo is shooting up', colour: 0x9bbf6a, layer: 'over', view: plantViews.bamboo },
  ferns: { action: 'unfurl ferns', status: 'Ferns are unfurling', colour: 0x74b074, layer: 'over', view: plantViews.ferns },
  roses: { action: 'grow roses', status: 'Roses are blooming', colour: 0xe0889a, layer: 'over', view: plantViews.roses },
  lilies: { action: 'grow lilies', status: 'Lilies are opening', colour: 0xf0d0dc, layer: 'over', view: plantViews.lilies },
  sunflowers: { action: 'raise sunflowers', status: 'Sunflowers are rising', colour: 0xf0c850, layer: 'over', view: plantViews.sunflowers },
  sprouts: { action: 'plant sprouts', status: 'Sprouts are coming up', colour: 0x8fd070, layer: 'over', view: plantViews.sprouts },
  bushes: { action: 'grow bushes', status: 'Bushes are filling out', colour: 0x6aa060, layer: 'over', view: plantViews.bushes },
  brambles: { action: 'tangle brambles', status: 'Brambles are tangling', colour: 0x7a9a58, layer: 'over', view: plantViews.brambles },
  cacti: { action: 'raise cacti', status: 'Cacti are rising', colour: 0x7cb88a, layer: 'over', view: plantViews.cacti },
};
