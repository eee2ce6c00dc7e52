import { translate } from '../../i18n/translate';
import type { PaletteCatalog, PaletteCategory, PaletteGroup } from './PaletteCatalog';

const soundSubcategories = ['tones', 'melodies', 'rhythms'];

/**
 * The hidden categories from their stored text: anything but a JSON array reads as none;
 * a list naming all three sound subcategories hides Sounds; only catalogue ids stay, once each.
 */
export function readHiddenCategories(catalog: PaletteCatalog, text: string | null): string[] {
  let value: unknown;
  try {
    value = JSON.parse(text ?? '[]');
  } catch {
    return [];
  }
  if (!Array.isArray(value)) return [];
  const ids = value.filter((id): id is string => typeof id === 'string');
  if (soundSubcategories.every((id) => ids.includes(id))) ids.push('sounds');
  return [...new Set(ids.filter((id) => catalog.some((entry) => entry.id === id)))];
}

/** The hidden list after showing or hiding some categories. */
export function withShown(hidden: readonly string[], ids: readonly string[], shown: boolean): string[] {
  if (shown) return hidden.filter((id) => !ids.includes(id));
  return [...hidden, ...ids.filter((id) => !hidden.includes(id))];
}

/**
 * What toggling a group does, the same from the menu and the configure tray: a group
 * that is all shown is hidden; one partly or wholly hidden is shown in full.
 */
export function groupToggle(members: readonly PaletteCategory[], hidden: readonly string[]): { ids: string[]; shown: boolean } {
  const ids = members.map((member) => member.id);
  const allShown = ids.every((id) => !hidden.includes(id));
  return { ids, shown: !allShown };
}

const groupLabels: Readonly<Record<string, string>> = {
  world: 'Worlds',
  brushes: 'Brushes',
  text: 'Texts',
  sounds: 'Sounds',
  colour: 'Colours',
  texture: 'Textures',
  material: 'Materials',
  mood: 'Moods',
  effect: 'Effects',
};

export interface MenuPaletteGroup {
  readonly id: string;
  /** translated */
  readonly label: string;
  /** some member is shown */
  readonly shown: boolean;
}

/** View > Palette's entries: each group, named, shown while any member is. */
export function menuPaletteGroups(groups: readonly PaletteGroup[], hidden: readonly string[]): MenuPaletteGroup[] {
  return groups.map((group) => ({
    id: group.id,
    label: translate(groupLabels[group.id] ?? group.id),
    shown: group.members.some((member) => !hidden.includes(member.id)),
  }));
}
