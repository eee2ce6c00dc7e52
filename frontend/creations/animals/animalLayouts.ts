import { catLayout } from './catLayout';
import { deerLayout } from './deerLayout';
import { foxLayout } from './foxLayout';
import { frogLayout } from './frogLayout';
import { hedgehogLayout } from './hedgehogLayout';
import { ladybirdLayout } from './ladybirdLayout';
import { magicalCreatureLayout } from './magicalCreatureLayout';
import { rabbitLayout } from './rabbitLayout';
import { snailLayout } from './snailLayout';
import { turtleLayout } from './turtleLayout';
import { wolfLayout } from './wolfLayout';
import { dragonLayout } from './dragonLayout';
import { koiLayout } from './koiLayout';
import { whaleLayout } from './whaleLayout';
import { swanLayout } from './swanLayout';
import { birdLayout } from './birdLayout';
import { phoenixLayout } from './phoenixLayout';
import { beeLayout } from './beeLayout';
import { dragonflyLayout } from './dragonflyLayout';
import { hummingbirdLayout } from './hummingbirdLayout';
import { butterflyLayout } from './butterflyLayout';
import { mothLayout } from './mothLayout';
import { fireflyLayout } from './fireflyLayout';
import { fishLayout } from './fishLayout';
import { owlLayout } from './owlLayout';
import { jellyfishLayout } from './jellyfishLayout';
import { seahorseLayout } from './seahorseLayout';

/** Every animal's pure layout, by material id. */
export const animalLayouts = {
  cat: catLayout,
  wolf: wolfLayout,
  fox: foxLayout,
  deer: deerLayout,
  rabbit: rabbitLayout,
  hedgehog: hedgehogLayout,
  turtle: turtleLayout,
  frog: frogLayout,
  snail: snailLayout,
  ladybird: ladybirdLayout,
  'magical-creature': magicalCreatureLayout,
  dragon: dragonLayout,
  koi: koiLayout,
  whale: whaleLayout,
  swan: swanLayout,
  bird: birdLayout,
  phoenix: phoenixLayout,
  bee: beeLayout,
  dragonfly: dragonflyLayout,
  hummingbird: hummingbirdLayout,
  butterfly: butterflyLayout,
  moth: mothLayout,
  firefly: fireflyLayout,
  fish: fishLayout,
  owl: owlLayout,
  jellyfish: jellyfishLayout,
  seahorse: seahorseLayout,
} as const;
