import { useEffect, useState } from 'react';
import { translate, useTranslation } from '../../i18n';
import { recordingSeconds, recordingTickMs } from './recordingSeconds';

/**
 * The pill shown while a video is made: "Preparing video…" until the recording begins
 * (`startedAt` on the page's high-resolution clock), then a countdown of whole seconds.
 */
export function RecordingIndicator({ durationMs, startedAt }: { durationMs: number; startedAt: number | undefined }) {
  useTranslation();
  const [now, setNow] = useState(() => performance.now());
  useEffect(() => {
    if (startedAt === undefined) return;
    setNow(performance.now());
    const tick = window.setInterval(() => setNow(performance.now()), recordingTickMs);
    return () => window.clearInterval(tick);
  }, [startedAt]);
  return (
    <div className="recording-badge" role="status" aria-live="polite" data-testid="recording-badge">
      <span className="recording-dot" aria-hidden="true" />
      <span className="app-visually-hidden">{translate('Recording a video')}</span>
      <span>
        {startedAt === undefined
          ? translate('Preparing video…')
          : translate('Recording · {{seconds}}s', { seconds: recordingSeconds(durationMs, startedAt, Math.max(now, startedAt)) })}
      </span>
    </div>
  );
}
