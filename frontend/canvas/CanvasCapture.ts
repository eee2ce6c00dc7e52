import type { Inscriptions } from '../creations/contract/Lettering';
import type { FinishId } from '../model/finishIds';
import type { WorldDocument } from '../model/WorldDocument';
import type { Navigation } from '../scenery/Navigation';
import { outputResolution } from '../storage/videoCapture';
import { SignatureFont } from '../storage/watermark';
import type { MaterialRegistry } from './buildMaterialRegistry';
import type { CanvasGesture } from './CanvasGesture';
import type { CanvasStage } from './CanvasStage';
import { OutputCopy, type CopySource } from './OutputCopy';
import { capturePicture, recordVideo, type RecordedVideo, type RecordingSource } from './outputCapture';

/** What a capture copies of its canvas, and whether it can still copy it. */
export interface CapturedCanvas {
  readonly ready: boolean;
  readonly destroyed: boolean;
  readonly stage: CanvasStage;
  readonly engine: WorldDocument;
  readonly navigation: Navigation;
  readonly inscriptions: Inscriptions;
  readonly families: { readonly registry: MaterialRegistry };
  readonly tools: { readonly zoomStep: number };
  readonly zoom: number;
  readonly input: { readonly gesture: CanvasGesture | undefined };
  /** the eraser (`erase`) or the finish tool */
  readonly tool: FinishId | undefined;
}

/** What an off-screen copy mirrors of `canvas`, read as the copy draws. */
function copySource(canvas: CapturedCanvas): CopySource {
  return {
    document: canvas.engine,
    navigation: canvas.navigation,
    inscriptions: canvas.inscriptions,
    registry: canvas.families.registry,
    get zoomStep() {
      return canvas.tools.zoomStep;
    },
    get zoom() {
      return canvas.zoom;
    },
    get gesture() {
      return canvas.input.gesture;
    },
    get tool() {
      return canvas.tool;
    },
  };
}

/**
 * The canvas's pictures and videos: the picture as drawn, and screenshots and
 * recordings taken from an off-screen copy at the capture resolution, with
 * the watermark while it is on. Keeps the watermark's face once loaded.
 */
export class CanvasCapture implements RecordingSource {
  resolution = '1440p';
  watermark = true;
  recording = false;
  private readonly font = new SignatureFont();
  private readonly source: CopySource;

  constructor(private readonly canvas: CapturedCanvas) {
    this.source = copySource(canvas);
  }

  get destroyed(): boolean {
    return this.canvas.destroyed;
  }

  private get open(): boolean {
    return this.canvas.ready && !this.canvas.destroyed;
  }

  setResolution(id: string): void {
    this.resolution = outputResolution(id).id;
  }

  /** A PNG picture of the canvas as it is drawn, or none. */
  picture(): Promise<Blob | undefined> {
    return capturePicture(this.canvas.stage);
  }

  /** An off-screen copy of the canvas at the capture resolution, started. */
  async createOutput(): Promise<OutputCopy> {
    const { width, height } = outputResolution(this.resolution);
    const copy = new OutputCopy(this.source, { width, height, watermark: this.watermark }, this.font);
    try {
      await copy.init();
    } catch (error) {
      copy.destroy();
      throw error;
    }
    return copy;
  }

  async screenshot(): Promise<Blob | undefined> {
    if (!this.open) return undefined;
    let copy: OutputCopy | undefined;
    try {
      copy = await this.createOutput();
      return await copy.capture();
    } catch {
      return undefined;
    } finally {
      copy?.destroy();
    }
  }

  async record(durationMs: number, onStarted: (at: number) => void): Promise<RecordedVideo | undefined> {
    if (!this.open || this.recording) return undefined;
    this.recording = true;
    try {
      return await recordVideo(this, durationMs, onStarted);
    } finally {
      this.recording = false;
    }
  }
}
