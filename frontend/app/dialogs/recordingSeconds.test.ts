import { describe, expect, it } from 'vitest';
import { recordingSeconds } from './recordingSeconds';

describe('recordingSeconds', () => {
  it.each([
    [0, 6],
    [1, 6],
    [999, 6],
    [1000, 5],
    [5001, 1],
    [6000, 0],
    [9000, 0],
  ])('counts a 6000 ms recording %d ms after it began as %d', (elapsed, seconds) => {
    expect(recordingSeconds(6000, 500, 500 + elapsed)).toBe(seconds);
  });
});
