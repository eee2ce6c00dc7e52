import type { KindManifest } from '../contract/KindManifest';
import { animalViews } from './animalViews';

/** Each kind of the family: its words, tip colour, layer and view. */
export const animalKinds: KindManifest = {
  butterfly: { action: 'release butterflies', status: 'Butterflies are taking flight', colour: 0xe8a15a, layer: 'over', view: animalViews.butterfly },
  fish: { action: 'stock fish', status: 'Fish are swimming', colour: 0x6aa6c8, layer: 'over', view: animalViews.fish },
  dragon: { action: 'wake a dragon', status: 'A dragon is taking wing', colour: 0x4fa874, layer: 'over', view: animalViews.dragon },
  phoenix: { action: 'kindle a phoenix', status: 'A phoenix is blazing', colour: 0xff9e3a, layer: 'over', view: animalViews.phoenix },
  'magical-creature': { action: 'conjure a creature', status: 'A creature is waking', colour: 0xf2a0be, layer: 'over', view: animalViews['magical-creature'] },
  wolf: { action: 'run a wolf pack', status: 'A wolf pack is loping', colour: 0x9a9fa6, layer: 'over', view: animalViews.wolf },
  cat: { action: 'let a cat prowl', status: 'A cat is prowling', colour: 0xe39a55, layer: 'over', view: animalViews.cat },
  frog: { action: 'lay lily pads for frogs', status: 'Frogs are hopping', colour: 0x7bb25a, layer: 'over', view: animalViews.frog },
  turtle: { action: 'lead a turtle', status: 'A turtle is plodding', colour: 0x88985a, layer: 'over', view: animalViews.turtle },
  hedgehog: { action: 'send a hedgehog snuffling', status: 'A hedgehog is snuffling', colour: 0x7a5f45, layer: 'over', view: animalViews.hedgehog },
  deer: { action: 'lead a herd of deer', status: 'Deer are grazing', colour: 0xbb8c5c, layer: 'over', view: animalViews.deer },
  rabbit: { action: 'set a rabbit hopping', status: 'A rabbit is hopping', colour: 0xb8956a, layer: 'over', view: animalViews.rabbit },
  fox: { action: 'send a fox trotting', status: 'A fox is trotting', colour: 0xe0793a, layer: 'over', view: animalViews.fox },
  moth: { action: 'call moths', status: 'Moths are gathering', colour: 0xcdb99a, layer: 'over', view: animalViews.moth },
  bee: { action: 'send a bee', status: 'A bee is foraging', colour: 0xf2c23c, layer: 'over', view: animalViews.bee },
  dragonfly: { action: 'send dragonflies', status: 'Dragonflies are darting', colour: 0x3f96d0, layer: 'over', view: animalViews.dragonfly },
  firefly: { action: 'release fireflies', status: 'Fireflies are rising', colour: 0xd2ef5c, layer: 'over', view: animalViews.firefly },
  ladybird: { action: 'set ladybirds crawling', status: 'Ladybirds are crawling', colour: 0xe0483c, layer: 'over', view: animalViews.ladybird },
  snail: { action: 'let snails creep', status: 'Snails are creeping', colour: 0xc79a62, layer: 'over', view: animalViews.snail },
  koi: { action: 'let koi swim', status: 'Koi are swimming', colour: 0xe8825a, layer: 'over', view: animalViews.koi },
  whale: { action: 'call a whale', status: 'A whale is surfacing', colour: 0x6c88a0, layer: 'over', view: animalViews.whale },
  jellyfish: { action: 'drift jellyfish', status: 'Jellyfish are drifting', colour: 0xe9a3d6, layer: 'over', view: animalViews.jellyfish },
  seahorse: { action: 'let seahorses cling', status: 'Seahorses are swaying', colour: 0xf0a35e, layer: 'over', view: animalViews.seahorse },
  bird: { action: 'release birds', status: 'Birds are taking flight', colour: 0x6f93b8, layer: 'over', view: animalViews.bird },
  owl: { action: 'perch owls', status: 'Owls are settling', colour: 0x9a7b5c, layer: 'over', view: animalViews.owl },
  swan: { action: 'gather swans', status: 'Swans are gliding', colour: 0xe8e2d6, layer: 'over', view: animalViews.swan },
  hummingbird: { action: 'call hummingbirds', status: 'Hummingbirds are hovering', colour: 0x4fae7c, layer: 'over', view: animalViews.hummingbird },
};
