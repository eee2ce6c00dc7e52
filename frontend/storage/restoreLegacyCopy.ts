/** The minimal storage the legacy-copy check reads and clears. */
export interface LegacyStorage {
  getItem(key: string): string | null;
  setItem(key: string, value: string): void;
  removeItem(key: string): void;
}

/**
 * Checks the stored compatibility copies in key order: a readable copy is
 * left alone; an unreadable one is copied to key + ".unreadable." + now
 * (the primary one is then removed); `writeBlocked` when that copy or
 * removal fails for the primary key.
 */
export function restoreLegacyCopy(
  storage: LegacyStorage | undefined,
  keys: readonly string[],
  primary: string,
  tryRestore: (value: unknown) => boolean,
  now: number,
): { restored: boolean; writeBlocked: boolean } {
  if (!storage) return { restored: false, writeBlocked: false };
  let writeBlocked = false;
  for (const key of keys) {
    let text: string | null;
    try {
      text = storage.getItem(key);
    } catch {
      continue;
    }
    if (text === null || text === '') continue;
    let readable = false;
    try {
      readable = tryRestore(JSON.parse(text));
    } catch {
      readable = false;
    }
    if (readable) return { restored: true, writeBlocked };
    try {
      storage.setItem(`${key}.unreadable.${now}`, text);
      if (key === primary) storage.removeItem(key);
    } catch {
      if (key === primary) writeBlocked = true;
    }
  }
  return { restored: false, writeBlocked };
}
