import type { SoundBase } from '../model/soundMaterials';

export type SoundKind = 'tone' | 'melody' | 'rhythm';

/** One sound brush's recipe; absent fields take the defaults noted. */
export interface SoundRecipe {
  readonly kind: SoundKind;
  /** The synthesised voice that plays every note. */
  readonly voice: string;
  /** 24-bit RGB: the registry colour and the stroke view's ink. */
  readonly colour: number;
  /** Scale degrees added to every note; default 0. */
  readonly register?: number;
  /** Seconds each note rings; default by kind. */
  readonly duration?: number;
  /** Seconds per rhythmic slot; default 0.25 for rhythm, else 0.125. */
  readonly grid?: number;
  /** Fraction of a slot by which odd-slot notes are late; default 0. */
  readonly swing?: number;
  /** Degree offsets added to the phrase's notes in turn. */
  readonly pattern?: readonly number[];
  /** Level factors applied to the notes in turn. */
  readonly accents?: readonly number[];
  /** Slots (mod 16) in which a note may sound; default every slot. */
  readonly beats?: readonly number[];
  /** Adds degree offsets 0, 2, 4, 2 to the notes in turn. */
  readonly arpeggio?: boolean;
}

/** The 36 recipes, keyed by base id. */
export const soundRecipes = {
  'sound-tone': { kind: 'tone', voice: 'pure', colour: 0xbca8ed },
  'sound-melody': { kind: 'melody', voice: 'harp', colour: 0xe4be73 },
  'sound-rhythm': { kind: 'rhythm', voice: 'wood', colour: 0xe895b2 },
  'sound-warm': { kind: 'tone', voice: 'harp', colour: 0xe7b895, register: -3, duration: 0.9 },
  'sound-glass': { kind: 'tone', voice: 'glass', colour: 0x9edce8, duration: 1.2 },
  'sound-hum': { kind: 'tone', voice: 'hum', colour: 0xaab5e8, register: -5, duration: 1.1 },
  'sound-bells': { kind: 'melody', voice: 'bell', colour: 0xf0d88a, duration: 0.9 },
  'sound-musicbox': { kind: 'melody', voice: 'glass', colour: 0xe5b4dc, register: 5, duration: 0.45 },
  'sound-arpeggio': { kind: 'melody', voice: 'harp', colour: 0xa2d5bf, duration: 0.35, grid: 0.125, arpeggio: true },
  'sound-pulse': { kind: 'rhythm', voice: 'pulse', colour: 0xd8a38a, register: -5, duration: 0.18 },
  'sound-ticks': { kind: 'rhythm', voice: 'wood', colour: 0xe3d3a5, register: 10, duration: 0.055, grid: 0.125 },
  'sound-shuffle': { kind: 'rhythm', voice: 'wood', colour: 0xc5b2e8, register: 2, duration: 0.09, grid: 0.25, swing: 1 / 3 },
  'sound-flute': { kind: 'tone', voice: 'flute', colour: 0xa9d8cf, register: 2, duration: 0.85 },
  'sound-reed': { kind: 'tone', voice: 'reed', colour: 0xc4cd91, register: -1, duration: 0.65 },
  'sound-brass': { kind: 'tone', voice: 'brass', colour: 0xe1bb6d, duration: 0.7 },
  'sound-strings': { kind: 'tone', voice: 'strings', colour: 0xd3b1a0, duration: 1.2 },
  'sound-organ': { kind: 'tone', voice: 'organ', colour: 0xb7bedb, register: -2, duration: 1 },
  'sound-choir': { kind: 'tone', voice: 'choir', colour: 0xd7c8ed, duration: 1.4 },
  'sound-crystal': { kind: 'tone', voice: 'crystal', colour: 0xade5ed, register: 3, duration: 1.3 },
  'sound-electric': { kind: 'tone', voice: 'electric', colour: 0xaecbfa, duration: 0.6 },
  'sound-lullaby': { kind: 'melody', voice: 'flute', colour: 0xc9c2ec, duration: 0.8, grid: 0.25, pattern: [0, 2, 1, 0, -1, 1, 0, -2] },
  'sound-ascending': { kind: 'melody', voice: 'harp', colour: 0xc8df9c, duration: 0.32, pattern: [0, 1, 2, 3, 4, 5] },
  'sound-descending': { kind: 'melody', voice: 'glass', colour: 0x9fcde4, duration: 0.55, pattern: [5, 4, 3, 2, 1, 0] },
  'sound-pendulum': { kind: 'melody', voice: 'bell', colour: 0xe9c994, duration: 0.7, grid: 0.25, pattern: [0, 3, 0, 4] },
  'sound-spiral': { kind: 'melody', voice: 'reed', colour: 0xbed5a2, duration: 0.4, pattern: [0, 2, 4, 6, 4, 2] },
  'sound-starlight': { kind: 'melody', voice: 'crystal', colour: 0xc5d8f4, duration: 1.1, grid: 0.25, pattern: [5, 0, 7, 2, 9, 4] },
  'sound-echo': { kind: 'melody', voice: 'harp', colour: 0xc8bde4, duration: 0.4, grid: 0.25, pattern: [0, 0, 2, 2, 4, 4], accents: [1, 0.4] },
  'sound-ostinato': { kind: 'melody', voice: 'electric', colour: 0xdfb4c7, duration: 0.3, pattern: [0, 2, 1, 2] },
  'sound-kick': { kind: 'rhythm', voice: 'kick', colour: 0xc8a28a, duration: 0.25, grid: 0.5 },
  'sound-snare': { kind: 'rhythm', voice: 'snare', colour: 0xe0baae, duration: 0.18, grid: 0.25 },
  'sound-hat': { kind: 'rhythm', voice: 'hat', colour: 0xd7d3a6, duration: 0.08, grid: 0.125 },
  'sound-clap': { kind: 'rhythm', voice: 'clap', colour: 0xe7b9a1, duration: 0.13, grid: 0.5 },
  'sound-shaker': { kind: 'rhythm', voice: 'shaker', colour: 0xd4c3a0, duration: 0.12, grid: 0.125, swing: 0.2 },
  'sound-tom': { kind: 'rhythm', voice: 'tom', colour: 0xbea3d0, duration: 0.35, grid: 0.25, pattern: [0, -2, 1, -1] },
  'sound-waltz': { kind: 'rhythm', voice: 'wood', colour: 0xd6b4c4, duration: 0.16, grid: 0.25, pattern: [-3, 0, 2], accents: [1, 0.45, 0.55] },
  'sound-clave': { kind: 'rhythm', voice: 'wood', colour: 0xc8b487, duration: 0.14, grid: 0.125, beats: [0, 3, 6, 10, 12] },
} as const satisfies Readonly<Record<SoundBase, SoundRecipe>>;
