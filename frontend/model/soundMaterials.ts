/** The 36 sound bases, the middle length of each sound material. */
export const soundBases = [
  'sound-tone',
  'sound-melody',
  'sound-rhythm',
  'sound-warm',
  'sound-glass',
  'sound-hum',
  'sound-bells',
  'sound-musicbox',
  'sound-arpeggio',
  'sound-pulse',
  'sound-ticks',
  'sound-shuffle',
  'sound-flute',
  'sound-reed',
  'sound-brass',
  'sound-strings',
  'sound-organ',
  'sound-choir',
  'sound-crystal',
  'sound-electric',
  'sound-lullaby',
  'sound-ascending',
  'sound-descending',
  'sound-pendulum',
  'sound-spiral',
  'sound-starlight',
  'sound-echo',
  'sound-ostinato',
  'sound-kick',
  'sound-snare',
  'sound-hat',
  'sound-clap',
  'sound-shaker',
  'sound-tom',
  'sound-waltz',
  'sound-clave',
] as const;

export type SoundBase = (typeof soundBases)[number];
export type SoundMaterialId = SoundBase | `${SoundBase}-short` | `${SoundBase}-long`;

/** The 108 sound materials: the bases, then each base's short and long variant. */
export const soundMaterials: readonly SoundMaterialId[] = [...soundBases, ...soundBases.flatMap((base) => [`${base}-short` as const, `${base}-long` as const])];

const soundSet: ReadonlySet<string> = new Set(soundMaterials);

export function isSoundMaterial(value: unknown): value is SoundMaterialId {
  return typeof value === 'string' && soundSet.has(value);
}
