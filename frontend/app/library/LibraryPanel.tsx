import { useCallback, useEffect, useRef, useState, type KeyboardEvent } from 'react';
import { translate, useTranslation } from '../../i18n';
import { noteWorldDeleted, noteWorldRenamed, syncLibraryCatalog, type LibraryWorld } from '../../library/LibraryCatalog';
import { sortWorlds } from '../../library/libraryNames';
import { readLibraryTab, writeLibraryTab, type LibraryTab } from '../../library/libraryTab';
import { deleteLibraryWorld, renameLibraryWorld } from '../../library/WorldLibrary';
import { isDesktopShell } from '../../platform/shell';
import type { FileRef } from '../../storage/files';
import { deleteScreenshot, deleteVideo, listScreenshots, listVideos, renameScreenshot, renameVideo, type ScreenshotRecord, type VideoRecord } from '../../storage/mediaLibrary';
import { useContextActions, type ContextAction } from '../contextMenu/ContextMenu';
import { ItemCard, type ItemAction } from './LibraryCards';
import { chosenTab, isNewGift, itemName, offeredTabs, type LibraryItem } from './libraryItems';
import { copyWorldPath, downloadItem } from './libraryDownloads';
import { LibraryItemDialog, type ItemOperation } from './LibraryItemDialog';
import { ScreenshotViewer, VideoViewer } from './MediaViewers';

export interface LibraryPanelProps {
  /** Changes when the media may have changed. */
  refresh: number;
  /** Changes when the worlds may have changed. */
  worldsRefresh: number;
  onOpenWorld: (world: LibraryWorld) => void;
  onGiftWorld: (world: LibraryWorld) => void;
  onPaintTogether: (world: LibraryWorld) => void;
  /** After a world file was renamed (the new file) or deleted (null). */
  onWorldFileChanged: (old: LibraryWorld, next: FileRef | null) => void;
  onClose: () => void;
  onNotice: (text: string) => void;
}

const tabLabels: Record<LibraryTab, string> = { worlds: 'Worlds', screenshots: 'Screenshots', videos: 'Videos', gifts: 'Gifts' };

interface Media {
  screenshots: ScreenshotRecord[];
  videos: VideoRecord[];
  failed: boolean;
}

/** Saved worlds, gifts, screenshots and videos in four tabs of cards, with their actions. */
export function LibraryPanel(props: LibraryPanelProps) {
  useTranslation();
  const { refresh, worldsRefresh, onNotice } = props;
  const latest = useRef(props);
  latest.current = props;
  const desktop = isDesktopShell();
  const [worlds, setWorlds] = useState<LibraryWorld[]>([]);
  const [media, setMedia] = useState<Media>({ screenshots: [], videos: [], failed: false });
  const [stored, setStored] = useState(readLibraryTab);
  const [dialog, setDialog] = useState<{ operation: ItemOperation; item: LibraryItem } | undefined>(undefined);
  const [viewer, setViewer] = useState<LibraryItem | undefined>(undefined);
  const [worldsRound, setWorldsRound] = useState(0);
  const [mediaRound, setMediaRound] = useState(0);
  const tabRefs = useRef(new Map<LibraryTab, HTMLButtonElement>());

  // The media lists, read together; a failure leaves both empty.
  useEffect(() => {
    let live = true;
    Promise.all([listScreenshots(), listVideos()]).then(
      ([screenshots, videos]) => live && setMedia({ screenshots, videos, failed: false }),
      () => live && setMedia({ screenshots: [], videos: [], failed: true }),
    );
    return () => {
      live = false;
    };
  }, [refresh, mediaRound]);

  // The worlds, synchronised with the catalogue; a result after closing is dropped.
  useEffect(() => {
    if (!desktop) return;
    let live = true;
    void syncLibraryCatalog().then((found) => {
      if (live && found) setWorlds(sortWorlds(found));
    });
    return () => {
      live = false;
    };
  }, [desktop, worldsRefresh, worldsRound]);

  const offered = offeredTabs(desktop);
  const tab = chosenTab(stored, offered);
  const gifts = worlds.filter(isNewGift);
  const ownWorlds = worlds.filter((w) => !isNewGift(w));
  const counts: Record<LibraryTab, number> = {
    worlds: ownWorlds.length,
    gifts: gifts.length,
    screenshots: media.screenshots.length,
    videos: media.videos.length,
  };
  const choose = (next: LibraryTab) => {
    setStored(next);
    writeLibraryTab(next);
  };

  const findItem = useCallback(
    (kind: string, id: string): LibraryItem | undefined => {
      if (kind === 'library-world' || kind === 'library-gift') {
        const world = worlds.find((w) => w.native === id && isNewGift(w) === (kind === 'library-gift'));
        return world && { kind: 'world', record: world };
      }
      if (kind === 'library-screenshot') {
        const shot = media.screenshots.find((s) => s.id === id);
        return shot && { kind: 'screenshot', record: shot };
      }
      const video = media.videos.find((v) => v.id === id);
      return video && { kind: 'video', record: video };
    },
    [worlds, media],
  );

  const act = useCallback((item: LibraryItem, action: ItemAction) => {
    if (action === 'open') {
      if (item.kind === 'world') latest.current.onOpenWorld(item.record);
      else setViewer(item);
    } else if (action === 'download') {
      void downloadItem(item).then((text) => text && latest.current.onNotice(text));
    } else {
      setDialog({ operation: action, item });
    }
  }, []);

  const contextActions = useCallback(
    (kind: string) =>
      (id: string): ContextAction[] => {
        const item = findItem(kind, id);
        if (!item) return [];
        const world = item.kind === 'world' ? item.record : undefined;
        return [
          { label: translate('Open'), onSelect: () => act(item, 'open') },
          { label: translate('Download'), onSelect: () => act(item, 'download') },
          ...(world
            ? [
                {
                  label: translate('Share'),
                  children: [
                    { label: translate('Paint Together'), onSelect: () => latest.current.onPaintTogether(world) },
                    { label: translate('Send as gift'), onSelect: () => latest.current.onGiftWorld(world) },
                  ],
                },
                { label: translate('Copy path'), onSelect: () => void copyWorldPath(world).then(latest.current.onNotice) },
              ]
            : [{ label: translate('Copy path'), disabled: true, title: translate('Stored in Library without a file path.') }]),
          { label: translate('Rename'), onSelect: () => act(item, 'rename') },
          { label: translate('Delete'), onSelect: () => act(item, 'delete') },
        ];
      },
    [findItem, act],
  );
  useContextActions('library-world', contextActions('library-world'));
  useContextActions('library-gift', contextActions('library-gift'));
  useContextActions('library-screenshot', contextActions('library-screenshot'));
  useContextActions('library-video', contextActions('library-video'));

  /** Renames or deletes an item: a returned text is the dialog's error. */
  const apply = async (operation: ItemOperation, item: LibraryItem, name: string): Promise<string | undefined> => {
    if (item.kind === 'world') {
      const world = item.record;
      let next: FileRef | null = null;
      if (operation === 'rename') {
        const outcome = await renameLibraryWorld(world.native, name);
        if (outcome.status === 'exists') return translate('A world with that name already exists.');
        if (outcome.status !== 'saved') return translate("Couldn't rename that world.");
        await noteWorldRenamed(world.native, outcome.file.native ?? world.native);
        next = outcome.file;
      } else {
        await deleteLibraryWorld(world.native);
        await noteWorldDeleted(world.native);
      }
      latest.current.onWorldFileChanged(world, next);
      setWorldsRound((n) => n + 1);
    } else {
      const isShot = item.kind === 'screenshot';
      if (operation === 'rename') await (isShot ? renameScreenshot : renameVideo)(item.record.id, name);
      else {
        await (isShot ? deleteScreenshot : deleteVideo)(item.record.id);
        setViewer((open) => (open?.record.id === item.record.id ? undefined : open));
      }
      setMediaRound((n) => n + 1);
    }
    onNotice(operation === 'rename' ? translate('Renamed {{name}}', { name }) : translate('Deleted {{name}}', { name: itemName(item) }));
    return undefined;
  };

  const deleteFromViewer = async (item: Exclude<LibraryItem, { kind: 'world' }>) => {
    const isShot = item.kind === 'screenshot';
    setViewer(undefined);
    try {
      await (isShot ? deleteScreenshot : deleteVideo)(item.record.id);
      onNotice(isShot ? translate('Screenshot deleted') : translate('Video deleted'));
    } catch {
      onNotice(isShot ? translate("Couldn't delete the screenshot") : translate("Couldn't delete the video"));
    }
    setMediaRound((n) => n + 1);
  };

  // Arrow keys move between the tabs; only the chosen one is in the Tab order.
  const tabKeys = (event: KeyboardEvent) => {
    const at = offered.indexOf(tab);
    const step = event.key === 'ArrowRight' ? 1 : event.key === 'ArrowLeft' ? -1 : 0;
    const next = event.key === 'Home' ? offered[0] : event.key === 'End' ? offered.at(-1) : step ? offered[(at + step + offered.length) % offered.length] : undefined;
    if (!next) return;
    event.preventDefault();
    choose(next);
    tabRefs.current.get(next)?.focus();
  };

  const items: LibraryItem[] =
    tab === 'worlds'
      ? ownWorlds.map((record) => ({ kind: 'world', record }))
      : tab === 'gifts'
        ? gifts.map((record) => ({ kind: 'world', record }))
        : tab === 'screenshots'
          ? media.screenshots.map((record) => ({ kind: 'screenshot', record }))
          : media.videos.map((record) => ({ kind: 'video', record }));
  const empty =
    tab === 'worlds'
      ? translate('No worlds yet. Save a world and it appears here.')
      : tab === 'gifts'
        ? translate('No gifts waiting.')
        : media.failed
          ? translate("The Library isn't available here.")
          : tab === 'screenshots'
            ? translate('No screenshots yet. Use Tools → Take a Screenshot.')
            : translate('No videos yet. Use Tools → Record a Video.');

  return (
    <section className="library-panel" aria-label={translate('Library')} data-context-kind="library" data-context-id={tab} data-testid="library-panel">
      <header className="library-header">
        <h2>{translate('Library')}</h2>
        <button type="button" className="library-close" aria-label={translate('Close Library')} title={translate('Close')} onClick={props.onClose}>
          <svg viewBox="0 0 24 24" width="14" height="14" aria-hidden="true">
            <path d="M6 6l12 12M18 6 6 18" stroke="currentColor" strokeWidth="1.8" strokeLinecap="round" />
          </svg>
        </button>
      </header>
      <div className="library-tabs" role="tablist" aria-label={translate('Library')} onKeyDown={tabKeys}>
        {offered.map((id) => (
          <button
            key={id}
            ref={(el) => {
              if (el) tabRefs.current.set(id, el);
              else tabRefs.current.delete(id);
            }}
            type="button"
            role="tab"
            id={`library-tab-${id}`}
            aria-selected={id === tab}
            aria-controls="library-tabpanel"
            tabIndex={id === tab ? 0 : -1}
            className="library-tab"
            onClick={() => choose(id)}
          >
            <span className="library-tab-label">{translate(tabLabels[id])}</span>
            {counts[id] > 0 && <span className="library-count">{counts[id]}</span>}
          </button>
        ))}
      </div>
      <div className="library-tabpanel" id="library-tabpanel" role="tabpanel" aria-labelledby={`library-tab-${tab}`}>
        {items.length === 0 ? (
          <p className="library-empty">{empty}</p>
        ) : (
          <ul className="library-grid">
            {items.map((item) => (
              <ItemCard key={item.kind === 'world' ? item.record.native : item.record.id} item={item} isGift={tab === 'gifts'} onAction={(action) => act(item, action)} />
            ))}
          </ul>
        )}
      </div>
      {dialog && (
        <LibraryItemDialog operation={dialog.operation} item={dialog.item} apply={(name) => apply(dialog.operation, dialog.item, name)} onClose={() => setDialog(undefined)} />
      )}
      {viewer?.kind === 'screenshot' && (
        <ScreenshotViewer shot={viewer.record} onNotice={onNotice} onDelete={() => void deleteFromViewer(viewer)} onClose={() => setViewer(undefined)} />
      )}
      {viewer?.kind === 'video' && <VideoViewer video={viewer.record} onNotice={onNotice} onDelete={() => void deleteFromViewer(viewer)} onClose={() => setViewer(undefined)} />}
    </section>
  );
}
