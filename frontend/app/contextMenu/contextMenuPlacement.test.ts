import { describe, expect, it } from 'vitest';
import { placeContextMenu, placeSubmenu } from './contextMenuPlacement';

const window = { width: 800, height: 600 };
const menu = { width: 180, height: 120 };

describe('context menu placement', () => {
  it.each<[string, number, number, { left: number; top: number }]>([
    ['in the open', 100, 200, { left: 100, top: 200 }],
    ['near the lower right corner', 790, 590, { left: 616, top: 476 }],
    ['past the upper left corner', -10, 1, { left: 4, top: 4 }],
    ['exactly at the margin on the right', 616, 100, { left: 616, top: 100 }],
  ])('opens %s fully inside the window', (_name, x, y, placed) => {
    expect(placeContextMenu(x, y, menu, window)).toEqual(placed);
  });

  it('keeps the top-left margin when the menu is larger than the window', () => {
    expect(placeContextMenu(50, 50, { width: 900, height: 700 }, window)).toEqual({ left: 4, top: 4 });
  });

  it.each<[string, { left: number; right: number; top: number }, { left: number; top: number }]>([
    ['opens on the right where it fits', { left: 100, right: 280, top: 100 }, { left: 280, top: 100 }],
    ['opens on the left near the right edge', { left: 440, right: 620, top: 100 }, { left: 260, top: 100 }],
    ['rises to stay above the bottom edge', { left: 100, right: 280, top: 550 }, { left: 280, top: 476 }],
  ])('a submenu %s', (_name, trigger, placed) => {
    expect(placeSubmenu(trigger, menu, window)).toEqual(placed);
  });
});
