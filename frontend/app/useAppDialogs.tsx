import { useCallback, useState, type ReactNode } from 'react';
import type { HistoryEntry } from '../model/HistoryChange';
import { engineVersion } from '../model/engineVersion';
import { AboutDialog } from './dialogs/AboutDialog';
import { HistoryDialog, type HistoryEditKind } from './dialogs/HistoryDialog';
import { SettingsDialog, type SettingsAccount } from './dialogs/SettingsDialog';
import type { AppSettings } from './useAppSettings';

type AppDialog = 'settings' | 'history' | 'about';

export interface AppDialogHost {
  settings: AppSettings;
  /** Only inside the desktop shell. */
  account?: SettingsAccount;
  /** Only when direct updates apply. */
  directUpdates: boolean;
  steps: readonly HistoryEntry[];
  shared: boolean;
  onEdit: (kind: HistoryEditKind, ids: readonly number[]) => void;
}

export interface AppDialogs {
  openSettings: () => void;
  openHistory: () => void;
  openAbout: () => void;
  /** The open dialog, if any. */
  element: ReactNode;
}

/** The Settings, History and About dialogs: one open at a time. */
export function useAppDialogs({ settings, account, directUpdates, steps, shared, onEdit }: AppDialogHost): AppDialogs {
  const [open, setOpen] = useState<AppDialog | undefined>(undefined);
  const close = useCallback(() => setOpen(undefined), []);
  const openSettings = useCallback(() => setOpen('settings'), []);
  const openHistory = useCallback(() => setOpen('history'), []);
  const openAbout = useCallback(() => setOpen('about'), []);
  let element: ReactNode = null;
  if (open === 'settings') {
    element = (
      <SettingsDialog
        account={account}
        volume={settings.volume}
        onVolume={settings.setVolume}
        textPrediction={settings.textPrediction}
        onTextPrediction={settings.setTextPrediction}
        outputResolution={settings.outputResolution}
        onOutputResolution={settings.setOutputResolution}
        watermark={settings.watermark}
        onWatermark={settings.setWatermark}
        development={settings.development}
        onDevelopment={settings.setDevelopment}
        autoUpdate={directUpdates ? { on: settings.autoUpdate, onToggle: settings.setAutoUpdate } : undefined}
        onClose={close}
      />
    );
  } else if (open === 'history') {
    element = <HistoryDialog steps={steps} shared={shared} onEdit={onEdit} onClose={close} />;
  } else if (open === 'about') {
    element = <AboutDialog version={engineVersion} onClose={close} />;
  }
  return { openSettings, openHistory, openAbout, element };
}
