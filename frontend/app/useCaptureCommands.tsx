import { useCallback, useRef, useState, type ReactNode } from 'react';
import type { PaintingCanvas } from '../canvas/PaintingCanvas';
import { translate } from '../i18n';
import { addScreenshot, addVideo } from '../storage/mediaLibrary';
import { preferredVideoFormat } from '../storage/videoCapture';
import { RecordingIndicator } from './dialogs/RecordingIndicator';

/** The length of every recording, ms. */
export const videoLength = 6000;

export interface CaptureHost {
  canvas: () => PaintingCanvas | undefined;
  showNotice: (text: string) => void;
  /** The Library panel is open (it shows the new item at once). */
  libraryOpen: () => boolean;
  /** The Library's media changed. */
  mediaChanged: () => void;
  /** Hides the notice shown, which the recording indicator would sit on. */
  clearNotice?: () => void;
}

export interface CaptureCommands {
  screenshot: () => Promise<void>;
  record: () => Promise<void>;
  recording: boolean;
  /** The recording indicator while a video is made. */
  indicator: ReactNode;
}

/** Take a Screenshot and Record a Video, each kept in the Library. */
export function useCaptureCommands(host: CaptureHost): CaptureCommands {
  const latest = useRef(host);
  latest.current = host;
  const [recording, setRecording] = useState(false);
  const [startedAt, setStartedAt] = useState<number | undefined>(undefined);
  const running = useRef(false);

  const added = (screenshot: boolean) => {
    const open = latest.current.libraryOpen();
    if (screenshot) return open ? translate('Screenshot added to the Library') : translate('Screenshot added to the Library. View → Panels → Library shows it.');
    return open ? translate('Video added to the Library') : translate('Video added to the Library. View → Panels → Library shows it.');
  };

  const screenshot = useCallback(async () => {
    const { canvas: canvasOf, showNotice, mediaChanged } = latest.current;
    const canvas = canvasOf();
    if (!canvas) return;
    const image = await canvas.screenshot();
    if (!image) {
      showNotice(translate("Couldn't take a screenshot"));
      return;
    }
    try {
      await addScreenshot(image, canvas.engine.world);
      mediaChanged();
      showNotice(added(true));
    } catch {
      showNotice(translate("Couldn't add the screenshot to the Library"));
    }
  }, []);

  const record = useCallback(async () => {
    const { canvas: canvasOf, showNotice, mediaChanged } = latest.current;
    const canvas = canvasOf();
    if (!canvas || running.current) return;
    if (!preferredVideoFormat()) {
      showNotice(translate("This device can't record video"));
      return;
    }
    running.current = true;
    setStartedAt(undefined);
    setRecording(true);
    latest.current.clearNotice?.();
    const world = canvas.engine.world;
    let video;
    try {
      video = await canvas.record(videoLength, (at) => setStartedAt(at));
    } finally {
      running.current = false;
      setRecording(false);
    }
    if (!video) {
      showNotice(translate("Couldn't record a video"));
      return;
    }
    try {
      await addVideo(video.blob, { mime: video.mime, durationMs: video.durationMs, width: video.width, height: video.height, world }, video.poster);
      mediaChanged();
      showNotice(added(false));
    } catch {
      showNotice(translate("Couldn't add the video to the Library"));
    }
  }, []);

  const indicator = recording ? <RecordingIndicator durationMs={videoLength} startedAt={startedAt} /> : null;
  return { screenshot, record, recording, indicator };
}
