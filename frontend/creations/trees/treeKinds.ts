import type { KindManifest } from '../contract/KindManifest';
import { treeViews } from './treeViews';

/** Each kind of the family: its words, tip colour, layer and view. */
export const treeKinds: KindManifest = {
  trees: { action: 'plant trees', status: 'Trees are growing', colour: 0x78b45c, layer: 'over', soundLevel: 0.7, figure: { centre: 2, voices: ['whoosh', 'harp run'] }, view: treeViews.trees },
  oak: { action: 'plant an oak', status: 'An oak is growing', colour: 0x6fa05a, layer: 'over', soundLevel: 0.7, view: treeViews.oak },
  pine: { action: 'plant pines', status: 'Pines are rising', colour: 0x4f8f6c, layer: 'over', soundLevel: 0.65, figure: { centre: 2, voices: ['whoosh', 'glass pluck', 'pad'] }, view: treeViews.pine },
  birch: { action: 'plant birches', status: 'Birches are growing', colour: 0xb4d36e, layer: 'over', soundLevel: 0.7, figure: { centre: 2, voices: ['glass run', 'whoosh'] }, view: treeViews.birch },
  willow: { action: 'plant willows', status: 'Willows are weeping', colour: 0x9cc45e, layer: 'over', soundLevel: 0.75, figure: { centre: 2, voices: ['harp run', 'whoosh'] }, view: treeViews.willow },
  palm: { action: 'plant palms', status: 'Palms are unfurling', colour: 0x5fa05a, layer: 'over', soundLevel: 0.7, figure: { centre: 2, voices: ['wood run', 'whoosh'] }, view: treeViews.palm },
  maple: { action: 'plant maples', status: 'Maples are turning', colour: 0xe08a3c, layer: 'over', soundLevel: 0.75, figure: { centre: 2, voices: ['harp run', 'burst', 'bell'] }, view: treeViews.maple },
  cherry: { action: 'plant cherries', status: 'Cherries are blossoming', colour: 0xf0a8be, layer: 'over', soundLevel: 0.85, figure: { centre: 2, voices: ['glass run', 'bell', 'burst'] }, view: treeViews.cherry },
  apple: { action: 'plant apple trees', status: 'Apple trees are fruiting', colour: 0xd8453a, layer: 'over', soundLevel: 0.75, figure: { centre: 2, voices: ['wood pluck', 'bell', 'burst'] }, view: treeViews.apple },
  cedar: { action: 'plant cedars', status: 'Cedars are spreading', colour: 0x5f9a8a, layer: 'over', soundLevel: 0.65, figure: { centre: 2, voices: ['pad', 'bell', 'whoosh'] }, view: treeViews.cedar },
  baobab: { action: 'plant baobabs', status: 'Baobabs are swelling', colour: 0xa59a86, layer: 'over', soundLevel: 0.7, figure: { centre: 2, voices: ['wood pluck', 'pad', 'wood pluck'] }, view: treeViews.baobab },
  acacia: { action: 'plant acacias', status: 'Acacias are spreading', colour: 0x9fb85a, layer: 'over', soundLevel: 0.65, figure: { centre: 2, voices: ['wood run', 'whoosh', 'burst'] }, view: treeViews.acacia },
  redwood: { action: 'raise redwoods', status: 'Redwoods are towering', colour: 0x9a5a42, layer: 'over', soundLevel: 0.7, figure: { centre: 2, voices: ['pad', 'bell', 'whoosh'] }, view: treeViews.redwood },
  banyan: { action: 'plant banyans', status: 'Banyans are rooting', colour: 0x56905a, layer: 'over', soundLevel: 0.7, figure: { centre: 2, voices: ['harp run', 'pad'] }, view: treeViews.banyan },
};
