import { Sprite, Texture } from 'pixi.js';
import type { Inscriptions } from '../creations/contract/Lettering';
import type { FinishId } from '../model/finishIds';
import type { WorldDocument } from '../model/WorldDocument';
import type { Navigation } from '../scenery/Navigation';
import { watermarkPicture, type SignatureFont } from '../storage/watermark';
import type { MaterialRegistry } from './buildMaterialRegistry';
import type { CanvasGesture } from './CanvasGesture';
import { CanvasStage } from './CanvasStage';
import { capturePicture, type OutputSurface } from './outputCapture';
import { copyPlacement } from './StagePlacement';

/** What an output copy mirrors of the canvas it copies. */
export interface CopySource {
  readonly document: WorldDocument;
  readonly navigation: Navigation;
  readonly inscriptions: Inscriptions;
  readonly registry: MaterialRegistry;
  readonly zoomStep: number;
  readonly zoom: number;
  readonly gesture: CanvasGesture | undefined;
  /** the eraser (`erase`) or the finish tool */
  readonly tool: FinishId | undefined;
}

/** The copy's size and whether it carries the watermark. */
export interface CopyOptions {
  readonly width: number;
  readonly height: number;
  readonly watermark: boolean;
}

/**
 * An off-screen copy of a canvas for one screenshot or recording: a stage of
 * its own at a fixed size over the source's document, world clock and letter
 * recogniser, mirroring its zoom, gesture and tool each frame, with the
 * watermark above the graph's filters.
 */
export class OutputCopy implements OutputSurface {
  readonly stage: CanvasStage;
  private layout: string | undefined;
  private watermarkTexture: Texture | undefined;

  constructor(
    private readonly source: CopySource,
    private readonly options: CopyOptions,
    private readonly font: SignatureFont,
  ) {
    this.stage = new CanvasStage(
      {
        document: source.document,
        navigation: source.navigation,
        inscriptions: source.inscriptions,
        registry: source.registry,
        zoom: () => source.zoom,
      },
      copyPlacement(options.width, options.height),
    );
  }

  get document(): WorldDocument {
    return this.source.document;
  }

  get navigation(): Navigation {
    return this.source.navigation;
  }

  get surface(): HTMLCanvasElement | undefined {
    return this.stage.surface;
  }

  /** Starts the renderer and draws the first frame; the ticker waits for `play`. */
  async init(): Promise<void> {
    const stage = this.stage;
    if (!(await stage.start(document.createElement('div')))) return;
    if (this.options.watermark) await this.placeWatermark();
    this.relayout();
    stage.app!.ticker.add(() => this.frame());
    this.frame();
    stage.app!.render();
  }

  /** Runs the copy's frames, for a recording. */
  play(): void {
    this.stage.app?.ticker.start();
  }

  private async placeWatermark(): Promise<void> {
    const mark = await watermarkPicture(this.font, this.options.width, this.options.height);
    const app = this.stage.app;
    if (!mark || this.stage.destroyed || !app) return;
    this.watermarkTexture = Texture.from(mark.canvas);
    const watermark = new Sprite(this.watermarkTexture);
    watermark.position.set(mark.x, mark.y);
    app.stage.addChild(watermark);
  }

  private layoutKey(): string {
    const doc = this.source.document;
    return `${doc.width}x${doc.height}|${doc.world}|${this.source.zoomStep}|${doc.scene ? JSON.stringify(doc.scene) : ''}`;
  }

  private relayout(): void {
    this.stage.resize();
    this.layout = this.layoutKey();
  }

  frame(now = performance.now()): void {
    const stage = this.stage;
    if (stage.destroyed || !stage.ready) return;
    if (this.layout !== this.layoutKey()) this.relayout();
    stage.placeView();
    stage.sceneNeedsUpdate = true;
    stage.draw({ now, gesture: this.source.gesture, tool: this.source.tool, tipHidden: true });
  }

  /** A PNG picture of the copy as drawn, or none. */
  async capture(): Promise<Blob | undefined> {
    return capturePicture(this.stage);
  }

  destroy(): void {
    if (this.stage.destroyed) return;
    this.stage.destroy();
    this.watermarkTexture?.destroy(true);
    this.watermarkTexture = undefined;
  }
}
