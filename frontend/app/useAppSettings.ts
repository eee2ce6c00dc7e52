import { useCallback, useMemo, useState } from 'react';
import type { PaintingCanvas } from '../canvas/PaintingCanvas';
import { clampVolume, readStoredVolume, volumeKeys } from '../sound/volume';
import { outputResolution } from '../storage/videoCapture';
import { readOnlyWhenOn, readOnUnlessOff, readSetting, settingKeys, switchText, writeSetting } from './settings';

export interface AppSettings {
  readonly volume: number;
  readonly textPrediction: boolean;
  readonly outputResolution: string;
  readonly watermark: boolean;
  readonly development: boolean;
  readonly autoUpdate: boolean;
  setVolume(volume: number): void;
  setTextPrediction(on: boolean): void;
  setOutputResolution(id: string): void;
  setWatermark(on: boolean): void;
  setDevelopment(on: boolean): void;
  setAutoUpdate(on: boolean): void;
}

/** An on/off setting: kept in state, written as "on"/"off" and handed on. */
function useSwitch(key: string, read: (key: string) => boolean, apply?: (on: boolean) => void): [boolean, (on: boolean) => void] {
  const [on, setOn] = useState(() => read(key));
  const set = useCallback(
    (next: boolean) => {
      setOn(next);
      writeSetting(key, switchText(next));
      apply?.(next);
    },
    [key, read, apply],
  );
  return [on, set];
}

/** The interface settings: read once, written on change, and handed to the canvas. */
export function useAppSettings(canvas: () => PaintingCanvas | undefined): AppSettings {
  const [volume, setVolumeState] = useState(readStoredVolume);
  const [resolution, setResolutionState] = useState(() => outputResolution(readSetting(settingKeys.outputResolution, '1440p')).id);
  const toCanvas = useMemo(
    () => ({
      textPrediction: (on: boolean) => canvas()?.setTextPrediction(on),
      watermark: (on: boolean) => canvas()?.setCaptureWatermark(on),
    }),
    [canvas],
  );
  const [textPrediction, setTextPrediction] = useSwitch(settingKeys.textPrediction, readOnUnlessOff, toCanvas.textPrediction);
  const [watermark, setWatermark] = useSwitch(settingKeys.captureWatermark, readOnUnlessOff, toCanvas.watermark);
  const [development, setDevelopment] = useSwitch(settingKeys.development, readOnlyWhenOn);
  const [autoUpdate, setAutoUpdate] = useSwitch(settingKeys.autoUpdate, readOnlyWhenOn);

  const setVolume = useCallback(
    (value: number) => {
      const level = clampVolume(value);
      setVolumeState(level);
      writeSetting(volumeKeys.volume, String(level));
      writeSetting(volumeKeys.sound, level === 0 ? 'off' : 'on');
      canvas()?.setVolume(level, true);
    },
    [canvas],
  );
  const setOutputResolution = useCallback(
    (id: string) => {
      const chosen = outputResolution(id).id;
      setResolutionState(chosen);
      writeSetting(settingKeys.outputResolution, chosen);
      canvas()?.setOutputResolution(chosen);
    },
    [canvas],
  );

  return useMemo(
    () => ({
      volume,
      textPrediction,
      outputResolution: resolution,
      watermark,
      development,
      autoUpdate,
      setVolume,
      setTextPrediction,
      setOutputResolution,
      setWatermark,
      setDevelopment,
      setAutoUpdate,
    }),
    [volume, textPrediction, resolution, watermark, development, autoUpdate, setVolume, setTextPrediction, setOutputResolution, setWatermark, setDevelopment, setAutoUpdate],
  );
}
