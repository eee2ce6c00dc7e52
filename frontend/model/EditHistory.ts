import type { ChangeInput, HistoryChange, HistoryEntry, HistoryStep, PainterHistory } from './HistoryChange';
import { replayFinish, ReuseMemory } from './replayFinish';
import type { Stroke } from './Stroke';
import { StrokePositions } from './StrokePositions';
import type { WorldEnvelope } from './WorldEnvelope';
import { frameKeys, type FrameKey, type WorldFrame } from './WorldFrame';

/** What the history reads and rebuilds: the world document. */
export interface HistoryHost {
  strokes: readonly Stroke[];
  readonly width: number;
  readonly height: number;
  frame(): WorldFrame;
  setFrame(frame: Partial<WorldFrame>): void;
  envelope(): WorldEnvelope;
  takeEnvelope(notes?: WorldEnvelope): void;
  /** called after a replay rebuilt the document */
  replayed(): void;
}

const opening = (change: HistoryChange) => change.kind === 'new-world' || change.kind === 'open-world';

type MutableFrame = { -readonly [K in FrameKey]: WorldFrame[K] };

/** The document as the history builds it: the list grows and changes in place. */
interface Working {
  strokes: Stroke[];
  readonly positions: StrokePositions;
  readonly frame: MutableFrame;
  scope: number;
}

/** What one applied step changed, so that it can be taken back. */
interface Taken {
  readonly id: number;
  readonly scope: number;
  /** the list before, when the step made a new one */
  list?: Stroke[];
  /** the list's length before the step's additions */
  length: number;
  /** positions and the strokes that stood there before the step */
  readonly replaced: { readonly at: number; readonly stroke: Stroke }[];
  /** the earlier values of the frame keys the step set */
  readonly frame: Partial<MutableFrame>;
}

function setFrame(work: Working, patch: Partial<WorldFrame>, taken: Taken): void {
  const earlier = taken.frame as Record<FrameKey, unknown>;
  const frame = work.frame as Record<FrameKey, unknown>;
  for (const key of Object.keys(patch) as FrameKey[]) {
    if (!(key in earlier)) earlier[key] = frame[key];
    frame[key] = patch[key];
  }
}

function replaceAt(work: Working, at: number, stroke: Stroke, taken: Taken): void {
  taken.replaced.push({ at, stroke: work.strokes[at]! });
  work.strokes[at] = stroke;
}

// Removals make a new list; replacements by id and additions change the list in place.
function applyChange(work: Working, change: HistoryChange, taken: Taken): void {
  if (change.removed.length > 0) {
    const gone = new Set(change.removed.map((r) => r.stroke.id));
    taken.list = work.strokes;
    work.strokes = work.strokes.filter((s) => !gone.has(s.id));
    taken.length = work.strokes.length;
  }
  for (const { before, after } of change.changed) {
    const at = work.positions.of(work.strokes, before.id);
    if (at >= 0) replaceAt(work, at, after, taken);
  }
  for (const stroke of change.added) work.strokes.push(stroke);
}

/** The index of the first of `list` (in id order) whose id is at least `id`. */
function firstAt(list: readonly { readonly id: number }[], id: number): number {
  let lo = 0;
  let hi = list.length;
  while (lo < hi) {
    const mid = (lo + hi) >> 1;
    if (list[mid]!.id < id) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

/** Takes a step back: its additions, its replacements in reverse, its list and frame keys. */
function takeBack(work: Working, taken: Taken): void {
  work.positions.truncate(work.strokes, taken.length);
  for (let i = taken.replaced.length - 1; i >= 0; i -= 1) {
    const { at, stroke } = taken.replaced[i]!;
    work.strokes[at] = stroke;
  }
  if (taken.list) work.strokes = taken.list;
  Object.assign(work.frame, taken.frame);
  work.scope = taken.scope;
}

function setAuthor(stroke: Stroke, from: string, to: string): void {
  if (stroke.author === from) (stroke as { author: string }).author = to;
}

/**
 * One shared list of steps, one undo and redo list per painter. The document
 * is the base with every applied step replayed in step order; an undo or redo
 * takes back the steps from the first one it touches and replays from there.
 */
export class EditHistory {
  readonly histories = new Map<string, PainterHistory>();
  steps: HistoryStep[] = [];
  /** the last step id handed out; scopes and baselines take ids from it too */
  stepId = 0;
  /** 0 for the baseline, else the id of the step that opened the current world */
  scope = 0;
  baselineId = 0;
  readonly scopeEnvelopes = new Map<number, WorldEnvelope>();
  historyBase: { readonly strokes: readonly Stroke[]; readonly frame: WorldFrame } | undefined;
  private readonly stepOf = new Map<HistoryChange, HistoryStep>();
  private readonly memory = new ReuseMemory();
  /** the changes in some painter's undo list */
  private readonly applied = new Set<HistoryChange>();
  /** the document as last handed to the host */
  private work: Working | undefined;
  /** what each applied step did to `work`, in step order */
  private taken: Taken[] = [];
  /** whether `work` is the base with the applied steps replayed, so that steps can be taken back */
  private exact = false;
  /** each painter's rows of the history list in step order, kept up to date as changes come and go */
  private readonly rows = new Map<string, HistoryEntry[]>();

  constructor(private readonly host: HistoryHost) {}

  /** Changes when the history moves to another world. */
  get historyScope(): number {
    return this.scope !== 0 ? this.scope : this.baselineId;
  }

  /** The single entry of every undoable change. */
  commit(input: ChangeInput): HistoryChange {
    const host = this.host;
    this.historyBase ??= { strokes: [...host.strokes], frame: host.frame() };
    const added = input.added ?? [];
    const change: HistoryChange = {
      ...input,
      kind: input.kind ?? 'stroke',
      choice: input.choice ?? added[0]?.material,
      added,
      removed: input.removed ?? [],
      changed: input.changed ?? [],
    };
    const step: HistoryStep = { id: ++this.stepId, scope: this.scope, width: host.width, height: host.height, change };
    const work = this.inSync() ? this.work! : this.adopt();
    const taken: Taken = { id: step.id, scope: work.scope, length: work.strokes.length, replaced: [], frame: {} };
    this.steps.push(step);
    this.stepOf.set(change, step);
    if (opening(change)) {
      this.scopeEnvelopes.set(this.scope, host.envelope());
      this.scopeEnvelopes.set(step.id, change.openedEnvelope ?? {});
      this.scope = work.scope = step.id;
    }
    if (change.finish) {
      for (const { before, after } of change.changed) {
        this.memory.rememberStroke(before);
        this.memory.rememberStroke(after);
      }
      for (const side of [change.frame?.before, change.frame?.after]) {
        if (side?.scenery && side.surfaces) this.memory.rememberPair({ scenery: side.scenery, surfaces: side.surfaces });
      }
    }
    applyChange(work, change, taken);
    if (change.frame) setFrame(work, change.frame.after, taken);
    this.taken.push(taken);
    this.applied.add(change);
    host.strokes = work.strokes;
    if (change.frame) host.setFrame(change.frame.after);
    Object.assign(work.frame, host.frame());
    const own = this.painter(change.author);
    own.undo.push(change);
    const rows = this.rows.get(change.author) ?? [];
    // a new change drops the painter's undone ones
    const kept = own.redo.length > 0 ? rows.filter((r) => r.applied) : rows;
    own.redo = [];
    kept.push(this.row(step, true));
    this.rows.set(change.author, kept);
    return change;
  }

  undo(author: string): boolean {
    const own = this.histories.get(author);
    const change = own?.undo.pop();
    if (!own || !change) return false;
    own.redo.push([change]);
    this.toggle([change], false);
    return true;
  }

  redo(author: string): boolean {
    const own = this.histories.get(author);
    const group = own?.redo.pop();
    if (!own || !group) return false;
    this.bringBack(own, group);
    return true;
  }

  /** Takes back the named applied steps of the author as one redo group. */
  undoSteps(ids: readonly number[], author: string): boolean {
    const own = this.histories.get(author);
    if (!own || ids.length === 0) return false;
    const wanted = new Set(ids);
    const chosen = own.undo.filter((c) => wanted.has(this.stepOf.get(c)!.id));
    if (chosen.length !== wanted.size) return false;
    const gone = new Set(chosen);
    own.undo = own.undo.filter((c) => !gone.has(c));
    own.redo.push(chosen);
    this.toggle(chosen, false);
    return true;
  }

  undoAll(author: string): boolean {
    const own = this.histories.get(author);
    return this.undoSteps(own ? own.undo.map((c) => this.stepOf.get(c)!.id) : [], author);
  }

  /** Brings back the named undone steps of the author, out of whatever groups hold them. */
  redoSteps(ids: readonly number[], author: string): boolean {
    const own = this.histories.get(author);
    if (!own || ids.length === 0) return false;
    const wanted = new Set(ids);
    const chosen = own.redo.flat().filter((c) => wanted.has(this.stepOf.get(c)!.id));
    if (chosen.length !== wanted.size) return false;
    const back = new Set(chosen);
    own.redo = own.redo.map((g) => g.filter((c) => !back.has(c))).filter((g) => g.length > 0);
    this.bringBack(own, chosen);
    return true;
  }

  redoAll(author: string): boolean {
    const own = this.histories.get(author);
    if (!own || own.redo.length === 0) return false;
    const all = own.redo.flat();
    own.redo = [];
    this.bringBack(own, all);
    return true;
  }

  historySteps(author: string): HistoryEntry[] {
    return [...(this.rows.get(author) ?? [])];
  }

  /** The number of the author's applied changes. */
  undoDepth(author: string): number {
    return this.histories.get(author)?.undo.length ?? 0;
  }

  canUndo(author: string): boolean {
    return (this.histories.get(author)?.undo.length ?? 0) > 0;
  }

  canRedo(author: string): boolean {
    return (this.histories.get(author)?.redo.length ?? 0) > 0;
  }

  hasAuthor(author: string): boolean {
    return this.histories.has(author);
  }

  /** Whether strokes were ever part of the current world's history. */
  hasStrokeHistory(): boolean {
    if (this.scope === 0 && (this.historyBase?.strokes.length ?? 0) > 0) return true;
    return this.steps.some((s) => (s.scope === this.scope || s.id === this.scope) && s.change.added.length > 0);
  }

  forget(): void {
    this.histories.clear();
    this.rows.clear();
    this.steps = [];
    this.stepOf.clear();
    this.scope = 0;
    this.baselineId = ++this.stepId;
    this.scopeEnvelopes.clear();
    this.historyBase = undefined;
    this.memory.clear();
    this.applied.clear();
    this.work = undefined;
    this.taken = [];
    this.exact = false;
  }

  /**
   * Hands the old painter's history to the new one: changes and the strokes
   * inside them are re-attributed in place, the undo lists merged in step order.
   */
  takeOver(from: string, to: string): void {
    const strokesOf = (c: HistoryChange): Stroke[] => [...c.added, ...c.removed.map((r) => r.stroke), ...c.changed.flatMap((p) => [p.before, p.after])];
    for (const step of this.steps) {
      const change = step.change;
      if (change.author !== from) continue;
      change.author = to;
      for (const stroke of strokesOf(change)) setAuthor(stroke, from, to);
    }
    for (const stroke of this.historyBase?.strokes ?? []) setAuthor(stroke, from, to);
    for (const stroke of this.memory.strokes()) setAuthor(stroke, from, to);
    const old = this.histories.get(from);
    if (!old) return;
    const own = this.painter(to);
    own.undo = this.inStepOrder([...own.undo, ...old.undo]);
    own.redo = [...own.redo, ...old.redo];
    this.histories.delete(from);
    this.rows.delete(from);
    const applied = new Set(own.undo);
    const listed = new Set([...own.undo, ...own.redo.flat()]);
    this.rows.set(
      to,
      this.steps.filter((s) => listed.has(s.change)).map((s) => this.row(s, applied.has(s.change))),
    );
  }

  /** Rebuilds the document from the base by replaying every applied step in step order. */
  replay(): void {
    const base = this.historyBase;
    if (!base) return;
    const frame: MutableFrame = { ...this.host.frame() };
    const reset = (key: FrameKey) => ((frame as Record<FrameKey, unknown>)[key] = base.frame[key]);
    for (const step of this.steps) {
      for (const side of [step.change.frame?.before, step.change.frame?.after]) {
        for (const key of Object.keys(side ?? {}) as FrameKey[]) reset(key);
      }
    }
    const startScope = this.scope;
    this.scopeEnvelopes.set(this.scope, this.host.envelope());
    const work: Working = { strokes: [...base.strokes], positions: new StrokePositions(), frame, scope: 0 };
    this.work = work;
    this.taken = [];
    this.exact = true;
    this.replayFrom(0);
    this.show(startScope);
  }

  /** After the applied state of `changes` flipped: takes back the steps from the first of them and replays the rest. */
  private toggle(changes: readonly HistoryChange[], applied: boolean): void {
    for (const c of changes) {
      if (applied) this.applied.add(c);
      else this.applied.delete(c);
      this.markRow(c, applied);
    }
    if (!this.historyBase) return;
    if (!this.exact || !this.inSync()) return this.replay();
    const from = changes.reduce((least, c) => Math.min(least, this.stepOf.get(c)!.id), Infinity);
    const startScope = this.scope;
    this.scopeEnvelopes.set(this.scope, this.host.envelope());
    const work = this.work!;
    while (this.taken.length > 0 && this.taken[this.taken.length - 1]!.id >= from) takeBack(work, this.taken.pop()!);
    this.replayFrom(from);
    this.show(startScope);
  }

  /** Replays onto `work` every applied step whose id is at least `from`. */
  private replayFrom(from: number): void {
    const work = this.work!;
    let i = firstAt(this.steps, from);
    for (; i < this.steps.length; i += 1) {
      const step = this.steps[i]!;
      if (!this.applied.has(step.change)) continue;
      const taken = this.replayStep(step, work);
      if (taken) this.taken.push(taken);
    }
  }

  private replayStep(step: HistoryStep, work: Working): Taken | undefined {
    const change = step.change;
    const taken: Taken = { id: step.id, scope: work.scope, length: work.strokes.length, replaced: [], frame: {} };
    if (opening(change)) {
      taken.list = work.strokes;
      work.strokes = [...change.added];
      taken.length = work.strokes.length;
      work.scope = step.id;
      if (change.opened) setFrame(work, change.opened, taken);
      return taken;
    }
    if (step.scope !== work.scope) return undefined;
    if (change.added.length > 0 && work.strokes.length === 0) setFrame(work, { width: step.width, height: step.height }, taken);
    if (change.finish) {
      for (const { before } of change.changed) {
        const at = work.positions.of(work.strokes, before.id);
        if (at >= 0) taken.replaced.push({ at, stroke: work.strokes[at]! });
      }
      const pair = replayFinish(change, { strokes: work.strokes, positions: work.positions, scenery: work.frame.scenery, surfaces: work.frame.surfaces }, this.memory);
      setFrame(work, { scenery: pair.scenery, surfaces: pair.surfaces }, taken);
    } else {
      applyChange(work, change, taken);
      if (change.frame) setFrame(work, change.frame.after, taken);
    }
    return taken;
  }

  /** Hands the rebuilt document to the host. */
  private show(startScope: number): void {
    const host = this.host;
    const work = this.work!;
    this.scope = work.scope;
    host.strokes = work.strokes;
    host.setFrame(work.frame);
    Object.assign(work.frame, host.frame());
    if (this.scope !== startScope) host.takeEnvelope(this.scopeEnvelopes.get(this.scope));
    host.replayed();
  }

  /** Whether the host still shows `work`: nothing outside the history changed the document since. */
  private inSync(): boolean {
    const work = this.work;
    if (!work || this.host.strokes !== work.strokes || this.scope !== work.scope) return false;
    const frame = this.host.frame();
    return frameKeys.every((key) => frame[key] === work.frame[key]);
  }

  /** Takes the host's document as it is; it is the replayed base only while no step was made yet. */
  private adopt(): Working {
    const host = this.host;
    this.work = { strokes: [...host.strokes], positions: new StrokePositions(), frame: { ...host.frame() }, scope: this.scope };
    this.taken = [];
    this.exact = this.steps.length === 0;
    host.strokes = this.work.strokes;
    return this.work;
  }

  private row(step: HistoryStep, applied: boolean): HistoryEntry {
    const c = step.change;
    return { id: step.id, author: c.author, kind: c.kind, choice: c.choice, applied };
  }

  /** Gives the change's row of the history list its new applied state. */
  private markRow(change: HistoryChange, applied: boolean): void {
    const rows = this.rows.get(change.author);
    const step = this.stepOf.get(change)!;
    const at = rows ? firstAt(rows, step.id) : -1;
    if (rows && rows[at]?.id === step.id) rows[at] = this.row(step, applied);
  }

  /** Puts undone changes back into the painter's undo list, in step order, and replays them. */
  private bringBack(own: PainterHistory, changes: HistoryChange[]): void {
    const last = own.undo[own.undo.length - 1];
    this.inStepOrder(changes);
    own.undo.push(...changes);
    if (last && this.stepOf.get(changes[0]!)!.id < this.stepOf.get(last)!.id) this.inStepOrder(own.undo);
    this.toggle(changes, true);
  }

  private inStepOrder(changes: HistoryChange[]): HistoryChange[] {
    return changes.sort((a, b) => this.stepOf.get(a)!.id - this.stepOf.get(b)!.id);
  }

  private painter(author: string): PainterHistory {
    let own = this.histories.get(author);
    if (!own) {
      own = { undo: [], redo: [] };
      this.histories.set(author, own);
    }
    return own;
  }
}
