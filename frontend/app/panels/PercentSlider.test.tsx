// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { setUpLanguages } from '../../i18n';
import { PercentSlider } from './PropertiesPanel';

beforeAll(() => setUpLanguages());
afterEach(cleanup);

describe('a slider whose value comes back from the canvas later', () => {
  it('keeps each step until the canvas reports, then shows what the canvas holds', () => {
    const onChange = vi.fn();
    const { rerender } = render(<PercentSlider label="Opacity" value={0.5} disabled={false} onChange={onChange} />);
    const slider = screen.getByRole('slider', { name: 'Opacity' }) as HTMLInputElement;
    fireEvent.change(slider, { target: { value: '51' } });
    // The canvas has not answered yet: a second step goes on from 51.
    expect(slider.value).toBe('51');
    fireEvent.change(slider, { target: { value: String(Number(slider.value) + 1) } });
    expect(onChange.mock.calls.map(([v]) => v)).toEqual([0.51, 0.52]);
    expect(screen.getByText('52%')).toBeTruthy();
    rerender(<PercentSlider label="Opacity" value={0.52} disabled={false} onChange={onChange} />);
    expect(slider.value).toBe('52');
    // A change made elsewhere (another tool chosen) shows at once.
    rerender(<PercentSlider label="Opacity" value={0.8} disabled={false} onChange={onChange} />);
    expect(slider.value).toBe('80');
  });
});
