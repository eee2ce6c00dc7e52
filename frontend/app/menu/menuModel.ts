import { translate } from '../../i18n/translate';
import { stripWorldExtension } from '../../library/libraryNames';
import type { RecentEntry } from '../../library/RecentWorlds';

export type MenuId = 'file' | 'edit' | 'view' | 'share' | 'tools' | 'help';

/** A button of a menu; `checked` makes it a check item. */
export interface MenuCommand {
  readonly kind: 'command';
  readonly id: string;
  readonly label: string;
  readonly hint?: string;
  readonly title?: string;
  readonly disabled: boolean;
  readonly checked?: boolean;
  readonly run: () => void;
}

export interface MenuSubmenu {
  readonly kind: 'submenu';
  readonly id: string;
  readonly label: string;
  readonly items: readonly MenuEntry[];
}

export type MenuEntry = MenuCommand | MenuSubmenu | { readonly kind: 'separator' };

export interface Menu {
  readonly id: MenuId;
  readonly label: string;
  readonly items: readonly MenuEntry[];
}

export interface PaletteGroupFact {
  readonly id: string;
  readonly label: string;
  readonly shown: boolean;
}

type Command = () => void;

/** What the menus read: the root's facts and one command per item. */
export interface MenuFacts {
  readonly ready: boolean;
  readonly hasPainting: boolean;
  readonly canUndo: boolean;
  readonly canRedo: boolean;
  readonly libraryOpen: boolean;
  readonly editOpen: boolean;
  readonly propertiesOpen: boolean;
  readonly recent: readonly RecentEntry[];
  readonly palette: readonly PaletteGroupFact[];
  readonly canZoomIn: boolean;
  readonly canZoomOut: boolean;
  readonly zoomed: boolean;
  readonly fullscreen: boolean;
  readonly recording: boolean;
  readonly development: boolean;
  readonly shared: boolean;
  readonly onNewWorld: Command;
  readonly onOpen: Command;
  readonly onOpenRecent: (id: string) => void;
  readonly onSave: Command;
  readonly onSaveAs: Command;
  readonly onImport: Command;
  readonly onExport: Command;
  /** desktop shell only */
  readonly onExit?: Command;
  readonly onUndo: Command;
  readonly onRedo: Command;
  readonly onHistory: Command;
  readonly onClear: Command;
  readonly onSettings: Command;
  readonly onToggleEdit: Command;
  readonly onToggleProperties: Command;
  readonly onToggleLibrary: Command;
  readonly onTogglePalette: (group: string, show: boolean) => void;
  readonly onZoomIn: Command;
  readonly onZoomOut: Command;
  readonly onResetZoom: Command;
  /** desktop shell only */
  readonly onMinimize?: Command;
  /** desktop shell only; without it the page's own fullscreen is used */
  readonly onToggleFullscreen?: Command;
  readonly onInviteOthers: Command;
  readonly onGiftWorld: Command;
  readonly onScreenshot: Command;
  readonly onRecord: Command;
  /** desktop shell only */
  readonly onInspect?: Command;
  readonly onManual: Command;
  readonly onReportIssue: Command;
  readonly onRequestFeature: Command;
  readonly onCheckForUpdates: Command;
  readonly onAbout: Command;
}

const separator = { kind: 'separator' } as const;
const nothing = () => undefined;

function command(id: string, label: string, disabled: boolean, run: Command, more: Partial<MenuCommand> = {}): MenuCommand {
  return { kind: 'command', id, label: translate(label), disabled, run, ...more };
}

const submenu = (id: string, label: string, items: readonly MenuEntry[]): MenuSubmenu => ({
  kind: 'submenu',
  id,
  label: translate(label),
  items,
});

function recentItems(facts: MenuFacts): MenuEntry[] {
  if (facts.recent.length === 0) return [command('recent-none', 'No recent worlds', true, nothing)];
  return [...facts.recent]
    .sort((a, b) => b.openedAt - a.openedAt)
    .map((entry) => ({
      kind: 'command' as const,
      id: `recent:${entry.id}`,
      label: stripWorldExtension(entry.name),
      title: entry.name,
      disabled: !facts.ready || facts.shared,
      run: () => facts.onOpenRecent(entry.id),
    }));
}

/** The page's own fullscreen, used when the desktop shell gives no fullscreen toggle. */
export interface PageFullscreen {
  readonly active: boolean;
  readonly toggle: Command;
}

/** The six menus with their items, in order, each item enabled by the facts given. */
export function buildMenus(facts: MenuFacts, page: PageFullscreen): Menu[] {
  const notReady = !facts.ready;
  const worldLocked = notReady || facts.shared;
  const fullscreen = facts.onToggleFullscreen ? facts.fullscreen : page.active;
  const toggleFullscreen = facts.onToggleFullscreen ?? page.toggle;
  const file: MenuEntry[] = [
    command('new-world', 'New World', worldLocked, facts.onNewWorld),
    command('open', 'Open a World', worldLocked, facts.onOpen, { hint: 'Ctrl/⌘ O' }),
    submenu('recent', 'Recent Worlds', recentItems(facts)),
    separator,
    command('save', 'Save', notReady, facts.onSave, { hint: 'Ctrl/⌘ S' }),
    command('save-as', 'Save As', notReady, facts.onSaveAs, { hint: 'Ctrl/⌘ Shift S' }),
    separator,
    command('import', 'Import a World', worldLocked, facts.onImport),
    command('export', 'Export a World', notReady, facts.onExport),
    ...(facts.onExit ? [separator, command('exit', 'Exit', false, facts.onExit)] : []),
  ];
  const edit: MenuEntry[] = [
    command('undo', 'Undo', notReady || !facts.canUndo, facts.onUndo, { hint: 'Ctrl/⌘ Z' }),
    command('redo', 'Redo', notReady || !facts.canRedo, facts.onRedo, { hint: 'Ctrl/⌘ Shift Z' }),
    command('history', 'History…', notReady, facts.onHistory),
    separator,
    command('clear', 'Clear', notReady || !facts.hasPainting, facts.onClear),
    separator,
    command('settings', 'Settings…', false, facts.onSettings),
  ];
  const view: MenuEntry[] = [
    submenu('panels', 'Panels', [
      command('panel-edit', 'Edit', false, facts.onToggleEdit, { checked: facts.editOpen }),
      command('panel-properties', 'Properties', false, facts.onToggleProperties, { checked: facts.propertiesOpen }),
      command('panel-library', 'Library', false, facts.onToggleLibrary, { checked: facts.libraryOpen }),
    ]),
    submenu(
      'palette',
      'Palette',
      facts.palette.map((group) => ({
        kind: 'command' as const,
        id: `palette:${group.id}`,
        label: group.label,
        disabled: false,
        checked: group.shown,
        run: () => facts.onTogglePalette(group.id, !group.shown),
      })),
    ),
    submenu('world', 'World', [
      command('zoom-in', 'Zoom In', notReady || !facts.canZoomIn, facts.onZoomIn),
      command('zoom-out', 'Zoom Out', notReady || !facts.canZoomOut, facts.onZoomOut),
      command('reset-zoom', 'Reset Zoom', notReady || !facts.zoomed, facts.onResetZoom),
    ]),
    submenu('app-window', 'App Window', [
      ...(facts.onMinimize ? [command('minimize', 'Minimize', false, facts.onMinimize)] : []),
      command('fullscreen', 'Fullscreen', fullscreen, toggleFullscreen),
      command('restore', 'Restore', !fullscreen, toggleFullscreen),
    ]),
  ];
  const share: MenuEntry[] = [
    submenu('together', 'Paint Together', [command('invite', 'Invite Others…', notReady, facts.onInviteOthers)]),
    command('gift', 'Gift a World…', notReady, facts.onGiftWorld),
  ];
  const tools: MenuEntry[] = [
    command('screenshot', 'Take a Screenshot', notReady, facts.onScreenshot, { hint: 'Ctrl/⌘ Shift P' }),
    command('record', 'Record a Video', notReady || facts.recording, facts.onRecord),
    ...(facts.development ? [separator, submenu('development', 'Development', [command('inspect', 'Inspect', !facts.onInspect, facts.onInspect ?? nothing)])] : []),
  ];
  const help: MenuEntry[] = [
    command('manual', 'User Manual', false, facts.onManual),
    command('report-issue', 'Report an Issue', false, facts.onReportIssue),
    command('request-feature', 'Request a Feature', false, facts.onRequestFeature),
    separator,
    command('check-updates', 'Check for Updates…', false, facts.onCheckForUpdates),
    command('about', 'About Vorn', false, facts.onAbout),
  ];
  return [
    { id: 'file', label: translate('File'), items: file },
    { id: 'edit', label: translate('Edit'), items: edit },
    { id: 'view', label: translate('View'), items: view },
    { id: 'share', label: translate('Share'), items: share },
    { id: 'tools', label: translate('Tools'), items: tools },
    { id: 'help', label: translate('Help'), items: help },
  ];
}
