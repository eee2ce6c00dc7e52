/** The Library panel's tabs, in order. */
export const libraryTabs = ['worlds', 'screenshots', 'videos', 'gifts'] as const;
export type LibraryTab = (typeof libraryTabs)[number];

export const libraryTabKey = 'vorn.library.tab';

const isLibraryTab = (value: unknown): value is LibraryTab => libraryTabs.includes(value as LibraryTab);

/** The stored tab; a missing, unknown or unreadable value reads as "worlds". */
export function readLibraryTab(): LibraryTab {
  try {
    const stored = globalThis.localStorage?.getItem(libraryTabKey);
    return isLibraryTab(stored) ? stored : 'worlds';
  } catch {
    return 'worlds';
  }
}

/** Stores the chosen tab; a storage error loses the write. */
export function writeLibraryTab(tab: LibraryTab): void {
  try {
    globalThis.localStorage?.setItem(libraryTabKey, tab);
  } catch {
    // The tab still applies for this run.
  }
}
