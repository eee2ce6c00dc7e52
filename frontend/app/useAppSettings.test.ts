// @vitest-environment jsdom
import { act, renderHook } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { PaintingCanvas } from '../canvas/PaintingCanvas';
import { useAppSettings } from './useAppSettings';

describe('useAppSettings', () => {
  beforeEach(() => localStorage.clear());

  it('writes the volume and the sound flag and hands the volume to the canvas', () => {
    const canvas = { setVolume: vi.fn(), setCaptureWatermark: vi.fn() };
    localStorage.setItem('vorn.sound', 'off');
    localStorage.setItem('vorn.sound.volume', '80');
    const { result } = renderHook(() => useAppSettings(() => canvas as unknown as PaintingCanvas));
    expect(result.current.volume).toBe(0);
    act(() => result.current.setVolume(30));
    expect([localStorage.getItem('vorn.sound'), localStorage.getItem('vorn.sound.volume')]).toEqual(['on', '30']);
    expect(canvas.setVolume).toHaveBeenLastCalledWith(30, true);
    act(() => result.current.setVolume(0));
    expect(localStorage.getItem('vorn.sound')).toBe('off');
    act(() => result.current.setWatermark(false));
    expect(localStorage.getItem('vorn.capture-watermark')).toBe('off');
    expect(canvas.setCaptureWatermark).toHaveBeenCalledWith(false);
    expect(result.current.watermark).toBe(false);
  });

  it('reads the switches by their own rules', () => {
    localStorage.setItem('vorn.development', 'yes');
    localStorage.setItem('vorn.text-prediction', 'maybe');
    localStorage.setItem('vorn.output-resolution', '4k');
    const { result } = renderHook(() => useAppSettings(() => undefined));
    expect([result.current.development, result.current.textPrediction, result.current.outputResolution]).toEqual([false, true, '1440p']);
  });
});
