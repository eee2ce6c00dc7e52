// @vitest-environment jsdom
import { afterEach, describe, expect, it } from 'vitest';
import { clampPanelPosition, readPanelPosition, resizedPanelPosition, writePanelPosition } from './panelPosition';

afterEach(() => localStorage.clear());

describe('panel positions', () => {
  it.each<[string, string | undefined, { x: number; y: number }, { x: number; y: number }]>([
    ['nothing stored', undefined, { x: 12, y: 40 }, { x: 12, y: 140 }],
    ['a stored pair', '{"x":300,"y":80}', { x: 300, y: 80 }, { x: 300, y: 80 }],
    ['text that is not JSON', 'left', { x: 12, y: 40 }, { x: 12, y: 140 }],
    ['a list', '[1,2]', { x: 12, y: 40 }, { x: 12, y: 140 }],
    ['a coordinate as text', '{"x":"5","y":6}', { x: 12, y: 40 }, { x: 12, y: 140 }],
    ['a missing coordinate', '{"x":5}', { x: 12, y: 40 }, { x: 12, y: 140 }],
  ])('reads %s', (_name, stored, edit, properties) => {
    if (stored !== undefined) {
      localStorage.setItem('vorn.edit.position', stored);
      localStorage.setItem('vorn.properties.position', stored);
    }
    expect([readPanelPosition('edit'), readPanelPosition('properties')]).toEqual([edit, properties]);
  });

  it('writes what it reads back', () => {
    writePanelPosition('edit', { x: 40.5, y: 77 });
    expect(localStorage.getItem('vorn.edit.position')).toBe('{"x":40.5,"y":77}');
    expect(readPanelPosition('edit')).toEqual({ x: 40.5, y: 77 });
  });

  it.each<[string, { x: number; y: number }, number, number, { x: number; y: number }]>([
    ['far right and above the top', { x: 5000, y: -20 }, 1280, 800, { x: 1064, y: 0 }],
    ['below the bottom, left of the edge', { x: -3, y: 900 }, 1280, 800, { x: 0, y: 772 }],
    ['inside', { x: 100, y: 100 }, 1280, 800, { x: 100, y: 100 }],
    ['in a window narrower than the panel', { x: 50, y: 10 }, 180, 20, { x: 0, y: 0 }],
  ])('keeps a corner %s inside the window', (_name, position, width, height, kept) => {
    expect(clampPanelPosition(position, width, height)).toEqual(kept);
  });

  const placed = { x: 312, y: 240 };
  it.each<[string, { x: number; y: number }, number, number, boolean, { x: number; y: number }]>([
    // The window a page first sees may not have its size yet: the panel shown in its corner goes back.
    ['Edit, first shown in a window not yet sized', { x: 0, y: 0 }, 1280, 800, false, placed],
    ['Edit, in a window growing part of the way', { x: 0, y: 0 }, 400, 300, false, { x: 184, y: 240 }],
    ['Edit, in a shrinking window', placed, 400, 200, false, placed],
    ['Edit, kept inside earlier, in a window shrinking further', { x: 184, y: 240 }, 300, 300, false, { x: 184, y: 240 }],
    ['Properties, in a shrinking window', placed, 400, 200, true, { x: 184, y: 172 }],
    ['Properties, in a window growing again', { x: 184, y: 172 }, 1280, 800, true, placed],
  ])('on a resize moves %s', (_name, current, width, height, follows, next) => {
    expect(resizedPanelPosition(current, placed, width, height, follows)).toEqual(next);
  });
});
