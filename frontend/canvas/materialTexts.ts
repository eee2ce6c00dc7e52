import type { SoundBase } from '../model/soundMaterials';

/** The words the interface uses for a brush: what it does and what is happening. */
export interface MaterialTexts {
  /** Completes "Drag to {{action}}." */
  readonly action: string;
  /** The status line while a stroke is being painted. */
  readonly status: string;
}

/** Each sound base's texts; its colour is the sound's own. */
export const soundMaterialTexts: Readonly<Record<SoundBase, MaterialTexts>> = {
  'sound-tone': { action: 'paint tones', status: 'Tones are singing' },
  'sound-melody': { action: 'paint a melody', status: 'A melody is unfolding' },
  'sound-rhythm': { action: 'paint a rhythm', status: 'A rhythm is playing' },
  'sound-warm': { action: 'paint warm tones', status: 'Warm tones are singing' },
  'sound-glass': { action: 'paint glass tones', status: 'Glass tones are ringing' },
  'sound-hum': { action: 'paint a hum', status: 'A gentle hum is sounding' },
  'sound-bells': { action: 'paint bells', status: 'Bells are ringing' },
  'sound-musicbox': { action: 'paint a music box melody', status: 'A music box is playing' },
  'sound-arpeggio': { action: 'paint an arpeggio', status: 'An arpeggio is unfolding' },
  'sound-pulse': { action: 'paint a pulse', status: 'A pulse is beating' },
  'sound-ticks': { action: 'paint ticks', status: 'Ticks are keeping time' },
  'sound-shuffle': { action: 'paint a shuffle', status: 'A shuffle is playing' },
  'sound-flute': { action: 'paint flute tones', status: 'A flute is singing' },
  'sound-reed': { action: 'paint reed tones', status: 'Reed tones are sounding' },
  'sound-brass': { action: 'paint brass tones', status: 'Brass tones are sounding' },
  'sound-strings': { action: 'paint string tones', status: 'Strings are singing' },
  'sound-organ': { action: 'paint organ tones', status: 'An organ is playing' },
  'sound-choir': { action: 'paint choir tones', status: 'A choir is singing' },
  'sound-crystal': { action: 'paint crystal tones', status: 'Crystal tones are ringing' },
  'sound-electric': { action: 'paint electric tones', status: 'Electric tones are sounding' },
  'sound-lullaby': { action: 'paint a lullaby', status: 'A lullaby is playing' },
  'sound-ascending': { action: 'paint an ascending melody', status: 'A melody is climbing' },
  'sound-descending': { action: 'paint a descending melody', status: 'A melody is descending' },
  'sound-pendulum': { action: 'paint a pendulum melody', status: 'A pendulum melody is playing' },
  'sound-spiral': { action: 'paint a spiralling melody', status: 'A melody is spiralling' },
  'sound-starlight': { action: 'paint a starlight melody', status: 'A starlight melody is twinkling' },
  'sound-echo': { action: 'paint an echo melody', status: 'A melody is echoing' },
  'sound-ostinato': { action: 'paint an ostinato', status: 'An ostinato is repeating' },
  'sound-kick': { action: 'paint kick drums', status: 'Kick drums are beating' },
  'sound-snare': { action: 'paint snares', status: 'Snares are playing' },
  'sound-hat': { action: 'paint hi-hats', status: 'Hi-hats are ticking' },
  'sound-clap': { action: 'paint claps', status: 'Claps are playing' },
  'sound-shaker': { action: 'paint shakers', status: 'Shakers are playing' },
  'sound-tom': { action: 'paint tom drums', status: 'Tom drums are beating' },
  'sound-waltz': { action: 'paint a waltz rhythm', status: 'A waltz rhythm is playing' },
  'sound-clave': { action: 'paint a clave rhythm', status: 'A clave rhythm is playing' },
};
