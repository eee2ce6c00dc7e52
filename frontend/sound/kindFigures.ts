import type { CreationKind } from '../model/materialIds';
import type { FigureScore } from './FigureScore';
import { tellingFigures, type Figure } from './tellingFigures';
import type { PluckKind } from './worldMusic';

/** One voice of a kind's figure, in the order it plays. */
export type FigureVoice = 'pad' | 'bell' | 'glide' | 'whoosh' | 'burst' | `${PluckKind} run` | `${PluckKind} pluck`;

interface VoicedGroup {
  /** The degree the group's figures sit around. */
  readonly centre: number;
  readonly kinds: Readonly<Partial<Record<CreationKind, readonly FigureVoice[]>>>;
}

// Kinds told note by note in tellingFigures are not repeated here.
const groups: readonly VoicedGroup[] = [
  { centre: 0, kinds: {
    soil: ['pad', 'wood run', 'burst'], clay: ['wood run', 'bell'], mud: ['wood pluck', 'wood pluck', 'pad'],
    dust: ['whoosh', 'wood pluck', 'burst'], ridge: ['pad', 'bell', 'bell'], hill: ['harp run', 'pad'],
    dunes: ['whoosh', 'burst', 'harp pluck'],
  } },
  { centre: 5, kinds: {
    river: ['glide', 'bell'], stream: ['glass run', 'burst'], pond: ['bell', 'glass pluck', 'burst'],
    lake: ['pad', 'harp run'], waterfall: ['whoosh', 'burst'], spring: ['glass run', 'bell'],
    waves: ['whoosh', 'harp pluck', 'glass run'], ripples: ['bell', 'bell', 'burst'],
    mist: ['whoosh', 'harp pluck', 'burst'], ice: ['bell', 'bell', 'burst'], snow: ['burst', 'harp pluck'],
  } },
  { centre: 6, kinds: {
    gust: ['whoosh', 'glass run'], gale: ['whoosh', 'pad', 'wood run'], whirlwind: ['whoosh', 'glass run'],
    twister: ['pad', 'whoosh', 'bell'],
  } },
  { centre: 4, kinds: {
    campfire: ['pad', 'burst', 'wood run'], embers: ['burst', 'bell', 'bell'], roaring: ['whoosh', 'pad', 'burst'],
    floating: ['pad', 'bell', 'harp pluck'], sparks: ['burst', 'glass run'],
  } },
  { centre: 7, kinds: {
    torch: ['whoosh', 'burst', 'wood pluck'], lamp: ['burst', 'bell', 'pad'], oillamp: ['wood pluck', 'glass run'],
    bulb: ['bell', 'burst', 'pad'], spot: ['wood pluck', 'pad', 'bell'], chandelier: ['glass run', 'bell', 'burst'],
    candelabra: ['harp run', 'pad'], neon: ['pad', 'glide', 'burst', 'bell'], streetlamp: ['wood pluck', 'bell', 'pad'],
    beacon: ['pad', 'bell', 'glass run'], sunbeam: ['harp run', 'pad', 'burst'], moonbeam: ['glass run', 'pad', 'burst'],
    glowstick: ['burst', 'glide', 'bell'], lantern: ['bell', 'pad'],
  } },
  { centre: -2, kinds: {
    stump: ['wood pluck', 'wood pluck'], driftwood: ['wood pluck', 'pad', 'burst'], bark: ['wood run', 'burst'],
    twigs: ['burst', 'wood pluck'], planks: ['wood run'],
  } },
  { centre: 5, kinds: {
    irongate: ['bell', 'wood pluck'], bronzebell: ['bell', 'pad'], goldenarch: ['bell', 'bell'], wire: ['bell', 'burst'],
    coil: ['glass run'], gears: ['burst', 'wood run'], key: ['glass run', 'burst'], anchor: ['bell', 'pad'],
    chime: ['glass run'], ring: ['bell', 'burst'], compass: ['bell', 'harp pluck'],
  } },
  { centre: 0, kinds: {
    boulder: ['wood pluck', 'pad', 'burst'], pebbles: ['burst', 'wood pluck'], gravel: ['burst', 'wood pluck'],
    marble: ['bell', 'bell', 'burst'], limestone: ['wood pluck', 'pad', 'glass pluck'],
    sandstone: ['whoosh', 'burst', 'harp pluck'], slate: ['wood run', 'burst'], basalt: ['pad', 'wood pluck', 'bell'],
    obsidian: ['burst', 'bell', 'bell'], flint: ['burst', 'glass pluck', 'burst'], chalk: ['whoosh', 'burst', 'wood pluck'],
    pumice: ['wood pluck', 'whoosh', 'bell'], jade: ['bell', 'bell', 'pad'],
  } },
  { centre: 8, kinds: {
    ruby: ['bell', 'harp pluck', 'pad'], emerald: ['glass run', 'whoosh'], sapphire: ['pad', 'bell', 'bell'],
    amethyst: ['bell', 'bell', 'burst'], topaz: ['harp run', 'bell'], garnet: ['wood run', 'burst'],
    turquoise: ['wood pluck', 'glass run'], aquamarine: ['glide', 'glass run', 'pad'], citrine: ['glass run', 'pad'],
    peridot: ['burst', 'glass pluck'], onyx: ['bell', 'pad', 'bell'], lapis: ['pad', 'burst', 'bell'],
    malachite: ['wood pluck', 'harp run', 'whoosh'], pyrite: ['burst', 'bell'],
  } },
  { centre: 5, kinds: {
    ivy: ['harp run'], moss: ['whoosh', 'wood pluck'], grass: ['whoosh', 'glass run'], reeds: ['wood pluck', 'whoosh'],
    bamboo: ['wood run'], ferns: ['harp run'], roses: ['bell', 'pad', 'harp pluck'], lilies: ['bell', 'bell'],
    sunflowers: ['harp run', 'bell'], sprouts: ['glass run', 'burst'], bushes: ['whoosh', 'harp run'],
    brambles: ['burst', 'wood pluck'], cacti: ['wood pluck', 'burst'], seaweed: ['pad', 'glass run'],
    roots: ['harp run', 'bell', 'pad'], branch: ['wood run', 'bell'], leaves: ['whoosh', 'glass run', 'burst'],
    petals: ['bell', 'bell', 'bell', 'pad'], seeds: ['burst', 'glass pluck', 'bell'], mushrooms: ['wood run', 'bell', 'pad'],
  } },
  { centre: 2, kinds: {
    trees: ['whoosh', 'harp run'], pine: ['whoosh', 'glass pluck', 'pad'], birch: ['glass run', 'whoosh'],
    willow: ['harp run', 'whoosh'], palm: ['wood run', 'whoosh'], maple: ['harp run', 'burst', 'bell'],
    cherry: ['glass run', 'bell', 'burst'], apple: ['wood pluck', 'bell', 'burst'], cedar: ['pad', 'bell', 'whoosh'],
    baobab: ['wood pluck', 'pad', 'wood pluck'], acacia: ['wood run', 'whoosh', 'burst'], redwood: ['pad', 'bell', 'whoosh'],
    banyan: ['harp run', 'pad'],
  } },
  { centre: 6, kinds: {
    owl: ['glide', 'glide', 'pad'], swan: ['harp run', 'bell', 'whoosh'], koi: ['harp pluck', 'bell', 'bell'],
    whale: ['glide', 'glide', 'pad'], jellyfish: ['glass run', 'whoosh', 'burst'], seahorse: ['wood pluck', 'wood pluck', 'bell'],
    moth: ['whoosh', 'harp run', 'bell'], bee: ['pad', 'wood run', 'glass pluck'], dragonfly: ['glide', 'glide', 'burst'],
    ladybird: ['wood run', 'glass pluck'], snail: ['harp run', 'whoosh', 'glide'], fox: ['glide', 'glide', 'wood run'],
    deer: ['wood run', 'bell', 'whoosh'], rabbit: ['wood pluck', 'glass run'], frog: ['wood run', 'glide', 'bell'],
    turtle: ['harp run', 'pad'], hedgehog: ['burst', 'wood run'], dragon: ['glide', 'pad', 'burst'],
    phoenix: ['harp run', 'bell', 'pad', 'burst'], 'magical-creature': ['glass run', 'bell', 'burst'],
  } },
  { centre: 7, kinds: {
    clouds: ['whoosh', 'bell'], moonwater: ['glass run', 'pad', 'burst'],
  } },
];

const lowestDegree = -9;
const highestDegree = 16;
const inRange = (degree: number): number => Math.max(lowestDegree, Math.min(highestDegree, degree));

/** One voice of a kind's figure around `centre`, at `at` s (already scaled by the tempo). */
function playVoice(s: FigureScore, voice: FigureVoice, centre: number, at: number): void {
  const [kind, form] = voice.split(' ') as [PluckKind, 'run' | 'pluck'];
  switch (voice) {
    case 'pad':
      s.pad(inRange(centre - 5), at, (1 + 0.4 * s.rnd()) * s.tempo, 0.6);
      return;
    case 'bell':
      s.bell(inRange(centre + s.pick([2, 4, 5, 7])), at, 0.7, 1.4 + 0.8 * s.rnd(), s.music.bright + 0.1, s.pan());
      return;
    case 'glide':
      s.glide(inRange(centre), inRange(centre + s.pick([3, 5, -2, 4])), at, (0.25 + 0.2 * s.rnd()) * s.tempo, 0.6, s.pan());
      return;
    case 'whoosh':
      s.whoosh(at, (0.8 + 0.5 * s.rnd()) * s.tempo, 400 + 180 * (centre + 9), 0.6, s.pan());
      return;
    case 'burst': {
      const low = 2000 + 600 * Math.max(0, centre + 2);
      s.burst(4 + s.upTo(4), at, low, low + 5000, 0.4, 0.45);
      return;
    }
    default:
      if (form === 'run') {
        const shape = s.pick([[0, 2, 4], [0, 1, 3, 5], [4, 2, 0], [0, 2, 1, 4]]);
        s.run(kind, shape.map((d) => inRange(centre + d)), 0.06 + 0.04 * s.rnd(), at, 0.9);
      } else {
        s.pluck(kind, inRange(centre + s.pick([0, 2, -1, 3])), at, 0.8, { pan: s.pan() });
      }
  }
}

function voicedFigure(voices: readonly FigureVoice[], centre: number): Figure {
  return (s) => {
    let at = 0;
    for (const voice of voices) {
      playVoice(s, voice, centre, at * s.tempo);
      at += 0.1 + 0.08 * s.rnd();
    }
  };
}

function alternatingPlucks(s: FigureScore): void {
  const n = 6 + s.upTo(3);
  const [a, b] = s.pick([[11, 13], [12, 14], [10, 12]] as const);
  for (let k = 0; k < n; k += 1) s.pluck('glass', k % 2 === 0 ? a : b, 0.06 * k * s.tempo, 0.5, { decay: 0.5, pan: s.pan() });
  s.bell(b + 2, (0.06 * n + 0.05) * s.tempo, 0.6, 1.6, s.music.bright + 0.2, s.pan());
}

function twoBells(s: FigureScore): void {
  const degree = s.pick([9, 10, 11]);
  s.bell(degree, 0, 0.7, 1.6, s.music.bright + 0.2, s.pan());
  s.bell(degree + 2, 0.5 * s.tempo, 0.6, 1.8, s.music.bright + 0.2, s.pan());
  s.burst(4 + s.upTo(3), 0.2, 5000, 11000, 0.6, 0.4);
}

/** The voices in order of every kind that is not told note by note. */
export const figureVoices: ReadonlyMap<CreationKind, readonly FigureVoice[]> = new Map(
  groups.flatMap((group) => Object.entries(group.kinds) as [CreationKind, readonly FigureVoice[]][]),
);

/** Every creation kind's birth figure. */
export const kindFigures: ReadonlyMap<CreationKind, Figure> = new Map<CreationKind, Figure>([
  ...(Object.entries(tellingFigures) as [CreationKind, Figure][]),
  ...groups.flatMap((group) =>
    (Object.entries(group.kinds) as [CreationKind, readonly FigureVoice[]][]).map(
      ([kind, voices]) => [kind, voicedFigure(voices, group.centre)] as [CreationKind, Figure],
    ),
  ),
  ['butterfly', alternatingPlucks],
  ['firefly', twoBells],
]);
