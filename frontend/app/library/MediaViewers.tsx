import { useEffect, useRef, useState, type ReactNode } from 'react';
import { translate, useTranslation } from '../../i18n';
import { convertImage, exportFile, saveFile } from '../../storage/files';
import { screenshotImage, videoFile, type ScreenshotRecord, type VideoRecord } from '../../storage/mediaLibrary';
import { convertVideo, otherVideoFormats, videoFormatOf, videoFormats } from '../../storage/videoCapture';
import { ModalDialog } from '../../widgets/ModalDialog';
import { itemFileName, itemName, mediaTime, videoLengthText } from './libraryItems';
import { useObjectUrl } from './useObjectUrl';

interface ViewerProps {
  onNotice: (text: string) => void;
  /** Deletes the item; the panel closes the viewer and says how it went. */
  onDelete: () => void;
  onClose: () => void;
}

/** "Delete" that asks once: the first press reads "Sure?", the second deletes; moving the focus away resets it. */
function DeleteOnce({ onDelete }: { onDelete: () => void }) {
  const [sure, setSure] = useState(false);
  return (
    <button type="button" onClick={() => (sure ? onDelete() : setSure(true))} onBlur={() => setSure(false)}>
      {sure ? translate('Sure?') : translate('Delete')}
    </button>
  );
}

/** Reads a stored blob once; `missing` is true when the store has none. */
function useStoredBlob(read: () => Promise<Blob | undefined>, onMissing: () => void): Blob | undefined {
  const [blob, setBlob] = useState<Blob | undefined>(undefined);
  const latest = useRef({ read, onMissing });
  useEffect(() => {
    let live = true;
    latest.current.read().then(
      (found) => {
        if (!live) return;
        if (found) setBlob(found);
        else latest.current.onMissing();
      },
      () => live && latest.current.onMissing(),
    );
    return () => {
      live = false;
    };
  }, []);
  return blob;
}

function ViewerFrame({ title, onClose, children }: { title: string; onClose: () => void; children: ReactNode }) {
  const close = useRef<HTMLButtonElement>(null);
  return (
    <ModalDialog title={title} onClose={onClose} backdrop={0.6} initialFocus={close} className="library-viewer" testId="library-viewer">
      {children}
      <div className="app-dialog-buttons library-viewer-close">
        <button type="button" ref={close} onClick={onClose}>
          {translate('Close')}
        </button>
      </div>
    </ModalDialog>
  );
}

export function ScreenshotViewer({ shot, onNotice, onDelete, onClose }: ViewerProps & { shot: ScreenshotRecord }) {
  useTranslation();
  const image = useStoredBlob(
    () => screenshotImage(shot.id),
    () => onNotice(translate("Couldn't read that screenshot")),
  );
  const full = useObjectUrl(image);
  const thumb = useObjectUrl(shot.thumb);
  const time = mediaTime(shot.takenAt);
  const download = async () => {
    const result = image ? await saveFile('screenshot', itemFileName({ kind: 'screenshot', record: shot }), image) : undefined;
    onNotice(result && (result.status === 'saved' || result.status === 'downloaded') ? translate('Screenshot downloaded') : translate("Couldn't download the screenshot"));
  };
  const exportAs = async () => {
    const result = image ? await exportFile(['jpeg', 'webp'], `${itemName({ kind: 'screenshot', record: shot })}.jpg`, (kind) => convertImage(image, kind)) : undefined;
    if (result?.status === 'cancelled') return;
    const done = result && (result.status === 'saved' || result.status === 'downloaded');
    onNotice(done ? translate('Exported as {{format}}', { format: result.kind === 'webp' ? 'WebP' : 'JPEG' }) : translate("Couldn't export the screenshot"));
  };
  return (
    <ViewerFrame title={translate('Screenshot')} onClose={onClose}>
      <img className="library-viewer-media" src={full ?? thumb} style={full ? undefined : { opacity: 0.6 }} alt={translate('Screenshot from {{time}}', { time })} />
      <p className="library-viewer-line">{`${time} · ${shot.width}×${shot.height}`}</p>
      <div className="app-dialog-buttons library-viewer-buttons">
        <button type="button" title={translate('Download the original PNG')} onClick={() => void download()}>
          {translate('Download')}
        </button>
        <button type="button" title={translate('Export in another image format')} onClick={() => void exportAs()}>
          {translate('Export As…')}
        </button>
        <DeleteOnce onDelete={onDelete} />
      </div>
    </ViewerFrame>
  );
}

/** How far past the end the player seeks to learn a length the file does not report, s. */
const farPastEndS = 1e7;

export function VideoViewer({ video, onNotice, onDelete, onClose }: ViewerProps & { video: VideoRecord }) {
  useTranslation();
  const file = useStoredBlob(
    () => videoFile(video.id),
    () => onNotice(translate("Couldn't read that video")),
  );
  const url = useObjectUrl(file);
  const [exporting, setExporting] = useState(false);
  const seeking = useRef(false);
  const format = videoFormatOf(video.mime);
  const label = videoFormats[format].label;
  const others = otherVideoFormats(format);
  const time = mediaTime(video.takenAt);
  const download = async () => {
    const result = file ? await saveFile(format, itemFileName({ kind: 'video', record: video }), file) : undefined;
    onNotice(result && (result.status === 'saved' || result.status === 'downloaded') ? translate('Video downloaded') : translate("Couldn't download the video"));
  };
  const exportAs = async () => {
    const first = others[0];
    if (!file || !first) return;
    setExporting(true);
    try {
      const result = await exportFile(others, `${itemName({ kind: 'video', record: video })}.${first}`, (kind) =>
        convertVideo(file, kind === 'mp4' ? 'mp4' : 'webm', video.durationMs),
      );
      if (result.status === 'cancelled') return;
      const done = result.status === 'saved' || result.status === 'downloaded';
      onNotice(done ? translate('Exported as {{format}}', { format: videoFormats[result.kind === 'mp4' ? 'mp4' : 'webm'].label }) : translate("Couldn't export the video"));
    } finally {
      setExporting(false);
    }
  };
  return (
    <ViewerFrame title={translate('Video')} onClose={onClose}>
      <video
        className="library-viewer-media"
        src={url}
        muted
        loop
        playsInline
        autoPlay
        controls
        aria-label={translate('Video from {{time}}', { time })}
        onLoadedMetadata={(event) => {
          // Recordings may not say how long they are: a seek past the end makes the player find out.
          if (event.currentTarget.duration === Infinity) {
            seeking.current = true;
            event.currentTarget.currentTime = farPastEndS;
          }
        }}
        onTimeUpdate={(event) => {
          if (!seeking.current) return;
          seeking.current = false;
          event.currentTarget.currentTime = 0;
        }}
      />
      <p className="library-viewer-line">{[time, videoLengthText(video.durationMs), `${video.width}×${video.height}`, label].join(' · ')}</p>
      <div className="app-dialog-buttons library-viewer-buttons">
        <button type="button" title={translate('Download the original {{format}} file', { format: label })} onClick={() => void download()}>
          {translate('Download')}
        </button>
        <button
          type="button"
          disabled={others.length === 0 || exporting}
          title={others.length === 0 ? translate("This device can't make another video format") : translate('Export in another video format')}
          onClick={() => void exportAs()}
        >
          {exporting ? translate('Exporting…') : translate('Export As…')}
        </button>
        <DeleteOnce onDelete={onDelete} />
      </div>
    </ViewerFrame>
  );
}
