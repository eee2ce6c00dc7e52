import type { Scene } from './Scene';

export type { EditOptions } from './UndoFacade';
import { SavedState } from './SavedState';
import { allowsOpacity } from './allowsOpacity';
import { clamp } from './clamp';
import { defaultColour, isHexColour } from './colourSwatches';
import { colourFinish, isFinish, type FinishId } from './finishIds';
import { paintedFinish, readFinishTargets, wholeFinish, type FinishEdit, type FinishState } from './finishEdit';
import { localAuthor } from './localAuthor';
import type { MoodId } from './moodIds';
import { isPaintStyle } from './paintStyles';
import { LocalStrokes, inBounds } from './LocalStrokes';
import { PeerStreams } from './PeerStreams';
import { UndoFacade, type EditOptions } from './UndoFacade';
import { readStroke } from './readStroke';
import { readWorld, type WorldRead } from './readWorld';
import type { Stroke, StrokeBody } from './Stroke';
import type { StrokeStart } from './StrokeStart';
import { maxStrokePoints } from './strokeLimits';
import { isOpacity } from './strokeOpacity';
import { isBrushSize } from './strokeSize';
import type { PaintTarget, Surface } from './Surface';
import type { GiftInscription, WorldEnvelope } from './WorldEnvelope';
import { frameDiff, type WorldFrame } from './WorldFrame';
import type { WorldId } from './worldIds';
import type { WorkTimer } from './WorkTimer';
import { WorldNotes } from './WorldNotes';
import { writeWorld, type StampNotes, type WorldRecord } from './writeWorld';

const noScenery: ReadonlyMap<string, FinishId> = new Map();
const noSurfaces: ReadonlyMap<string, Surface> = new Map();

function randomSeed(): number {
  return globalThis.crypto.getRandomValues(new Uint32Array(1))[0]!;
}

/**
 * The painting as data: committed strokes of every painter, the local stroke
 * in progress, peers' live strokes, the world frame and notes. Every undoable
 * change goes through `commit`; records are values, never edited in place,
 * except growing point lists of live strokes and painter re-attribution.
 */
export class WorldDocument extends UndoFacade {
  /** the history's own list, changed in place by commits, undo and redo: copy it to keep it */
  strokes: readonly Stroke[] = [];
  world: WorldId = 'island';
  scene: Scene | undefined;
  scenery: ReadonlyMap<string, FinishId> = noScenery;
  surfaces: ReadonlyMap<string, Surface> = noSurfaces;
  mood: MoodId | undefined;
  /** the last stroke id handed out */
  id = 0;
  readonly serials = new Map<string, number>();
  readonly notes = new WorldNotes();
  fixedSize = false;
  private readonly local = new LocalStrokes();
  private readonly peers = new PeerStreams();
  private who_ = localAuthor;
  private readonly savedState = new SavedState();

  /** world px; the canvas sets them while the document is empty and unlocked */
  constructor(
    public width = 1000,
    public height = 700,
  ) {
    super();
  }

  // ---- painting by the local painter

  /** the local painter's stroke in progress */
  get active(): Stroke | undefined {
    return this.local.active;
  }

  /** the local painter's finished strokes waiting for the server's echo */
  get waiting(): readonly Stroke[] {
    return this.local.waiting;
  }

  begin({ material, x, y, pressure, startedAt, seed, colour, paintStyle = 'matte', size = 1, opacity = 1 }: StrokeStart): Stroke {
    if (this.active) this.end();
    const validSeed = seed !== undefined && Number.isInteger(seed) && seed >= 0 && seed <= 4294967295;
    const style = isPaintStyle(paintStyle) ? paintStyle : 'matte';
    const stroke: Stroke = {
      id: ++this.id,
      material,
      author: this.who_,
      serial: this.nextSerial(this.who_),
      recipe: 1,
      seed: validSeed ? seed : randomSeed(),
      startedAt,
      points: [{ x: inBounds(x), y: inBounds(y), time: 0, pressure: clamp(pressure || 0), speed: 0, distance: 0 }],
      ...(isBrushSize(size) && size !== 1 ? { size } : {}),
      ...(allowsOpacity(material) && isOpacity(opacity) && opacity !== 1 ? { opacity } : {}),
      ...(material === 'colour' ? { surface: { colour: { base: colourFinish(isHexColour(colour) ? colour : defaultColour, style) } } } : {}),
    };
    this.local.start(stroke);
    return stroke;
  }

  /** Whether the active stroke has refused a move for the point limit: it should be ended as if released. */
  get activeFull(): boolean {
    return this.local.activeFull;
  }

  /** Extends the active stroke towards (x, y); see `LocalStrokes.grow`. */
  append(x: number, y: number, pressure: number, now: number): void {
    this.local.grow(x, y, pressure, now);
  }

  end(): void {
    const stroke = this.local.take();
    if (stroke) this.commit({ author: stroke.author, added: [stroke] });
  }

  cancel(): void {
    this.local.take();
  }

  hold(): Stroke | undefined {
    return this.local.hold();
  }

  /** Commits the author's held stroke of that serial. */
  release(author: string, serial: number): boolean {
    const stroke = this.local.release(author, serial);
    if (stroke) this.commit({ author, added: [stroke] });
    return stroke !== undefined;
  }

  /** Commits every held stroke, in the order they were held. */
  releaseAll(): void {
    for (const stroke of this.local.releaseAll()) this.commit({ author: stroke.author, added: [stroke] });
  }

  // ---- peers' live strokes

  /** peers' live strokes by author */
  get streams(): ReadonlyMap<string, Stroke> {
    return this.peers.live;
  }

  beginFor(author: string, record: unknown, now: number, serial?: number): boolean {
    const body = readStroke(record, 9, now);
    if (!body || body.points.length > maxStrokePoints) return false;
    if (this.streams.has(author)) this.endFor(author);
    const last = body.points[body.points.length - 1]!;
    this.peers.start(author, this.name({ ...body, points: [...body.points], startedAt: now - last.time }, author, serial));
    return true;
  }

  addPointsFor(author: string, points: unknown): boolean {
    return this.peers.grow(author, points);
  }

  endFor(author: string): void {
    const stroke = this.peers.take(author);
    if (stroke) this.commit({ author, added: [stroke] });
  }

  cancelFor(author: string): void {
    this.peers.take(author);
  }

  // ---- finishes, erasing, mood, clear

  /** A whole-target finish on strokes and scene parts; false when nothing changed. */
  finish(finish: FinishId, strokeIds: readonly number[], sceneIds: readonly string[], author = this.who_, how: EditOptions = {}): boolean {
    if (this.byLocalPress(author, how)) this.end();
    if (!isFinish(finish)) return false;
    return this.commitFinish(finish, author, wholeFinish(this.finishState(), finish, strokeIds, sceneIds));
  }

  /** A painted finish over the targets' dabs; refused whole when any target is bad. */
  paintFinish(finish: FinishId, strokeTargets: readonly PaintTarget[], sceneTargets: readonly PaintTarget[], author = this.who_, how: EditOptions = {}): boolean {
    if (!isFinish(finish)) return false;
    const targets = readFinishTargets(strokeTargets, sceneTargets);
    if (!targets) return false;
    if (this.byLocalPress(author, how)) this.end();
    const edit = paintedFinish(this.finishState(), finish, targets);
    return edit !== undefined && this.commitFinish(finish, author, edit);
  }

  erase(strokeTargets: readonly PaintTarget[], sceneTargets: readonly PaintTarget[], author = this.who_, how: EditOptions = {}): boolean {
    return this.paintFinish('erase', strokeTargets, sceneTargets, author, how);
  }

  setMood(mood: MoodId, author = this.who_, how: EditOptions = {}): boolean {
    if (this.byLocalPress(author, how)) this.end();
    const next = mood === 'natural' ? undefined : mood;
    if (next === this.mood) return false;
    this.commit({ kind: 'mood', choice: mood, author, frame: { before: { mood: this.mood }, after: { mood: next } } });
    return true;
  }

  /** Removes every committed stroke and every scene finish; mood, world, scene and held strokes stay. */
  clear(author = this.who_, how: EditOptions = {}): boolean {
    if (this.byLocalPress(author, how)) this.end();
    // held strokes are not the document's to clear while the server has yet to relay them
    if (how.relayed ? !this.hasCommittedMarks : !this.hasMarks) return false;
    const frame = frameDiff(
      { scenery: this.scenery, surfaces: this.surfaces },
      {
        scenery: this.scenery.size > 0 ? new Map() : this.scenery,
        surfaces: this.surfaces.size > 0 ? new Map() : this.surfaces,
      },
    );
    this.commit({
      kind: 'clear',
      author,
      removed: this.strokes.map((stroke, index) => ({ stroke, index })),
      ...(frame ? { frame } : {}),
    });
    return true;
  }

  // ---- whole worlds

  /** Reads a world file value; see `readWorld`. */
  read(value: unknown, now: number): WorldRead | undefined {
    return readWorld(value, now);
  }

  /** Replaces everything by a world from a checkpoint or copy; history is forgotten. */
  restore(record: unknown, now: number, dirty = false): boolean {
    const read = readWorld(record, now);
    if (!read) return false;
    this.local.drop();
    this.peers.clear();
    this.strokes = read.strokes.map((s) => this.name(s, this.who_));
    this.setFrame(read.frame);
    this.takeEnvelope(read.envelope);
    this.forgetHistory();
    this.savedState.recoveredUnsaved = dirty;
    return true;
  }

  /** Opens a fresh built-in world as an undoable change. */
  startIn(world: WorldId, force = false): boolean {
    this.end();
    if (world === this.world && !(force && !this.isEmpty)) return false;
    const opened: WorldFrame = {
      width: this.width,
      height: this.height,
      world,
      scenery: noScenery,
      surfaces: noSurfaces,
      mood: undefined,
      scene: undefined,
    };
    this.commit({
      kind: 'new-world',
      choice: world,
      author: this.who_,
      removed: this.strokes.map((stroke, index) => ({ stroke, index })),
      frame: { before: this.frame(), after: opened },
      opened,
    });
    this.takeEnvelope();
    this.markSaved();
    return true;
  }

  /** Opens a world file as an undoable change; undo brings the previous world back. */
  replaceWith(record: unknown, now: number): boolean {
    this.end();
    const read = readWorld(record, now);
    if (!read) return false;
    this.commit({
      kind: 'open-world',
      author: this.who_,
      removed: this.strokes.map((stroke, index) => ({ stroke, index })),
      added: read.strokes.map((s) => this.name(s, this.who_)),
      frame: { before: this.frame(), after: read.frame },
      opened: read.frame,
      openedEnvelope: read.envelope,
    });
    this.takeEnvelope(read.envelope);
    this.markSaved();
    return true;
  }

  /** Takes the frame of a shared session, the strokes named for the host. */
  join(record: unknown, now: number, host: string): boolean {
    const read = readWorld(record, now);
    if (!read) return false;
    this.cancel();
    this.strokes = read.strokes.map((s) => this.name(s, host));
    this.setFrame(read.frame);
    this.takeEnvelope();
    this.forgetHistory();
    this.peers.clear();
    this.local.drop();
    this.lockSize();
    this.markSaved();
    return true;
  }

  frame(): WorldFrame {
    return {
      width: this.width,
      height: this.height,
      world: this.world,
      scenery: this.scenery,
      surfaces: this.surfaces,
      mood: this.mood,
      scene: this.scene,
    };
  }

  /** Sets the keys present; an empty mood or scene (or `natural`) becomes none. */
  setFrame(frame: Partial<WorldFrame>): void {
    if ('width' in frame && frame.width !== undefined) this.width = frame.width;
    if ('height' in frame && frame.height !== undefined) this.height = frame.height;
    if ('world' in frame && frame.world !== undefined) this.world = frame.world;
    if ('scenery' in frame && frame.scenery !== undefined) this.scenery = frame.scenery;
    if ('surfaces' in frame && frame.surfaces !== undefined) this.surfaces = frame.surfaces;
    if ('mood' in frame) this.mood = frame.mood && frame.mood !== 'natural' ? frame.mood : undefined;
    if ('scene' in frame) this.scene = frame.scene || undefined;
  }

  // ---- notes and saving

  get painter(): string {
    return this.who_;
  }

  get who(): string {
    return this.who_;
  }

  protected heldBy(author: string): number {
    return this.local.heldBy(author);
  }

  /** Hands everything of the old painter to the new one: strokes, history and serials. */
  set painter(next: string) {
    const old = this.who_;
    if (next === old) return;
    for (const stroke of this.strokes) if (stroke.author === old) (stroke as { author: string }).author = next;
    if (this.active?.author === old) (this.active as { author: string }).author = next;
    this.history.takeOver(old, next);
    const serial = Math.max(this.serials.get(old) ?? 0, this.serials.get(next) ?? 0);
    this.serials.delete(old);
    if (serial > 0) this.serials.set(next, serial);
    this.who_ = next;
  }

  /**
   * Makes every committed stroke the author's: strokes of other painters become
   * new records with the author's next serials, the author's own stay as they are.
   */
  nameStrokesFor(author: string): void {
    if (this.strokes.every((s) => s.author === author)) return;
    this.strokes = this.strokes.map((s) => (s.author === author ? s : { ...s, author, serial: this.nextSerial(author) }));
  }

  strokeBy(author: string, serial: number): Stroke | undefined {
    return this.strokes.find((s) => s.author === author && s.serial === serial);
  }

  get hasMarks(): boolean {
    return this.waiting.length > 0 || this.hasCommittedMarks;
  }

  private get hasCommittedMarks(): boolean {
    return this.strokes.length > 0 || this.scenery.size > 0 || this.surfaces.size > 0;
  }

  get dirty(): boolean {
    return this.active !== undefined || this.savedState.differs(this);
  }

  markSaved(
    strokes: readonly Stroke[] = this.strokes,
    scenery: ReadonlyMap<string, FinishId> = this.scenery,
    mood: MoodId | undefined = this.mood,
    surfaces: ReadonlyMap<string, Surface> = this.surfaces,
  ): void {
    this.savedState.mark(strokes, scenery, mood, surfaces);
  }

  markUnsaved(): void {
    this.savedState.recoveredUnsaved = true;
  }

  get sizeLocked(): boolean {
    return this.fixedSize;
  }

  lockSize(): void {
    this.fixedSize = true;
  }

  unlockSize(): void {
    this.fixedSize = false;
  }

  get inscription(): GiftInscription | undefined {
    return this.notes.inscription;
  }

  /** the time worked on the world */
  get work(): WorkTimer {
    return this.notes.work;
  }

  envelope(): WorldEnvelope {
    return this.notes.envelope();
  }

  takeEnvelope(notes?: WorldEnvelope): void {
    this.notes.take(notes);
  }

  /** The world record without notes: committed, then held, then (when asked) the active stroke. */
  export(includeActive = false): WorldRecord {
    return writeWorld(this.content(includeActive));
  }

  /** The world record with its notes; gives the world its creation notes on first use. */
  stamp(notes: StampNotes, includeActive = false): WorldRecord {
    return writeWorld(this.content(includeActive), this.notes.stamp(notes));
  }

  private content(includeActive: boolean) {
    const strokes = [...this.strokes, ...this.waiting, ...(includeActive && this.active ? [this.active] : [])];
    const authors = [...this.strokes, ...this.waiting].map((s) => s.author);
    return { frame: this.frame(), strokes, authors };
  }

  private get isEmpty(): boolean {
    return !this.hasMarks && this.mood === undefined && this.scene === undefined && !this.savedState.recoveredUnsaved;
  }

  private nextSerial(author: string): number {
    const serial = (this.serials.get(author) ?? 0) + 1;
    this.serials.set(author, serial);
    return serial;
  }

  /** Gives a stroke from outside a fresh id, the author, and the given or next serial. */
  private name(body: StrokeBody, author: string, serial?: number): Stroke {
    let own: number;
    if (serial !== undefined && Number.isInteger(serial) && serial > 0) {
      own = serial;
      if (serial > (this.serials.get(author) ?? 0)) this.serials.set(author, serial);
    } else own = this.nextSerial(author);
    const { material, ...rest } = body;
    return { id: ++this.id, material, author, serial: own, ...rest };
  }

  private finishState(): FinishState {
    return { strokes: this.strokes, scenery: this.scenery, surfaces: this.surfaces, cache: this.surfaceCache };
  }

  private commitFinish(finish: FinishId, author: string, edit: FinishEdit): boolean {
    if (edit.changed.length === 0 && edit.parts.size === 0) return false;
    const from = [this.scenery, this.surfaces] as const;
    this.commit({
      kind: finish === 'erase' ? 'erase' : 'finish',
      choice: finish,
      author,
      changed: edit.changed,
      frame: { before: { scenery: from[0], surfaces: from[1] }, after: { scenery: edit.scenery, surfaces: edit.surfaces } },
      finish: true,
    });
    this.surfaceCache.carry([...from], [edit.scenery, edit.surfaces], edit.parts);
    return true;
  }
}
