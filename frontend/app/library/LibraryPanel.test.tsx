// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { setUpLanguages } from '../../i18n';
import type { LibraryWorld } from '../../library/LibraryCatalog';
import { ContextMenuProvider } from '../contextMenu/ContextMenu';
import { LibraryPanel, type LibraryPanelProps } from './LibraryPanel';

const fake = vi.hoisted(() => ({
  desktop: false,
  worlds: [] as LibraryWorld[],
  screenshots: [] as unknown[],
  renamed: [] as [string, string][],
  renameOutcome: { status: 'exists' } as { status: string; file?: { name: string; native: string } },
}));
vi.mock('../../platform/shell', async (original) => ({ ...(await original<object>()), isDesktopShell: () => fake.desktop }));
vi.mock('../../library/LibraryCatalog', () => ({
  syncLibraryCatalog: vi.fn(async () => fake.worlds),
  noteWorldRenamed: vi.fn(async () => undefined),
  noteWorldDeleted: vi.fn(async () => undefined),
  previewUrl: vi.fn(async () => undefined),
}));
vi.mock('../../library/WorldLibrary', () => ({
  renameLibraryWorld: vi.fn(async (native: string, name: string) => {
    fake.renamed.push([native, name]);
    return fake.renameOutcome;
  }),
  deleteLibraryWorld: vi.fn(async () => undefined),
}));
vi.mock('../../storage/mediaLibrary', () => ({
  listScreenshots: vi.fn(async () => fake.screenshots),
  listVideos: vi.fn(async () => []),
  renameScreenshot: vi.fn(async (id: string, name: string) => void fake.renamed.push([id, name])),
  renameVideo: vi.fn(),
  deleteScreenshot: vi.fn(),
  deleteVideo: vi.fn(),
  screenshotImage: vi.fn(),
  videoFile: vi.fn(),
}));

const props = (): LibraryPanelProps => ({
  refresh: 0,
  worldsRefresh: 0,
  onOpenWorld: vi.fn(),
  onGiftWorld: vi.fn(),
  onPaintTogether: vi.fn(),
  onWorldFileChanged: vi.fn(),
  onClose: vi.fn(),
  onNotice: vi.fn(),
});
const gift = { from: 'mira', to: 'me', sentAt: '2025-01-01T00:00:00Z', message: 'For the pond' };
const tabs = () => screen.getAllByRole('tab').map((tab) => tab.textContent);

describe('LibraryPanel', () => {
  beforeAll(() => setUpLanguages());
  beforeEach(() => {
    localStorage.clear();
    fake.desktop = false;
    fake.worlds = [];
    fake.screenshots = [];
    fake.renamed = [];
  });
  afterEach(cleanup);

  it('shows only Screenshots and Videos outside the desktop shell, a stored Gifts tab falling back to Screenshots', async () => {
    localStorage.setItem('vorn.library.tab', 'gifts');
    render(<LibraryPanel {...props()} />);
    expect(tabs()).toEqual(['Screenshots', 'Videos']);
    expect(screen.getByRole('tab', { name: 'Screenshots' }).getAttribute('aria-selected')).toBe('true');
    await screen.findByText('No screenshots yet. Use Tools → Take a Screenshot.');
    fireEvent.keyDown(screen.getByRole('tab', { name: 'Screenshots' }), { key: 'ArrowRight' });
    expect(document.activeElement?.textContent).toBe('Videos');
    expect(localStorage.getItem('vorn.library.tab')).toBe('videos');
  });

  it('keeps unopened gifts in Gifts and opened ones in Worlds, with counts', async () => {
    fake.desktop = true;
    fake.worlds = [
      { name: 'Pond', native: '/w/Gifts/Pond.vorn', modified: 2, gift, isNew: true },
      { name: 'Hill', native: '/w/Gifts/Hill.vorn', modified: 1, gift },
      { name: 'Home', native: '/w/Home.vorn', modified: 3 },
    ];
    render(<LibraryPanel {...props()} />);
    await waitFor(() => expect(tabs()).toEqual(['Worlds2', 'Screenshots', 'Videos', 'Gifts1']));
    const worlds = screen.getByRole('tabpanel');
    expect(
      within(worlds)
        .getAllByRole('button', { name: /^(Home|Hill|Pond)$/ })
        .map((b) => b.getAttribute('aria-label')),
    ).toEqual(['Home', 'Hill']);
    fireEvent.click(screen.getByRole('tab', { name: /Gifts/ }));
    expect(within(screen.getByRole('tabpanel')).getByText('For you')).toBeTruthy();
    expect(within(screen.getByRole('tabpanel')).getByText('For the pond')).toBeTruthy();
  });

  it('keeps the rename dialog open with its reason when the name is taken, and renames with the cleaned name', async () => {
    fake.desktop = true;
    fake.worlds = [{ name: 'Home', native: '/w/Home.vorn', modified: 3 }];
    const given = props();
    render(<LibraryPanel {...given} />);
    const card = await screen.findByRole('button', { name: 'Home' });
    fireEvent.click(within(card.closest('li')!).getByRole('button', { name: 'Rename' }));
    const field = screen.getByLabelText('Name');
    fireEvent.change(field, { target: { value: 'pond' } });
    fireEvent.click(within(screen.getByTestId('library-rename')).getByRole('button', { name: 'Rename' }));
    await screen.findByText('A world with that name already exists.');
    expect(screen.getByTestId('library-rename')).toBeTruthy();
    fake.renameOutcome = { status: 'saved', file: { name: 'ab.vorn', native: '/w/ab.vorn' } };
    fireEvent.change(field, { target: { value: '  a/b ' } });
    fireEvent.click(within(screen.getByTestId('library-rename')).getByRole('button', { name: 'Rename' }));
    await waitFor(() => expect(screen.queryByTestId('library-rename')).toBeNull());
    expect(fake.renamed.at(-1)).toEqual(['/w/Home.vorn', 'ab']);
    expect(given.onWorldFileChanged).toHaveBeenCalledWith(fake.worlds[0], { name: 'ab.vorn', native: '/w/ab.vorn' });
    expect(given.onNotice).toHaveBeenCalledWith('Renamed ab');
  });

  it('says the Library is not available when the media store cannot be read', async () => {
    const { listScreenshots } = await import('../../storage/mediaLibrary');
    vi.mocked(listScreenshots).mockRejectedValueOnce(new Error('no store'));
    render(<LibraryPanel {...props()} />);
    await screen.findByText("The Library isn't available here.");
  });

  it('offers the item actions in the context menu, and none for an item that is gone', async () => {
    fake.desktop = true;
    fake.worlds = [{ name: 'Home', native: '/w/Home.vorn', modified: 3 }];
    const given = props();
    render(
      <ContextMenuProvider>
        <LibraryPanel {...given} />
      </ContextMenuProvider>,
    );
    const card = await screen.findByRole('button', { name: 'Home' });
    fireEvent.contextMenu(card, { clientX: 40, clientY: 80 });
    const menu = screen.getByTestId('context-menu');
    expect(
      within(menu)
        .getAllByRole('menuitem')
        .map((item) => item.textContent),
    ).toEqual(['Open', 'Download', 'Share', 'Copy path', 'Rename', 'Delete']);
    fireEvent.click(within(menu).getByRole('menuitem', { name: 'Rename' }));
    expect((screen.getByLabelText('Name') as HTMLInputElement).value).toBe('Home');
    fireEvent.keyDown(document.activeElement!, { key: 'Escape' });
    expect(screen.queryByTestId('library-rename')).toBeNull();
    const item = card.closest('li')!;
    item.dataset.contextId = '/w/Gone.vorn';
    fireEvent.contextMenu(card, { clientX: 40, clientY: 80 });
    expect(within(screen.getByTestId('context-menu')).getByRole('menuitem').textContent).toBe('No actions available');
  });
});
