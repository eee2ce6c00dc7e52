import type { DownloadEvent } from '../../platform/commands';

/** Bytes of an update package so far, and in all (null while unknown). */
export interface DownloadProgress {
  readonly received: number;
  readonly total: number | null;
}

export const zeroProgress: DownloadProgress = { received: 0, total: null };

/** A byte count the shell sent, or `fallback` when it is not a count. */
function byteCount(value: unknown, fallback: number): number {
  return typeof value === 'number' && Number.isFinite(value) && value >= 0 ? value : fallback;
}

/** The running progress after one event of the shell's updater download. */
export function foldProgress(progress: DownloadProgress, event: DownloadEvent): DownloadProgress {
  switch (event.event) {
    case 'Started': {
      const length = byteCount(event.data?.contentLength, -1);
      return { received: 0, total: length < 0 ? null : length };
    }
    case 'Progress':
      return { received: progress.received + byteCount(event.data?.chunkLength, 0), total: progress.total };
    case 'Finished':
      return progress.total === null ? progress : { received: progress.total, total: progress.total };
    default:
      return progress;
  }
}

/** Whole percent 0..100, or undefined when the total is missing or not positive. */
export function progressPercent(progress: DownloadProgress): number | undefined {
  const { received, total } = progress;
  if (total === null || !(total > 0)) return undefined;
  return Math.min(100, Math.max(0, Math.floor((received / total) * 100)));
}

/** A store step's progress message, cleaned; none when it is not a progress record. */
export function readProgress(message: unknown): DownloadProgress | undefined {
  if (typeof message !== 'object' || message === null) return undefined;
  const { received, total } = message as { received?: unknown; total?: unknown };
  const bytes = byteCount(received, -1);
  if (bytes < 0) return undefined;
  const all = byteCount(total, -1);
  return { received: bytes, total: all < 0 ? null : all };
}
