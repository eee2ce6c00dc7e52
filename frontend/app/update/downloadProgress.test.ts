import { describe, expect, it } from 'vitest';
import type { DownloadEvent } from '../../platform/commands';
import { foldProgress, progressPercent, readProgress, zeroProgress, type DownloadProgress } from './downloadProgress';

const fold = (events: DownloadEvent[]) => events.reduce(foldProgress, zeroProgress);

describe('foldProgress', () => {
  it.each<[string, DownloadEvent[], DownloadProgress]>([
    [
      'a known size counts its chunks',
      [
        { event: 'Started', data: { contentLength: 1000 } },
        { event: 'Progress', data: { chunkLength: 300 } },
        { event: 'Progress', data: { chunkLength: 200 } },
      ],
      { received: 500, total: 1000 },
    ],
    [
      'Finished fills a known size',
      [{ event: 'Started', data: { contentLength: 1000 } }, { event: 'Progress', data: { chunkLength: 10 } }, { event: 'Finished' }],
      { received: 1000, total: 1000 },
    ],
    [
      'an unknown size stays unknown through Finished',
      [{ event: 'Started', data: {} }, { event: 'Progress', data: { chunkLength: 70 } }, { event: 'Finished' }],
      { received: 70, total: null },
    ],
    [
      'Started begins again from nothing',
      [
        { event: 'Progress', data: { chunkLength: 70 } },
        { event: 'Started', data: { contentLength: 5 } },
      ],
      { received: 0, total: 5 },
    ],
    [
      'a chunk that is not a byte count adds nothing',
      [
        { event: 'Started', data: { contentLength: 9 } },
        { event: 'Progress', data: { chunkLength: -4 } },
        { event: 'Progress', data: { chunkLength: Number.NaN } },
      ],
      { received: 0, total: 9 },
    ],
  ])('%s', (_name, events, expected) => {
    expect(fold(events)).toEqual(expected);
  });
});

describe('progressPercent', () => {
  it.each<[DownloadProgress, number | undefined]>([
    [{ received: 0, total: null }, undefined],
    [{ received: 5, total: 0 }, undefined],
    [{ received: 0, total: 200 }, 0],
    [{ received: 199, total: 200 }, 99],
    [{ received: 200, total: 200 }, 100],
    [{ received: 900, total: 200 }, 100],
  ])('%j is %s', (progress, percent) => {
    expect(progressPercent(progress)).toBe(percent);
  });
});

describe('readProgress', () => {
  it('keeps progress records and refuses anything else', () => {
    expect(readProgress({ received: 4, total: 10 })).toEqual({ received: 4, total: 10 });
    expect(readProgress({ received: 4, total: null })).toEqual({ received: 4, total: null });
    expect(readProgress({ received: 'x', total: 10 })).toBeUndefined();
    expect(readProgress(null)).toBeUndefined();
  });
});
