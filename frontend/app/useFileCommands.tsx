import { useCallback, useMemo, useRef, useState, type ReactNode } from 'react';
import { translate } from '../i18n';
import { noteWorldSaved } from '../library/LibraryCatalog';
import { worldNameOfFile } from '../library/libraryNames';
import { addRecentWorld, recentId, removeRecentWorld, type RecentEntry } from '../library/RecentWorlds';
import { saveLibraryWorldAs, saveNewLibraryWorld, suggestWorldName, type LibraryListEntry } from '../library/WorldLibrary';
import { isDesktopShell } from '../platform/shell';
import { defaultFileName, saveFile, type FileRef } from '../storage/files';
import { SavePrompt } from './dialogs/SavePrompt';
import { OpenWorldPicker } from './library/OpenWorldPicker';
import { SaveAsDialog } from './library/SaveAsDialog';
import { worldLabel } from './palette/worldLabel';
import type { FileCommandHost } from './fileCommandHost';
import { worldOpening, type WorldOpening } from './worldOpening';

export type { FileCommandHost } from './fileCommandHost';

export interface FileCommands extends Omit<WorldOpening, 'reopenLibraryWorld'> {
  /**
   * Runs `proceed` at once when the world has no unsaved changes, else asks first.
   * `endFailed` runs (after the prompt closes) when Don't Save could not end the session;
   * without it the prompt stays open.
   */
  askToSave: (what: string, proceed: () => void, endFailed?: () => void) => void;
  /** True, after its notice, while a shared world is open. */
  refuseWhileShared: () => boolean;
  /** Writes the world to `file`; a Save without a file in the desktop shell makes a new Library world. */
  saveWorld: (file: FileRef | null, asSave: boolean) => Promise<boolean>;
  save: () => Promise<boolean>;
  saveAs: () => void;
  /** File > Export a World: a copy anywhere; the open file and the saved state stay. */
  exportWorld: () => Promise<void>;
  /** The save prompt, the Save As dialog and the open-a-world picker, when open. */
  dialogs: ReactNode;
}

interface Prompt {
  what: string;
  proceed: () => void;
  endFailed?: () => void;
}

/** The file commands and the save prompt that guards every command replacing or closing the world. */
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

  const askToSave = useCallback((what: string, proceed: () => void, endFailed?: () => void) => {
    const canvas = latest.current.canvas();
    if (canvas?.isDirty()) setPrompt({ what, proceed, endFailed });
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
      const current = fromFile || (await suggestWorldName(label)) || label;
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

  const exportWorld = useCallback(async () => {
    const { canvas: canvasOf, showNotice } = latest.current;
    const canvas = canvasOf();
    if (!canvas) return;
    // The text is made while the dialog is open; the dialog always asks where.
    const text = canvas.exportPainting().then((made) => new Blob([made], { type: 'application/json' }));
    const result = await saveFile('painting', defaultFileName('painting'), text);
    if (result.status === 'cancelled') return;
    if (result.status === 'failed') showNotice(translate("Couldn't export the world"));
    else showNotice(result.file ? translate('Exported {{name}}', { name: result.file.name }) : translate('World exported'));
  }, []);

  const opening = useMemo(() => worldOpening({ host: () => latest.current, refuseWhileShared, askToSave, showPicker: setPicker }), [refuseWhileShared, askToSave]);

  // The prompt's answers: a save that fails or is cancelled keeps it open; `proceed` runs once.
  const answer = useCallback(
    async (how: 'save' | 'discard') => {
      if (!prompt || promptBusy) return;
      setPromptBusy(true);
      try {
        const safe = how === 'save' ? await save() : ((await latest.current.canvas()?.endSession()) ?? true);
        if (!safe) {
          if (how === 'discard' && prompt.endFailed) {
            setPrompt(undefined);
            prompt.endFailed();
          }
          return;
        }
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
      {saveAsState && <SaveAsDialog current={saveAsState.current} problem={saveAsState.problem} onSave={(name) => void saveAsNamed(name)} onClose={() => setSaveAs(undefined)} />}
      {picker && <OpenWorldPicker worlds={picker} onOpen={(world) => void opening.reopenLibraryWorld(world)} onClose={() => setPicker(undefined)} />}
      {prompt && (
        <SavePrompt what={prompt.what} busy={promptBusy} onSave={() => void answer('save')} onDiscard={() => void answer('discard')} onCancel={() => setPrompt(undefined)} />
      )}
    </>
  );

  return useMemo(
    () => {
      const { reopenLibraryWorld: _picker, ...commands } = opening;
      return { ...commands, askToSave, refuseWhileShared, saveWorld, save, saveAs, exportWorld, dialogs };
    },
    // The dialogs change with their own state; the commands never do.
    [opening, askToSave, refuseWhileShared, saveWorld, save, saveAs, exportWorld, saveAsState, picker, prompt, promptBusy],
  );
}
