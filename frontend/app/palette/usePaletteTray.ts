import { useCallback, useEffect, useRef, useState } from 'react';
import { defaultColour } from '../../model/colourSwatches';
import type { MaterialId } from '../../model/materialIds';
import type { MoodId } from '../../model/moodIds';
import type { WorldId } from '../../model/worldIds';
import type { SoundLength } from '../../sound/soundCatalogue';
import { subcategoryOf } from './PaletteCatalog';
import { usePalette } from './PaletteContext';

/** The id of the tray that chooses what the palette shows. */
export const configureTray = 'configure';

export interface PaletteFollowed {
  readonly activeBrush: MaterialId | undefined;
  readonly activeMood: MoodId | undefined;
  readonly activeWorld: WorldId;
  readonly activeColour: string | undefined;
  readonly hidden: readonly string[];
}

/**
 * The palette's tray state: which tray is open, its search, the chosen subcategory and sound
 * length, the remembered choice of each category and the chosen colour; follows what the
 * canvas reports and closes a tray whose category is hidden.
 */
export function usePaletteTray({ activeBrush, activeMood, activeWorld, activeColour, hidden }: PaletteFollowed) {
  const catalog = usePalette().categories;
  const [openTray, setOpenTray] = useState<string | undefined>(undefined);
  const [soundLength, setSoundLength] = useState<SoundLength>('mid');
  const [search, setSearch] = useState('');
  const [subcategories, setSubcategories] = useState<Readonly<Record<string, string>>>({});
  const [remembered, setRemembered] = useState<Readonly<Record<string, string>>>({});
  const [colour, setColour] = useState(defaultColour);
  const [colourChosen, setColourChosen] = useState(false);
  const buttons = useRef(new Map<string, HTMLButtonElement>());

  const remember = useCallback((categoryId: string, choiceId: string | undefined) => {
    setRemembered((current) => {
      if (current[categoryId] === choiceId) return current;
      const next = { ...current };
      if (choiceId === undefined) delete next[categoryId];
      else next[categoryId] = choiceId;
      return next;
    });
  }, []);

  useEffect(() => {
    if (!activeBrush) return;
    for (const entry of catalog) {
      const choice = entry.choices.find((c) => c.brush === activeBrush);
      if (!choice) continue;
      remember(entry.id, choice.id);
      if (choice.soundLength) setSoundLength(choice.soundLength);
      const sub = subcategoryOf(entry, choice);
      if (sub !== entry) setSubcategories((current) => ({ ...current, [entry.id]: sub.id }));
      return;
    }
  }, [activeBrush, catalog, remember]);
  useEffect(() => {
    remember('world', catalog[0]!.choices.find((c) => c.world === activeWorld)?.id);
  }, [activeWorld, catalog, remember]);
  useEffect(() => {
    remember('mood', catalog.find((e) => e.id === 'mood')!.choices.find((c) => activeMood !== undefined && c.mood === activeMood)?.id);
  }, [activeMood, catalog, remember]);
  useEffect(() => {
    if (activeColour === undefined) return;
    setColour(activeColour);
    setColourChosen(true);
  }, [activeColour]);
  useEffect(() => {
    if (openTray && openTray !== configureTray && hidden.includes(openTray)) setOpenTray(undefined);
  }, [hidden, openTray]);

  /** Closes the open tray and gives the focus back to a category's button. */
  const closeTray = useCallback((focusCategory?: string) => {
    setOpenTray(undefined);
    if (focusCategory) buttons.current.get(focusCategory)?.focus();
  }, []);

  const openCategory = (id: string) => {
    setSearch('');
    setOpenTray(id);
  };

  const chooseColour = (hex: string) => {
    setColour(hex);
    setColourChosen(true);
  };

  /** The ref callback that keeps a category's button for focus and measuring. */
  const buttonRef = (id: string) => (element: HTMLButtonElement | null) => {
    if (element) buttons.current.set(id, element);
    else buttons.current.delete(id);
  };

  return {
    openTray,
    openCategory,
    closeTray,
    buttons,
    buttonRef,
    search,
    setSearch,
    subcategories,
    chooseSubcategory: (category: string, id: string) => {
      setSubcategories((current) => ({ ...current, [category]: id }));
      setSearch('');
    },
    soundLength,
    chooseSoundLength: (length: SoundLength) => {
      setSoundLength(length);
      setSearch('');
    },
    remembered,
    remember,
    colour,
    colourChosen,
    chooseColour,
  };
}
