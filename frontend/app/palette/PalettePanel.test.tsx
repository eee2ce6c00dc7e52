// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import type { ReactNode } from 'react';
import { renderToStaticMarkup } from 'react-dom/server';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { setUpLanguages } from '../../i18n';
import { composePalette } from '../composeCreations';
import { GlyphIcon } from './GlyphIcon';
import { PaletteContext } from './PaletteContext';
import { PalettePanel, type PalettePanelProps } from './PalettePanel';

beforeAll(() => {
  setUpLanguages();
  globalThis.ResizeObserver ??= class {
    observe() {}
    unobserve() {}
    disconnect() {}
  } as unknown as typeof ResizeObserver;
  // jsdom parses its default stylesheet on the first getComputedStyle, which role queries call for
  // every node they name, and compiles its colour grammar on the first inline colour: pay both here
  // once, not inside whichever test runs first. Controls with a label are found by it, which needs
  // no style at all.
  document.body.style.color = '#d95763';
  getComputedStyle(document.body).getPropertyValue('display');
  document.body.removeAttribute('style');
});

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

const palette = composePalette();
const withPalette = ({ children }: { children: ReactNode }) => <PaletteContext.Provider value={palette}>{children}</PaletteContext.Provider>;

function panel(changes: Partial<PalettePanelProps> = {}) {
  const props: PalettePanelProps = {
    onBrushChange: vi.fn(),
    onFinishChange: vi.fn(),
    onMoodChange: vi.fn(),
    onWorldChange: vi.fn(),
    onColourChange: vi.fn(),
    activeBrush: undefined,
    activeFinish: undefined,
    activeMood: undefined,
    activeWorld: 'island',
    activeColour: undefined,
    colourMode: 'paint',
    paintStyle: 'matte',
    ready: true,
    hidden: [],
    onShownChange: vi.fn(),
    libraryOpen: false,
    ...changes,
  };
  const view = render(<PalettePanel {...props} />, { wrapper: withPalette });
  return { props, view, rerender: (more: Partial<PalettePanelProps>) => view.rerender(<PalettePanel {...props} {...more} />) };
}

const category = (id: string) => document.querySelector<HTMLButtonElement>(`.palette-category[data-category="${id}"]`)!;
const tray = () => within(document.querySelector<HTMLElement>('.palette-tray')!);
/** A radio of the open tray by its text; text queries need no style, unlike role queries in jsdom. */
const radio = (text: string | RegExp) => tray().getByText(text, { selector: '[role="radio"]' });
const choices = () => [...document.querySelectorAll<HTMLButtonElement>('.palette-tray .palette-choice')];

describe('palette panel', () => {
  it('follows the long bells into Melodies and the Long length', () => {
    panel({ activeBrush: 'sound-bells-long' });
    expect(category('sounds').getAttribute('aria-label')).toBe('Sounds: Bells · Long');
    fireEvent.click(category('sounds'));
    expect(radio('Melodies').getAttribute('aria-checked')).toBe('true');
    expect(radio(/^Long/).getAttribute('aria-checked')).toBe('true');
    expect(choices().map((c) => c.dataset.choice)).toContain('sound-bells-long');
    expect(choices().every((c) => c.dataset.choice!.endsWith('-long'))).toBe(true);
  });

  it('forgets the remembered mood when the natural mood comes back', () => {
    const { rerender } = panel({ activeMood: 'sepia' });
    expect(category('mood').getAttribute('aria-label')).toBe('Moods: Sepia');
    rerender({ activeMood: undefined });
    expect(category('mood').getAttribute('aria-label')).toBe('Moods');
  });

  it('before the canvas is ready keeps brush and colour buttons disabled and every choice disabled', () => {
    panel({ ready: false, activeBrush: 'river' });
    expect(category('colour').disabled).toBe(true);
    expect(category('water').disabled).toBe(true);
    expect(category('world').disabled).toBe(false);
    fireEvent.click(category('mood'));
    expect(choices().length).toBe(42);
    expect(choices().every((c) => c.disabled)).toBe(true);
  });

  it('lists thirteen worlds and reports the chosen one', () => {
    const { props } = panel();
    fireEvent.click(category('world'));
    expect(choices().map((c) => c.dataset.choice)).not.toContain('island');
    expect(choices()).toHaveLength(13);
    fireEvent.click(tray().getByLabelText('Valley', { selector: 'button' }));
    expect(props.onWorldChange).toHaveBeenCalledWith('valley');
    expect(document.querySelector('.palette-tray')).toBeNull();
  });

  it('closes the open tray when its category is hidden', () => {
    const { rerender } = panel();
    fireEvent.click(category('wind'));
    expect(document.getElementById('choices-wind')).not.toBeNull();
    rerender({ hidden: ['wind'] });
    expect(document.getElementById('choices-wind')).toBeNull();
  });

  it('chooses the first match with Enter and a colour as a colour change', () => {
    const { props } = panel();
    fireEvent.click(category('stone'));
    const search = tray().getByLabelText('Search Stones', { selector: 'input[type="search"]' });
    fireEvent.change(search, { target: { value: 'stone gran' } });
    expect(choices().map((c) => c.dataset.choice)).toEqual(['granite-stone']);
    fireEvent.keyDown(search, { key: 'Enter' });
    expect(props.onBrushChange).toHaveBeenCalledWith('granite');
    fireEvent.click(category('colour'));
    fireEvent.click(tray().getByLabelText('Red', { selector: 'button' }));
    expect(props.onColourChange).toHaveBeenCalledWith('#d95763', 'paint', 'matte');
  });

  it('shows a partly shown Brushes group as mixed and shows it in full when toggled', () => {
    const { props } = panel({ hidden: ['wind', 'fire'] });
    fireEvent.click(screen.getByLabelText('Choose what the palette shows', { selector: 'button' }));
    const group = screen.getByLabelText('Brushes', { selector: 'input[type="checkbox"]' }) as HTMLInputElement;
    expect(group.indeterminate).toBe(true);
    fireEvent.click(group);
    expect(props.onShownChange).toHaveBeenCalledWith(expect.arrayContaining(['wind', 'fire', 'ground']), true);
  });
});

describe('glyph icon', () => {
  it('draws nothing for an unknown key and keeps part attributes for a known one', () => {
    expect(
      renderToStaticMarkup(
        <PaletteContext.Provider value={palette}>
          <GlyphIcon glyph="no-such-glyph" />
        </PaletteContext.Provider>,
      ),
    ).not.toContain('<path');
    const red = renderToStaticMarkup(
      <PaletteContext.Provider value={palette}>
        <GlyphIcon glyph="red" />
      </PaletteContext.Provider>,
    );
    expect(red).toContain('fill="#d95763"');
    expect(red).toContain('stroke-opacity="0.4"');
    expect(
      renderToStaticMarkup(
        <PaletteContext.Provider value={palette}>
          <GlyphIcon glyph="river" />
        </PaletteContext.Provider>,
      ),
    ).toContain('fill-opacity="0.15"');
  });
});
