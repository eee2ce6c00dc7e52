import { gestureTargetCaps } from './finishGesture';
import type { FinishId } from './finishIds';
import { readPaintPoints } from './readSurface';
import type { ScenePaint, StrokePaint } from './sessionMessage';
import type { PaintTarget } from './Surface';
import type { WorldDocument } from './WorldDocument';

/**
 * The entries a finish gesture sends for its targets: of the first the finish
 * may reach, the strokes the document holds and the scene parts, each with
 * points that pass `readPaintPoints`.
 */
export function gestureEntries(
  doc: WorldDocument,
  finish: FinishId,
  strokeTargets: readonly PaintTarget[],
  sceneTargets: readonly PaintTarget[],
): { strokes: StrokePaint[]; scenery: ScenePaint[] } {
  const caps = gestureTargetCaps(finish);
  const strokes: StrokePaint[] = [];
  for (const target of strokeTargets.slice(0, caps.strokes)) {
    const stroke = doc.strokes.find((s) => s.id === target.id);
    const points = readPaintPoints(target.points);
    if (stroke && points) strokes.push({ author: stroke.author, serial: stroke.serial, points });
  }
  const scenery: ScenePaint[] = [];
  for (const target of sceneTargets.slice(0, caps.scenery)) {
    const points = readPaintPoints(target.points);
    if (typeof target.id === 'string' && points) scenery.push({ id: target.id, points });
  }
  return { strokes, scenery };
}
