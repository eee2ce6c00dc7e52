import { Rectangle, type Application, type Container } from 'pixi.js';
import { createVideoRecorder, preferredVideoFormat, videoBitrate, videoMime } from '../storage/videoCapture';

/** A recorded video and its poster picture. */
export interface RecordedVideo {
  readonly blob: Blob;
  readonly mime: string;
  readonly width: number;
  readonly height: number;
  readonly durationMs: number;
  readonly poster: Blob | undefined;
}

/** What a picture is taken of: a started stage, its size and the brush tip to leave out. */
export interface CapturedStage {
  readonly app: Application | undefined;
  readonly ready: boolean;
  readonly destroyed: boolean;
  readonly width: number;
  readonly height: number;
  readonly brushTip: { readonly tip: Container; readonly glow: Container };
  /** runs a draw with everything the window shows in the graph */
  withWholePicture<T>(draw: () => T): T;
}

/** An output copy as a recording uses it. */
export interface OutputSurface {
  readonly surface: HTMLCanvasElement | undefined;
  /** runs the copy's frames */
  play(): void;
  capture(): Promise<Blob | undefined>;
  destroy(): void;
}

/** The canvas a recording copies. */
export interface RecordingSource {
  readonly destroyed: boolean;
  createOutput(): Promise<OutputSurface>;
}

/** The poster is taken this soon into a recording at the latest, ms. */
const posterMs = 1500;
/** Copies record at this many frames a second. */
const recordFps = 30;

/** A PNG picture of the canvas's stage, without the brush tip and its glow. */
export async function capturePicture(stage: CapturedStage): Promise<Blob | undefined> {
  const app = stage.app;
  if (!stage.ready || stage.destroyed || !app) return undefined;
  const { tip, glow } = stage.brushTip;
  const shown = [tip.visible, glow.visible];
  tip.visible = false;
  glow.visible = false;
  try {
    // The extract keeps whole px of the frame and reads round(size x resolution) pixels of it,
    // as the renderer sizes its own canvas: whole sizes give the stage's pixel size exactly.
    const frame = new Rectangle(0, 0, Math.max(1, Math.round(stage.width)), Math.max(1, Math.round(stage.height)));
    const picture = stage.withWholePicture(() => app.renderer.extract.canvas({ target: app.stage, frame }) as HTMLCanvasElement);
    return await new Promise<Blob | undefined>((resolve) => {
      if (typeof picture.toBlob !== 'function') resolve(undefined);
      else picture.toBlob((blob) => resolve(blob ?? undefined), 'image/png');
    });
  } catch {
    return undefined;
  } finally {
    tip.visible = shown[0]!;
    glow.visible = shown[1]!;
  }
}

const sleep = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

/** Records an output copy of the canvas for `durationMs`; none when anything fails. */
export async function recordVideo(canvas: RecordingSource, durationMs: number, onStarted: (at: number) => void): Promise<RecordedVideo | undefined> {
  const format = preferredVideoFormat();
  const mime = format ? videoMime(format) : undefined;
  if (!mime || typeof HTMLCanvasElement.prototype.captureStream !== 'function') return undefined;
  let copy: OutputSurface | undefined;
  try {
    copy = await canvas.createOutput();
    if (canvas.destroyed || !copy.surface) return undefined;
    const surface = copy.surface;
    const stream = surface.captureStream(recordFps);
    const recorder = createVideoRecorder(stream, mime, videoBitrate(surface.width, surface.height));
    copy.play();
    const startedAt = await recorder.started;
    if (startedAt === undefined) {
      await recorder.stop();
      return undefined;
    }
    onStarted(startedAt);
    recorder.stopAfter(durationMs);
    const posterWait = Math.min(posterMs, durationMs / 2);
    await sleep(posterWait);
    const poster = await copy.capture().catch(() => undefined);
    // The recorder stops itself after the duration; stop() then answers its video.
    await sleep(Math.max(0, durationMs - posterWait));
    const blob = await recorder.stop();
    if (!blob || canvas.destroyed) return undefined;
    return {
      blob,
      mime: blob.type || mime.split(';')[0]!,
      width: surface.width,
      height: surface.height,
      durationMs,
      poster,
    };
  } catch {
    return undefined;
  } finally {
    copy?.destroy();
  }
}
