// @vitest-environment jsdom
import { cleanup, fireEvent, render } from '@testing-library/react';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { setUpLanguages } from '../../i18n';
import { menuPaletteGroups } from '../palette/paletteVisibility';
import { composePalette } from '../composeCreations';
import { MenuBar } from './MenuBar';
import type { MenuFacts } from './menuModel';

beforeAll(() => setUpLanguages());
afterEach(cleanup);

function mount() {
  const onHistory = vi.fn();
  const onUndo = vi.fn();
  const facts = {
    ready: true,
    hasPainting: true,
    canUndo: true,
    canRedo: true,
    libraryOpen: false,
    editOpen: false,
    propertiesOpen: false,
    recent: [],
    palette: menuPaletteGroups(composePalette().groups, []),
    canZoomIn: true,
    canZoomOut: true,
    zoomed: false,
    fullscreen: false,
    recording: false,
    development: false,
    shared: false,
    onHistory,
    onUndo,
  } as unknown as MenuFacts;
  const commandFacts = new Proxy(facts, { get: (target, key: string) => (key in target ? target[key as keyof MenuFacts] : key.startsWith('on') ? () => undefined : undefined) });
  render(<MenuBar {...commandFacts} />);
  fireEvent.click(document.querySelector('.menu-top[data-menu="edit"]')!);
  const item = (id: string) => document.querySelector<HTMLElement>(`[data-item="${id}"]`);
  return { onHistory, onUndo, item };
}

describe('a menu item', () => {
  it('runs on release over it when the press landed elsewhere and the browser clicks their common ancestor', () => {
    const { onHistory, item } = mount();
    const history = item('history')!;
    fireEvent.pointerDown(item('undo')!, { button: 0 });
    fireEvent.pointerUp(history, { button: 0 });
    fireEvent.click(document.querySelector('.menu-bar')!, { detail: 1 });
    expect(onHistory).toHaveBeenCalledTimes(1);
    expect(item('history')).toBeNull();
  });

  it('runs once for a pointer click, once for a key, and not for another button', () => {
    const pointer = mount();
    fireEvent.pointerDown(pointer.item('history')!, { button: 0 });
    const history = pointer.item('history')!;
    fireEvent.pointerUp(history, { button: 0 });
    fireEvent.click(history, { detail: 1 });
    expect(pointer.onHistory).toHaveBeenCalledTimes(1);
    cleanup();

    const keys = mount();
    fireEvent.click(keys.item('history')!, { detail: 0 });
    expect(keys.onHistory).toHaveBeenCalledTimes(1);
    cleanup();

    const secondary = mount();
    fireEvent.pointerUp(secondary.item('history')!, { button: 2 });
    expect(secondary.onHistory).not.toHaveBeenCalled();
    expect(secondary.item('history')).not.toBeNull();
  });
});
