// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { CanvasInput } from './CanvasInput';
import { PageLifecycle, type PageLife } from './PageLifecycle';

function life(): PageLife & { woken: number } {
  const none = () => undefined;
  const made = {
    woken: 0,
    hidden: none,
    shown: none,
    checkpoint: none,
    closed: none,
    reopened: none,
    losesWork: () => false,
    input: () => {
      made.woken += 1;
    },
  };
  return made;
}

const input = {
  pointerDown: vi.fn(),
  pointerMove: vi.fn(),
  pointerUp: vi.fn(),
  pointerCancel: vi.fn(),
  wheel: vi.fn(),
  keyDown: vi.fn(),
  finish: vi.fn(),
} as unknown as CanvasInput;

describe('PageLifecycle', () => {
  afterEach(() => {
    vi.unstubAllGlobals();
  });

  it('wakes the canvas when the reduced-motion preference changes, until detached', () => {
    const preference = Object.assign(new EventTarget(), { matches: false, media: '(prefers-reduced-motion: reduce)' });
    const asked: string[] = [];
    vi.stubGlobal('matchMedia', (query: string) => {
      asked.push(query);
      return preference;
    });
    vi.stubGlobal(
      'ResizeObserver',
      class {
        observe() {}
        disconnect() {}
      },
    );
    const page = life();
    const lifecycle = new PageLifecycle(page);
    lifecycle.attach(document.createElement('canvas'), input, document.createElement('div'), () => undefined);
    expect(asked).toEqual(['(prefers-reduced-motion: reduce)']);
    preference.matches = true;
    preference.dispatchEvent(new Event('change'));
    expect(page.woken).toBe(1);
    lifecycle.detach();
    preference.dispatchEvent(new Event('change'));
    expect(page.woken).toBe(1);
  });
});
