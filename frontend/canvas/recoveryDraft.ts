import { clock } from '../model/clock';
import { engineVersion } from '../model/engineVersion';
import type { PaintTarget } from '../model/Surface';
import { WorldDocument } from '../model/WorldDocument';
import type { RecoveryDraft, RecoveryFile } from '../storage/Autosave';
import type { CanvasGesture } from './CanvasGesture';

/** What the draft reads from the canvas. */
export interface DraftSource {
  readonly engine: WorldDocument;
  readonly gesture: CanvasGesture | undefined;
  /** the gesture's finish; `erase` with the eraser */
  readonly gestureFinish: Parameters<WorldDocument['paintFinish']>[0] | undefined;
  readonly file: RecoveryFile | undefined;
}

/**
 * Autosave's snapshot: the world with the active stroke and, while a gesture
 * is under way, the gesture applied to a scratch copy of it.
 */
export function recoveryDraft(source: DraftSource): RecoveryDraft {
  const engine = source.engine;
  let world: object = engine.export(true);
  let changed = false;
  const gesture = source.gesture;
  if (gesture && source.gestureFinish !== undefined) {
    const scratch = new WorldDocument(engine.width, engine.height);
    if (scratch.restore(world, performance.now())) {
      // Strokes are matched by their place in the list: the scratch copy names them afresh.
      const order = [...engine.strokes, ...engine.waiting, ...(engine.active ? [engine.active] : [])];
      const strokes: PaintTarget[] = [];
      for (const target of gesture.strokeTargets()) {
        const at = order.findIndex((s) => s.id === target.id);
        const twin = at >= 0 ? scratch.strokes[at] : undefined;
        if (twin) strokes.push({ id: twin.id, points: target.points });
      }
      changed = scratch.paintFinish(source.gestureFinish, strokes, gesture.sceneTargets());
      world = scratch.export();
    }
  }
  const file = source.file && source.file.native !== undefined ? { name: source.file.name, native: source.file.native } : null;
  const dirty = engine.dirty || changed;
  const stamped = engine.stamp({ engine: engineVersion, now: clock.date(), zone: clock.zone() }, true);
  return {
    key: JSON.stringify({ painting: world, dirty, file }),
    checkpoint: {
      version: 1,
      savedAt: clock.now(),
      dirty,
      file,
      text: JSON.stringify({ format: 'vorn', ...stamped, ...world }),
    },
  };
}
