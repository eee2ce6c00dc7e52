/** An output resolution for captures. */
export interface OutputResolution {
  readonly id: string;
  readonly width: number;
  readonly height: number;
}

export const outputResolutions: readonly OutputResolution[] = [
  { id: '720p', width: 1280, height: 720 },
  { id: '1080p', width: 1920, height: 1080 },
  { id: '1440p', width: 2560, height: 1440 },
  { id: '2160p', width: 3840, height: 2160 },
];

const defaultResolution = outputResolutions[2]!;

/** The resolution of an id; an unknown id reads as 1440p. */
export function outputResolution(id: unknown): OutputResolution {
  return outputResolutions.find((r) => r.id === id) ?? defaultResolution;
}

export type VideoFormat = 'mp4' | 'webm';

export const videoFormats: Readonly<Record<VideoFormat, { readonly label: string; readonly candidates: readonly string[] }>> = {
  mp4: { label: 'MP4', candidates: ['video/mp4;codecs=avc1', 'video/mp4;codecs=avc1.640033', 'video/mp4;codecs=avc1.42E01E', 'video/mp4'] },
  webm: { label: 'WebM', candidates: ['video/webm;codecs=vp9', 'video/webm;codecs=vp8', 'video/webm'] },
};

const formatOrder: readonly VideoFormat[] = ['mp4', 'webm'];

function canRecord(mime: string): boolean {
  try {
    return typeof MediaRecorder !== 'undefined' && MediaRecorder.isTypeSupported(mime);
  } catch {
    return false;
  }
}

/** The first candidate of the format the browser can record, or none. */
export function videoMime(format: VideoFormat): string | undefined {
  return videoFormats[format].candidates.find(canRecord);
}

/** The video format to record in, or none. */
export function preferredVideoFormat(): VideoFormat | undefined {
  return formatOrder.find((format) => videoMime(format) !== undefined);
}

/** The other formats the browser can record, for export choices. */
export function otherVideoFormats(format: VideoFormat): VideoFormat[] {
  return formatOrder.filter((other) => other !== format && videoMime(other) !== undefined);
}

/** The format of a stored video by its MIME type. */
export function videoFormatOf(mime: string): VideoFormat {
  return mime.startsWith('video/mp4') ? 'mp4' : 'webm';
}

/** Bits per second for a capture of this size. */
export function videoBitrate(width: number, height: number): number {
  return Math.round(Math.min(16000000, Math.max(2500000, width * height * 30 * 0.1)));
}

export function sleep(ms: number): Promise<void> {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

/** A recorder of a media stream. */
export interface VideoRecorder {
  /** The start time (page clock ms), or none when it did not start. */
  readonly started: Promise<number | undefined>;
  stop(): Promise<Blob | undefined>;
  /** Stops the requested length after the start; answers the video. */
  stopAfter(ms: number): Promise<Blob | undefined>;
}

/** A recorder that has not started this long is given up, ms. */
export const recorderStartLimitMs = 10000;
/** Chunks are collected this often, ms. */
const sliceMs = 250;
/** Stopping this much late keeps the last frames of the requested length, ms. */
const tailMs = 34;

export function createVideoRecorder(stream: MediaStream, mime: string, bitrate: number): VideoRecorder {
  const stopTracks = () => stream.getTracks().forEach((track) => track.stop());
  const recorder = new MediaRecorder(stream, { mimeType: mime, videoBitsPerSecond: bitrate });
  const chunks: Blob[] = [];
  let failed = false;
  recorder.ondataavailable = (event) => {
    if (event.data.size > 0) chunks.push(event.data);
  };
  let limit: ReturnType<typeof setTimeout> | undefined;
  let notStarted: (() => void) | undefined;
  const result = new Promise<Blob | undefined>((resolve) => {
    recorder.onstop = () => resolve(failed || chunks.length === 0 ? undefined : new Blob(chunks, { type: mime.split(';')[0] }));
    recorder.onerror = () => {
      failed = true;
      resolve(undefined);
      // A recorder that fails before it starts never will: no need to wait for the limit.
      notStarted?.();
    };
  });
  const started = new Promise<number | undefined>((resolve) => {
    notStarted = () => {
      clearTimeout(limit);
      resolve(undefined);
    };
    recorder.onstart = () => {
      clearTimeout(limit);
      resolve(performance.now());
    };
    limit = setTimeout(() => {
      resolve(undefined);
      if (recorder.state !== 'inactive') recorder.stop();
    }, recorderStartLimitMs);
  });
  try {
    recorder.start(sliceMs);
  } catch (error) {
    clearTimeout(limit);
    stopTracks();
    throw error;
  }
  const stop = async (): Promise<Blob | undefined> => {
    try {
      if (recorder.state !== 'inactive') recorder.stop();
      return await result;
    } finally {
      stopTracks();
    }
  };
  return {
    started,
    stop,
    async stopAfter(ms) {
      const at = await started;
      if (at === undefined) return stop();
      await sleep(Math.max(0, ms + tailMs - (performance.now() - at)));
      return stop();
    },
  };
}

/** A conversion may run this much past the video's length before it counts as stalled, ms. */
const convertSlackMs = 8000;
/** Frames still in the encoder when the video ends, ms. */
const convertTailMs = 120;

/** The canvas size for a video: rounded down to even numbers, at least 2. */
export function evenSize(width: number, height: number): { width: number; height: number } {
  const even = (n: number) => Math.max(2, Math.floor(n / 2) * 2);
  return { width: even(width), height: even(height) };
}

/**
 * Plays the video into a canvas recorded in the target format. A video that
 * does not reach its end within its length plus the slack is a failure: a
 * cut-short copy is never answered.
 */
export async function convertVideo(video: Blob, target: VideoFormat, durationMs: number): Promise<Blob | undefined> {
  const mime = videoMime(target);
  if (!mime) return undefined;
  const element = document.createElement('video');
  element.muted = true;
  element.playsInline = true;
  element.preload = 'auto';
  const url = URL.createObjectURL(video);
  let drawing = true;
  let recorder: VideoRecorder | undefined;
  try {
    await new Promise<void>((resolve, reject) => {
      element.onloadeddata = () => resolve();
      element.onerror = () => reject(new Error('Could not read the video'));
      element.src = url;
    });
    const size = evenSize(element.videoWidth, element.videoHeight);
    const canvas = document.createElement('canvas');
    canvas.width = size.width;
    canvas.height = size.height;
    const context = canvas.getContext('2d');
    if (!context || typeof canvas.captureStream !== 'function') return undefined;
    recorder = createVideoRecorder(canvas.captureStream(30), mime, videoBitrate(size.width, size.height));
    const draw = () => {
      if (!drawing) return;
      context.drawImage(element, 0, 0, size.width, size.height);
      if (typeof element.requestVideoFrameCallback === 'function') element.requestVideoFrameCallback(draw);
      else requestAnimationFrame(draw);
    };
    const ended = new Promise<boolean>((resolve) => {
      element.onended = () => resolve(true);
      setTimeout(() => resolve(false), durationMs + convertSlackMs);
    });
    // A canvas stream has no frame, and the recorder may not start, until something is drawn.
    draw();
    await element.play();
    if ((await recorder.started) === undefined) return undefined;
    const finished = await ended;
    await sleep(convertTailMs);
    drawing = false;
    const blob = await recorder.stop();
    recorder = undefined;
    return finished ? blob : undefined;
  } catch {
    return undefined;
  } finally {
    drawing = false;
    if (recorder) void recorder.stop();
    element.pause();
    element.removeAttribute('src');
    element.load();
    URL.revokeObjectURL(url);
  }
}
