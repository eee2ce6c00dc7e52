import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import type { CanvasState } from '../canvas/CanvasState';
import type { ColourMode } from '../canvas/CanvasTools';
import type { CanvasCreations } from '../canvas/CanvasCreations';
import { PaintingCanvas } from '../canvas/PaintingCanvas';
import { translate, translateInContext, useTranslation } from '../i18n';
import type { FinishId } from '../model/finishIds';
import type { MaterialId } from '../model/materialIds';
import type { MoodId } from '../model/moodIds';
import type { PaintStyle } from '../model/paintStyles';
import type { TogetherSession } from '../model/TogetherSession';
import type { WorldId } from '../model/worldIds';
import { loadRecentWorlds, type RecentEntry } from '../library/RecentWorlds';
import { isDesktopShell } from '../platform/shell';
import { isExpiredSignIn } from '../online/serverError';
import { skyPresets } from '../scenery/skyPresets';
import type { FileRef } from '../storage/files';
import { outputResolution } from '../storage/videoCapture';
import { zoomSteps } from '../canvas/zoomSteps';
import { activeCategory, activeChoice } from './activeChoice';
import { BrushCursor, EraserCursor } from './Cursors';
import { initialCanvasState } from './initialCanvasState';
import { giftPollInterval, wireConnection, type OnlineWiring } from './onlineWiring';
import { openInBrowser, userManualUrl } from '../online/AccountService';
import { createOnlineServices } from '../online/OnlineServices';
import { MenuBar } from './menu/MenuBar';
import { ToolPanels } from './panels/ToolPanels';
import { usePanelToggles } from './panels/usePanelToggles';
import { PalettePanel } from './palette/PalettePanel';
import type { PaletteCatalogue } from './palette/PaletteCatalog';
import { PaletteContext } from './palette/PaletteContext';
import { menuPaletteGroups } from './palette/paletteVisibility';
import { RecoveryPrompt } from './RecoveryPrompt';
import { usePaletteVisibility } from './palette/usePaletteVisibility';
import { worldLabel } from './palette/worldLabel';
import { aloneView, sessionNotices, type SessionView } from './sessionNotices';
import { readStoredVolume } from '../sound/volume';
import { readOnUnlessOff, readSetting, settingKeys } from './settings';
import { shortcutCommand } from './shortcutCommand';
import { statusSentence } from './statusSentence';
import { useNotices } from './useNotices';
import { useAccountActions } from './useAccountActions';
import { useOnlineDialogs } from './useOnlineDialogs';
import { GiftBadge } from '../online/GiftBadge';
import { useWindowControl } from './useWindowControl';
import { useAppDialogs } from './useAppDialogs';
import { useAppSettings } from './useAppSettings';
import { AutomaticUpdateCheck, UpdateController } from './update/UpdateController';
import { UpdateDialog } from './update/UpdateDialog';
import { engineVersion } from '../model/engineVersion';
import { useFileCommands } from './useFileCommands';
import { inspectApp } from './inspectApp';
import { LibraryPanel } from './library/LibraryPanel';
import { useCaptureCommands } from './useCaptureCommands';
import './app.css';

/** What the file commands hand back to the root; they belong to the file and capture commands. */
export interface FileCommands {
  save(): void;
  saveAs(): void;
  openWorld(): void;
  screenshot(): void;
}

const inertFileCommands: FileCommands = { save: () => undefined, saveAs: () => undefined, openWorld: () => undefined, screenshot: () => undefined };

/** Moves a custom cursor to the pointer and shows or hides it. */
function placeCursor(cursor: HTMLElement | null, event: PointerEvent | undefined): void {
  if (!cursor) return;
  if (!event) {
    cursor.style.opacity = '0';
    return;
  }
  cursor.style.opacity = '1';
  cursor.style.transform = `translate(${event.clientX}px, ${event.clientY}px)`;
}

/** The whole window interface: the canvas, the palette, notices, the status line, cursors, shortcuts and window control. */
export function AppRoot({ creations, palette: catalogue, online: givenOnline }: { creations: CanvasCreations; palette: PaletteCatalogue; online?: OnlineWiring }) {
  useTranslation();
  const hostRef = useRef<HTMLDivElement>(null);
  const canvasRef = useRef<PaintingCanvas | undefined>(undefined);
  const onlineRef = useRef<OnlineWiring | undefined>(undefined);
  const fileCommands = useRef<FileCommands>(inertFileCommands);
  const seenScope = useRef(0);
  const currentFile = useRef<FileRef | null>(null);
  const brushCursorRef = useRef<HTMLDivElement>(null);
  const eraserCursorRef = useRef<HTMLDivElement>(null);

  const [state, setState] = useState<CanvasState>(initialCanvasState);
  const [ready, setReady] = useState(false);
  const [failed, setFailed] = useState(false);
  // the recovery store could not be read at start, so nothing could be offered from it
  const [recoveryUnreadable, setRecoveryUnreadable] = useState(false);
  const [together, setTogether] = useState<TogetherSession | undefined>(undefined);
  const panels = usePanelToggles();
  const [recent, setRecent] = useState<readonly RecentEntry[]>([]);
  const { hidden, setShown } = usePaletteVisibility(catalogue.categories);
  const { notice, showNotice, clearNotice } = useNotices();
  const [online, setOnline] = useState<OnlineWiring | undefined>(undefined);
  const [worldsRefresh, setWorldsRefresh] = useState(0);

  // Start-up and teardown around the painting canvas.
  useEffect(() => {
    const host = hostRef.current;
    if (!host) return;
    let mounted = true;
    setReady(false);
    setFailed(false);
    performance.mark('vorn:interface-committed');
    const online = givenOnline ?? createOnlineServices({ worldLabel: (world) => translateInContext('world', worldLabel(world)) });
    onlineRef.current = online;
    setOnline(online);
    const canvas = new PaintingCanvas(
      host,
      creations,
      (next) => {
        if (next.historyScope !== seenScope.current) currentFile.current = null;
        seenScope.current = next.historyScope;
        if (mounted) setState(next);
      },
      { send: (message) => online.connection.send(message) },
      (): FileRef | undefined => (seenScope.current === canvasRef.current?.engine.historyScope ? (currentFile.current ?? undefined) : undefined),
    );
    canvasRef.current = canvas;
    canvas.onNotice = showNotice;
    setTogether(canvas.together);
    const unwire = wireConnection(online, canvas.together, (message) => {
      if (canvas.together.user || !online.token() || !isExpiredSignIn(message)) return;
      void online.signOut();
      // after the session has read the same error, so its own notice of it does not replace this one
      queueMicrotask(() => {
        if (mounted) showNotice(translate('Your sign-in has run out. Sign in again in Settings.'));
      });
    });
    const offGifts = online.onGifts((gifts) => {
      // the Library lists what arrived and drops what was delivered
      if (mounted) setWorldsRefresh((n) => n + 1);
      const last = gifts[gifts.length - 1];
      if (last) showNotice(translate('A gift from {{name}} is in your Library', { name: last.from }));
    });
    const poll = window.setInterval(() => {
      if (online.token()) online.pollGifts();
    }, giftPollInterval);
    void online.loadToken().then((token) => {
      if (!token || !mounted) return;
      online.connection.connect();
      online.pollGifts();
    });
    canvas.setVolume(readStoredVolume());
    canvas.setTextPrediction(readOnUnlessOff(settingKeys.textPrediction));
    canvas.setOutputResolution(outputResolution(readSetting(settingKeys.outputResolution, '1440p')).id);
    canvas.setCaptureWatermark(readOnUnlessOff(settingKeys.captureWatermark));
    canvas.init().then(
      () => {
        if (!mounted) return;
        setReady(true);
        // a failure reported before any edit comes from reading the recovery store
        setRecoveryUnreadable(canvas.state().autosaveFailed);
        document.documentElement.dataset.firstFrame = 'drawn';
        window.dispatchEvent(new CustomEvent('vorn:first-frame', { detail: { renderer: canvas.app?.renderer.name } }));
      },
      (error: unknown) => {
        console.error('Vorn could not start the painting canvas:', error);
        if (mounted) setFailed(true);
      },
    );
    return () => {
      mounted = false;
      window.clearInterval(poll);
      unwire();
      offGifts();
      online.stop();
      online.connection.disconnect();
      onlineRef.current = undefined;
      canvas.destroy();
      canvasRef.current = undefined;
    };
  }, [creations, givenOnline, showNotice]);

  // The recent worlds load once after mount and stay in memory; a first run seeds them from the library.
  useEffect(() => {
    let mounted = true;
    void loadRecentWorlds().then((entries) => {
      if (mounted) setRecent(entries);
    });
    return () => {
      mounted = false;
    };
  }, []);

  // Session watcher: joins, leaves, errors and clear results become notices.
  useEffect(() => {
    if (!together) return;
    let view: SessionView = aloneView;
    return together.onChange(() => {
      const change = sessionNotices(view, {
        people: together.participants,
        error: together.error,
        errorCode: together.errorCode,
        result: together.clearResult,
        phase: together.phase,
        inSession: together.inSession,
        user: together.user,
        host: together.host,
      });
      if (change.joining) currentFile.current = null;
      for (const text of change.notices) showNotice(text);
      view = change.view;
    });
  }, [together, showNotice]);

  const usable = ready && !failed;
  // Settings, the History, Settings and About dialogs, and the file commands with their prompts.
  const usableCanvas = useCallback(() => (usable ? canvasRef.current : undefined), [usable]);
  const settings = useAppSettings(useCallback(() => canvasRef.current, []));
  const [mediaRefresh, setMediaRefresh] = useState(0);
  const files = useFileCommands({
    canvas: usableCanvas,
    currentFile,
    seenScope,
    showNotice,
    inSharedWorld: () => canvasRef.current?.together.inSession ?? false,
    worldsChanged: () => setWorldsRefresh((n) => n + 1),
    recent: () => recent,
    recentChanged: setRecent,
    invite: (stillOpen) => onlineDialogs.inviteOthers(stillOpen),
  });
  const { askToSave, newWorld } = files;
  const libraryOpenRef = useRef(panels.libraryOpen);
  libraryOpenRef.current = panels.libraryOpen;
  const capture = useCaptureCommands({
    canvas: usableCanvas,
    showNotice,
    libraryOpen: () => libraryOpenRef.current,
    mediaChanged: () => setMediaRefresh((n) => n + 1),
    clearNotice,
  });
  fileCommands.current = { save: () => void files.save(), saveAs: files.saveAs, openWorld: files.open, screenshot: () => void capture.screenshot() };
  const endSession = useCallback(async () => (await canvasRef.current?.endSession()) ?? true, []);
  const windowControl = useWindowControl(showNotice, endSession, askToSave);
  // The update flow: a restart waits for the world to be safe and the session to end.
  const [automaticCheck] = useState(() => new AutomaticUpdateCheck());
  const updates = UpdateController({
    auto: settings.autoUpdate,
    current: engineVersion,
    say: showNotice,
    clear: clearNotice,
    confirmRestart: (proceed) => askToSave('Updating Vorn will restart Vorn', () => void endSession().then((ended) => ended && proceed())),
    isDirty: () => canvasRef.current?.isDirty() ?? false,
    automaticCheck,
  });

  // Sign-in, the paint-together, gift and issue-report dialogs; the menus open them.
  const account = useAccountActions(online, together, showNotice, clearNotice);
  const dialogs = useAppDialogs({
    settings,
    account: isDesktopShell()
      ? {
          user: account.user,
          busy: account.signingIn,
          problem: account.problem,
          onSignIn: () => void account.signIn(),
          onSignOut: () => void account.signOut(),
        }
      : undefined,
    directUpdates: updates.directUpdates,
    steps: state.history,
    shared: together !== undefined && together.phase !== 'alone',
    onEdit: (kind, ids) => void canvasRef.current?.editHistory(kind, ids),
  });
  const onlineDialogs = useOnlineDialogs({
    online,
    together,
    signIn: account.signIn,
    currentFile: () => currentFile.current,
    saveOpenWorld: files.save,
    startFresh: () => {
      canvasRef.current?.startFresh('island');
      currentFile.current = null;
    },
    askToSave,
    worldsChanged: () => setWorldsRefresh((n) => n + 1),
    recentChanged: setRecent,
    showNotice,
  });

  // Keyboard shortcuts; the latest commands are read at the time of the press.
  const latest = useRef({ fullscreen: windowControl.fullscreen, toggleFullscreen: windowControl.toggleFullscreen });
  latest.current = { fullscreen: windowControl.fullscreen, toggleFullscreen: windowControl.toggleFullscreen };
  useEffect(() => {
    const keyDown = (event: KeyboardEvent) => {
      const command = shortcutCommand(event, { fullscreen: isDesktopShell() && latest.current.fullscreen });
      if (!command) return;
      event.preventDefault();
      if (command === 'leave-fullscreen') void latest.current.toggleFullscreen();
      else if (command === 'save') fileCommands.current.save();
      else if (command === 'save-as') fileCommands.current.saveAs();
      else if (command === 'open') fileCommands.current.openWorld();
      else fileCommands.current.screenshot();
    };
    window.addEventListener('keydown', keyDown);
    return () => window.removeEventListener('keydown', keyDown);
  }, []);

  // Custom cursors follow the pointer over the painting surface.
  useEffect(() => {
    const host = hostRef.current;
    if (!host) return;
    const moved = (event: PointerEvent) => {
      placeCursor(brushCursorRef.current, event);
      placeCursor(eraserCursorRef.current, event);
    };
    const left = (event: PointerEvent) => {
      // Some engines send a leave when a stroke releases the pointer capture although
      // the pointer is still over the canvas: keep the cursor then.
      const under = document.elementFromPoint(event.clientX, event.clientY);
      if (under && host.contains(under)) return;
      placeCursor(brushCursorRef.current, undefined);
      placeCursor(eraserCursorRef.current, undefined);
    };
    host.addEventListener('pointermove', moved);
    host.addEventListener('pointerdown', moved);
    host.addEventListener('pointerleave', left);
    return () => {
      host.removeEventListener('pointermove', moved);
      host.removeEventListener('pointerdown', moved);
      host.removeEventListener('pointerleave', left);
    };
  }, []);

  const category = activeCategory(catalogue.categories, state);
  const choice = activeChoice(catalogue.categories, state);
  const showBrush = category !== undefined && choice !== undefined;
  const hostCursor = state.moving ? 'grab' : showBrush || state.erasing ? 'none' : 'default';
  const withCanvas = useCallback(
    (act: (canvas: PaintingCanvas) => void) => {
      const canvas = canvasRef.current;
      if (canvas && usable) act(canvas);
    },
    [usable],
  );
  const palette = useMemo(() => {
    return {
      onColourChange: (hex: string, mode: ColourMode, style: PaintStyle) => withCanvas((c) => c.setColour(hex, mode, style)),
      onMoodChange: (mood: MoodId) => withCanvas((c) => c.setMood(mood)),
      onFinishChange: (finish: FinishId) => withCanvas((c) => c.setFinish(finish)),
      onBrushChange: (material: MaterialId) => withCanvas((c) => c.setMaterial(material)),
      onWorldChange: (world: WorldId) => newWorld(world),
    };
  }, [withCanvas, newWorld]);

  // The menu bar's commands; the dialogs' and the file commands' own parts open what they name.
  const noCommand = useCallback(() => undefined, []);
  const menuCommands = {
    onNewWorld: () => newWorld('island', true),
    onOpen: () => fileCommands.current.openWorld(),
    onOpenRecent: files.openRecent,
    onSave: () => fileCommands.current.save(),
    onSaveAs: () => fileCommands.current.saveAs(),
    onImport: files.importWorld,
    onExport: () => void files.exportWorld(),
    onExit: isDesktopShell() ? () => void windowControl.exit() : undefined,
    onUndo: () => withCanvas((c) => c.undo()),
    onRedo: () => withCanvas((c) => c.redo()),
    onHistory: dialogs.openHistory,
    onClear: () => withCanvas((c) => c.clear()),
    onSettings: dialogs.openSettings,
    onToggleEdit: () => panels.toggle('edit'),
    onToggleProperties: () => panels.toggle('properties'),
    onToggleLibrary: () => panels.toggle('library'),
    onTogglePalette: (group: string, show: boolean) => setShown(catalogue.groups.find((g) => g.id === group)?.members.map((member) => member.id) ?? [], show),
    onZoomIn: () => withCanvas((c) => c.zoomIn()),
    onZoomOut: () => withCanvas((c) => c.zoomOut()),
    onResetZoom: () => withCanvas((c) => c.resetZoom()),
    onMinimize: isDesktopShell() ? () => void windowControl.minimize() : undefined,
    onToggleFullscreen: isDesktopShell() ? () => void windowControl.toggleFullscreen() : undefined,
    onInviteOthers: () => onlineDialogs.inviteOthers(),
    onGiftWorld: () => onlineDialogs.giftWorld(),
    onScreenshot: () => fileCommands.current.screenshot(),
    onRecord: () => void capture.record(),
    onInspect: isDesktopShell() ? () => void inspectApp().then((opened) => opened || showNotice(translate("Couldn't open Inspect"))) : undefined,
    onManual: () => void openInBrowser(userManualUrl).then((opened) => opened || showNotice(translate("Couldn't open the page in your browser"))),
    onReportIssue: onlineDialogs.reportIssue,
    onRequestFeature: onlineDialogs.requestFeature,
    onCheckForUpdates: () => void updates.check(true),
    onAbout: dialogs.openAbout,
  };

  return (
    <PaletteContext.Provider value={catalogue}>
      <div className="app-root" style={{ background: skyPresets[state.world].base }} aria-label={translate('Vorn world')} data-context-kind="app">
        <MenuBar
          {...menuCommands}
          ready={usable}
          hasPainting={state.canClear}
          canUndo={state.canUndo}
          canRedo={state.canRedo}
          libraryOpen={panels.libraryOpen}
          editOpen={panels.editOpen}
          propertiesOpen={panels.propertiesOpen}
          recent={recent}
          palette={menuPaletteGroups(catalogue.groups, hidden)}
          canZoomIn={state.zoom < zoomSteps[zoomSteps.length - 1]!}
          canZoomOut={state.zoom > zoomSteps[0]!}
          zoomed={state.zoom !== 1}
          fullscreen={windowControl.fullscreen}
          recording={capture.recording}
          development={settings.development}
          shared={together?.inSession ?? false}
        />
        <div className="app-painting">
          {state.inscription && <GiftBadge inscription={state.inscription} />}
          <div ref={hostRef} className="app-canvas-host" data-context-kind="world" data-testid="painting-surface" style={{ cursor: hostCursor }} />
        </div>
        {showBrush && (
          <BrushCursor ref={brushCursorRef} colour={state.colour ?? category.color} badgeColour={category.color} glyph={state.colour !== undefined ? undefined : choice.glyph} />
        )}
        {state.erasing && <EraserCursor ref={eraserCursorRef} />}
        {failed && (
          <div className="app-failed" role="alert">
            <p>{translate("Couldn't open the canvas.")}</p>
            <button type="button" onClick={() => window.location.reload()}>
              {translate('Try again')}
            </button>
          </div>
        )}
        <PalettePanel
          {...palette}
          activeBrush={state.erasing || state.moving ? undefined : state.material}
          activeFinish={state.finish}
          activeMood={state.mood}
          activeWorld={state.world}
          activeColour={state.colour}
          colourMode={state.colourMode}
          paintStyle={state.paintStyle}
          ready={usable}
          hidden={hidden}
          onShownChange={setShown}
          libraryOpen={panels.libraryOpen}
        />
        <ToolPanels state={state} ready={usable} stepsLocked={together !== undefined && together.phase !== 'alone'} panels={panels} withCanvas={withCanvas} />
        {onlineDialogs.dialogs}
        {panels.libraryOpen && (
          <LibraryPanel
            refresh={mediaRefresh}
            worldsRefresh={worldsRefresh}
            onOpenWorld={(world) => void files.openLibraryWorld(world)}
            onGiftWorld={(world) => onlineDialogs.giftWorld(world)}
            onPaintTogether={files.paintTogether}
            onWorldFileChanged={files.worldFileChanged}
            onClose={() => panels.toggle('library')}
            onNotice={showNotice}
          />
        )}
        {capture.indicator}
        {dialogs.element}
        {updates.view && !updates.view.hidden && (
          <UpdateDialog view={updates.view} onUpdate={updates.start} onRestart={updates.restart} onRetry={updates.retry} onClose={updates.dismiss} />
        )}
        {files.dialogs}
        {state.recovery && <RecoveryPrompt checkpoint={state.recovery} onRecover={() => void files.recover()} onDiscard={files.discardRecovery} />}
        <div className="app-top-messages">
          {state.autosaveFailed && (
            <div className="app-autosave-alert" role="alert">
              {recoveryUnreadable && <p>{translate("Vorn couldn't read its autosaved copy of your last world.")}</p>}
              <p>{translate("Autosave couldn't save your changes. Use Save to keep your world safe.")}</p>
            </div>
          )}
          <div className="app-notice-region" aria-live="polite">
            {notice && (
              <div key={notice.id} className="app-notice">
                {notice.text}
              </div>
            )}
          </div>
        </div>
        <div className="app-status" data-testid="status" aria-live="polite">
          {statusSentence({ state, ready, failed, materialStatus: (material) => creations.registry[material].status })}
        </div>
      </div>
    </PaletteContext.Provider>
  );
}
