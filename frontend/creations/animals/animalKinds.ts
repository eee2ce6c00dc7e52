import type { KindManifest } from '../contract/KindManifest';
import { animalViews } from './animalViews';

/** Each kind of the family: its words, tip colour, layer and view. */
export const animalKinds: KindManifest = {
  butterfly: { action: 'release butterflies', status: 'Butterflies are taking flight', colour: 0xe8a15a, layer: 'over', soundLevel: 0.8, view: animalViews.butterfly },
  fish: { action: 'stock fish', status: 'Fish are swimming', colour: 0x6aa6c8, layer: 'over', soundLevel: 1, view: animalViews.fish },
  dragon: { action: 'wake a dragon', status: 'A dragon is taking wing', colour: 0x4fa874, layer: 'over', soundLevel: 0.9, figure: { centre: 6, voices: ['glide', 'pad', 'burst'] }, view: animalViews.dragon },
  phoenix: { action: 'kindle a phoenix', status: 'A phoenix is blazing', colour: 0xff9e3a, layer: 'over', soundLevel: 0.9, figure: { centre: 6, voices: ['harp run', 'bell', 'pad', 'burst'] }, view: animalViews.phoenix },
  'magical-creature': { action: 'conjure a creature', status: 'A creature is waking', colour: 0xf2a0be, layer: 'over', soundLevel: 0.9, figure: { centre: 6, voices: ['glass run', 'bell', 'burst'] }, view: animalViews['magical-creature'] },
  wolf: { action: 'run a wolf pack', status: 'A wolf pack is loping', colour: 0x9a9fa6, layer: 'over', soundLevel: 0.8, view: animalViews.wolf },
  cat: { action: 'let a cat prowl', status: 'A cat is prowling', colour: 0xe39a55, layer: 'over', soundLevel: 0.8, view: animalViews.cat },
  frog: { action: 'lay lily pads for frogs', status: 'Frogs are hopping', colour: 0x7bb25a, layer: 'over', soundLevel: 0.8, figure: { centre: 6, voices: ['wood run', 'glide', 'bell'] }, view: animalViews.frog },
  turtle: { action: 'lead a turtle', status: 'A turtle is plodding', colour: 0x88985a, layer: 'over', soundLevel: 0.7, figure: { centre: 6, voices: ['harp run', 'pad'] }, view: animalViews.turtle },
  hedgehog: { action: 'send a hedgehog snuffling', status: 'A hedgehog is snuffling', colour: 0x7a5f45, layer: 'over', soundLevel: 0.75, figure: { centre: 6, voices: ['burst', 'wood run'] }, view: animalViews.hedgehog },
  deer: { action: 'lead a herd of deer', status: 'Deer are grazing', colour: 0xbb8c5c, layer: 'over', soundLevel: 0.8, figure: { centre: 6, voices: ['wood run', 'bell', 'whoosh'] }, view: animalViews.deer },
  rabbit: { action: 'set a rabbit hopping', status: 'A rabbit is hopping', colour: 0xb8956a, layer: 'over', soundLevel: 0.75, figure: { centre: 6, voices: ['wood pluck', 'glass run'] }, view: animalViews.rabbit },
  fox: { action: 'send a fox trotting', status: 'A fox is trotting', colour: 0xe0793a, layer: 'over', soundLevel: 0.8, figure: { centre: 6, voices: ['glide', 'glide', 'wood run'] }, view: animalViews.fox },
  moth: { action: 'call moths', status: 'Moths are gathering', colour: 0xcdb99a, layer: 'over', soundLevel: 0.75, figure: { centre: 6, voices: ['whoosh', 'harp run', 'bell'] }, view: animalViews.moth },
  bee: { action: 'send a bee', status: 'A bee is foraging', colour: 0xf2c23c, layer: 'over', soundLevel: 0.75, figure: { centre: 6, voices: ['pad', 'wood run', 'glass pluck'] }, view: animalViews.bee },
  dragonfly: { action: 'send dragonflies', status: 'Dragonflies are darting', colour: 0x3f96d0, layer: 'over', soundLevel: 0.75, figure: { centre: 6, voices: ['glide', 'glide', 'burst'] }, view: animalViews.dragonfly },
  firefly: { action: 'release fireflies', status: 'Fireflies are rising', colour: 0xd2ef5c, layer: 'over', soundLevel: 0.85, view: animalViews.firefly },
  ladybird: { action: 'set ladybirds crawling', status: 'Ladybirds are crawling', colour: 0xe0483c, layer: 'over', soundLevel: 0.7, figure: { centre: 6, voices: ['wood run', 'glass pluck'] }, view: animalViews.ladybird },
  snail: { action: 'let snails creep', status: 'Snails are creeping', colour: 0xc79a62, layer: 'over', soundLevel: 0.65, figure: { centre: 6, voices: ['harp run', 'whoosh', 'glide'] }, view: animalViews.snail },
  koi: { action: 'let koi swim', status: 'Koi are swimming', colour: 0xe8825a, layer: 'over', soundLevel: 0.8, figure: { centre: 6, voices: ['harp pluck', 'bell', 'bell'] }, view: animalViews.koi },
  whale: { action: 'call a whale', status: 'A whale is surfacing', colour: 0x6c88a0, layer: 'over', soundLevel: 0.85, figure: { centre: 6, voices: ['glide', 'glide', 'pad'] }, view: animalViews.whale },
  jellyfish: { action: 'drift jellyfish', status: 'Jellyfish are drifting', colour: 0xe9a3d6, layer: 'over', soundLevel: 0.8, figure: { centre: 6, voices: ['glass run', 'whoosh', 'burst'] }, view: animalViews.jellyfish },
  seahorse: { action: 'let seahorses cling', status: 'Seahorses are swaying', colour: 0xf0a35e, layer: 'over', soundLevel: 0.75, figure: { centre: 6, voices: ['wood pluck', 'wood pluck', 'bell'] }, view: animalViews.seahorse },
  bird: { action: 'release birds', status: 'Birds are taking flight', colour: 0x6f93b8, layer: 'over', soundLevel: 0.8, view: animalViews.bird },
  owl: { action: 'perch owls', status: 'Owls are settling', colour: 0x9a7b5c, layer: 'over', soundLevel: 0.75, figure: { centre: 6, voices: ['glide', 'glide', 'pad'] }, view: animalViews.owl },
  swan: { action: 'gather swans', status: 'Swans are gliding', colour: 0xe8e2d6, layer: 'over', soundLevel: 0.7, figure: { centre: 6, voices: ['harp run', 'bell', 'whoosh'] }, view: animalViews.swan },
  hummingbird: { action: 'call hummingbirds', status: 'Hummingbirds are hovering', colour: 0x4fae7c, layer: 'over', soundLevel: 0.8, view: animalViews.hummingbird },
};
