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

/** A recorder of a media stream. */
export interface VideoRecorder {
  /** The start time (page clock ms), or none when it did not start. */
  readonly started: Promise<number | undefined>;
  stop(): Promise<Blob | undefined>;
  stopAfter(ms: number): void;
}

/** The video format to record in, or none; none until video recording is built. */
export function preferredVideoFormat(): 'mp4' | 'webm' | undefined {
  return undefined;
}

export function videoMime(_format: 'mp4' | 'webm'): string | undefined {
  return undefined;
}

/** Bits per second for a capture of this size. */
export function videoBitrate(width: number, height: number): number {
  return Math.round(Math.min(16000000, Math.max(2500000, width * height * 30 * 0.1)));
}

export function createVideoRecorder(_stream: MediaStream, _mime: string, _bitrate: number): VideoRecorder {
  return { started: Promise.resolve(undefined), stop: async () => undefined, stopAfter: () => undefined };
}

/** The watermark picture and where it goes in the capture; none until the watermark is built. */
export async function watermarkPicture(_width: number, _height: number): Promise<{ canvas: HTMLCanvasElement; x: number; y: number } | undefined> {
  return undefined;
}
