import type { Stroke } from '../../model/Stroke';

/** Changes exactly when a stroke is added, removed or grows: levels read from strokes are recomputed then only. */
export function strokeSetKey(strokes: readonly Stroke[]): string {
  let key = '';
  for (const s of strokes) key += `${s.id}:${s.points.length},`;
  return key;
}
