// The file side of gifts: reading a world to give, moving it out to Outgoing, and
// saving a received one into the gifts folder. Desktop shell only: elsewhere every
// operation answers its failure value at once.

import * as catalog from '../library/LibraryCatalog';
import type { LibraryCatalogStore } from '../library/LibraryCatalog';
import { catalogIdPattern } from '../library/catalogRecords';
import { freeWorldName, lastPathPart, stripWorldExtension, uniqueWorldName, worldExtension } from '../library/libraryNames';
import { childPath, ensureLibraryFolders, listLibraryFileNames, worldFileNamesIn } from '../library/WorldLibrary';
import type { GiftInscription } from '../model/WorldEnvelope';
import { fs, isDesktopShell, path } from '../platform';

export interface GiftFiles {
  /** the file's text, or none on any failure */
  readWorld(native: string): Promise<string | undefined>;
  /** moves a given world into Outgoing and records it; false on any failure */
  moveOut(native: string, id: string, giver: string | undefined): Promise<boolean>;
  /** the given records of one user still waiting in Outgoing */
  outgoing(user: string): Promise<{ file: string; id: string }[]>;
  removeOutgoing(fileName: string): Promise<boolean>;
  /** the gift notes of every library world, or none when the library cannot be read */
  inscriptions(): Promise<GiftInscription[] | undefined>;
  /** saves a received world; answers its name without extension, or none */
  saveGift(name: string | undefined, label: string, text: string): Promise<string | undefined>;
}

type GiftCatalog = Pick<LibraryCatalogStore, 'noteGiftGiven' | 'noteWorldDeleted' | 'noteGiftReceived' | 'forgetGiftGiven' | 'giftsGivenBy' | 'syncLibraryCatalog'>;

async function outgoingFolder(): Promise<string> {
  return path.join(await path.homeDir(), 'Vorn', 'Outgoing');
}

/** Gift files over the shell's file services and a library catalogue (the program's by default). */
export function createGiftFiles(store: GiftCatalog = catalog): GiftFiles {
  const inShell = <T>(fallback: T, run: () => Promise<T>): Promise<T> => (isDesktopShell() ? run().catch(() => fallback) : Promise.resolve(fallback));

  return {
    readWorld: (native) => inShell(undefined, () => fs.readTextFile(native)),

    moveOut: (native, id, giver) =>
      inShell(false, async () => {
        if (!catalogIdPattern.test(id)) return false;
        const folder = await outgoingFolder();
        await fs.mkdir(folder, { recursive: true });
        const name = freeWorldName(stripWorldExtension(lastPathPart(native)), await worldFileNamesIn(folder)) + worldExtension;
        await fs.rename(native, childPath(folder, name));
        // a giver not yet named is recorded as unknown; the next signed-in user's sent list settles it
        await store.noteGiftGiven(name, id, giver ?? '');
        await store.noteWorldDeleted(native);
        return true;
      }),

    outgoing: (user) => inShell([], async () => [...(await store.giftsGivenBy(user)), ...(await store.giftsGivenBy(''))]),

    removeOutgoing: (fileName) =>
      inShell(false, async () => {
        const file = childPath(await outgoingFolder(), fileName);
        if (await fs.exists(file)) await fs.remove(file);
        await store.forgetGiftGiven(fileName);
        return true;
      }),

    inscriptions: () =>
      inShell(undefined, async () => {
        const worlds = await store.syncLibraryCatalog();
        return worlds?.flatMap((world) => (world.gift ? [world.gift] : []));
      }),

    saveGift: (name, label, text) =>
      inShell(undefined, async () => {
        const folders = await ensureLibraryFolders();
        const taken = await listLibraryFileNames();
        const chosen = name ? freeWorldName(name, taken) : uniqueWorldName(label, taken);
        const fileName = chosen + worldExtension;
        const native = childPath(folders.gifts, fileName);
        await fs.writeTextFile(native, text);
        const back = await fs.readTextFile(native).catch(() => undefined);
        if (back !== text) {
          await fs.remove(native).catch(() => undefined);
          return undefined;
        }
        await store.noteGiftReceived(fileName, text);
        return chosen;
      }),
  };
}

export const shellGiftFiles: GiftFiles = createGiftFiles();
