import type { ChangeInput, HistoryChange, HistoryEntry, HistoryStep, PainterHistory } from './HistoryChange';
import { replayFinish, ReuseMemory } from './replayFinish';
import type { Stroke } from './Stroke';
import { StrokePositions } from './StrokePositions';
import type { WorldEnvelope } from './WorldEnvelope';
import type { FrameKey, WorldFrame } from './WorldFrame';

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

// Applies removals and replacements by id, then additions; changes `working` and may return a new list.
function applyChange(working: Stroke[], change: HistoryChange): Stroke[] {
  let out = working;
  if (change.removed.length > 0) {
    const gone = new Set(change.removed.map((r) => r.stroke.id));
    out = out.filter((s) => !gone.has(s.id));
  }
  if (change.changed.length > 0) {
    const after = new Map(change.changed.map((c) => [c.before.id, c.after]));
    out = out.map((s) => after.get(s.id) ?? s);
  }
  for (const stroke of change.added) out.push(stroke);
  return out;
}

function setAuthor(stroke: Stroke, from: string, to: string): void {
  if (stroke.author === from) (stroke as { author: string }).author = to;
}

/**
 * One shared list of steps, one undo and redo list per painter. Undo and redo
 * rebuild the document by replaying every applied step from the base.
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

  constructor(private readonly host: HistoryHost) {}

  /** Changes when the history moves to another world. */
  get historyScope(): number {
    return this.scope !== 0 ? this.scope : this.baselineId;
  }

  /** The single entry of every undoable change. */
  commit(input: ChangeInput): HistoryChange {
    const host = this.host;
    this.historyBase ??= { strokes: host.strokes, frame: host.frame() };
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
    this.steps.push(step);
    this.stepOf.set(change, step);
    if (opening(change)) {
      this.scopeEnvelopes.set(this.scope, host.envelope());
      this.scopeEnvelopes.set(step.id, change.openedEnvelope ?? {});
      this.scope = step.id;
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
    host.strokes = applyChange([...host.strokes], change);
    if (change.frame) host.setFrame(change.frame.after);
    const own = this.painter(change.author);
    own.undo.push(change);
    own.redo = [];
    return change;
  }

  undo(author: string): boolean {
    const own = this.histories.get(author);
    const change = own?.undo.pop();
    if (!own || !change) return false;
    own.redo.push([change]);
    this.replay();
    return true;
  }

  redo(author: string): boolean {
    const own = this.histories.get(author);
    const group = own?.redo.pop();
    if (!own || !group) return false;
    own.undo.push(...group);
    this.replay();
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
    this.replay();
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
    own.undo.push(...chosen);
    this.replay();
    return true;
  }

  redoAll(author: string): boolean {
    const own = this.histories.get(author);
    if (!own || own.redo.length === 0) return false;
    own.undo.push(...own.redo.flat());
    own.redo = [];
    this.replay();
    return true;
  }

  historySteps(author: string): HistoryEntry[] {
    const own = this.histories.get(author);
    if (!own) return [];
    const applied = new Set(own.undo);
    const undone = new Set(own.redo.flat());
    return this.steps
      .filter((s) => s.change.author === author && (applied.has(s.change) || undone.has(s.change)))
      .map((s) => ({
        id: s.id,
        author: s.change.author,
        kind: s.change.kind,
        choice: s.change.choice,
        applied: applied.has(s.change),
      }));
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
    this.steps = [];
    this.stepOf.clear();
    this.scope = 0;
    this.baselineId = ++this.stepId;
    this.scopeEnvelopes.clear();
    this.historyBase = undefined;
    this.memory.clear();
  }

  /**
   * Hands the old painter's history to the new one: changes and the strokes
   * inside them are re-attributed in place, the undo lists merged in step order.
   */
  takeOver(from: string, to: string): void {
    const strokesOf = (c: HistoryChange): Stroke[] => [
      ...c.added,
      ...c.removed.map((r) => r.stroke),
      ...c.changed.flatMap((p) => [p.before, p.after]),
    ];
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
  }

  /** Rebuilds the document from the base by replaying every applied step in step order. */
  replay(): void {
    const base = this.historyBase;
    if (!base) return;
    const host = this.host;
    const startScope = this.scope;
    this.scopeEnvelopes.set(this.scope, host.envelope());
    const applied = new Set<HistoryChange>();
    for (const own of this.histories.values()) for (const c of own.undo) applied.add(c);

    const frame: { -readonly [K in FrameKey]: WorldFrame[K] } = { ...host.frame() };
    const reset = (key: FrameKey) => ((frame as Record<FrameKey, unknown>)[key] = base.frame[key]);
    for (const step of this.steps) {
      for (const side of [step.change.frame?.before, step.change.frame?.after]) {
        for (const key of Object.keys(side ?? {}) as FrameKey[]) reset(key);
      }
    }
    let strokes: Stroke[] = [...base.strokes];
    const positions = new StrokePositions();
    let scope = 0;
    for (const step of this.steps) {
      const change = step.change;
      if (!applied.has(change)) continue;
      if (opening(change)) {
        scope = step.id;
        strokes = [...change.added];
        if (change.opened) Object.assign(frame, change.opened);
        continue;
      }
      if (step.scope !== scope) continue;
      if (change.added.length > 0 && strokes.length === 0) {
        frame.width = step.width;
        frame.height = step.height;
      }
      if (change.finish) {
        const pair = replayFinish(change, { strokes, positions, scenery: frame.scenery, surfaces: frame.surfaces }, this.memory);
        frame.scenery = pair.scenery;
        frame.surfaces = pair.surfaces;
      } else {
        strokes = applyChange(strokes, change);
        if (change.frame) Object.assign(frame, change.frame.after);
      }
    }
    this.scope = scope;
    host.strokes = strokes;
    host.setFrame(frame);
    if (scope !== startScope) host.takeEnvelope(this.scopeEnvelopes.get(scope));
    for (const own of this.histories.values()) own.undo = this.inStepOrder(own.undo);
    host.replayed();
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
