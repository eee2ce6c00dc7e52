import { useCallback, useEffect, useLayoutEffect, useRef, useState, type KeyboardEvent, type ReactNode } from 'react';
import '../popupMenu.css';
import './menu.css';
import { translate } from '../../i18n/translate';
import { buildMenus, type Menu, type MenuEntry, type MenuFacts, type MenuId, type PageFullscreen } from './menuModel';

export type MenuBarProps = MenuFacts;

/** The page's own fullscreen state and toggle; a refused request is ignored. */
function usePageFullscreen(): PageFullscreen {
  const [active, setActive] = useState(() => Boolean(document.fullscreenElement));
  useEffect(() => {
    const changed = () => setActive(Boolean(document.fullscreenElement));
    document.addEventListener('fullscreenchange', changed);
    return () => document.removeEventListener('fullscreenchange', changed);
  }, []);
  const toggle = useCallback(() => {
    if (document.fullscreenElement) void document.exitFullscreen?.().catch(() => undefined);
    else void document.documentElement.requestFullscreen?.().catch(() => undefined);
  }, []);
  return { active, toggle };
}

/** The enabled items of one menu list: its own buttons and submenu triggers, not what the submenus hold. */
function enabledItems(list: Element | null | undefined): HTMLElement[] {
  if (!list) return [];
  return [...list.querySelectorAll<HTMLElement>(':scope > .menu-item:not(:disabled), :scope > .menu-sub > .menu-item:not(:disabled)')];
}

function focusStep(list: Element | null, step: number): void {
  const items = enabledItems(list);
  if (items.length === 0) return;
  const at = items.indexOf(document.activeElement as HTMLElement);
  const next = at < 0 ? (step > 0 ? 0 : items.length - 1) : (at + step + items.length) % items.length;
  items[next]?.focus();
}

const chevron = (
  <svg className="menu-chevron" viewBox="0 0 16 16" aria-hidden="true">
    <path d="m6 4 4 4-4 4" fill="none" stroke="currentColor" strokeWidth="1.5" strokeLinecap="round" strokeLinejoin="round" />
  </svg>
);

const checkMark = (
  <svg viewBox="0 0 16 16" aria-hidden="true">
    <path d="m3.5 8.5 3 3 6-7" fill="none" stroke="currentColor" strokeWidth="1.6" strokeLinecap="round" strokeLinejoin="round" />
  </svg>
);

/** The bar across the top of the window with the six menus. */
export function MenuBar(props: MenuBarProps) {
  const page = usePageFullscreen();
  const menus = buildMenus(props, page);
  const [open, setOpen] = useState<MenuId | undefined>(undefined);
  const [sub, setSub] = useState<string | undefined>(undefined);
  const barRef = useRef<HTMLDivElement>(null);
  const afterRender = useRef<(() => void) | undefined>(undefined);

  useLayoutEffect(() => {
    const run = afterRender.current;
    afterRender.current = undefined;
    run?.();
  });

  const topButton = (id: MenuId) => barRef.current?.querySelector<HTMLElement>(`.menu-top[data-menu="${id}"]`);
  const list = (selector: string) => barRef.current?.querySelector(selector) ?? null;
  const menuList = (id: MenuId) => list(`.menu-list[data-menu="${id}"]`);
  const subList = (id: string) => list(`.menu-list[data-submenu="${id}"]`);

  const close = useCallback((focusTop: boolean) => {
    setOpen((current) => {
      if (focusTop && current) afterRender.current = () => barRef.current?.querySelector<HTMLElement>(`.menu-top[data-menu="${current}"]`)?.focus();
      return undefined;
    });
    setSub(undefined);
  }, []);

  // Escape closes the open menu before anything else sees it (fullscreen stays).
  useEffect(() => {
    if (!open) return;
    const keyDown = (event: globalThis.KeyboardEvent) => {
      if (event.key !== 'Escape') return;
      event.preventDefault();
      event.stopImmediatePropagation();
      close(true);
    };
    window.addEventListener('keydown', keyDown, true);
    return () => window.removeEventListener('keydown', keyDown, true);
  }, [open, close]);

  const openMenu = (id: MenuId, focusFirst: boolean) => {
    setOpen(id);
    setSub(undefined);
    if (focusFirst) afterRender.current = () => enabledItems(menuList(id))[0]?.focus();
  };
  const neighbour = (id: MenuId, step: number): MenuId => {
    const at = menus.findIndex((menu) => menu.id === id);
    return menus[(at + step + menus.length) % menus.length]!.id;
  };
  const openSubmenu = (id: string, focusFirst: boolean) => {
    setSub(id);
    if (focusFirst) afterRender.current = () => enabledItems(subList(id))[0]?.focus();
  };

  const topKeyDown = (menu: Menu) => (event: KeyboardEvent<HTMLButtonElement>) => {
    if (event.key === 'ArrowRight' || event.key === 'ArrowLeft') {
      event.preventDefault();
      const next = neighbour(menu.id, event.key === 'ArrowRight' ? 1 : -1);
      topButton(next)?.focus();
      if (open) openMenu(next, false);
    } else if (event.key === 'ArrowDown') {
      event.preventDefault();
      if (open === menu.id) enabledItems(menuList(menu.id))[0]?.focus();
      else openMenu(menu.id, true);
    }
  };

  const menuKeyDown = (menu: Menu) => (event: KeyboardEvent<HTMLDivElement>) => {
    const here = menuList(menu.id);
    if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      event.preventDefault();
      focusStep(here, event.key === 'ArrowDown' ? 1 : -1);
    } else if (event.key === 'ArrowLeft' || event.key === 'ArrowRight') {
      event.preventDefault();
      const trigger = (event.target as HTMLElement).dataset.opens;
      if (event.key === 'ArrowRight' && trigger) openSubmenu(trigger, true);
      else openMenu(neighbour(menu.id, event.key === 'ArrowRight' ? 1 : -1), true);
    }
  };

  const subKeyDown = (id: string) => (event: KeyboardEvent<HTMLDivElement>) => {
    if (!['ArrowDown', 'ArrowUp', 'ArrowLeft', 'ArrowRight'].includes(event.key)) return;
    event.preventDefault();
    event.stopPropagation();
    if (event.key === 'ArrowLeft') {
      setSub(undefined);
      afterRender.current = () => barRef.current?.querySelector<HTMLElement>(`[data-opens="${id}"]`)?.focus();
    } else if (event.key !== 'ArrowRight') {
      focusStep(subList(id), event.key === 'ArrowDown' ? 1 : -1);
    }
  };

  const entries = (items: readonly MenuEntry[], inSubmenu: boolean): ReactNode[] =>
    items.map((entry, index) => {
      if (entry.kind === 'separator') return <div key={`separator-${index}`} className="menu-separator" role="separator" />;
      if (entry.kind === 'submenu') {
        const expanded = !inSubmenu && sub === entry.id;
        return (
          <div key={entry.id} className="menu-sub" onPointerLeave={() => setSub((current) => (current === entry.id ? undefined : current))}>
            <button
              type="button"
              role="menuitem"
              className="popup-item menu-item"
              tabIndex={-1}
              aria-haspopup="menu"
              aria-expanded={expanded}
              data-opens={entry.id}
              onPointerEnter={() => openSubmenu(entry.id, false)}
              onClick={() => openSubmenu(entry.id, true)}
            >
              <span className="menu-label">{entry.label}</span>
              {chevron}
            </button>
            {expanded && (
              <div className="popup-menu menu-list menu-submenu" role="menu" aria-label={entry.label} data-submenu={entry.id} onKeyDown={subKeyDown(entry.id)}>
                {entries(entry.items, true)}
              </div>
            )}
          </div>
        );
      }
      const checkable = entry.checked !== undefined;
      return (
        <button
          key={entry.id}
          type="button"
          role={checkable ? 'menuitemcheckbox' : 'menuitem'}
          aria-checked={checkable ? entry.checked : undefined}
          className="popup-item menu-item"
          tabIndex={-1}
          disabled={entry.disabled}
          title={entry.title}
          data-item={entry.id}
          // A pointer runs the item on release over it, wherever the press landed: on a slow
          // page a re-render between press and release can leave the two on different
          // elements, and the browser then sends no click to the item.
          onPointerUp={(event) => {
            if (event.button !== 0 || entry.disabled) return;
            close(true);
            entry.run();
          }}
          // Keys (Enter, Space) click with no pointer; a pointer's own click was handled on release.
          onClick={(event) => {
            if (event.detail !== 0) return;
            close(true);
            entry.run();
          }}
        >
          <span className="menu-label">{entry.label}</span>
          {entry.hint && <span className="menu-hint">{entry.hint}</span>}
          {checkable && <span className="menu-check">{entry.checked && checkMark}</span>}
        </button>
      );
    });

  return (
    <>
      {open && (
        <div
          className="menu-shield"
          onPointerDown={(event) => {
            event.preventDefault();
            close(false);
          }}
        />
      )}
      <div ref={barRef} className="menu-bar" role="menubar" aria-label={translate('Main menu')}>
        {menus.map((menu) => (
          <div key={menu.id} className="menu-slot">
            <button
              type="button"
              role="menuitem"
              className="menu-top"
              aria-haspopup="menu"
              aria-expanded={open === menu.id}
              data-menu={menu.id}
              onClick={() => (open === menu.id ? close(false) : openMenu(menu.id, false))}
              onPointerEnter={() => {
                if (open && open !== menu.id) openMenu(menu.id, false);
              }}
              onKeyDown={topKeyDown(menu)}
            >
              {menu.label}
            </button>
            {open === menu.id && (
              <div className="popup-menu menu-list" role="menu" aria-label={menu.label} data-menu={menu.id} onKeyDown={menuKeyDown(menu)}>
                {entries(menu.items, false)}
              </div>
            )}
          </div>
        ))}
      </div>
    </>
  );
}
