// @vitest-environment jsdom
import { act, cleanup, render } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { installFakeShell } from '../testSupport/FakeShell';
import { MemoryFiles } from '../testSupport/MemoryFiles';
import { PreviewImage } from './PreviewImage';

const previews = '/home/painter/Vorn/Catalog/previews';
let remove: () => void;
let made: string[];
let revoked: string[];
let observers: { callback: IntersectionObserverCallback; margin?: string }[];

beforeEach(() => {
  const fake = installFakeShell();
  remove = fake.remove;
  const disk = new MemoryFiles().install(fake.shell);
  disk.put(`${previews}/a.jpg`, new Uint8Array([0xff, 0xd8, 1]));
  disk.put(`${previews}/b.jpg`, new Uint8Array([0xff, 0xd8, 2]));
  made = [];
  revoked = [];
  observers = [];
  vi.stubGlobal(
    'URL',
    Object.assign(URL, {
      createObjectURL: () => {
        const url = `blob:preview-${made.length}`;
        made.push(url);
        return url;
      },
      revokeObjectURL: (url: string) => void revoked.push(url),
    }),
  );
});
afterEach(() => {
  cleanup();
  remove();
  vi.unstubAllGlobals();
});

const image = (container: HTMLElement) => container.querySelector('img');
const settled = async (check: () => void) => vi.waitFor(check);

describe('PreviewImage', () => {
  it('loads at once where intersections cannot be observed, hidden from assistive technology', async () => {
    vi.stubGlobal('IntersectionObserver', undefined);
    const { container } = render(<PreviewImage file="a.jpg" version={1} className="card" />);
    await settled(() => expect(image(container)?.getAttribute('src')).toBe('blob:preview-0'));
    expect(container.firstElementChild?.getAttribute('aria-hidden')).toBe('true');
    expect(image(container)?.getAttribute('draggable')).toBe('false');
  });

  it('waits until the box comes within 160 px of the visible area', async () => {
    vi.stubGlobal(
      'IntersectionObserver',
      class {
        constructor(callback: IntersectionObserverCallback, options?: IntersectionObserverInit) {
          observers.push({ callback, margin: options?.rootMargin });
        }
        observe() {}
        disconnect() {}
      },
    );
    const { container } = render(<PreviewImage file="a.jpg" />);
    expect(observers[0]?.margin).toBe('160px');
    act(() => observers[0]!.callback([{ isIntersecting: false } as IntersectionObserverEntry], {} as IntersectionObserver));
    expect(made).toEqual([]);
    act(() => observers[0]!.callback([{ isIntersecting: true } as IntersectionObserverEntry], {} as IntersectionObserver));
    await settled(() => expect(image(container)).not.toBeNull());
  });

  it('reloads on a new file or version and releases the URLs it replaced and held', async () => {
    vi.stubGlobal('IntersectionObserver', undefined);
    const view = render(<PreviewImage file="a.jpg" version={1} />);
    await settled(() => expect(made).toHaveLength(1));
    view.rerender(<PreviewImage file="a.jpg" version={2} />);
    await settled(() => expect(image(view.container)?.getAttribute('src')).toBe('blob:preview-1'));
    expect(revoked).toEqual(['blob:preview-0']);
    view.rerender(<PreviewImage file="missing.jpg" version={2} />);
    await settled(() => expect(image(view.container)).toBeNull());
    view.rerender(<PreviewImage file="b.jpg" version={2} />);
    await settled(() => expect(made).toHaveLength(3));
    view.unmount();
    expect(revoked).toEqual(['blob:preview-0', 'blob:preview-1', 'blob:preview-2']);
  });
});
