import { clock } from '../model/clock';
import { engineVersion } from '../model/engineVersion';
import type { FinishId } from '../model/finishIds';
import type { MoodId } from '../model/moodIds';
import { readEnvelope } from '../model/readEnvelope';
import type { Stroke } from '../model/Stroke';
import type { Surface } from '../model/Surface';
import type { TogetherSession } from '../model/TogetherSession';
import { WorldDocument } from '../model/WorldDocument';
import type { WorldEnvelope } from '../model/WorldEnvelope';
import type { WorldId } from '../model/worldIds';
import type { SoundEngine } from '../sound/SoundEngine';
import type { Autosave, RecoveryCheckpoint } from '../storage/Autosave';
import { previewDataUrl } from '../storage/previewDataUrl';

/** The document's content as it was exported, so a save marks exactly that as saved. */
interface Exported {
  readonly strokes: readonly Stroke[];
  readonly scenery: ReadonlyMap<string, FinishId>;
  readonly surfaces: ReadonlyMap<string, Surface>;
  readonly mood: MoodId | undefined;
}

/** The compatibility copy of the world in the page's storage. */
export interface WorldCopy {
  write(text: () => string): void;
  clear(): void;
}

/** What the session asks of the canvas around a document command. */
export interface SessionHost {
  /** ends the press under way */
  endPress(): void;
  /** after the history changed: lays out, persists and reports */
  afterHistory(): void;
  report(): void;
  /** a PNG picture of the canvas, for a file's preview */
  capture(): Promise<Blob | undefined>;
  /** whether the renderer has started */
  readonly ready: boolean;
  readonly destroyed: boolean;
}

/**
 * The document's life as a file: new, opened and exported worlds, the saved
 * mark, autosave with its crash recovery, and the compatibility copy.
 */
export class DocumentSession {
  autosaveFailed = false;
  readonly autosave: Autosave;
  private recovery: RecoveryCheckpoint | undefined;
  private exported: Exported | undefined;

  constructor(
    private readonly document: WorldDocument,
    private readonly together: TogetherSession,
    private readonly sound: Pick<SoundEngine, 'arrive' | 'saved'>,
    autosave: (status: (ok: boolean) => void) => Autosave,
    private readonly copy: WorldCopy | undefined,
    private readonly host: SessionHost,
  ) {
    this.autosave = autosave((ok) => {
      this.autosaveFailed = !ok;
      if (this.host.ready) this.host.report();
    });
  }

  /** Reads the recovery store; false when the canvas went away meanwhile. */
  async start(): Promise<boolean> {
    this.recovery = await this.autosave.start();
    return !this.host.destroyed;
  }

  /** The checkpoint offered for recovery, or none. */
  get pendingRecovery(): RecoveryCheckpoint | undefined {
    return this.autosave.pending ?? this.recovery;
  }

  /** Tells autosave of the change and writes the compatibility copy. */
  persist(): void {
    this.autosave.changed();
    if (this.pendingRecovery) return;
    this.copy?.write(() => JSON.stringify(this.document.export()));
  }

  newPainting(world: WorldId, force = false): boolean {
    this.host.endPress();
    if (this.together.inSession || !this.document.startIn(world, force)) return false;
    this.host.afterHistory();
    this.sound.arrive(world);
    return true;
  }

  startFresh(world: WorldId): void {
    this.newPainting(world, true);
    this.document.forgetHistory();
    this.host.afterHistory();
  }

  openPainting(text: string): boolean {
    this.host.endPress();
    if (this.together.inSession) return false;
    let record: unknown;
    try {
      record = JSON.parse(text);
    } catch {
      return false;
    }
    if (!this.document.replaceWith(record, performance.now())) return false;
    this.host.afterHistory();
    this.sound.arrive(this.document.world);
    return true;
  }

  async exportPaintingWithNotes(): Promise<{ text: string; notes: WorldEnvelope }> {
    this.host.endPress();
    const doc = this.document;
    this.exported = { strokes: [...doc.strokes], scenery: doc.scenery, surfaces: doc.surfaces, mood: doc.mood };
    const stamped = doc.stamp({ engine: engineVersion, now: clock.date(), zone: clock.zone() });
    const picture = await this.host.capture().catch(() => undefined);
    const preview = picture ? await previewDataUrl(picture).catch(() => undefined) : undefined;
    const record = { format: 'vorn', ...stamped, ...(preview ? { preview } : {}) };
    return { text: JSON.stringify(record), notes: readEnvelope(record) };
  }

  markSaved(): void {
    const exported = this.exported;
    if (exported) this.document.markSaved(exported.strokes, exported.scenery, exported.mood, exported.surfaces);
    else this.document.markSaved();
    if (this.document.dirty) void this.autosave.flush();
    else void this.autosave.retire();
    this.host.report();
  }

  fileChanged(unsaved: boolean): void {
    if (unsaved) this.document.markUnsaved();
    void this.autosave.flush();
    this.host.report();
  }

  chimeSaved(): void {
    this.sound.saved(this.document.world);
  }

  /** Restores the pending checkpoint; the world is replaced only once autosave has settled it. */
  async recoverPainting(): Promise<RecoveryCheckpoint | undefined> {
    const checkpoint = this.pendingRecovery;
    if (!checkpoint) return undefined;
    this.host.endPress();
    let record: unknown;
    try {
      record = JSON.parse(checkpoint.text);
    } catch {
      this.host.report();
      return undefined;
    }
    // Check the text on a scratch document first, so a refused checkpoint changes nothing.
    if (!new WorldDocument(1, 1).restore(record, performance.now())) {
      this.host.report();
      return undefined;
    }
    if (!(await this.autosave.resolve()) || this.host.destroyed) {
      this.host.report();
      return undefined;
    }
    if (!this.document.restore(record, performance.now(), checkpoint.dirty)) {
      this.host.report();
      return undefined;
    }
    if (!checkpoint.dirty) this.document.markSaved();
    this.recovery = undefined;
    this.host.afterHistory();
    // The recovered world is checkpointed at once, so a second crash keeps it.
    void this.autosave.flush();
    return checkpoint;
  }

  async discardRecovery(): Promise<void> {
    if (!(await this.autosave.resolve())) return;
    this.recovery = undefined;
    this.copy?.clear();
    this.host.report();
  }

  async endSession(): Promise<boolean> {
    if (this.pendingRecovery) return true;
    this.host.endPress();
    const ended = await this.autosave.retire();
    if (ended) this.copy?.clear();
    return ended;
  }

  /** Ends the press and flushes autosave. */
  checkpoint(): void {
    this.host.endPress();
    void this.autosave.flush();
  }

  /** A plain browser page was closed by the user: nothing is kept for recovery. */
  closed(): void {
    this.autosave.acknowledgeClose();
    this.copy?.clear();
  }

  /** A plain browser page came back from the back-forward cache: autosave starts again. */
  reopened(): void {
    this.autosave.reopened();
  }

  /** Whether leaving the page would lose unsaved work that nothing keeps. */
  get losesWork(): boolean {
    return this.pendingRecovery === undefined && this.document.dirty;
  }

  stop(): void {
    this.autosave.stop();
  }
}
