import {
  createContext,
  useCallback,
  useContext,
  useEffect,
  useLayoutEffect,
  useMemo,
  useRef,
  useState,
  type KeyboardEvent as ReactKeyboardEvent,
  type MutableRefObject,
  type ReactNode,
} from 'react';
import { translate } from '../../i18n/translate';
import '../popupMenu.css';
import './contextMenu.css';
import { placeContextMenu, placeSubmenu } from './contextMenuPlacement';

export interface ContextAction {
  readonly label: string;
  readonly title?: string;
  readonly disabled?: boolean;
  /** makes the action a submenu */
  readonly children?: readonly ContextAction[];
  readonly onSelect?: () => void;
}

/** The actions for one id of a context kind. */
export type ContextProvider = (id: string) => readonly ContextAction[];

type ProviderRef = MutableRefObject<ContextProvider>;

interface Registry {
  register(kind: string, provider: ProviderRef): () => void;
}

const RegistryContext = createContext<Registry | undefined>(undefined);

/** Offers actions for the elements marked with this context kind while the caller is mounted. */
export function useContextActions(kind: string, provider: ContextProvider): void {
  const registry = useContext(RegistryContext);
  const latest = useRef(provider);
  latest.current = provider;
  useEffect(() => registry?.register(kind, latest), [registry, kind]);
}

interface OpenMenu {
  readonly x: number;
  readonly y: number;
  readonly kind: string;
  readonly id: string | undefined;
  readonly actions: readonly ContextAction[];
  readonly returnFocus: Element | null;
}

const focusable = 'button, a, input, textarea, select, [tabindex]';
const insideMenus = '[role="menubar"], [role="menu"], [role="menuitem"], [role="menuitemcheckbox"], [role="menuitemradio"]';
const itemSelector = ':scope > .context-item:not(:disabled), :scope > .context-sub > .context-item:not(:disabled)';

const enabledItems = (menu: Element) => [...menu.querySelectorAll<HTMLElement>(itemSelector)];
const windowSize = () => ({ width: window.innerWidth, height: window.innerHeight });

function giveFocusBack(element: Element | null): void {
  if (element instanceof HTMLElement && element.isConnected) element.focus({ preventScroll: true });
}

/** Wraps the interface: suppresses the web view's context menu and shows its own for the Library's items. */
export function ContextMenuProvider({ children }: { children: ReactNode }) {
  const rootRef = useRef<HTMLDivElement>(null);
  const menuRef = useRef<HTMLDivElement>(null);
  const providers = useRef(new Map<string, ProviderRef>());
  const [menu, setMenu] = useState<OpenMenu | undefined>(undefined);
  const open = useRef(menu);
  open.current = menu;

  const registry = useMemo<Registry>(
    () => ({
      register(kind, provider) {
        providers.current.set(kind, provider);
        return () => {
          if (providers.current.get(kind) === provider) providers.current.delete(kind);
        };
      },
    }),
    [],
  );

  const openFor = useCallback((target: Element, x: number, y: number) => {
    if (!target.closest('[data-context-kind="library"]') || target.closest(insideMenus)) {
      setMenu(undefined);
      return;
    }
    const marked = target.closest<HTMLElement>('[data-context-kind]');
    const kind = marked?.dataset.contextKind ?? 'app';
    const id = marked?.dataset.contextId;
    const provider = providers.current.get(kind);
    const actions = id !== undefined && provider ? provider.current(id) : [];
    const returnFocus = target.closest(focusable) ?? document.activeElement;
    setMenu({ x, y, kind, id, actions, returnFocus });
  }, []);

  const close = useCallback((focusBack: boolean) => {
    if (focusBack) giveFocusBack(open.current?.returnFocus ?? null);
    setMenu(undefined);
  }, []);

  useEffect(() => {
    const contextMenu = (event: MouseEvent) => {
      const target = event.target as Element | null;
      if (!target || !rootRef.current?.contains(target)) return;
      event.preventDefault();
      if (menuRef.current?.contains(target)) return;
      openFor(target, event.clientX, event.clientY);
    };
    const keyDown = (event: KeyboardEvent) => {
      const focused = document.activeElement;
      if ((event.key === 'ContextMenu' || (event.shiftKey && event.key === 'F10')) && focused && rootRef.current?.contains(focused)) {
        event.preventDefault();
        event.stopImmediatePropagation();
        const box = focused.getBoundingClientRect();
        openFor(focused, box.left, box.bottom);
        return;
      }
      const shown = menuRef.current;
      if (!open.current || !shown) return;
      const inner = focused?.closest('.context-menu-list');
      const list = inner && shown.contains(inner) ? inner : shown;
      if (['ArrowDown', 'ArrowUp', 'Home', 'End'].includes(event.key)) {
        event.preventDefault();
        event.stopImmediatePropagation();
        const items = enabledItems(list);
        if (items.length === 0) return;
        const at = items.indexOf(focused as HTMLElement);
        const next = event.key === 'Home' ? 0 : event.key === 'End' ? items.length - 1 : (at + (event.key === 'ArrowDown' ? 1 : at < 0 ? 0 : -1) + items.length) % items.length;
        items[next]?.focus();
      } else if (event.key === 'Escape' && list === shown) {
        event.preventDefault();
        event.stopImmediatePropagation();
        close(true);
      } else if (event.key === 'Tab') {
        close(false);
      }
    };
    const pressed = (event: PointerEvent) => {
      if (open.current && !menuRef.current?.contains(event.target as Node)) close(false);
    };
    const dismiss = () => {
      if (open.current) close(false);
    };
    document.addEventListener('contextmenu', contextMenu);
    window.addEventListener('keydown', keyDown, true);
    document.addEventListener('pointerdown', pressed, true);
    document.addEventListener('scroll', dismiss, true);
    window.addEventListener('resize', dismiss);
    window.addEventListener('blur', dismiss);
    return () => {
      document.removeEventListener('contextmenu', contextMenu);
      window.removeEventListener('keydown', keyDown, true);
      document.removeEventListener('pointerdown', pressed, true);
      document.removeEventListener('scroll', dismiss, true);
      window.removeEventListener('resize', dismiss);
      window.removeEventListener('blur', dismiss);
    };
  }, [openFor, close]);

  // Kept inside the window once laid out, then the first enabled item takes the focus.
  useLayoutEffect(() => {
    const shown = menuRef.current;
    if (!menu || !shown) return;
    const box = shown.getBoundingClientRect();
    const place = placeContextMenu(menu.x, menu.y, box, windowSize());
    shown.style.left = `${place.left}px`;
    shown.style.top = `${place.top}px`;
    (enabledItems(shown)[0] ?? shown).focus({ preventScroll: true });
  }, [menu]);

  const choose = (action: ContextAction) => {
    close(true);
    action.onSelect?.();
  };

  return (
    <RegistryContext.Provider value={registry}>
      <div ref={rootRef} className="context-root">
        {children}
        {menu && (
          <div
            ref={menuRef}
            className="popup-menu context-menu context-menu-list"
            role="menu"
            tabIndex={-1}
            aria-label={translate('Context menu')}
            data-testid="context-menu"
            data-kind={menu.kind}
            data-id={menu.id}
            style={{ left: menu.x, top: menu.y }}
          >
            <ContextItems actions={menu.actions} onChoose={choose} />
          </div>
        )}
      </div>
    </RegistryContext.Provider>
  );
}

function ContextItems({ actions, onChoose }: { actions: readonly ContextAction[]; onChoose: (action: ContextAction) => void }) {
  if (actions.length === 0) {
    return (
      <button type="button" role="menuitem" className="popup-item context-item" disabled>
        {translate('No actions available')}
      </button>
    );
  }
  return actions.map((action, index) =>
    action.children ? (
      <ContextSubmenu key={index} action={action} onChoose={onChoose} />
    ) : (
      <button key={index} type="button" role="menuitem" className="popup-item context-item" title={action.title} disabled={action.disabled} onClick={() => onChoose(action)}>
        {action.label}
      </button>
    ),
  );
}

function ContextSubmenu({ action, onChoose }: { action: ContextAction; onChoose: (action: ContextAction) => void }) {
  const [expanded, setExpanded] = useState(false);
  const focusFirst = useRef(false);
  const trigger = useRef<HTMLButtonElement>(null);
  const list = useRef<HTMLDivElement>(null);
  useLayoutEffect(() => {
    const shown = list.current;
    const from = trigger.current;
    if (!expanded || !shown || !from) return;
    const box = from.getBoundingClientRect();
    const place = placeSubmenu(box, shown.getBoundingClientRect(), windowSize());
    shown.style.left = `${place.left - box.left}px`;
    shown.style.top = `${place.top - box.top}px`;
    if (focusFirst.current) enabledItems(shown)[0]?.focus({ preventScroll: true });
    focusFirst.current = false;
  }, [expanded]);
  const openWithFocus = () => {
    focusFirst.current = true;
    if (expanded && list.current) {
      enabledItems(list.current)[0]?.focus({ preventScroll: true });
      focusFirst.current = false;
    }
    setExpanded(true);
  };
  const keyDown = (event: ReactKeyboardEvent<HTMLDivElement>) => {
    if (event.target === trigger.current) {
      if (event.key === 'ArrowRight') {
        event.preventDefault();
        openWithFocus();
      }
      return;
    }
    if (event.key === 'ArrowLeft' || event.key === 'Escape') {
      event.preventDefault();
      event.stopPropagation();
      setExpanded(false);
      trigger.current?.focus({ preventScroll: true });
    }
  };
  return (
    <div className="context-sub" onPointerLeave={() => setExpanded(false)} onKeyDown={keyDown}>
      <button
        ref={trigger}
        type="button"
        role="menuitem"
        className="popup-item context-item"
        aria-haspopup="menu"
        aria-expanded={expanded}
        title={action.title}
        disabled={action.disabled}
        onPointerEnter={() => setExpanded(true)}
        onClick={openWithFocus}
      >
        <span>{action.label}</span>
        <svg className="menu-chevron" viewBox="0 0 16 16" aria-hidden="true">
          <path d="m6 4 4 4-4 4" fill="none" stroke="currentColor" strokeWidth="1.5" strokeLinecap="round" strokeLinejoin="round" />
        </svg>
      </button>
      {expanded && (
        <div ref={list} className="popup-menu context-menu context-menu-list context-submenu" role="menu" aria-label={action.label}>
          <ContextItems actions={action.children ?? []} onChoose={onChoose} />
        </div>
      )}
    </div>
  );
}
