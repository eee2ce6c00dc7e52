import type { Environment } from '../creations/contract/CreationView';
import { windAt, windField, windSources } from '../finishes/windField';
import { isErased } from '../model/isErased';
import type { Stroke } from '../model/Stroke';
import { isWindMaterial } from '../model/windMaterials';
import { sampleField } from '../scenery/FieldGrid';
import { isWaterMaterial, moistureField } from '../scenery/moistureField';

/** Dry and still everywhere: the environment before the first frame builds one. */
export const calmEnvironment: Environment = {
  moisture: () => 0,
  wind: () => ({ x: 0, y: 0 }),
};

/** The unerased water and wind strokes: the ones the environment is built from. */
export function environmentStrokes(shown: readonly Stroke[]): Stroke[] {
  return shown.filter((s) => !isErased(s) && (isWaterMaterial(s.material) || isWindMaterial(s.material)));
}

/** What the environment was built for: each counted stroke's id and point count, and the world size. */
export function environmentKey(strokes: readonly Stroke[], width: number, height: number): string {
  return `${strokes.map((s) => `${s.id}:${s.points.length}`).join(',')}|${width}x${height}`;
}

/** The moisture and wind fields of the counted strokes over the world. */
export function buildEnvironment(strokes: readonly Stroke[], width: number, height: number): Environment {
  const moisture = moistureField(strokes, width, height);
  // without a wind stroke the field is still everywhere, and the scenery asks it for every item each frame
  const blows = strokes.some((s) => windSources.has(s.material) && s.points.length > 0);
  const wind = blows ? windField(strokes, width, height) : undefined;
  return {
    moisture: (x, y) => sampleField(moisture, x, y),
    wind: wind ? (x, y, t) => windAt(wind, x, y, t) : calmEnvironment.wind,
  };
}
