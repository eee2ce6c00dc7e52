/** The moods that a peer without the finish capability can share. */
export const basicMoods = [
  'natural',
  'dawn',
  'golden',
  'sunset',
  'dusk',
  'moonlit',
  'foggy',
  'overcast',
  'stormy',
  'dreamy',
  'warm',
  'cool',
  'vivid',
  'muted',
  'vintage',
  'sepia',
  'noir',
  'pastel',
  'eerie',
] as const;

/** Every mood: the basic ones, then 23 more. */
export const allMoods = [
  ...basicMoods,
  'morning',
  'noon',
  'twilight',
  'midnight',
  'misty',
  'hazy',
  'rainy',
  'snowy',
  'frozen',
  'cozy',
  'fiery',
  'faded',
  'neon',
  'gloomy',
  'cheerful',
  'calm',
  'mysterious',
  'haunted',
  'tropical',
  'spring',
  'summer',
  'autumn',
  'winter',
] as const;

export type MoodId = (typeof allMoods)[number];

const moodSet: ReadonlySet<string> = new Set(allMoods);
const basicSet: ReadonlySet<string> = new Set(basicMoods);

export function isMoodId(value: unknown): value is MoodId {
  return typeof value === 'string' && moodSet.has(value);
}

export function isBasicMood(value: unknown): boolean {
  return typeof value === 'string' && basicSet.has(value);
}
