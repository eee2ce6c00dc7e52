import { useCallback, useMemo, useRef, useState, type MutableRefObject, type ReactNode } from 'react';
import type { PaintingCanvas } from '../canvas/PaintingCanvas';
import { translate } from '../i18n';
import { noteGiftOpened, noteWorldSaved } from '../library/LibraryCatalog';
import { samePath, worldNameOfFile } from '../library/libraryNames';
import { addRecentWorld, moveRecentWorld, recentId, removeRecentWorld, type RecentEntry } from '../library/RecentWorlds';
import { listLibraryWorlds, saveLibraryWorldAs, saveNewLibraryWorld, suggestWorldName, type LibraryListEntry } from '../library/WorldLibrary';
import { isDesktopShell } from '../platform/shell';
import { defaultFileName, openFile, reopenFile, saveFile, type FileRef, type OpenResult } from '../storage/files';
import { SavePrompt } from './dialogs/SavePrompt';
import { OpenWorldPicker } from './library/OpenWorldPicker';
import { SaveAsDialog } from './library/SaveAsDialog';
import { worldLabel } from './palette/worldLabel';

export interface FileCommandHost {
  /** The canvas once it is ready; none before or after a failed start. */
  canvas: () => PaintingCanvas | undefined;
  /** The file Save writes back to. */
  currentFile: MutableRefObject<FileRef | null>;
  /** The last history scope the root saw. */
  seenScope: MutableRefObject<number>;
  showNotice: (text: string) => void;
  /** The open world is a shared one: opening another is refused. */
  inSharedWorld: () => boolean;
  /** The Library's world list may have changed. */
  worldsChanged: () => void;
  /** The recent worlds changed to this list. */
  recentChanged?: (entries: RecentEntry[]) => void;
}

export interface FileCommands {
  /** Runs `proceed` at once when the world has no unsaved changes, else asks first. */
  askToSave: (what: string, proceed: () => void) => void;
  save: () => Promise<boolean>;
  saveAs: () => void;
  /** File > Open a World: the Library picker in the desktop shell, a file otherwise. */
  openWorld: () => void;
  /** Opens a Library world (picker, Library panel), asking to save first. */
  openLibraryWorld: (world: { name: string; native: string }) => Promise<boolean>;
  /** After the Library renamed or deleted a world file (`next` none after a delete). */
  worldFileChanged: (old: { native: string }, next: FileRef | null) => void;
  /** The save prompt, the Save As dialog and the open-a-world picker, when open. */
  dialogs: ReactNode;
}

interface Prompt {
  what: string;
  proceed: () => void;
}

/** Save, Save As, Open and the save prompt that guards every command replacing or closing the world. */
export function useFileCommands(host: FileCommandHost): FileCommands {
  const latest = useRef(host);
  latest.current = host;
  const [prompt, setPrompt] = useState<Prompt | undefined>(undefined);
  const [promptBusy, setPromptBusy] = useState(false);
  const [saveAsState, setSaveAs] = useState<{ current: string; problem?: string } | undefined>(undefined);
  const [picker, setPicker] = useState<LibraryListEntry[] | undefined>(undefined);

  const refuseWhileShared = useCallback((): boolean => {
    if (!latest.current.inSharedWorld()) return false;
    latest.current.showNotice(translate('Leave the shared world first'));
    return true;
  }, []);

  const askToSave = useCallback((what: string, proceed: () => void) => {
    const canvas = latest.current.canvas();
    if (canvas?.isDirty()) setPrompt({ what, proceed });
    else proceed();
  }, []);

  const recentChanged = (entries: RecentEntry[]) => latest.current.recentChanged?.(entries);

  /** After a save: the Library, the recent list and, when the same world is still open, the file and the saved mark. */
  const adoptSavedFile = useCallback(async (file: FileRef | undefined, scope: number) => {
    const { canvas, currentFile, seenScope, showNotice, worldsChanged } = latest.current;
    worldsChanged();
    if (file) recentChanged(await addRecentWorld(file));
    showNotice(file ? translate('Saved {{name}}', { name: file.name }) : translate('World saved'));
    if (seenScope.current !== scope) return;
    const before = currentFile.current;
    currentFile.current = file ?? null;
    if (before && file && recentId(before) !== recentId(file)) recentChanged(await removeRecentWorld(recentId(before)));
    canvas()?.markSaved();
    canvas()?.chimeSaved();
  }, []);

  const saveWorld = useCallback(
    async (file: FileRef | null, asSave: boolean): Promise<boolean> => {
      const { canvas: canvasOf, seenScope, showNotice } = latest.current;
      const canvas = canvasOf();
      if (!canvas) return false;
      const scope = seenScope.current;
      const { text, notes } = await canvas.exportPaintingWithNotes();
      let status: 'saved' | 'downloaded' | 'cancelled' | 'failed';
      let saved: FileRef | undefined;
      if (asSave && !file && isDesktopShell()) {
        saved = await saveNewLibraryWorld(worldLabel(canvas.engine.world), text);
        status = saved ? 'saved' : 'failed';
      } else {
        const blob = new Blob([text], { type: 'application/json' });
        const result = await saveFile('painting', defaultFileName('painting'), blob, file ?? undefined);
        status = result.status;
        saved = result.file;
      }
      if (status === 'failed') {
        showNotice(file ? translate("Couldn't save {{name}}. Try Save As.", { name: file.name }) : translate("Couldn't save the world"));
        return false;
      }
      if (status === 'cancelled') return false;
      if (status === 'downloaded') {
        // A download may never reach a disk: the world keeps its unsaved mark.
        showNotice(translate('World saved'));
        return true;
      }
      if (saved) await noteWorldSaved(saved, notes);
      await adoptSavedFile(saved, scope);
      return true;
    },
    [adoptSavedFile],
  );

  const save = useCallback(() => saveWorld(latest.current.currentFile.current, true), [saveWorld]);

  const saveAs = useCallback(() => {
    const { canvas: canvasOf, currentFile } = latest.current;
    const canvas = canvasOf();
    if (!canvas) return;
    if (!isDesktopShell()) {
      void saveWorld(null, false);
      return;
    }
    void (async () => {
      const label = worldLabel(canvas.engine.world);
      const fromFile = currentFile.current ? worldNameOfFile(currentFile.current) : undefined;
      const current = fromFile ?? (await suggestWorldName(label)) ?? label;
      setSaveAs({ current: current || 'World' });
    })();
  }, [saveWorld]);

  const saveAsNamed = useCallback(
    async (name: string) => {
      const { canvas: canvasOf, seenScope, currentFile } = latest.current;
      const canvas = canvasOf();
      if (!canvas) return;
      const scope = seenScope.current;
      const before = currentFile.current ?? undefined;
      const { text, notes } = await canvas.exportPaintingWithNotes();
      const outcome = await saveLibraryWorldAs(before, name, text);
      if (outcome.status !== 'saved') {
        const problem = outcome.status === 'exists' ? translate('A world with that name already exists') : translate("Couldn't save the world");
        setSaveAs((now) => now && { ...now, problem });
        return;
      }
      await noteWorldSaved(outcome.file, notes, before);
      setSaveAs(undefined);
      await adoptSavedFile(outcome.file, scope);
    },
    [adoptSavedFile],
  );

  /** Puts an opened world on the canvas; false when nothing changed. */
  const applyOpened = useCallback(async (result: OpenResult): Promise<boolean> => {
    const { canvas: canvasOf, currentFile, showNotice, worldsChanged } = latest.current;
    const canvas = canvasOf();
    if (!canvas) return false;
    if (result.status !== 'ok') {
      if (result.status === 'failed') showNotice(translate("Couldn't open that file"));
      return false;
    }
    if (!canvas.openPainting(result.text)) {
      showNotice(translate("That file isn't a Vorn world"));
      return false;
    }
    currentFile.current = result.file ?? null;
    if (result.file) {
      recentChanged(await addRecentWorld(result.file));
      await noteGiftOpened(result.file);
    }
    worldsChanged();
    showNotice(translate('World opened. Undo brings back the one before.'));
    return true;
  }, []);

  const reopenLibraryWorld = useCallback(
    async (world: { name: string; native: string }): Promise<boolean> => {
      setPicker(undefined);
      const result = await reopenFile({ name: `${world.name}.vorn`, native: world.native });
      if (result.status === 'failed') {
        latest.current.showNotice(translate("Couldn't open {{name}}. It may have been moved or deleted.", { name: world.name }));
        return false;
      }
      return applyOpened(result);
    },
    [applyOpened],
  );

  const openLibraryWorld = useCallback(
    (world: { name: string; native: string }) =>
      new Promise<boolean>((done) => {
        if (!latest.current.canvas() || refuseWhileShared()) {
          done(false);
          return;
        }
        askToSave('Opening a world will replace this world', () => void reopenLibraryWorld(world).then(done));
      }),
    [askToSave, refuseWhileShared, reopenLibraryWorld],
  );

  const openWorld = useCallback(() => {
    if (!latest.current.canvas() || refuseWhileShared()) return;
    askToSave('Opening a world will replace this world', () => {
      if (isDesktopShell()) void listLibraryWorlds().then((worlds) => setPicker(worlds ?? []));
      else void openFile('painting').then(applyOpened);
    });
  }, [applyOpened, askToSave, refuseWhileShared]);

  const worldFileChanged = useCallback((old: { native: string }, next: FileRef | null) => {
    const { canvas, currentFile, worldsChanged } = latest.current;
    const open = currentFile.current?.native;
    if (open !== undefined && samePath(open, old.native)) {
      currentFile.current = next;
      canvas()?.fileChanged(next === null);
    }
    void moveRecentWorld(old.native, next ?? undefined).then(recentChanged);
    worldsChanged();
  }, []);

  // The prompt's answers: a save that fails or is cancelled keeps it open; `proceed` runs once.
  const answer = useCallback(
    async (how: 'save' | 'discard') => {
      if (!prompt || promptBusy) return;
      setPromptBusy(true);
      try {
        const safe = how === 'save' ? await save() : ((await latest.current.canvas()?.endSession()) ?? true);
        if (!safe) return;
        setPrompt(undefined);
        prompt.proceed();
      } finally {
        setPromptBusy(false);
      }
    },
    [prompt, promptBusy, save],
  );

  const dialogs = (
    <>
      {saveAsState && (
        <SaveAsDialog current={saveAsState.current} problem={saveAsState.problem} onSave={(name) => void saveAsNamed(name)} onClose={() => setSaveAs(undefined)} />
      )}
      {picker && <OpenWorldPicker worlds={picker} onOpen={(world) => void reopenLibraryWorld(world)} onClose={() => setPicker(undefined)} />}
      {prompt && (
        <SavePrompt
          what={prompt.what}
          busy={promptBusy}
          onSave={() => void answer('save')}
          onDiscard={() => void answer('discard')}
          onCancel={() => setPrompt(undefined)}
        />
      )}
    </>
  );

  return useMemo(
    () => ({ askToSave, save, saveAs, openWorld, openLibraryWorld, worldFileChanged, dialogs }),
    // The dialogs change with their own state; the commands never do.
    [askToSave, save, saveAs, openWorld, openLibraryWorld, worldFileChanged, saveAsState, picker, prompt, promptBusy],
  );
}
