// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { setUpLanguages } from '../../i18n';
import { ContextMenuProvider, useContextActions, type ContextProvider } from './ContextMenu';

beforeAll(() => setUpLanguages());
afterEach(cleanup);

function Library({ provider }: { provider: ContextProvider }) {
  useContextActions('library-world', provider);
  return (
    <section data-context-kind="library" data-context-id="worlds">
      <p>Worlds</p>
      <button type="button" data-context-kind="library-world" data-context-id="/home/a/Vorn/Worlds/Hills.vorn">
        Hills
      </button>
      <button type="button" data-context-kind="library-world" data-context-id="/gone.vorn">
        Gone
      </button>
    </section>
  );
}

function page(provider: ContextProvider) {
  return render(
    <ContextMenuProvider>
      <div data-context-kind="app">
        <div role="menubar" aria-label="Main menu">
          <button type="button">File</button>
        </div>
        <div data-context-kind="world" data-testid="canvas" />
        <Library provider={provider} />
      </div>
    </ContextMenuProvider>,
  );
}

const menu = () => screen.queryByTestId('context-menu');
const rightClick = (element: Element) => fireEvent.contextMenu(element, { clientX: 40, clientY: 50 });

describe('the context menu', () => {
  it('offers the provider actions of a world card and runs the chosen one after giving the focus back', () => {
    const renamed = vi.fn(() => document.activeElement?.textContent);
    page((id) =>
      id.startsWith('/home')
        ? [
            { label: 'Rename', onSelect: renamed },
            { label: 'Delete', disabled: true },
          ]
        : [],
    );
    const card = screen.getByRole('button', { name: 'Hills' });
    card.focus();
    expect(rightClick(card)).toBe(false);
    expect(menu()?.dataset).toMatchObject({ kind: 'library-world', id: '/home/a/Vorn/Worlds/Hills.vorn' });
    const items = screen.getAllByRole('menuitem');
    expect(items.map((item) => [item.textContent, (item as HTMLButtonElement).disabled])).toEqual([
      ['Rename', false],
      ['Delete', true],
    ]);
    expect(document.activeElement).toBe(items[0]);
    fireEvent.click(items[0]!);
    expect(menu()).toBeNull();
    expect(renamed).toHaveReturnedWith('Hills');
  });

  it('shows "No actions available" for the background and for a card the provider no longer knows', () => {
    page(() => []);
    for (const target of [screen.getByText('Worlds'), screen.getByRole('button', { name: 'Gone' })]) {
      rightClick(target);
      expect(screen.getAllByRole('menuitem').map((item) => [item.textContent, (item as HTMLButtonElement).disabled])).toEqual([['No actions available', true]]);
      fireEvent.keyDown(window, { key: 'Tab' });
      expect(menu()).toBeNull();
    }
  });

  it('shows no menu on the canvas or the menu bar and still keeps the web view menu away', () => {
    page(() => [{ label: 'Rename' }]);
    rightClick(screen.getByRole('button', { name: 'Hills' }));
    expect(menu()).not.toBeNull();
    for (const target of [screen.getByTestId('canvas'), screen.getByRole('button', { name: 'File' })]) {
      expect(rightClick(target)).toBe(false);
      expect(menu()).toBeNull();
    }
  });

  it('opens under a focused card with Shift+F10 and the menu key; Escape gives the focus back', () => {
    page(() => [{ label: 'Open' }, { label: 'Rename' }, { label: 'Delete' }]);
    const card = screen.getByRole('button', { name: 'Hills' });
    for (const keys of [{ key: 'F10', shiftKey: true }, { key: 'ContextMenu' }]) {
      card.focus();
      expect(fireEvent.keyDown(card, keys)).toBe(false);
      const items = screen.getAllByRole('menuitem');
      expect(document.activeElement).toBe(items[0]);
      fireEvent.keyDown(document.activeElement!, { key: 'ArrowUp' });
      expect(document.activeElement).toBe(items[2]);
      fireEvent.keyDown(document.activeElement!, { key: 'Home' });
      expect(document.activeElement).toBe(items[0]);
      fireEvent.keyDown(document.activeElement!, { key: 'ArrowDown' });
      expect(document.activeElement).toBe(items[1]);
      expect(fireEvent.keyDown(document.activeElement!, { key: 'Escape' })).toBe(false);
      expect(menu()).toBeNull();
      expect(document.activeElement).toBe(card);
    }
  });

  it('opens a submenu with Right, closes it with Escape onto its trigger, and closes on a press outside', () => {
    const chosen = vi.fn();
    page(() => [{ label: 'Gift', children: [{ label: 'To a friend', onSelect: chosen }] }]);
    rightClick(screen.getByRole('button', { name: 'Hills' }));
    const trigger = screen.getByRole('menuitem', { name: 'Gift' });
    fireEvent.keyDown(trigger, { key: 'ArrowRight' });
    expect(trigger.getAttribute('aria-expanded')).toBe('true');
    const inner = screen.getByRole('menuitem', { name: 'To a friend' });
    expect(document.activeElement).toBe(inner);
    fireEvent.keyDown(inner, { key: 'Escape' });
    expect([trigger.getAttribute('aria-expanded'), document.activeElement]).toEqual(['false', trigger]);
    expect(menu()).not.toBeNull();
    fireEvent.pointerDown(screen.getByTestId('canvas'));
    expect(menu()).toBeNull();
    expect(chosen).not.toHaveBeenCalled();
  });

  it('forgets a provider when its component unmounts', () => {
    const view = page(() => [{ label: 'Rename' }]);
    view.rerender(
      <ContextMenuProvider>
        <section data-context-kind="library">
          <button type="button" data-context-kind="library-world" data-context-id="/a.vorn">
            Hills
          </button>
        </section>
      </ContextMenuProvider>,
    );
    act(() => void rightClick(screen.getByRole('button', { name: 'Hills' })));
    expect(screen.getAllByRole('menuitem').map((item) => item.textContent)).toEqual(['No actions available']);
  });
});
