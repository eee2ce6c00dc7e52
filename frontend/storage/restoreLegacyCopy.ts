/** The minimal storage the legacy-copy check reads and clears. */
export interface LegacyStorage {
  getItem(key: string): string | null;
  removeItem(key: string): void;
}

/**
 * Checks the stored compatibility copies in key order and stops at the first
 * readable one. An unreadable primary copy is removed (not kept anywhere); an
 * unreadable older copy is left as it is. `writeBlocked` when the unreadable
 * primary copy cannot be removed.
 */
export function restoreLegacyCopy(
  storage: LegacyStorage | undefined,
  keys: readonly string[],
  primary: string,
  tryRestore: (value: unknown) => boolean,
  _now: number,
): { restored: boolean; writeBlocked: boolean } {
  if (!storage) return { restored: false, writeBlocked: false };
  for (const key of keys) {
    let text: string | null;
    try {
      text = storage.getItem(key);
    } catch {
      continue;
    }
    if (text === null) continue;
    let readable = false;
    try {
      readable = tryRestore(JSON.parse(text));
    } catch {
      readable = false;
    }
    if (readable) return { restored: true, writeBlocked: false };
    if (key === primary) {
      try {
        storage.removeItem(key);
      } catch {
        return { restored: false, writeBlocked: true };
      }
    }
  }
  return { restored: false, writeBlocked: false };
}
