// @vitest-environment jsdom
import { beforeAll, describe, expect, it } from 'vitest';
import { hasChineseText, setUpLanguages } from '../../i18n';
import type { RecentEntry } from '../../library/RecentWorlds';
import { menuPaletteGroups } from '../palette/paletteVisibility';
import { composePalette } from '../composeCreations';
import { buildMenus, type Menu, type MenuCommand, type MenuEntry, type MenuFacts } from './menuModel';

beforeAll(() => setUpLanguages());

const ran: string[] = [];
const log = (name: string) => () => void ran.push(name);

function facts(changes: Partial<MenuFacts> = {}): MenuFacts {
  const commands = [
    'onNewWorld',
    'onOpen',
    'onSave',
    'onSaveAs',
    'onImport',
    'onExport',
    'onUndo',
    'onRedo',
    'onHistory',
    'onClear',
    'onSettings',
    'onToggleEdit',
    'onToggleProperties',
    'onToggleLibrary',
    'onZoomIn',
    'onZoomOut',
    'onResetZoom',
    'onInviteOthers',
    'onGiftWorld',
    'onScreenshot',
    'onRecord',
    'onManual',
    'onReportIssue',
    'onRequestFeature',
    'onCheckForUpdates',
    'onAbout',
  ];
  return {
    ready: true,
    hasPainting: true,
    canUndo: true,
    canRedo: true,
    libraryOpen: false,
    editOpen: true,
    propertiesOpen: false,
    recent: [],
    palette: menuPaletteGroups(composePalette().groups, []),
    canZoomIn: true,
    canZoomOut: true,
    zoomed: true,
    fullscreen: false,
    recording: false,
    development: false,
    shared: false,
    ...Object.fromEntries(commands.map((name) => [name, log(name)])),
    onOpenRecent: (id: string) => void ran.push(`recent ${id}`),
    onTogglePalette: (group: string, show: boolean) => void ran.push(`palette ${group} ${show}`),
    ...changes,
  } as MenuFacts;
}

const page = { active: false, toggle: log('page fullscreen') };

/** Every command of the menus, submenus opened, by id. */
function commands(menus: readonly { items: readonly MenuEntry[] }[]): Map<string, MenuCommand> {
  const found = new Map<string, MenuCommand>();
  const walk = (items: readonly MenuEntry[]) => {
    for (const item of items) {
      if (item.kind === 'command') found.set(item.id, item);
      else if (item.kind === 'submenu') walk(item.items);
    }
  };
  for (const menu of menus) walk(menu.items);
  return found;
}

const disabledIds = (menus: Menu[]) => [...commands(menus).values()].filter((c) => c.disabled).map((c) => c.id);
const recentEntry = (name: string, openedAt: number): RecentEntry => ({ id: `/w/${name}`, name, native: `/w/${name}`, openedAt });

describe('the menus', () => {
  it('are the six menus in order with the items of each', () => {
    const menus = buildMenus(facts(), page);
    expect(menus.map((m) => `${m.id}:${m.label}`)).toEqual(['file:File', 'edit:Edit', 'view:View', 'share:Share', 'tools:Tools', 'help:Help']);
    const shape = (items: readonly MenuEntry[]): string[] =>
      items.map((item) => (item.kind === 'separator' ? '-' : item.kind === 'submenu' ? `${item.label} ▸ [${shape(item.items).join(', ')}]` : item.label));
    expect(menus.map((menu) => shape(menu.items))).toEqual([
      ['New World', 'Open a World', 'Recent Worlds ▸ [No recent worlds]', '-', 'Save', 'Save As', '-', 'Import a World', 'Export a World'],
      ['Undo', 'Redo', 'History…', '-', 'Clear', '-', 'Settings…'],
      [
        'Panels ▸ [Edit, Properties, Library]',
        'Palette ▸ [Worlds, Brushes, Texts, Sounds, Colours, Textures, Materials, Moods, Effects]',
        'World ▸ [Zoom In, Zoom Out, Reset Zoom]',
        'App Window ▸ [Fullscreen, Restore]',
      ],
      ['Paint Together ▸ [Invite Others…]', 'Gift a World…'],
      ['Take a Screenshot', 'Record a Video'],
      ['User Manual', 'Report an Issue', 'Request a Feature', '-', 'Check for Updates…', 'About Vorn'],
    ]);
    const all = commands(menus);
    expect(['open', 'save', 'save-as', 'undo', 'redo', 'screenshot'].map((id) => all.get(id)?.hint)).toEqual([
      'Ctrl/⌘ O',
      'Ctrl/⌘ S',
      'Ctrl/⌘ Shift S',
      'Ctrl/⌘ Z',
      'Ctrl/⌘ Shift Z',
      'Ctrl/⌘ Shift P',
    ]);
  });

  it.each<[string, Partial<MenuFacts>, string[]]>([
    ['everything possible', {}, ['recent-none', 'restore']],
    [
      'not ready',
      { ready: false },
      [
        'new-world',
        'open',
        'recent-none',
        'save',
        'save-as',
        'import',
        'export',
        'undo',
        'redo',
        'history',
        'clear',
        'zoom-in',
        'zoom-out',
        'reset-zoom',
        'restore',
        'invite',
        'gift',
        'screenshot',
        'record',
      ],
    ],
    ['in a shared world', { shared: true }, ['new-world', 'open', 'recent-none', 'import', 'restore']],
    ['nothing to undo, redo or clear', { canUndo: false, canRedo: false, hasPainting: false }, ['recent-none', 'undo', 'redo', 'clear', 'restore']],
    ['at the zoom limits, unzoomed', { canZoomIn: false, canZoomOut: false, zoomed: false }, ['recent-none', 'zoom-in', 'zoom-out', 'reset-zoom', 'restore']],
    ['recording', { recording: true }, ['recent-none', 'restore', 'record']],
    ['fullscreen in the shell', { fullscreen: true, onToggleFullscreen: log('shell fullscreen') }, ['recent-none', 'fullscreen']],
  ])('disables by the table: %s', (_name, changes, disabled) => {
    expect(disabledIds(buildMenus(facts(changes), page)).sort()).toEqual([...disabled].sort());
  });

  it('while shared disables every recent world but keeps Save, Save As and Export', () => {
    const recent = [recentEntry('Old.vorn', 1), recentEntry('New.vorn', 5)];
    const all = commands(buildMenus(facts({ shared: true, recent }), page));
    expect([all.get('recent:/w/New.vorn')?.disabled, all.get('recent:/w/Old.vorn')?.disabled]).toEqual([true, true]);
    expect(['save', 'save-as', 'export'].map((id) => all.get(id)?.disabled)).toEqual([false, false, false]);
  });

  it('lists recent worlds newest first without the extension, with the full name as tooltip', () => {
    const recent = [recentEntry('Old.vorn', 1), recentEntry('A very long world name.vorn', 9), recentEntry('Mid.VORN', 5)];
    const file = buildMenus(facts({ recent }), page)[0]!;
    const submenu = file.items.find((item) => item.kind === 'submenu')!;
    if (submenu.kind !== 'submenu') throw new Error('no submenu');
    expect(submenu.items.map((item) => item.kind === 'command' && [item.label, item.title])).toEqual([
      ['A very long world name', 'A very long world name.vorn'],
      ['Mid', 'Mid.VORN'],
      ['Old', 'Old.vorn'],
    ]);
    ran.length = 0;
    (submenu.items[1] as MenuCommand).run();
    expect(ran).toEqual(['recent /w/Mid.VORN']);
  });

  it('shows Exit, Minimize and an enabled Inspect only when the shell gives them', () => {
    const outside = commands(buildMenus(facts({ development: true }), page));
    expect([outside.has('exit'), outside.has('minimize'), outside.get('inspect')?.disabled]).toEqual([false, false, true]);
    const shell = facts({ development: true, onExit: log('exit'), onMinimize: log('minimize'), onInspect: log('inspect') });
    const inside = commands(buildMenus(shell, page));
    expect([inside.get('exit')?.disabled, inside.get('minimize')?.disabled, inside.get('inspect')?.disabled]).toEqual([false, false, false]);
    expect(commands(buildMenus(facts({ onInspect: log('inspect') }), page)).has('inspect')).toBe(false);
  });

  it('checks the open panels and the shown palette groups; a shown group is hidden when chosen', () => {
    const all = commands(buildMenus(facts({ palette: menuPaletteGroups(composePalette().groups, ['wind']), editOpen: true, libraryOpen: false }), page));
    expect([all.get('panel-edit')?.checked, all.get('panel-properties')?.checked, all.get('panel-library')?.checked]).toEqual([true, false, false]);
    expect(all.get('palette:brushes')?.checked).toBe(true);
    ran.length = 0;
    all.get('palette:brushes')!.run();
    expect(ran).toEqual(['palette brushes false']);
  });

  it('uses the page fullscreen outside the shell and the shell toggle inside it', () => {
    ran.length = 0;
    const outside = commands(buildMenus(facts(), { active: true, toggle: log('page fullscreen') }));
    expect([outside.get('fullscreen')?.disabled, outside.get('restore')?.disabled]).toEqual([true, false]);
    outside.get('restore')!.run();
    const inside = commands(buildMenus(facts({ fullscreen: false, onToggleFullscreen: log('shell fullscreen') }), { active: true, toggle: log('page fullscreen') }));
    expect([inside.get('fullscreen')?.disabled, inside.get('restore')?.disabled]).toEqual([false, true]);
    inside.get('fullscreen')!.run();
    expect(ran).toEqual(['page fullscreen', 'shell fullscreen']);
  });

  it('names every menu, submenu and item with a Chinese text', () => {
    const labels: string[] = [];
    const walk = (items: readonly MenuEntry[]) => {
      for (const item of items) {
        if (item.kind === 'separator') continue;
        labels.push(item.label);
        if (item.kind === 'submenu') walk(item.items);
      }
    };
    for (const menu of buildMenus(facts({ development: true, onExit: log('exit'), onMinimize: log('minimize') }), page)) {
      labels.push(menu.label);
      walk(menu.items);
    }
    expect(labels.filter((label) => !hasChineseText(label))).toEqual([]);
  });
});
