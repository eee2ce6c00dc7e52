/** The interface's local-storage keys (the sound volume's are the sound engine's). */
export const settingKeys = {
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
