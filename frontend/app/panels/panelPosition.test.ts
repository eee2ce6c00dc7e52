// @vitest-environment jsdom
import { afterEach, describe, expect, it } from 'vitest';
import { clampPanelPosition, readPanelPosition, writePanelPosition } from './panelPosition';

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
});
