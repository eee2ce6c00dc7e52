/** The local-storage keys of the sound volume. */
export const volumeKeys = {
  /** The volume as decimal text, "0" to "100". */
  volume: 'vorn.sound.volume',
  /** "off" makes the volume read as 0. */
  sound: 'vorn.sound',
} as const;

export const defaultVolume = 50;

/** A finite volume limited to 0..100 and rounded (halves up); anything else is 50. */
export function clampVolume(value: unknown): number {
  if (typeof value !== 'number' || !Number.isFinite(value)) return defaultVolume;
  return Math.round(Math.min(100, Math.max(0, value)));
}

/** The master gain of a volume: 0 at 0, 1 at 50, 4 at 100. */
export function volumeGain(value: unknown): number {
  return (clampVolume(value) / 50) ** 2;
}

/** The stored volume: 0 when sound is "off"; 50 for an empty or unreadable text. */
export function readVolume(volumeText: string | null, soundFlag: string | null): number {
  if (soundFlag === 'off') return 0;
  const text = volumeText?.trim() ?? '';
  if (text === '') return defaultVolume;
  const value = Number(text);
  if (!Number.isFinite(value) || value < 0 || value > 100) return defaultVolume;
  return clampVolume(value);
}

/** Reads the two keys; a storage failure reads as the default. */
export function readStoredVolume(storage: Pick<Storage, 'getItem'> | undefined = globalThis.localStorage): number {
  try {
    return readVolume(storage?.getItem(volumeKeys.volume) ?? '', storage?.getItem(volumeKeys.sound) ?? 'on');
  } catch {
    return defaultVolume;
  }
}

/** Stores a volume in both keys, "off" exactly at 0; a failed write is lost. Returns the clamped volume. */
export function writeVolume(volume: number, storage: Pick<Storage, 'setItem'> | undefined = globalThis.localStorage): number {
  const v = clampVolume(volume);
  try {
    storage?.setItem(volumeKeys.volume, String(v));
    storage?.setItem(volumeKeys.sound, v === 0 ? 'off' : 'on');
  } catch {
    // The volume still applies for this run.
  }
  return v;
}
