import { describe, expect, it } from 'vitest';
import type { LibraryWorld } from '../../library/LibraryCatalog';
import { chosenTab, isNewGift, itemFileName, itemName, offeredTabs, videoLengthText } from './libraryItems';

const gift = { from: 'mira', to: 'me', sentAt: '2025-01-01T00:00:00Z', message: 'hi' };
const world = (more: Partial<LibraryWorld>): LibraryWorld => ({ name: 'Pond', native: '/w/Pond.vorn', modified: 1, ...more });

describe('library items', () => {
  it.each([
    [6000, '0:06'],
    [59600, '1:00'],
    [0, '0:00'],
    [125400, '2:05'],
  ])('shows a video of %d ms as %s', (ms, text) => expect(videoLengthText(ms)).toBe(text));

  it('offers only the media tabs outside the desktop shell, and a stored gifts tab falls back to Screenshots', () => {
    expect(offeredTabs(true)).toEqual(['worlds', 'screenshots', 'videos', 'gifts']);
    expect(offeredTabs(false)).toEqual(['screenshots', 'videos']);
    expect(chosenTab('gifts', offeredTabs(false))).toBe('screenshots');
    expect(chosenTab('videos', offeredTabs(false))).toBe('videos');
  });

  it('counts only unopened gifts as gifts', () => {
    expect([world({ isNew: true, gift }), world({ gift }), world({ isNew: true })].map(isNewGift)).toEqual([true, false, false]);
  });

  it('names media by their own name, else by the default file name of their time', () => {
    const takenAt = new Date(2025, 2, 7, 9, 5).getTime();
    const shot = { id: 's', takenAt, width: 10, height: 10, world: 'island' as const, thumb: new Blob() };
    expect(itemName({ kind: 'screenshot', record: shot })).toBe('vorn-2025-03-07-0905');
    expect(itemFileName({ kind: 'screenshot', record: { ...shot, name: 'Sunset' } })).toBe('Sunset.png');
    const video = { id: 'v', takenAt, thumb: new Blob(), mime: 'video/webm;codecs=vp9', durationMs: 6000, width: 1, height: 1, world: 'island' as const };
    expect(itemFileName({ kind: 'video', record: video })).toBe('vorn-2025-03-07-0905.webm');
    expect(itemFileName({ kind: 'video', record: { ...video, mime: 'video/mp4' } })).toBe('vorn-2025-03-07-0905.mp4');
    expect(itemFileName({ kind: 'world', record: world({}) })).toBe('Pond.vorn');
  });
});
