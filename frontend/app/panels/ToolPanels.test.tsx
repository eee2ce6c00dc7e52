// @vitest-environment jsdom
import { cleanup, render, screen } from '@testing-library/react';
import { afterEach, beforeAll, describe, expect, it } from 'vitest';
import type { CanvasState } from '../../canvas/CanvasState';
import { setUpLanguages } from '../../i18n';
import { initialCanvasState } from '../initialCanvasState';
import { ToolPanels } from './ToolPanels';
import { composePalette } from '../composeCreations';
import { PaletteContext } from '../palette/PaletteContext';

const palette = composePalette();

beforeAll(() => setUpLanguages());
afterEach(cleanup);

const panels = { libraryOpen: false, editOpen: false, propertiesOpen: true, toggle: () => undefined };

function body(change: Partial<CanvasState>) {
  render(
    <PaletteContext.Provider value={palette}>
      <ToolPanels state={{ ...initialCanvasState, ...change }} ready stepsLocked={false} panels={panels} withCanvas={() => undefined} />
    </PaletteContext.Provider>,
  );
  return document.querySelector('.properties-body');
}

describe('the Properties panel', () => {
  it.each([
    ['the Move view tool', { moving: true, material: 'river' }, 'Move view', 'No properties defined yet.', []],
    ['the eraser', { erasing: true }, 'Eraser', undefined, ['Brush size']],
    ['a river brush', { material: 'river' }, 'River', undefined, ['Brush size', 'Opacity']],
    ['no tool', {}, undefined, 'Select a tool to see its properties.', []],
  ] as const)('shows what %s has', (_what, change, title, empty, sliders) => {
    const shown = body(change as Partial<CanvasState>);
    expect(screen.queryByTestId('properties-tool')?.textContent).toBe(title);
    expect(shown?.querySelector('.properties-empty')?.textContent).toBe(empty);
    expect(screen.queryAllByRole('slider').map((s) => s.getAttribute('aria-label') ?? s.id)).toHaveLength(sliders.length);
  });
});
