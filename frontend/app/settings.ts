/** The interface's local-storage keys. */
export const settingKeys = {
  sound: 'vorn.sound',
  volume: 'vorn.sound.volume',
  textPrediction: 'vorn.text-prediction',
  outputResolution: 'vorn.output-resolution',
  captureWatermark: 'vorn.capture-watermark',
  development: 'vorn.development',
  autoUpdate: 'vorn.autoUpdate',
  library: 'vorn.library',
  edit: 'vorn.edit',
  properties: 'vorn.properties',
  paletteHidden: 'vorn.palette.hidden',
} as const;

/** A stored setting, or the fallback when it is missing or storage fails. */
export function readSetting(key: string, fallback: string): string {
  try {
    return globalThis.localStorage?.getItem(key) ?? fallback;
  } catch {
    return fallback;
  }
}

/** Stores a setting; a storage error loses the write. */
export function writeSetting(key: string, value: string): void {
  try {
    globalThis.localStorage?.setItem(key, value);
  } catch {
    // The value still applies for this run.
  }
}

/** A switch that is on unless stored as "off". */
export const readOnUnlessOff = (key: string): boolean => readSetting(key, 'on') !== 'off';

/** A switch that is on only when stored as "on". */
export const readOnlyWhenOn = (key: string): boolean => readSetting(key, 'off') === 'on';

/** A panel that is open only when stored as "open". */
export const readPanelOpen = (key: string): boolean => readSetting(key, 'closed') === 'open';

export const switchText = (on: boolean): string => (on ? 'on' : 'off');

/** The sound volume 0..100, rounded; anything else becomes 50. */
export function clampVolume(volume: number): number {
  if (!Number.isFinite(volume)) return 50;
  return Math.round(Math.min(100, Math.max(0, volume)));
}

/** The stored volume: 0 when sound is off, else the stored number 0..100 rounded, else 50. */
export function readVolume(volumeText: string | null, soundText: string | null): number {
  if (soundText === 'off') return 0;
  const text = volumeText?.trim() ?? '';
  const value = text === '' ? Number.NaN : Number(text);
  if (!Number.isFinite(value) || value < 0 || value > 100) return 50;
  return Math.round(value);
}

export function readStoredVolume(): number {
  return readVolume(readSetting(settingKeys.volume, ''), readSetting(settingKeys.sound, 'on'));
}

/** Writes both volume keys for a volume; returns the clamped volume. */
export function writeVolume(volume: number): number {
  const clamped = clampVolume(volume);
  writeSetting(settingKeys.volume, String(clamped));
  writeSetting(settingKeys.sound, clamped === 0 ? 'off' : 'on');
  return clamped;
}
