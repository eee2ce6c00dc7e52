// @vitest-environment jsdom
import { describeSettledCost } from '../../testSupport/settledCost';
import { animalViews } from './animalViews';

/** Kinds whose settled creatures move only by parts drawn once. */
const settled = [
  'koi',
  'whale',
  'snail',
  'frog',
  'magical-creature',
  'dragon',
  'phoenix',
  'wolf',
  'deer',
  'hedgehog',
  'turtle',
  'ladybird',
  'bee',
  'hummingbird',
  'butterfly',
  'moth',
  'firefly',
  'fish',
  'owl',
  'jellyfish',
  'seahorse',
  'dragonfly',
] as const;

describeSettledCost('settled animals', Object.fromEntries(settled.map((kind) => [kind, animalViews[kind]])) as Pick<typeof animalViews, (typeof settled)[number]>, {
  // A swimming turtle's rings widen with a constant line: a clear and two strokes for each of the test's turtles.
  turtle: 18,
  // A dragonfly hovering over wet ground drops a widening ripple ring: a clear and a stroke for each.
  dragonfly: 3,
});
