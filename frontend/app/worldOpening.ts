import { translate, translateInContext } from '../i18n';
import { noteGiftOpened, noteWorldSaved } from '../library/LibraryCatalog';
import { samePath, stripWorldExtension } from '../library/libraryNames';
import { addRecentWorld, fileRefOf, moveRecentWorld, removeRecentWorld } from '../library/RecentWorlds';
import { importLibraryWorld, listLibraryWorlds, type LibraryListEntry } from '../library/WorldLibrary';
import type { WorldId } from '../model/worldIds';
import { isDesktopShell } from '../platform/shell';
import { openFile, reopenFile, type FileRef, type OpenResult } from '../storage/files';
import { worldLabel } from './palette/worldLabel';
import type { FileCommandHost } from './fileCommandHost';

/** A Library world as the picker and the Library panel hand it over. */
export interface LibraryWorldRef {
  readonly name: string;
  readonly native: string;
}

export interface OpeningContext {
  /** The latest host; read at every step, never kept. */
  readonly host: () => FileCommandHost;
  /** True (after its notice) when a shared world is open. */
  readonly refuseWhileShared: () => boolean;
  readonly askToSave: (what: string, proceed: () => void) => void;
  /** Shows the open-a-world picker with these worlds, or closes it. */
  readonly showPicker: (worlds: LibraryListEntry[] | undefined) => void;
}

export interface WorldOpening {
  /** File > Open a World: the Library picker in the desktop shell, a file otherwise. */
  open(): void;
  /** File > Import a World: a file copied into the Library. */
  importWorld(): void;
  /** File > Recent Worlds. */
  openRecent(id: string): void;
  /** A new world; the palette's choice of the current world does nothing unless forced or the document has its own scene. */
  newWorld(world: WorldId, force?: boolean): void;
  /** The picker's choice: reads the world again; the guards ran before the picker opened. */
  reopenLibraryWorld(world: LibraryWorldRef): Promise<boolean>;
  /** The Library panel's Open, after the guards. */
  openLibraryWorld(world: LibraryWorldRef): Promise<boolean>;
  /** The Library panel's Paint Together: opens the world, then invites while it is still the open one. */
  paintTogether(world: LibraryWorldRef): void;
  /** After the Library renamed or deleted a world file (`next` none after a delete). */
  worldFileChanged(old: { native: string }, next: FileRef | null): void;
  recover(): Promise<void>;
  discardRecovery(): void;
}

const replacing = 'Opening a world will replace this world';

/** The commands that put another world on the canvas, and what follows the Library's file changes. */
export function worldOpening(ctx: OpeningContext): WorldOpening {
  const { host, refuseWhileShared, askToSave, showPicker } = ctx;
  const notice = (text: string) => host().showNotice(text);
  const recentChanged = (entries: Awaited<ReturnType<typeof addRecentWorld>>) => host().recentChanged?.(entries);

  /** Puts an opened world on the canvas; false when nothing changed. */
  const applyOpened = async (result: OpenResult): Promise<boolean> => {
    const { canvas: canvasOf, currentFile, worldsChanged } = host();
    const canvas = canvasOf();
    if (!canvas) return false;
    if (result.status !== 'ok') {
      if (result.status === 'failed') notice(translate("Couldn't open that file"));
      return false;
    }
    if (!canvas.openPainting(result.text)) {
      notice(translate("That file isn't a Vorn world"));
      return false;
    }
    currentFile.current = result.file ?? null;
    if (result.file) {
      recentChanged(await addRecentWorld(result.file));
      await noteGiftOpened(result.file);
    }
    worldsChanged();
    notice(translate('World opened. Undo brings back the one before.'));
    return true;
  };

  /** Runs `then` after both guards pass and the world is safe; `refused` when a guard stops it. */
  const guarded = (then: () => void, refused: () => void = () => undefined) => {
    if (!host().canvas() || refuseWhileShared()) {
      refused();
      return;
    }
    askToSave(replacing, then);
  };

  const reopenLibraryWorld = async (world: LibraryWorldRef): Promise<boolean> => {
    showPicker(undefined);
    if (!host().canvas()) return false;
    const result = await reopenFile({ name: `${world.name}.vorn`, native: world.native });
    if (result.status === 'failed') {
      notice(translate("Couldn't open {{name}}. It may have been moved or deleted.", { name: world.name }));
      return false;
    }
    return applyOpened(result);
  };

  const openLibraryWorld = (world: LibraryWorldRef) =>
    new Promise<boolean>((done) =>
      guarded(
        () => void reopenLibraryWorld(world).then(done),
        () => done(false),
      ),
    );

  const importWorld = async () => {
    const { canvas: canvasOf, currentFile, seenScope, worldsChanged } = host();
    const canvas = canvasOf();
    if (!canvas) return;
    const opened = await openFile('painting');
    if (opened.status !== 'ok') {
      if (opened.status === 'failed') notice(translate("Couldn't open that file"));
      return;
    }
    if (!canvas.openPainting(opened.text)) {
      notice(translate("That file isn't a Vorn world"));
      return;
    }
    const scope = seenScope.current;
    const name = opened.file?.name ? stripWorldExtension(opened.file.name) : 'World';
    const copy = await importLibraryWorld(name || 'World', opened.text);
    if (copy) await noteWorldSaved(copy, opened.text);
    const kept = copy ?? opened.file;
    if (kept) {
      if (seenScope.current === scope) currentFile.current = kept;
      recentChanged(await addRecentWorld(kept));
    }
    worldsChanged();
    notice(
      copy
        ? translate('Imported {{name}}. Undo brings back the one before.', { name: stripWorldExtension(copy.name) })
        : translate('World opened. Undo brings back the one before.'),
    );
  };

  const openRecent = (id: string) => {
    const entry = host()
      .recent()
      .find((candidate) => candidate.id === id);
    if (!entry) return;
    guarded(() => {
      void (async () => {
        const result = await reopenFile(fileRefOf(entry));
        if (result.status === 'failed') {
          recentChanged(await removeRecentWorld(entry.id));
          notice(translate("Couldn't open {{name}}. It may have been moved or deleted.", { name: entry.name }));
          return;
        }
        await applyOpened(result);
      })();
    });
  };

  const newWorld = (world: WorldId, force = false) => {
    const canvas = host().canvas();
    if (!canvas || refuseWhileShared()) return;
    const ownScene = canvas.engine.scene !== undefined;
    if (world === canvas.engine.world && !force && !ownScene) return;
    askToSave('Starting a new world will replace this world', () => {
      if (!canvas.newPainting(world, force || ownScene)) return;
      host().currentFile.current = null;
      const label = worldLabel(world);
      notice(
        translate('New world from {{world}}. Undo brings back the one before.', {
          world: label === 'World' ? '' : translateInContext('world', label),
        }),
      );
    });
  };

  return {
    open: () =>
      guarded(() => {
        if (isDesktopShell()) void listLibraryWorlds().then((worlds) => showPicker(worlds ?? []));
        else void openFile('painting').then(applyOpened);
      }),
    importWorld: () => guarded(() => void importWorld()),
    openRecent,
    newWorld,
    reopenLibraryWorld,
    openLibraryWorld,
    paintTogether: (world) => {
      void openLibraryWorld(world).then((opened) => {
        if (!opened) return;
        const { seenScope, invite } = host();
        const scope = seenScope.current;
        invite(() => seenScope.current === scope);
      });
    },
    worldFileChanged: (old, next) => {
      const { canvas, currentFile, worldsChanged } = host();
      const open = currentFile.current?.native;
      if (open !== undefined && samePath(open, old.native)) {
        currentFile.current = next;
        canvas()?.fileChanged(next === null);
      }
      void moveRecentWorld(old.native, next ?? undefined).then(recentChanged);
      worldsChanged();
    },
    recover: async () => {
      const canvas = host().canvas();
      if (!canvas) return;
      const checkpoint = await canvas.recoverPainting();
      if (!checkpoint) return;
      // Set after the recovered world replaced the open one, so the scope change does not forget it.
      host().currentFile.current = checkpoint.file;
      notice(translate('World recovered. Save it to keep your changes.'));
    },
    discardRecovery: () => void host().canvas()?.discardRecovery(),
  };
}
